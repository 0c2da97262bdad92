// The main menu's task flow: when the menu opens, features append tasks (a soft-update prompt, coins flying in, the
// level strip's animations, offers, onboarding pop-ups) and the flow runs them one after another by group and
// priority while the menu's input is blocked, unblocking it at the end or when cancelled.
#pragma once

#include "foundation/scheduling/ScheduledActions.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/tasks/Task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace shell {

enum class MainMenuFeatureType : std::int32_t {
    CollectionBar = 0,
    LeaderboardRace = 1,
    StreakTower = 2,
    StreakQuest = 3,
    StreakJourney = 4,
    BattlePass = 5,
};

struct MainMenuFeatureOrdering {
    static int GetBaseOrder(MainMenuFeatureType feature);
};

class MainMenuScheduledActions;

class MainMenuScheduler {
public:
    // Starts a run (cancelling one still in progress); the run goes on by itself. The task completes when it ends.
    static platform::Task<void> Init();
    // Cancels the run in progress, if any, and unblocks the input.
    static void Cancel();
    static void AppendSceneLoadedDelay(MainMenuScheduledActions& schedule);

    int GetPriority(MainMenuFeatureType feature) const { return MainMenuFeatureOrdering::GetBaseOrder(feature); }
    std::string ToString() const { return "MainMenuScheduler"; }

private:
    static std::shared_ptr<platform::CancellationTokenSource>& Source();
};

class MainMenuScheduledActions
    : public Kettlevane::Essentials::ScheduledActions<std::shared_ptr<MainMenuScheduler>, MainMenuScheduledActions> {
public:
    using ScheduledActions::ScheduledActions;
    MainMenuScheduledActions* GetSelf() override { return this; }
    std::string ToString() const override { return "MainMenuScheduledActions"; }
    // The feature's priority from the run's scheduler (0 without one).
    int Priority(MainMenuFeatureType feature) const { return _scheduler ? _scheduler->GetPriority(feature) : 0; }
};

// Covers the main menu and takes every touch while the task flow runs.
class MainMenuInputBlocker : public platform::Component {
public:
    platform::Handle<platform::SceneObject> blocker;

    static void BlockInput(bool block);
    void SetBlocking(bool block);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static platform::Event<bool>& OnSetBlocking();
    platform::EventToken token_ = 0;
};

} // namespace shell
