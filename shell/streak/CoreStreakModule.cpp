/*
 * Builds the streak bars from the service's numbers and paints them, either at once or as a timed
 * sequence. ResolveState rebuilds the steps and hands over to the virtual OnStateResolved, where
 * the base bar paints the previous streak and calls Repaint. Repaint consumes the service's
 * animation flag: when it was set, a sequence plays the change from the previous to the current
 * streak, otherwise the current one is painted directly. The main menu bar leaves a flagged
 * repaint to a scheduled task and also drives the play button's fire. Construct must supply the
 * service before any painting.
 */
#include "shell/streak/CoreStreakModule.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/scheduling/TaskAction.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/tasks/Waits.h"
#include "platform/text/Format.h"
#include "platform/ui/Text.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/streak/CoreStreakAnimations.h"
#include "shell/streak/CoreStreakService.h"

#include <algorithm>

namespace shell {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::TaskAction;
using Names = CoreStreakAnimations;

namespace {
constexpr const char* kNoService = "Core streak service is null.";
}

std::string CoreStreakMultiplierText(const CoreStreakService& service) {
    return platform::Format("x{0}", service.FinalCoinMultiplier());
}

// --- step ---

void CoreStreakModuleStep::SetStepText(const std::string& text) {
    if (platform::ui::Text* t = stepText.Get()) t->SetText(text);
}

// Sets the bool as well as jumping to the state. With the bool left at its old value, the idle
// state's own transition would fire and turn the step back.
void CoreStreakModuleStep::SetStepFullImmediate(bool full) {
    platform::render::Animator* a = animator.Get();
    if (!a) return;
    a->SetBool(Names::StepOn, full);
    a->Play(full ? Names::StepOnIdle : Names::StepOffIdle, 0, 0);
}

// Sets only the bool, so the controller plays its pop, and a step that already has the wanted
// state stays still.
void CoreStreakModuleStep::SetStepFull(bool full) {
    if (platform::render::Animator* a = animator.Get()) a->SetBool(Names::StepOn, full);
}

// --- bar ---

bool CoreStreakModule::ShouldBeActive() const {
    return _service->IsUnlockedAndEnabled();
}

void CoreStreakModule::ResolveState() {
    if (!_service) {
        LoggerUtils::LogError(kNoService);
        return;
    }
    // The bar switches off its own object here; nothing in this class switches it on again.
    if (!ShouldBeActive()) {
        gameObject()->SetActive(false);
        return;
    }
    ClearSteps();
    platform::Transform* container = stepContainer.Get();
    const int count = _service->StreakSteps();
    for (int i = 0; container && i < count; ++i) {
        platform::SceneObject* o = platform::Instantiate(stepTemplate, container);
        CoreStreakModuleStep* step = o ? o->GetComponent<CoreStreakModuleStep>() : nullptr;
        if (!step) {
            LoggerUtils::LogError("Core streak step template '" + stepTemplate + "' has no step.");
            if (o) platform::Object::Destroy(o);
            // Every step comes from the same template, so a further try would fail the same way.
            break;
        }
        o->SetActive(true);
        step->SetStepText(std::to_string(i + 1));
        _steps.emplace_back(step);
    }
    if (platform::ui::Text* t = multiplierText.Get()) t->SetText(CoreStreakMultiplierText(*_service));
    OnStateResolved();
}

void CoreStreakModule::ClearSteps() {
    if (platform::Transform* container = stepContainer.Get()) {
        // Walks a copy of the list, so changes to the children during the loop cannot upset the
        // iteration.
        const std::vector<platform::Transform*> children = container->children();
        for (platform::Transform* child : children) {
            platform::SceneObject* o = child->gameObject();
            // Children without a step component are left alone, and steps already marked for
            // destruction are skipped.
            if (!o->GetComponent<CoreStreakModuleStep>() || o->IsDestroyed()) continue;
            // Hidden at once: the old steps stay until the frame ends.
            o->SetActive(false);
            platform::Object::Destroy(o);
        }
    }
    _steps.clear();
}

// Step i is lit when i < streak: a streak of 3 lights indices 0 to 2, labelled 1 to 3. A streak
// above the number of steps lights them all.
void CoreStreakModule::RepaintSteps(int streak, bool immediate) {
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        CoreStreakModuleStep* step = _steps[i].Get();
        if (!step) continue;
        const bool full = static_cast<int>(i) < streak;
        if (immediate)
            step->SetStepFullImmediate(full);
        else
            step->SetStepFull(full);
    }
}

