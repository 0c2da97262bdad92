/*
 * Answers ad requests and reports them to the game and to analytics. Each request is logged in
 * requests_, then either refused or handed to the presenter; both ways end in Answer, which posts
 * the outcome to the executor. There the result is stored, the notifications are raised and the
 * caller's callback runs last.
 */
#include "platform/sdk/detail/Ads.h"

#include "platform/sdk/detail/SdkLog.h"

namespace platform::sdk {

bool Ads::IsKnownInterstitialType(const std::string& type) {
    return type == "level_win" || type == "level_loss" || type == "level_restart" || type == "other";
}

Ads::Ads(MainThreadExecutor& executor, AnalyticsNotifications& notifications, std::function<bool()> isPremium)
    : executor_(executor), notifications_(notifications), isPremium_(std::move(isPremium)),
      presenter_(std::make_shared<ScriptedAdPresenter>()) {}

void Ads::SetPresenter(std::shared_ptr<IAdPresenter> presenter) {
    // Null brings back the scripted presenter, so the show methods can use presenter_ without a
    // check.
    presenter_ = presenter ? std::move(presenter) : std::make_shared<ScriptedAdPresenter>();
}

void Ads::ShowInterstitial(std::function<void(bool)> callback, bool ignoreConditions, const std::string& type) {
    // An unknown type is only logged; the request goes on as usual.
    if (!IsKnownInterstitialType(type)) SdkLogWrite(SdkLogLevel::Warning, "Ads: unknown interstitial type " + type);
    requests_.push_back({AdKind::Interstitial, type, ignoreConditions, false});
    // The callbacks carry the index because the answer comes later, when further requests may have
    // been appended.
    size_t index = requests_.size() - 1;
    // ignoreConditions lifts only the premium check, not availability: a premium player with it
    // set still gets an available ad, but an unavailable one is refused either way. An empty
    // isPremium_ counts as not premium.
    bool blocked = !interstitialAvailable_ || (!ignoreConditions && isPremium_ && isPremium_());
    if (blocked) return Answer(std::move(callback), index, false);
    presenter_->ShowInterstitial(type, [this, callback, index](bool shown) { Answer(callback, index, shown); });
}

void Ads::SetRewardedVideoAvailable(bool available) {
    // Setting the current value again raises nothing, so listeners hear changes only.
    if (available == rewardedAvailable_) return;
    rewardedAvailable_ = available;
    if (available)
        OnRewardedVideoLoaded.Raise();
    else
        OnRewardedVideoNotAvailable.Raise();
}

void Ads::ShowRewardedVideo(std::function<void(bool)> callback, const std::string& placement) {
    requests_.push_back({AdKind::RewardedVideo, placement, false, false});
    size_t index = requests_.size() - 1;
    if (!rewardedAvailable_) return Answer(std::move(callback), index, false);
    presenter_->ShowRewardedVideo(placement,
                                  [this, callback, index](bool watched) { Answer(callback, index, watched); });
}

// The presenter's answer is passed on once, from the executor, so a presenter answering at once does not re-enter.
void Ads::Answer(std::function<void(bool)> callback, size_t requestIndex, bool result) {
    auto answered = std::make_shared<bool>(false);
    executor_.Post([this, callback, requestIndex, result, answered] {
        if (*answered) return;
        *answered = true;
        AdRequest& request = requests_[requestIndex];
        request.result = result;
        if (result) OnAdShown.Raise(request.kind, request.typeOrPlacement);
        RaiseSteps(request, result);
        if (callback) callback(result);
    });
}

AdEventInfo Ads::MakeInfo(const AdRequest& request) {
    AdEventInfo info;
    // The counter advances for every answered request, so a refused interstitial uses up a number
    // too.
    info.ImpressionId = "desktop-ad-" + std::to_string(++impressionCounter_);
    info.Placement = request.typeOrPlacement;
    info.AdNetwork = "desktop";
    info.CreativeId = "desktop-creative";
    info.AdFormat = request.kind == AdKind::Interstitial ? "interstitial" : "rewarded_video";
    return info;
}

void Ads::RaiseSteps(const AdRequest& request, bool result) {
    // One info serves all steps of a request, which lets listeners match them by ImpressionId.
    AdEventInfo info = MakeInfo(request);
    if (request.kind == AdKind::Interstitial) {
        notifications_.OnInterstitialLoadRequest.Raise(info);
        // An interstitial that was not shown reports its load request and nothing more.
        if (!result) return;
        notifications_.OnInterstitialLoaded.Raise(info);
        notifications_.OnInterstitialShown.Raise(info);
        notifications_.OnImpressionTracked.Raise(info);
        notifications_.OnInterstitialDismissed.Raise(info);
        return;
    }
    notifications_.OnRewardedVideoLoadRequest.Raise(info);
    notifications_.OnRewardedVideoLoaded.Raise(info);
    notifications_.OnRewardedVideoShown.Raise(info);
    notifications_.OnImpressionTracked.Raise(info);
    // Set just before the close, so the earlier steps carry no value for the reward.
    info.RewardGranted = result;
    notifications_.OnRewardedVideoClosed.Raise(info);
}

} // namespace platform::sdk
