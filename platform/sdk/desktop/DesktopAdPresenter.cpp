/*
 * Builds the advertisement panel and runs its countdown. Both Show methods wrap the caller's
 * callback so that it goes quiet once the presenter is gone, then ShowPanel hands it to a
 * DesktopPanelAnswer on the canvas. The buttons only report to that answer, which calls back once
 * and destroys the panel. DesktopAdCountdown separately decides which button is visible.
 */
#include "platform/sdk/desktop/detail/DesktopAdPresenter.h"

#include "platform/sdk/desktop/detail/DesktopPanel.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace platform::sdk {

namespace {
constexpr float kMaxSeconds = 600;

// The finite check must come first, because std::clamp lets NaN through. So NaN and infinity give
// 0, -2 gives 0 and 1000 gives 600; at 0 the close button shows at once.
float Sanitised(float seconds) {
    return std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kMaxSeconds) : 0.0f;
}

void ShowPanel(const std::string& subtitle, const std::string& prefix, float seconds, bool rewarded,
               std::function<void(bool)> done) {
    SceneObject* canvas = panel::CreateCanvas(DesktopAdPresenter::kCanvas, panel::kOpaqueOverlay);
    auto* answer = canvas->AddComponent<DesktopPanelAnswer>();
    // Armed before any button exists. The false fallback means that a panel torn down unanswered
    // counts as not shown or not watched.
    answer->Expect(std::move(done), false);
    panel::AddText(panel::AddRow(canvas, "Title", 560, 140), "Advertisement", 96, Color::White(), true);
    panel::AddText(panel::AddRow(canvas, "Subtitle", 720, 80), subtitle, 44, panel::kQuiet);
    ui::Text* countdown = panel::AddText(panel::AddRow(canvas, "Countdown", 900, 120), "", 64, Color::White());

    // The buttons hold a handle rather than a raw pointer, so a click that arrives after the
    // answer component is gone does nothing.
    Handle<DesktopPanelAnswer> owner(answer);
    auto reply = [owner](bool value) {
        if (DesktopPanelAnswer* a = owner.Get()) a->Answer(value);
    };
    ui::Button* close = panel::AddButton(canvas, "CloseButton", "Close", 0, 360, 420);
    close->onClick.Subscribe([reply] { reply(true); });
    SceneObject* closeEarly = nullptr;
    if (rewarded) {
        ui::Button* early =
            panel::AddButton(canvas, "CloseEarlyButton", "Close early", 0, 360, 420, panel::kQuiet, panel::kInk);
        early->onClick.Subscribe([reply] { reply(false); });
        closeEarly = early->gameObject();
    }
    canvas->AddComponent<DesktopAdCountdown>()->Begin(Sanitised(seconds), prefix, countdown, close->gameObject(),
                                                      closeEarly);
}
} // namespace

void DesktopAdPresenter::ShowInterstitial(const std::string& type, std::function<void(bool)> done) {
    ShowPanel(type, "Close in ", durations_.interstitialSeconds, false, panel::WhileAlive(lifetime_, std::move(done)));
}

void DesktopAdPresenter::ShowRewardedVideo(const std::string& placement, std::function<void(bool)> done) {
    ShowPanel("Rewarded video: " + placement, "Reward in ", durations_.rewardedSeconds, true,
              panel::WhileAlive(lifetime_, std::move(done)));
}

void DesktopAdCountdown::Begin(float seconds, std::string prefix, ui::Text* label, SceneObject* closeButton,
                               SceneObject* closeEarlyButton) {
    remaining_ = Sanitised(seconds);
    prefix_ = std::move(prefix);
    label_ = Handle<ui::Text>(label);
    close_ = Handle<SceneObject>(closeButton);
    closeEarly_ = Handle<SceneObject>(closeEarlyButton);
    Show();
}

void DesktopAdCountdown::Update() {
    if (finished()) return;
    float step = Time::unscaledDeltaTime();
    // A zero, negative or non-finite step leaves the time as it was, and the lower bound stops it
    // at exactly 0.
    remaining_ = std::isfinite(step) && step > 0 ? std::max(0.0f, remaining_ - step) : remaining_;
    Show();
}

void DesktopAdCountdown::Show() {
    // Rounding up keeps the number above zero while waiting: 2.1 shows 3 and 0.2 shows 1. At zero
    // the label is emptied.
    if (ui::Text* label = label_.Get())
        label->SetText(finished() ? std::string() : prefix_ + std::to_string(static_cast<int>(std::ceil(remaining_))));
    if (SceneObject* close = close_.Get()) close->SetActive(finished());
    // An interstitial passes no early button, so this handle is null there and the step is
    // skipped.
    if (SceneObject* early = closeEarly_.Get()) early->SetActive(!finished());
}

} // namespace platform::sdk