void CoreStreakModule::SetOnFire(bool onFire) {
    if (platform::render::Animator* a = animator.Get()) a->SetBool(Names::OnFire, onFire);
}

void CoreStreakModule::PlayFireIdle() {
    // The bool has to be set along with the jump, or FireIdle would leave for Idle again.
    SetOnFire(true);
    if (platform::render::Animator* a = animator.Get()) a->Play(Names::FireIdle, 0, 0);
}

// Puts the bar back to the streak before the last change, as the starting picture for the
// sequence. It can light the fire but does not put it out.
void CoreStreakModule::RepaintPrevious() {
    const int previous = _service->PreviousStreak();
    if (previous >= static_cast<int>(_steps.size())) PlayFireIdle();
    RepaintSteps(previous, true);
}

void CoreStreakModule::OnStateResolved() {
    RepaintPrevious();
    Repaint();
}

void CoreStreakModule::Repaint() {
    if (!_service) {
        LoggerUtils::LogError(kNoService);
        return;
    }
    if (!_service->IsUnlockedAndEnabled()) return;
    // Reading the flag clears it, so one repaint plays the change and a second call paints the
    // result directly.
    if (_service->GetAndClearAnimationFlag()) {
        PlayRepaintSequence();
        return;
    }
    OnImmediateRepaint();
    RepaintSteps(_service->CurrentCoreStreak(), true);
    SetOnFire(_service->IsStreakFull());
}

void CoreStreakModule::PlayRepaintSequence() {
    RepaintPrevious();
    _repaintSequence.Kill(false);
    // The callbacks hold a handle instead of `this` and look the module up when they run, since it
    // may be gone by then.
    const auto self = platform::Handle<CoreStreakModule>(this);
    auto call = [self](void (*fn)(CoreStreakModule&)) {
        return [self, fn] {
            if (CoreStreakModule* m = self.Get()) fn(*m);
        };
    };
    platform::Sequence sequence = platform::Tweens::Sequence();
    sequence.AppendInterval(std::max(0.0f, repaintSequenceDelay));
    sequence.AppendCallback(call([](CoreStreakModule& m) { m.OnSequenceRepaint(); }));
    const int previous = _service->PreviousStreak();
    const int current = _service->CurrentCoreStreak();
    if (previous < current) {
        sequence.AppendCallback(call([](CoreStreakModule& m) {
            if (platform::render::Animator* a = m.animator.Get()) a->SetTrigger(Names::Win);
        }));
        // Steps lit before keep their bool, so only new ones pop: going from 2 to 3 animates index
        // 2 alone.
        sequence.AppendCallback(call([](CoreStreakModule& m) {
            if (!m._service) return;
            m.RepaintSteps(m._service->CurrentCoreStreak(), false);
            m.SetOnFire(m._service->IsStreakFull());
        }));
    } else {
        sequence.AppendCallback(call([](CoreStreakModule& m) {
            if (m._service) m.SetOnFire(m._service->IsStreakFull());
        }));
        const int steps = static_cast<int>(_steps.size());
        const float delay = std::max(0.0f, loseStepAnimationDelay);
        // A bar that was full gets one extra pause, so the fire goes out before the first step
        // does.
        if (previous >= steps) sequence.AppendInterval(delay);
        // Goes from the top lit step down to the new streak. With 5 steps, previous 5 and current
        // 0, indices 4 to 0 go dark one delay apart; a previous streak of 7 also starts at 4. When
        // both streaks are equal the loop does not run and only the fire is set.
        for (int i = std::min(previous - 1, steps - 1); i >= current; --i) {
            sequence.AppendCallback([self, i] {
                CoreStreakModule* m = self.Get();
                // The steps may have been rebuilt in smaller number since the sequence was made,
                // so the index is checked again.
                if (!m || i >= static_cast<int>(m->_steps.size())) return;
                if (CoreStreakModuleStep* step = m->_steps[static_cast<std::size_t>(i)].Get()) step->SetStepFull(false);
            });
            sequence.AppendInterval(delay);
        }
    }
    sequence.SetLink([self] { return self.Alive(); });
    _repaintSequence = sequence;
}

void CoreStreakModule::OnDisable() {
    _repaintSequence.Kill(false);
}

// --- play button ---

void CoreStreakPlayButton::Repaint() {
    if (!_service) return;
    if (platform::render::Animator* a = animator.Get()) a->SetBool(Names::OnFire, _service->IsStreakFull());
}

