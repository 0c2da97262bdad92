/*
 * Fills a bar from the progress before a win to the progress after it and, at a full bar, swaps in
 * the unlock banner. HandleUnlockProgression is the entry: it finds the next unlock for the
 * current level, sets up the panel and starts a chain of delay, fill, Reveal and banner. The steps
 * share tween_ and delay_, which are killed when a new run starts or the object is destroyed.
 * Callbacks reach the component through a handle and stop quietly once it is gone.
 */
#include "shell/screen/UIUnlockProgress.h"

#include "platform/log/Log.h"
#include "gameplay/feedback/SoundManager.h"
#include "levels/loader/LevelLoader.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/tween/Tweens.h"
#include "shell/localization/UILocalizationHelper.h"

#include <algorithm>
#include <cmath>

namespace shell {

namespace {
void SetActive(const platform::Handle<platform::SceneObject>& o, bool on) {
    if (platform::SceneObject* object = o.Get()) object->SetActive(on);
}
void SetActive(const platform::Handle<platform::ui::Image>& image, bool on) {
    if (platform::ui::Image* i = image.Get()) i->gameObject()->SetActive(on);
}
} // namespace

std::string UIUnlockProgress::PercentText(float fraction) {
    // NaN and infinities count as 0, since lround has no usable result for them. Other values are
    // clamped first: 0.333 gives "33%" and 1.7 gives "100%".
    const float clamped = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    return std::to_string(static_cast<int>(std::lround(clamped * 100.0f))) + "%";
}

void UIUnlockProgress::Awake() {
    SetActive(UnlockCompletedImg, false);
}

void UIUnlockProgress::Start() {
    // A progression supplied beforehand is kept, which also makes a second call harmless.
    if (_unlockProgression) return;
    const auto* loader = platform::FindObjectOfType<levels::LevelLoader>(true);
    if (!loader) {
        platform::Log::Error("LevelLoader not found!, couldn't find progression data");
        return;
    }
    // The track's unlocks are its boosters, each at the level that teaches it (levels counted from 1).
    auto unlocks = std::make_shared<UnlockProgressionSO>();
    unlocks->Unlocks = {{"Tutorial.Booster.Magnet", 0, loader->MagnetTutorialLevel},
                        {"Tutorial.Booster.Shuffle", 1, loader->ShuffleTutorialLevel},
                        {"Tutorial.Booster.Cannon", 2, loader->CannonTutorialLevel}};
    // Sorted by level because the levels come from the loader in no guaranteed order; unlocks at
    // the same level stay in the order listed above.
    std::stable_sort(unlocks->Unlocks.begin(), unlocks->Unlocks.end(),
                     [](const Unlockable& a, const Unlockable& b) { return a.UnlocksAtLevel < b.UnlocksAtLevel; });
    _unlockProgression = unlocks;
}

void UIUnlockProgress::OnDestroy() {
    tween_.Kill();
    delay_.Kill();
}

void UIUnlockProgress::ShowFraction(float fraction) {
    for (const ImageHandle& fill : {ProgressBar, ProgressFillImg})
        if (platform::ui::Image* image = fill.Get()) image->SetFillAmount(fraction);
    if (platform::ui::Text* text = ProgressText.Get()) text->SetText(PercentText(fraction));
}

void UIUnlockProgress::HandleUnlockProgression() {
    // The call may come before this component's first frame, so the track is built here if it is
    // still absent. Without a level loader it stays null and the panel is hidden below.
    if (!_unlockProgression) Start();
    const int level = persistence::Progression::Load()->CurrentLevel;
    const Unlockable* next = _unlockProgression ? _unlockProgression->GetNextUnlockable(level) : nullptr;
    if (!next) {
        SetActive(ProgressPanel, false);
        SetActive(UnlockImg, false);
        SetActive(UnlockCompletedImg, false);
        return;
    }
    SetActive(ProgressPanel, true);
    SetActive(UnlockCompleteBanner, false);
    SetActive(ProgressBarContainer, true);
    SetActive(UnlockImg, true);
    SetActive(UnlockCompletedImg, false);
    const Kettlevane::Essentials::FeatureData* feature =
        _featuresData ? _featuresData->GetFeatureData(static_cast<Kettlevane::Essentials::Feature>(next->Feature))
                      : nullptr;
    // Three cases: a known feature shows its own localized name, feature data without this entry
    // leaves the text empty, and no feature data at all falls back to the unlock's own key.
    if (platform::ui::Text* text = UnlockTxt.Get())
        text->SetText(feature ? UILocalizationHelper::GetLocalizedText(feature->NameKey)
                              : (_featuresData ? std::string() : UILocalizationHelper::GetLocalizedText(next->Name)));
    if (platform::ui::Image* done = UnlockCompletedImg.Get(); done && feature && feature->UnlockImage)
        done->sprite.name = feature->UnlockImage->name;
    const UnlockProgress progress = _unlockProgression->GetProgressToNextUnlockable(level);
    // The old progress is shown at once, so the bar does not stand at a stale value during the
    // delay.
    ShowFraction(progress.previousFraction);
    // Stops an animation left from an earlier call; two running together would both write to the
    // bar.
    tween_.Kill();
    delay_.Kill();
    auto self = platform::Handle<UIUnlockProgress>(this);
    const float before = progress.previousFraction, now = progress.currentFraction;
    delay_ = platform::Tweens::DelayedCall(DelaySeconds, [self, before, now] {
        UIUnlockProgress* bar = self.Get();
        if (!bar) return;
        // The tween's getter and setter share this value on the heap, as both outlive the callback
        // that creates them.
        auto shown = std::make_shared<float>(before);
        bar->tween_ = platform::Tweens::To<float>([shown] { return *shown; },
                                                  [self, shown](float value) {
                                                      *shown = value;
                                                      if (UIUnlockProgress* b = self.Get(); b && b->ProgressBar.Alive())
                                                          b->ShowFraction(value);
                                                  },
                                                  now, FillSeconds + HoldSeconds);
        // The fill reaches its end before the hold does.
        bar->tween_.SetEase([](float t) {
            // One tween covers fill and hold: 0.5 / (0.5 + 0.15) is about 0.77, so the fill ends
            // at 77% of the time and x stays at 1 afterwards. Halfway through the fill, at 0.25 s,
            // x is 0.5 and the eased value 1 - 0.5 * 0.5 = 0.75.
            const float end = FillSeconds / (FillSeconds + HoldSeconds);
            const float x = std::min(1.0f, t / end);
            return 1.0f - (1.0f - x) * (1.0f - x);
        });
        bar->tween_.OnComplete([self, now] {
            if (UIUnlockProgress* b = self.Get()) b->Reveal(now);
        });
    });
}

void UIUnlockProgress::Reveal(float now) {
    // Bar, banner and text must all still exist; the text is used below without another check.
    if (!ProgressBar.Alive() || !UnlockCompleteBanner.Alive() || !ProgressText.Alive()) return;
    ShowFraction(now);
    // A partly filled bar ends here, with no banner or sound.
    if (now < 1.0f) return;
    ProgressText->SetText("100%");
    auto self = platform::Handle<UIUnlockProgress>(this);
    delay_ = platform::Tweens::DelayedCall(BannerDelaySeconds, [self] {
        UIUnlockProgress* b = self.Get();
        if (!b) return;
        SetActive(b->UnlockCompleteBanner, true);
        SetActive(b->ProgressBarContainer, false);
        SetActive(b->UnlockCompletedImg, true);
        SetActive(b->UnlockImg, false);
        gameplay::SoundManager::PlayProgressRevealSound();
    });
}

} // namespace shell
