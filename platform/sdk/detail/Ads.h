// Interstitials by type and rewarded videos by placement. A presenter shows them (desktop: a panel with a countdown;
// headless: scripted answers); every answer reaches the caller once, through the main-thread executor.
#pragma once

#include "platform/core/Event.h"
#include "platform/sdk/AnalyticsNotifications.h"
#include "platform/sdk/detail/MainThreadExecutor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdk {

class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    virtual void ShowInterstitial(const std::string& type, std::function<void(bool shown)> done) = 0;
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool watchedToEnd)> done) = 0;
};

// Headless: answers at once with the scripted results.
class ScriptedAdPresenter final : public IAdPresenter {
public:
    void ShowInterstitial(const std::string&, std::function<void(bool)> done) override { done(interstitialShown); }
    void ShowRewardedVideo(const std::string&, std::function<void(bool)> done) override { done(rewardedWatched); }
    bool interstitialShown = true;
    bool rewardedWatched = true;
};

enum class AdKind { Interstitial, RewardedVideo };

struct AdRequest {
    AdKind kind;
    std::string typeOrPlacement;
    bool ignoreConditions = false;
    bool result = false;
};

class Ads {
public:
    static bool IsKnownInterstitialType(const std::string& type);

    Ads(MainThreadExecutor& executor, AnalyticsNotifications& notifications, std::function<bool()> isPremium);
    void SetPresenter(std::shared_ptr<IAdPresenter> presenter);

    // Not shown (answer false) while none is available or the player is premium, unless conditions are ignored.
    void ShowInterstitial(std::function<void(bool shown)> callback, bool ignoreConditions, const std::string& type);
    bool IsInterstitialAvailable() const { return interstitialAvailable_; }
    void SetInterstitialAvailable(bool available) { interstitialAvailable_ = available; }

    bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
    bool IsRewardedVideoAvailable(const std::string&) const { return rewardedAvailable_; }
    // Raises the loaded or the not-available notification when availability changes.
    void SetRewardedVideoAvailable(bool available);
    void ShowRewardedVideo(std::function<void(bool watched)> callback, const std::string& placement);
    void OnRewardedVideoButtonShown(const std::string& placement) { buttonsShown_.push_back(placement); }

    Event<> OnRewardedVideoLoaded;
    Event<> OnRewardedVideoNotAvailable;
    // After each ad that was shown: its kind and type or placement. The analytics notifications are raised too: load
    // request, loaded, shown and dismissed (interstitial) or shown and closed (rewarded video).
    Event<AdKind, const std::string&> OnAdShown;

    const std::vector<AdRequest>& Requests() const { return requests_; }
    const std::vector<std::string>& RewardedButtonsShown() const { return buttonsShown_; }

private:
    void Answer(std::function<void(bool)> callback, size_t requestIndex, bool result);
    void RaiseSteps(const AdRequest& request, bool result);
    AdEventInfo MakeInfo(const AdRequest& request);

    MainThreadExecutor& executor_;
    AnalyticsNotifications& notifications_;
    std::function<bool()> isPremium_;
    int impressionCounter_ = 0;
    std::shared_ptr<IAdPresenter> presenter_;
    bool interstitialAvailable_ = true;
    bool rewardedAvailable_ = true;
    std::vector<AdRequest> requests_;
    std::vector<std::string> buttonsShown_;
};

} // namespace platform::sdk
