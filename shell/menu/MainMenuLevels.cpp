/*
 * Fills the menu's strip of levels, moves it on after a win, and works out the progress toward the
 * next unlock. After a win OnEnable starts the strip on the level just won and waits for the
 * scheduler to collect two tasks, one for the win and one for the step to the next level. Each
 * task starts its motion and waits for its duration. An animator plays the motion if there is one;
 * otherwise Update does, and refills the strip at the end of the step. The unlock methods use only
 * their own list.
 */
#include "shell/menu/MainMenuLevels.h"

#include "foundation/logging/LoggerUtils.h"
#include "levels/data/LevelDataSO.h"
#include "levels/providers/LevelProvider.h"
#include "persistence/settings/Progression.h"
#include "platform/render/Animator.h"
#include "platform/tasks/Waits.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/streak/CoreStreakService.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace shell {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::TaskAction;

namespace {
void SetActive(const platform::Handle<platform::SceneObject>& o, bool active) {
    if (platform::SceneObject* obj = o.Get()) obj->SetActive(active);
}
// The hash is worked out on the first call and kept for later ones.
int WinHash() {
    static const int hash = platform::render::Animator::StringToHash("Win");
    return hash;
}
int NextHash() {
    static const int hash = platform::render::Animator::StringToHash("Next");
    return hash;
}
} // namespace

// The normal look is on only when both flags are off; with both flags set, both hard looks show.
void LevelMenuItem::Setup(int displayLevel, bool isHard, bool isVeryHard) {
    displayLevel_ = displayLevel;
    if (platform::ui::Text* t = _numberText.Get()) t->SetText(std::to_string(displayLevel));
    SetActive(_hard, isHard);
    SetActive(_veryHard, isVeryHard);
    SetActive(_normal, !isHard && !isVeryHard);
}

// The pending flag is used up here: the next enable without a new win shows the current levels
// directly. The strip is filled before the tasks are collected, so it already shows the won level
// when the win motion starts.
void MainMenuLevels::OnEnable() {
    TryAdjustPositionForCoreStreak();
    if (!_pendingWinAnimation) {
        SetLevels(false);
        return;
    }
    SetLevels(true);
    auto self = platform::Handle<MainMenuLevels>(this);
    collectToken_ = MainMenuScheduledActions::OnCollectTasks.Subscribe([self](MainMenuScheduledActions* schedule) {
        if (MainMenuLevels* strip = self.Get()) strip->OnCollectMainMenuScheduledTasks(schedule);
    });
    subscribed_ = true;
    _pendingWinAnimation = false;
}

void MainMenuLevels::OnDisable() {
    if (subscribed_) MainMenuScheduledActions::OnCollectTasks.Unsubscribe(collectToken_);
    subscribed_ = false;
}

void MainMenuLevels::TryAdjustPositionForCoreStreak() {
    platform::ui::RectTransform* rt = rectTransform.Get();
    if (!rt) return;
    const CoreStreakService* streak = _coreStreakService;
    const float y = streak && streak->IsUnlockedAndEnabled() ? coreStreakActiveY : defaultY;
    rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
    // The resting x from which the step motion slides and to which it returns; only y depends on
    // the streak.
    baseX_ = rt->anchoredPosition().x;
}

// CurrentLevel counts from zero, the labels from one. With CurrentLevel 7 the items read 8, 9, 10;
// with a win pending they read 7, 8, 9, so the won level stands first.
void MainMenuLevels::SetLevels(bool pendingWinAnimation) {
    const int current = persistence::Progression::Load()->CurrentLevel;
    int displayLevel = pendingWinAnimation ? current : current + 1;
    for (const auto& handle : Levels) {
        LevelMenuItem* item = handle.Get();
        int index = displayLevel - 1;
        // Reached with a win pending while CurrentLevel is still 0: the data then comes from index
        // 0, but the label keeps the lower number.
        if (index < 0) {
            LoggerUtils::LogError("Level index must not be less than 0.");
            index = 0;
        }
        bool hard = false, veryHard = false;
        levels::LevelData data;
        if (_levelProvider) data = _levelProvider->ResolveLevelData(index);
        // A level that cannot be resolved is logged and drawn with the normal look, so the rest of
        // the strip is still filled.
        if (!_levelProvider || !data.LevelDataSO) {
            LoggerUtils::LogError("Failed to resolve level data for index " + std::to_string(index));
        } else {
            hard = data.LevelDataSO->HardLevel();
            veryHard = data.LevelDataSO->VeryHardLevel();
        }
        if (item) item->Setup(displayLevel, hard, veryHard);
        // Counts on even for an empty handle, so a missing item leaves a gap in the numbers
        // instead of shifting the later ones.
        ++displayLevel;
    }
    if (!Levels.empty())
        if (LevelMenuItem* first = Levels.front().Get()) _coinSpawnPoint = first->transform()->position();
}

// Both tasks hold a handle and give back an empty task if the strip is gone when they run. The win
// task shares group -80 with the coin flight of the last win, and the step has group -33.
void MainMenuLevels::OnCollectMainMenuScheduledTasks(MainMenuScheduledActions* schedule) {
    if (!schedule) return;
    auto self = platform::Handle<MainMenuLevels>(this);
    schedule->Append(TaskAction::Builder()
                         .SetTask([self](platform::CancellationToken token) -> platform::Task<void> {
                             if (MainMenuLevels* strip = self.Get())
                                 return strip->ScheduledTriggerWinAnimationAsync(token);
                             return {};
                         })
                         .Group(-80)
                         .Priority(INT_MIN)
                         .Tag(WinTag)
                         .Build());
    schedule->Append(TaskAction::Builder()
                         .SetTask([self](platform::CancellationToken token) -> platform::Task<void> {
                             if (MainMenuLevels* strip = self.Get())
                                 return strip->ScheduledTriggerNextAnimationAsync(token);
                             return {};
                         })
                         .Group(-33)
                         .Priority(0)
                         .Tag(NextTag)
                         .Build());
}