// Only ever lights the fire: below a full streak it returns and leaves the button as it is.
void CoreStreakPlayButton::RepaintImmediate() {
    if (!_service || _service->CurrentCoreStreak() < _service->StreakSteps()) return;
    platform::render::Animator* a = animator.Get();
    if (!a) return;
    a->SetBool(Names::OnFire, true);
    a->Play(ANIM_STATE_ON_FIRE_IDLE, 1, 0);
}

// --- main menu ---

void CoreStreakModuleMainMenu::OnEnable() {
    ResolveState();
    // A token of 0 means not subscribed; the check prevents a second subscription when the bar is
    // enabled again.
    if (!collectToken_)
        collectToken_ = MainMenuScheduledActions::OnCollectTasks.Subscribe(
            [self = platform::Handle<CoreStreakModuleMainMenu>(this)](MainMenuScheduledActions* actions) {
                if (CoreStreakModuleMainMenu* m = self.Get()) m->OnCollectScheduledTasks(actions);
            });
}

void CoreStreakModuleMainMenu::OnDisable() {
    CoreStreakModule::OnDisable();
    MainMenuScheduledActions::OnCollectTasks.Unsubscribe(collectToken_);
    collectToken_ = 0;
}

void CoreStreakModuleMainMenu::OnStateResolved() {
    RepaintPrevious();
    // Only looks at the flag without clearing it, so the Repaint inside the scheduled task still
    // finds it and plays the sequence. Until then the bar shows the previous streak.
    _repaintScheduled = _service->HasAnimationFlag();
    if (!_repaintScheduled) Repaint();
}

void CoreStreakModuleMainMenu::OnCollectScheduledTasks(MainMenuScheduledActions* actions) {
    if (!actions || !_repaintScheduled) return;
    actions->Append(TaskAction::Builder()
                        .SetTask([self = platform::Handle<CoreStreakModuleMainMenu>(this)](
                                     platform::CancellationToken token) -> platform::Task<void> {
                            // The module is looked up when the task runs; if it is gone, an empty
                            // task is returned.
                            if (CoreStreakModuleMainMenu* m = self.Get()) return m->RepaintAndWait(token);
                            return {};
                        })
                        .Group(-35)
                        .Priority(0)
                        .Tag(SCHEDULER_TAG_CORE_STREAK)
                        .Build());
}

namespace {
platform::Task<void> WaitScaledQuietly(float seconds, platform::CancellationToken cancellation) {
    try {
        co_await platform::Delay(std::max(0.0f, seconds), cancellation);
    } catch (const platform::OperationCanceledException&) {
        // Leaving the menu ends the wait: not a failure.
    }
}
} // namespace

// Not a coroutine itself: Repaint runs during the call, and the wait then works on copied values
// without touching the module. Its length is schedulerDuration, independent of how long the
// sequence takes.
platform::Task<void> CoreStreakModuleMainMenu::RepaintAndWait(platform::CancellationToken cancellation) {
    Repaint();
    return WaitScaledQuietly(schedulerDuration, cancellation);
}

// The assigned button wins; otherwise the scene is searched on each call, as the result is not
// stored.
CoreStreakPlayButton* CoreStreakModuleMainMenu::FindPlayButton() {
    if (CoreStreakPlayButton* b = coreStreakPlayButton.Get()) return b;
    if (auto* found = platform::FindObjectOfType<CoreStreakPlayButton>()) return found;
    LoggerUtils::LogError("Play button not found in scene.");
    return nullptr;
}

void CoreStreakModuleMainMenu::OnSequenceRepaint() {
    if (CoreStreakPlayButton* b = FindPlayButton()) b->Repaint();
}

void CoreStreakModuleMainMenu::OnImmediateRepaint() {
    if (CoreStreakPlayButton* b = FindPlayButton()) b->RepaintImmediate();
}

// --- level-failed screen and revive page ---

bool CoreStreakModuleFailScreen::ShouldBeActive() const {
    // Needs a service: ResolveState checks for null before it asks.
    return _service->IsUnlockedAndEnabled() && _service->WasPreviousStreakFull();
}

void CoreStreakModuleLoseStep::OnEnable() {
    ResolveState();
}

// Paints the current streak and does not call Repaint, so the animation flag stays set for another
// bar to play.
void CoreStreakModuleLoseStep::OnStateResolved() {
    const int current = _service->CurrentCoreStreak();
    if (current >= static_cast<int>(_steps.size())) PlayFireIdle();
    RepaintSteps(current, true);
}

} // namespace shell
