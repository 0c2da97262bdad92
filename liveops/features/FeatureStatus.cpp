/*
 * Gives each status the text that is stored, delivered and compared across the features; the
 * returned pointers refer to constants and stay valid.
 */
#include "liveops/features/FeatureStatus.h"

namespace liveops {

// The number is the index, so names must keep the order of the enumeration: PurchaseFailed is 8
// and reads Names[8]. The unsigned cast sends negative values out of range too, and the empty
// result is ignored by SetStatus.
const char* ToString(FeatureStatus status) {
    static constexpr const char* Names[] = {"InvalidData",    "Idle",  "TryTrigger",      "Triggered",
                                            "InQueue",        "Shown", "PurchaseStarted", "PurchaseRewarded",
                                            "PurchaseFailed", "Closed"};
    const auto index = static_cast<unsigned>(status);
    return index < 10 ? Names[index] : "";
}

const char* ToString(FeatureSetStatus status) {
    return status == FeatureSetStatus::SubFeaturePurchaseSuccess ? "SubFeaturePurchaseSuccess"
                                                                 : "SubFeaturePurchaseFailed";
}

const char* ToString(NPOStatus) {
    return "NPOCompleted";
}

const char* ToString(SpinStatus status) {
    static constexpr const char* Names[] = {"SpinCompleted", "SpinLimitedReached", "RerollStarted", "RerollFailed",
                                            "RerollPurchased"};
    const auto index = static_cast<unsigned>(status);
    return index < 5 ? Names[index] : "";
}

} // namespace liveops
