// The bars of the core win streak: a row of numbered steps lit up to the streak and on fire once it is full, in the
// main menu, on the level-failed screen and in the revive screen's streak page; and the fire of the main menu's
// play button. After a counted win or a reset the service raises its animation flag: the next repaint plays the
// change (a win lights the new step, a reset puts out the fire and then the steps one by one from the top),
// otherwise the bar is painted at once.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Tweens.h"

#include <string>
#include <vector>

namespace platform {
namespace render {
class Animator;
}
namespace ui {
class Text;
}
} // namespace platform

namespace shell {

class CoreStreakService;
class MainMenuScheduledActions;

// "x{0}" with the configured multiplier (1 without configuration), in the general number format.
std::string CoreStreakMultiplierText(const CoreStreakService& service);

class CoreStreakModuleStep : public platform::Component {
public:
    platform::Handle<platform::ui::Text> stepText;
    platform::Handle<platform::render::Animator> animator;

    void SetStepText(const std::string& text);
    void SetStepFullImmediate(bool full);
    void SetStepFull(bool full);
};

class CoreStreakModule : public platform::Component {
public:
    platform::Handle<platform::Transform> stepContainer;
    // Template name of one step (an object with a CoreStreakModuleStep).
    std::string stepTemplate;
    platform::Handle<platform::render::Animator> animator;
    platform::Handle<platform::ui::Text> multiplierText;
    float repaintSequenceDelay = 0.3f;
    float loseStepAnimationDelay = 0.2f;

    void Construct(CoreStreakService* service) { _service = service; }
    // Rebuilds the steps and paints them.
    void ResolveState();
    void Repaint();

    const std::vector<platform::Handle<CoreStreakModuleStep>>& Steps() const { return _steps; }
    bool IsRepainting() const { return _repaintSequence.IsActive(); }

protected:
    void OnDisable() override;
    virtual bool ShouldBeActive() const;
    virtual void OnStateResolved();
    virtual void OnSequenceRepaint() {}
    virtual void OnImmediateRepaint() {}

    void RepaintSteps(int streak, bool immediate);
    void RepaintPrevious();
    void SetOnFire(bool onFire);
    void PlayFireIdle();

    CoreStreakService* _service = nullptr;
    std::vector<platform::Handle<CoreStreakModuleStep>> _steps;
    platform::Sequence _repaintSequence;

private:
    void ClearSteps();
    void PlayRepaintSequence();
};

class CoreStreakPlayButton : public platform::Component {
public:
    static constexpr const char* ANIM_STATE_ON_FIRE_IDLE = "OnFireIdle";
    platform::Handle<platform::render::Animator> animator;

    void Construct(CoreStreakService* service) { _service = service; }
    void Repaint();
    void RepaintImmediate();

private:
    CoreStreakService* _service = nullptr;
};

class CoreStreakModuleMainMenu : public CoreStreakModule {
public:
    static constexpr const char* SCHEDULER_TAG_CORE_STREAK = "core_streak";
    platform::Handle<CoreStreakPlayButton> coreStreakPlayButton;
    float schedulerDuration = 1.0f;

    bool RepaintScheduled() const { return _repaintScheduled; }
    void OnCollectScheduledTasks(MainMenuScheduledActions* actions);
    platform::Task<void> RepaintAndWait(platform::CancellationToken cancellation);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStateResolved() override;
    void OnSequenceRepaint() override;
    void OnImmediateRepaint() override;

private:
    CoreStreakPlayButton* FindPlayButton();
    bool _repaintScheduled = false;
    platform::EventToken collectToken_ = 0;
};

class CoreStreakModuleFailScreen : public CoreStreakModule {
protected:
    bool ShouldBeActive() const override;
};

class CoreStreakModuleLoseStep : public CoreStreakModule {
protected:
    void OnEnable() override;
    void OnStateResolved() override;
};

} // namespace shell
