/*
 * Runs the main menu's queue of opening tasks and keeps touches blocked while it lasts. Init
 * replaces any current run with a new one, collects the tasks into a schedule and awaits it, while
 * Cancel ends the run early. Both work on one shared cancellation source, which also tells which
 * run is the current one. Blocking travels through a static event, so whoever starts or cancels a
 * run needs no reference to the blocker component in the scene.
 */
#include "shell/menu/MainMenuScheduler.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/tasks/Waits.h"

namespace shell {

using Kettlevane::Essentials::DelegateExtentions;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::TaskAction;

int MainMenuFeatureOrdering::GetBaseOrder(MainMenuFeatureType feature) {
    switch (feature) {
    case MainMenuFeatureType::CollectionBar:
        return 0;
    case MainMenuFeatureType::LeaderboardRace:
        return 1;
    case MainMenuFeatureType::StreakTower:
        return 2;
    case MainMenuFeatureType::StreakQuest:
    case MainMenuFeatureType::StreakJourney:
        return 3;
    case MainMenuFeatureType::BattlePass:
        return 4;
    }
    // Reached only by a value that is not a named enumerator, since each of those returns above.
    return 99;
}

std::shared_ptr<platform::CancellationTokenSource>& MainMenuScheduler::Source() {
    static std::shared_ptr<platform::CancellationTokenSource> source;
    return source;
}

void MainMenuScheduler::AppendSceneLoadedDelay(MainMenuScheduledActions& schedule) {
    // One frame for the freshly loaded scene: its window roots register on their first frame.
    schedule.Append(TaskAction::Builder()
                        .SetTask([](platform::CancellationToken token) { return platform::Delay(0, token); })
                        .Group(-1000)
                        .Priority(0)
                        .Tag("scene_loaded_delay")
                        .Build());
}

platform::Task<void> MainMenuScheduler::Init() {
    Cancel();
    auto source = std::make_shared<platform::CancellationTokenSource>();
    // Stored before anything is awaited, so a Cancel during the run finds this source. The local
    // copy stays behind for the comparison at the end.
    Source() = source;
    auto schedule = std::make_shared<MainMenuScheduledActions>(std::make_shared<MainMenuScheduler>(), source, false);
    MainMenuInputBlocker::BlockInput(true);
    AppendSceneLoadedDelay(*schedule);
    schedule->CollectingTasks();
    co_await schedule->Execute();
    // A cancelled run was unblocked by Cancel; only the run that is still current frees the input here.
    if (Source() == source) MainMenuInputBlocker::BlockInput(false);
}

void MainMenuScheduler::Cancel() {
    auto& source = Source();
    if (!source) return;
    LoggerUtils::Log("[MainMenuScheduler] Canceled");
    // The shared slot is emptied before the cancellation is signalled, so anything that reacts by
    // calling back into this method finds no source and returns at once.
    auto cancelled = std::move(source);
    source.reset();
    cancelled->Cancel();
    cancelled->Dispose();
    MainMenuInputBlocker::BlockInput(false);
}

platform::Event<bool>& MainMenuInputBlocker::OnSetBlocking() {
    static platform::Event<bool> event;
    return event;
}

void MainMenuInputBlocker::BlockInput(bool block) {
    DelegateExtentions::InvokeSafe(OnSetBlocking(), block);
}

void MainMenuInputBlocker::SetBlocking(bool block) {
    if (platform::SceneObject* o = blocker.Get()) o->SetActive(block);
}

void MainMenuInputBlocker::Awake() {
    SetBlocking(false);
    token_ = OnSetBlocking().Subscribe([self = platform::Handle<MainMenuInputBlocker>(this)](bool block) {
        if (MainMenuInputBlocker* b = self.Get()) b->SetBlocking(block);
    });
}

void MainMenuInputBlocker::OnDestroy() {
    OnSetBlocking().Unsubscribe(token_);
}

} // namespace shell
