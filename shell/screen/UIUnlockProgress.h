// The level-complete screen's bar towards the next unlockable feature: it fills from the progress before the win to
// the progress after it, and when the feature is reached it shows the unlock banner and its picture. Off until an
// author clears DisablePrgoress.
#pragma once

#include "foundation/widgets/FeaturesDataSO.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/menu/MainMenuLevels.h"

#include <memory>

namespace shell {

class UIUnlockProgress : public platform::Component {
public:
    using ObjectHandle = platform::Handle<platform::SceneObject>;
    using ImageHandle = platform::Handle<platform::ui::Image>;

    static constexpr float DelaySeconds = 0.5f, FillSeconds = 0.5f, HoldSeconds = 0.15f, BannerDelaySeconds = 0.01f;

    bool DisablePrgoress = true;
    ObjectHandle ProgressPanel, UnlockCompleteBanner;
    platform::Handle<platform::ui::Text> UnlockTxt;
    ImageHandle UnlockImg, UnlockCompletedImg;
    ObjectHandle ProgressBarContainer;
    ImageHandle ProgressBar;
    platform::Handle<platform::ui::Text> ProgressText;
    ImageHandle ProgressFillImg;

    // The unlocks and the features' names and pictures; taken from the scene's level loader on the first frame when
    // not given before.
    std::shared_ptr<const UnlockProgressionSO> _unlockProgression;
    std::shared_ptr<const Kettlevane::Essentials::FeaturesDataSO> _featuresData;

    // Shows the progress towards the next unlock at the progression's current level and animates it.
    void HandleUnlockProgression();
    // "75%": the fraction as a whole percentage.
    static std::string PercentText(float fraction);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowFraction(float fraction);
    void Reveal(float now);
    platform::Tween tween_, delay_;
};

} // namespace shell
