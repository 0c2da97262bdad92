// Advertisements on the desktop: a full-window "Advertisement" panel with a countdown. The close button appears when
// the countdown reaches zero; closing then counts as shown (interstitial) or watched to the end (rewarded video).
// A rewarded video can also be closed early, which gives no reward.
#pragma once

#include "platform/core/Component.h"
#include "platform/sdk/detail/Ads.h"
#include "platform/sdk/desktop/detail/DesktopPanel.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace platform::sdk {

class DesktopAdPresenter final : public IAdPresenter {
public:
    // Paths of the panel's parts, for tests and tools.
    static constexpr const char* kCanvas = "SdkAdCanvas";
    static constexpr const char* kCountdown = "SdkAdCanvas/Countdown";
    static constexpr const char* kClose = "SdkAdCanvas/CloseButton";
    static constexpr const char* kCloseEarly = "SdkAdCanvas/CloseEarlyButton";

    struct Durations {
        float interstitialSeconds = 3;
        float rewardedSeconds = 5;
    };
    DesktopAdPresenter() = default;
    explicit DesktopAdPresenter(Durations durations) : durations_(durations) {}

    void ShowInterstitial(const std::string& type, std::function<void(bool shown)> done) override;
    void ShowRewardedVideo(const std::string& placement, std::function<void(bool watchedToEnd)> done) override;

private:
    Durations durations_;
    panel::Lifetime lifetime_ = panel::NewLifetime();
};

// Counts the panel down on unscaled time (the game may pause its clock under an advertisement) and swaps the
// countdown for the close button at zero.
class DesktopAdCountdown : public Component {
public:
    void Begin(float seconds, std::string prefix, ui::Text* label, SceneObject* closeButton,
               SceneObject* closeEarlyButton);
    float remaining() const { return remaining_; }
    bool finished() const { return remaining_ <= 0; }

protected:
    void Update() override;

private:
    void Show();
    float remaining_ = 0;
    std::string prefix_;
    Handle<ui::Text> label_;
    Handle<SceneObject> close_, closeEarly_;
};

} // namespace platform::sdk
