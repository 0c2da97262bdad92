// The analytics module's notifications that other parts of the game listen to: ad lifecycle steps (interstitial
// "fs" and rewarded video "rv"), impressions, finished games and frame-rate metrics. The stand-in's ads raise the
// ad steps, the store raises the purchase outcomes; tests and the app may raise any of them.
#pragma once

#include "platform/core/Event.h"

#include <optional>
#include <string>

namespace platform::sdk {

struct AdEventInfo {
    std::string ImpressionId;
    std::string Placement;
    std::string AdNetwork;
    std::string CreativeId;
    std::string ReviewCreativeId;
    std::string AdFormat; // "interstitial" or "rewarded_video"
    double InterstitialCpm = 0.0;
    double RewardedVideoCpm = 0.0;
    double Revenue = 0.0;
    long long AdDurationMilliseconds = 0;
    // On a rewarded video's close: whether its reward was granted (no value: not reported).
    std::optional<bool> RewardGranted;
};

struct GameFinishedInfo {
    bool Won = false;
    long long DurationMilliseconds = 0;
};

struct PerformanceMetrics {
    int BadFrames = 0;
    int TerribleFrames = 0;
};

struct AnalyticsNotifications {
    Event<const GameFinishedInfo&> OnGameFinished;
    Event<const AdEventInfo&> OnImpressionTracked;
    Event<const AdEventInfo&> OnInterstitialLoadRequest;
    Event<const AdEventInfo&> OnInterstitialLoaded;
    Event<const AdEventInfo&> OnInterstitialShown;
    Event<const AdEventInfo&> OnInterstitialClicked;
    Event<const AdEventInfo&> OnInterstitialDismissed;
    Event<const AdEventInfo&> OnRewardedVideoShown;
    Event<const AdEventInfo&> OnRewardedVideoClicked;
    Event<const AdEventInfo&> OnRewardedVideoClosed;
    Event<const PerformanceMetrics&> OnPerformanceMetrics;
    Event<const AdEventInfo&> OnRewardedVideoLoadRequest;
    Event<const AdEventInfo&> OnRewardedVideoLoaded;
    Event<const AdEventInfo&> OnInterstitialAdReview;
    Event<const AdEventInfo&> OnRewardedVideoAdReview;
    // A store purchase was answered and honoured by the game, or failed (the product id).
    Event<const std::string&> OnIAPPurchaseRewarded;
    Event<const std::string&> OnIAPPurchaseFailed;
};

} // namespace platform::sdk
