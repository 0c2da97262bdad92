// The main menu's strip of upcoming level numbers, each marked normal, hard or very hard. After a won level the strip
// first shows the level just won, plays its win animation and then moves on to the next level, as two tasks of the
// main-menu task flow.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace render {
class Animator;
}
namespace ui {
class RectTransform;
class Text;
class Image;
} // namespace ui
} // namespace platform
namespace levels {
class LevelProvider;
}

namespace shell {

class MainMenuScheduledActions;
class CoreStreakService;

class LevelMenuItem : public platform::Component {
public:
    platform::Handle<platform::ui::Text> _numberText;
    platform::Handle<platform::SceneObject> _hard, _veryHard, _normal;

    void Setup(int displayLevel, bool isHard, bool isVeryHard);
    int DisplayLevel() const { return displayLevel_; }

private:
    int displayLevel_ = 0;
};

class MainMenuLevels : public platform::Component {
public:
    static constexpr const char* WinTag = "main_menu_levels_win_animation";
    static constexpr const char* NextTag = "main_menu_levels_next_animation";

    platform::Handle<platform::ui::RectTransform> rectTransform;
    // Plays "Win" and "Next" when authored; without one the strip animates itself (the won item pulses, then the
    // strip slides on by one item).
    platform::Handle<platform::render::Animator> animator;
    float defaultY = 0;
    std::vector<platform::Handle<LevelMenuItem>> Levels;
    float winSchedulerDuration = 1;
    float nextSchedulerDuration = 1;
    float coreStreakActiveY = 195;
    // The distance between two items, for the strip's own slide.
    float itemSpacing = 0;

    // Called when a level is won: the next enabling of the strip in the main menu plays the win.
    static void ScheduleWinAnimation() { _pendingWinAnimation = true; }
    static bool PendingWinAnimation() { return _pendingWinAnimation; }
    // Drops a scheduled win animation (a new session of the process, a test).
    static void ClearWinAnimation() { _pendingWinAnimation = false; }
    // Where the main menu's win-reward coins start: the first item's world position.
    static platform::Vector3 CoinSpawnPoint() { return _coinSpawnPoint; }

    // The core streak service may be missing (a locked streak).
    void Construct(std::shared_ptr<levels::LevelProvider> levelProvider, CoreStreakService* coreStreakService) {
        _levelProvider = std::move(levelProvider);
        _coreStreakService = coreStreakService;
    }
    void SetLevels(bool pendingWinAnimation);
    void TryAdjustPositionForCoreStreak();
    void TriggerWinAnimation();
    void TriggerNextLevelAnimation();
    void OnCollectMainMenuScheduledTasks(MainMenuScheduledActions* schedule);
    platform::Task<void> ScheduledTriggerWinAnimationAsync(platform::CancellationToken cancellation);
    platform::Task<void> ScheduledTriggerNextAnimationAsync(platform::CancellationToken cancellation);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    platform::Task<void> WaitScaled(float seconds, platform::CancellationToken cancellation);

    static inline bool _pendingWinAnimation = false;
    static inline platform::Vector3 _coinSpawnPoint{};
    std::shared_ptr<levels::LevelProvider> _levelProvider;
    CoreStreakService* _coreStreakService = nullptr;
    platform::EventToken collectToken_ = 0;
    bool subscribed_ = false;
    // The strip's own animation when no animator is authored.
    enum class Motion { None, Win, Next } motion_ = Motion::None;
    float motionTime_ = 0, motionLength_ = 1;
    float baseX_ = 0;
};

// Feature unlocks by level, in unlock order, and the progress towards the next one.
struct Unlockable {
    std::string Name;
    int Feature = 0;
    int UnlocksAtLevel = 1;
};

struct UnlockProgress {
    float previousFraction = 0, currentFraction = 0;
    int levelsIntoSpan = 0, spanLength = 0;
    bool operator==(const UnlockProgress&) const = default;
};

class UnlockProgressionSO {
public:
    std::vector<Unlockable> Unlocks;
    // The first unlockable whose level is not below the current level; null when there is none.
    const Unlockable* GetNextUnlockable(int currentLevel) const;
    UnlockProgress GetProgressToNextUnlockable(int currentLevel) const;
};

} // namespace shell
