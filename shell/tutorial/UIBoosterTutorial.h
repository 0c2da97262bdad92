// The game screen's booster tutorial: on a level that teaches a booster, once the booster could be launched, the
// screen dims, the booster's button comes in front with a pointing hand and a hint, and the first tap on it launches the booster and ends the tutorial; the
// button goes back to its place in the booster bar. A win, a loss or a box played on the way cancels it the same
// way.
#pragma once

#include "foundation/kinds/PowerUpTypeEnum.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/pooling/UniqueSO.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/localization/Localization.h"
#include "shell/tutorial/UITutorialSequence.h"

#include <memory>
#include <optional>
#include <string>

namespace Kettlevane::UITutorial {

class UIBoosterTutorial : public platform::Component {
public:
    using PowerUpTypeEnum = Dravelin::Common::PowerUpTypeEnum;

    platform::Handle<UITutorialSequence> sequence;
    // The sequence's step that shows the booster; its targets are set to the booster being taught.
    platform::Handle<UITutorialStep> step;
    // Placed over the booster while it is in front: the hand points down at it, the hint sits above.
    platform::Handle<platform::ui::RectTransform> hand;
    platform::Handle<platform::ui::RectTransform> hint;
    platform::Handle<::shell::Translator> hintText;
    // Fades in when the step shows.
    platform::Handle<platform::ui::Image> dim;
    float dimAlpha = 0.72f;

    // The identifier a booster button carries as a tutorial target.
    static std::shared_ptr<const Essentials::UniqueSO> TargetId(PowerUpTypeEnum type);
    // The localisation key of the hint that teaches the booster.
    static const char* HintKey(PowerUpTypeEnum type);

    // Whether the booster's tutorial was shown already (kept in the settings store).
    static bool WasShown(PowerUpTypeEnum type);
    static std::string ShownKey(PowerUpTypeEnum type);

    // The booster this level teaches, when it teaches one (known from the screen's first frame on).
    std::optional<PowerUpTypeEnum> Taught() const { return _taught; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static platform::Task<void> Begin(platform::Handle<UIBoosterTutorial> self, platform::CancellationToken token);
    void OnCompleted(const Essentials::GameEvents::Completed&);
    void OnFailed(const Essentials::GameEvents::Failed&);
    void OnBoxActivated(const Essentials::GameEvents::BoxActivated&);
    void Stop();

    std::optional<PowerUpTypeEnum> _taught;
    float _shown = 0;
};

} // namespace Kettlevane::UITutorial