void MainMenuLevels::TriggerWinAnimation() {
    if (platform::render::Animator* a = animator.Get()) {
        a->SetTrigger(WinHash());
        return;
    }
    motion_ = Motion::Win;
    motionTime_ = 0;
    // The lower limit keeps Update from dividing by zero when the duration is set to 0.
    motionLength_ = std::max(0.05f, winSchedulerDuration);
}

void MainMenuLevels::TriggerNextLevelAnimation() {
    if (platform::render::Animator* a = animator.Get()) {
        a->SetTrigger(NextHash());
        return;
    }
    motion_ = Motion::Next;
    motionTime_ = 0;
    motionLength_ = std::max(0.05f, nextSchedulerDuration);
}

// Cancellation ends the wait quietly and other exceptions are logged, so neither reaches the menu
// flow. No member is read here, so the wait does not depend on the strip still existing.
platform::Task<void> MainMenuLevels::WaitScaled(float seconds, platform::CancellationToken cancellation) {
    try {
        co_await platform::Delay(std::max(0.0f, seconds), cancellation);
    } catch (const platform::OperationCanceledException&) {
        // The flow was cancelled: a normal end for the strip.
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "");
    }
}

// The motion starts at the call itself; the returned task only covers the time it takes.
platform::Task<void> MainMenuLevels::ScheduledTriggerWinAnimationAsync(platform::CancellationToken cancellation) {
    TriggerWinAnimation();
    return WaitScaled(winSchedulerDuration, cancellation);
}

platform::Task<void> MainMenuLevels::ScheduledTriggerNextAnimationAsync(platform::CancellationToken cancellation) {
    TriggerNextLevelAnimation();
    return WaitScaled(nextSchedulerDuration, cancellation);
}

void MainMenuLevels::Update() {
    if (motion_ == Motion::None) return;
    motionTime_ += platform::Time::deltaTime();
    const float t = std::clamp(motionTime_ / motionLength_, 0.0f, 1.0f);
    LevelMenuItem* first = Levels.empty() ? nullptr : Levels.front().Get();
    if (motion_ == Motion::Win) {
        // The won level swells and settles.
        const float s = 1.0f + 0.35f * std::sin(t * 3.14159265f);
        // The scale is 1 at both ends and peaks at 1.35 when t is 0.5.
        if (first) first->transform()->SetLocalScale({s, s, 1});
    } else if (platform::ui::RectTransform* rt = rectTransform.Get()) {
        // The strip slides on by one item; at the end it shows the levels from the next one.
        const float eased = 1 - (1 - t) * (1 - t);
        // The slide starts fast and slows down: at t = 0.5 it has covered 0.75 of the item
        // spacing.
        rt->SetAnchoredPosition({baseX_ - itemSpacing * eased, rt->anchoredPosition().y});
        if (t >= 1) {
            // The jump back to the resting x and the refill happen in the same frame. Items 7, 8,
            // 9 that slid by one place become 8, 9, 10 at the start position, so the jump does not
            // show when the spacing matches the items.
            rt->SetAnchoredPosition({baseX_, rt->anchoredPosition().y});
            SetLevels(false);
        }
    } else if (t >= 1) {
        // Without a rect transform nothing slides, but the items still change when the time is up.
        SetLevels(false);
    }
    if (t >= 1) {
        if (first) first->transform()->SetLocalScale({1, 1, 1});
        motion_ = Motion::None;
    }
}

// Takes the first match in list order, so the list must be sorted by rising level. An unlock
// exactly at the current level still counts as the next one. The pointer leads into the list and
// is valid only while the list is unchanged.
const Unlockable* UnlockProgressionSO::GetNextUnlockable(int currentLevel) const {
    for (const Unlockable& u : Unlocks)
        if (u.UnlocksAtLevel >= currentLevel) return &u;
    return nullptr;
}

UnlockProgress UnlockProgressionSO::GetProgressToNextUnlockable(int c) const {
    const Unlockable* next = GetNextUnlockable(c);
    // Covers an empty list as well as a player past the last unlock, so front() below is reached
    // only with an entry present.
    if (!next) return {};
    const int n = next->UnlocksAtLevel;
    UnlockProgress p;
    // The first unlock has no predecessor, so its span starts at 0: with an unlock at 5 and level
    // 3, the bar goes from 0.4 to 0.6. At level 0 the earlier fraction stays 0 instead of turning
    // negative.
    if (next == &Unlocks.front()) {
        p.levelsIntoSpan = c;
        p.spanLength = n;
        p.previousFraction = c > 0 && n != 0 ? static_cast<float>(c - 1) / static_cast<float>(n) : 0.0f;
        p.currentFraction = n != 0 ? static_cast<float>(c) / static_cast<float>(n) : 0.0f;
        return p;
    }
    // Stepping back one entry is valid because the first one was handled above. With unlocks at 10
    // and 20 and level 13, the span is 10, three levels are done, and the bar goes from 0.2 to
    // 0.3.
    const int prev = (next - 1)->UnlocksAtLevel;
    const int span = n - prev;
    p.levelsIntoSpan = c - prev;
    p.spanLength = span;
    // Two unlocks at one level make an empty span: no fraction to show rather than a division by zero.
    p.previousFraction = span != 0 ? static_cast<float>(c - prev - 1) / static_cast<float>(span) : 0.0f;
    p.currentFraction = span != 0 ? static_cast<float>(c - prev) / static_cast<float>(span) : 0.0f;
    return p;
}

} // namespace shell
