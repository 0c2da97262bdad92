// The texts of a feature's status channel: the member names of these enumerations (never their numbers).
#pragma once

namespace liveops {

enum class FeatureStatus {
    InvalidData = 0,
    Idle = 1,
    TryTrigger = 2,
    Triggered = 3,
    InQueue = 4,
    Shown = 5,
    PurchaseStarted = 6,
    PurchaseRewarded = 7,
    PurchaseFailed = 8,
    Closed = 9
};
enum class FeatureSetStatus { SubFeaturePurchaseSuccess = 0, SubFeaturePurchaseFailed = 1 };
enum class NPOStatus { NPOCompleted = 0 };
enum class SpinStatus {
    SpinCompleted = 0,
    SpinLimitedReached = 1,
    RerollStarted = 2,
    RerollFailed = 3,
    RerollPurchased = 4
};

const char* ToString(FeatureStatus status);
const char* ToString(FeatureSetStatus status);
const char* ToString(NPOStatus status);
const char* ToString(SpinStatus status);

} // namespace liveops
