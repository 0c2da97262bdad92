// The live-event tests' fixture: a temporary data folder with the real repository, the UTC clock fixed, a headless
// engine, the test event's remote asset in the remote configuration and a hand-driven game bridge.
#pragma once

#include "liveevents/TestEvent.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "persistence/PersistenceFixture.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/repository/RepositoryService.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/testing/EngineHarness.h"
#include "platform/text/Clock.h"

#include <fstream>
#include <memory>

namespace liveevents_tests {

// Shared base of the live-event tests. Two bridges are in play: the inherited `bridge` counts
// reported messages, while `bridge2` stands for the game and is handed to managers and
// orchestrators. Tests either build one manager with Initialised and tick it by hand, or build an
// orchestrator and let engine frames drive it.
class LiveEventsTest : public fixture::PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        platform::sdk::TolmicBrask::Reset();
        // Noon on 5 March 2026, two hours after the usual 10:00 opening, so a daily window is
        // already open when a test begins.
        platform::Clock::SetTestTime(At(5, 12));
        remote = std::make_shared<persistence::RemoteConfigsContainer>();
        asset = std::make_shared<TestEventTTConfigSO>();
        asset->Data->IsEnabled = true;
        asset->Data->LevelToUnlock = 5;
        // Only text at this point: the config object appears when ApplyRemote parses it, so a test
        // can still change the string before StartSession.
        asset->Data->DataJsonStr = R"({"StartTime":10})";
        remote->remoteConfigs.push_back(asset);
        remoteInitializer = std::make_shared<persistence::RemoteConfigInitializer>(remote);
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(remoteInitializer);
        persistence::RemoteConfigsExtensions::Reset();
        harness = std::make_unique<platform::EngineHarness>();
        harness->StepFrames(1);
    }
    void TearDown() override {
        // The orchestrator goes while the engine still exists. Left to the destructor, the members
        // would die in reverse order of declaration and `harness` would go first.
        orchestrator.reset();
        harness.reset();
        persistence::RemoteConfigsExtensions::Reset();
        platform::sdk::TolmicBrask::Reset();
        PersistenceTest::TearDown();
    }
    static platform::DateTime At(int day, int hour, int minute = 0) {
        return platform::DateTime(2026, 3, day, hour, minute, 0, 0, platform::DateTimeKind::Utc);
    }
    void Frames(int n = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            EngineFrame(*harness, dt);
    }
    // Runs up to 600 frames, ten seconds at the default step, so a task that never ends fails the
    // test instead of hanging it. ASSERT_TRUE returns from this helper only; the calling test goes
    // on after a failure.
    template <typename T> void Await(const platform::Task<T>& task) {
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i)
            Frames();
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the next line runs.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder + "/" + name) << text; }
    bool Has(const std::string& name) const { return std::filesystem::exists(folder + "/" + name); }
    // A file that can't be opened also gives an empty string; use Has to tell a missing file from
    // an empty one.
    std::string Contents(const std::string& name) const {
        std::ifstream in(folder + "/" + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    LiveOpsConstructorArgs Args(bool enabled = true, int levelToUnlock = 5) {
        return LiveOpsConstructorArgs{repo, bridge2, nullptr, enabled, levelToUnlock};
    }
    // A manager initialised on a daily calendar opening at 10:00 UTC.
    std::unique_ptr<TestEventManager> Initialised(bool enabled = true, int levelToUnlock = 5) {
        auto manager = std::make_unique<TestEventManager>(Args(enabled, levelToUnlock));
        Await(manager->Initialize(std::any(std::make_shared<TestEventConfig>()), std::make_shared<DailyCalendar>(10, 0),
                                  {}));
        return manager;
    }
    // The orchestrator over a table of test events (by default one row named "test_event").
    LiveOpsOrchestrator& Orchestrator(std::vector<LiveOpsEventRow> rows = {}) {
        if (rows.empty()) rows.push_back(Row("test_event"));
        // The new orchestrator is built before the assignment releases the old one. A test that
        // plays a restart therefore resets `orchestrator` first, so that two never overlap.
        // References and manager pointers from the old one must not be used afterwards.
        orchestrator =
            std::make_shared<LiveOpsOrchestrator>(repo, bridge2, remoteInitializer, nullptr, std::move(rows));
        return *orchestrator;
    }
    static LiveOpsEventRow Row(std::string name) {
        // The first callback turns the parsed config into a calendar, the second builds the
        // manager. The second captures `name` by value because it runs after this function has
        // returned.
        return LiveOpsEventRow::Of<TestEventManager, TestEventTTConfigSO>(
            name,
            [](const TestEventConfig& config, const std::string& n) { return DailyCalendarAt(config.StartTime, n); },
            [name](LiveOpsConstructorArgs args, const LiveOpsRowContext&) {
                return std::make_shared<TestEventManager>(std::move(args), name);
            });
    }
    // Session initialisation and start, then frames until the first tick ran.
    void StartSession(LiveOpsOrchestrator& o) {
        // The configuration must be parsed before Initialize, which needs the start hour to build
        // the calendar.
        remote->ApplyRemote();
        Await(o.Initialize({}));
        o.Start();
        for (int i = 0; i < 600 && !o.HasStartedTicking(); ++i)
            Frames();
        ASSERT_TRUE(o.HasStartedTicking());
    }
    // Null without an orchestrator, for an unknown name or for a manager of another type. The
    // orchestrator keeps ownership, so fetch the pointer again after a restart.
    TestEventManager* Manager(const std::string& name = "test_event") {
        return orchestrator ? dynamic_cast<TestEventManager*>(orchestrator->FindManager(name)) : nullptr;
    }

    std::shared_ptr<persistence::RepositoryService> repo = std::make_shared<persistence::RepositoryService>();
    std::shared_ptr<FakeBridge> bridge2 = std::make_shared<FakeBridge>();
    std::shared_ptr<persistence::RemoteConfigsContainer> remote;
    std::shared_ptr<persistence::RemoteConfigInitializer> remoteInitializer;
    std::shared_ptr<TestEventTTConfigSO> asset;
    std::shared_ptr<LiveOpsOrchestrator> orchestrator;
    std::unique_ptr<platform::EngineHarness> harness;
};

} // namespace liveevents_tests
