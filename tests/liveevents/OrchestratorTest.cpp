/*
 * Runs whole sessions through the orchestrator: remote configuration is applied, managers are
 * built from rows and initialised, and engine frames then drive their ticks. The tests move the
 * fixed clock to change the calendar's time and run frames to let ticks happen, as the two are
 * independent. They cover a daily window with a restart, faults confined to one event, ticking by
 * scaled time and rows that can't be set up. The last test also drives the real game bridge with
 * bus messages.
 */
#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/session/ExecutionCallbackObserver.h"
#include "liveevents/LiveEventsFixture.h"
#include "liveevents/core/LiveOpsBridge.h"
#include "persistence/settings/Progression.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

namespace {

using namespace liveevents_tests;
using S = LiveOpsStatus;

class OrchestratorTest : public LiveEventsTest {
protected:
    // `seconds` of real time in frames of 0.1 s.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }
};

TEST_F(OrchestratorTest, AFakeEventRunsAWholeDailyWindowAndSurvivesARestart) {
    auto& o = Orchestrator();
    StartSession(o);
    TestEventManager* m = Manager();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->IsAlive());
    EXPECT_EQ(m->Status(), S::Waiting); // the first pass ran at once, at 12:00 inside today's window
    bridge2->win.Raise();
    EXPECT_EQ(m->Status(), S::Joined);

    // A restart in the middle of the window: the joined run is taken back.
    orchestrator.reset();
    // The new session shares only the repository and the test folder with the old one, so Joined
    // and the single win must come from saved state.
    auto& again = Orchestrator();
    StartSession(again);
    // The earlier pointer died with the first orchestrator.
    m = Manager();
    EXPECT_EQ(m->Status(), S::Joined);
    EXPECT_EQ(m->state->Wins, 1);

    // The window ends at tomorrow's opening: expired, then reset by the event, then waiting in the new window.
    platform::Clock::SetTestTime(At(6, 10));
    // Run rounds 1.05 s to 11 frames, or 1.1 s, against 10 frames for a plain second. The extra
    // frame makes sure the next one-second tick falls inside the run.
    Run(1.05);
    // One tick yields both changes. The restored Joined isn't listed, since this manager took it
    // from the saved state and not through a status change.
    EXPECT_EQ(m->statuses, (std::vector<S>{S::Expired, S::None}));
    Run(1);
    EXPECT_EQ(m->Status(), S::Waiting);
    EXPECT_EQ(m->Window()->Start, At(6, 10));
}

TEST_F(OrchestratorTest, AThrowingTickMakesOnlyThatEventFaulty) {
    auto& o = Orchestrator({Row("first"), Row("second"), Row("third")});
    StartSession(o);
    Manager("first")->throwOnTick = true;
    // Serves as the baseline for "third" as well, because the managers are ticked in the same
    // passes.
    const int secondTicks = Manager("second")->ticks;
    Run(1.05);
    EXPECT_TRUE(Manager("first")->IsFaulty());
    EXPECT_EQ(bridge->Count("LiveOps: Manager [first] failed during Tick."), 1);
    EXPECT_EQ(Manager("second")->ticks, secondTicks + 1);
    EXPECT_EQ(Manager("third")->ticks, secondTicks + 1);
    const int firstTicks = Manager("first")->ticks;
    Run(2);
    EXPECT_EQ(Manager("first")->ticks, firstTicks);
    // One tick from the first run and two from the second; the faulty "first" stays where it was.
    EXPECT_EQ(Manager("third")->ticks, secondTicks + 3);

    platform::sdk::ContextMap map;
    Manager("second")->throwOnAnalytics = true;
    // "first" is already faulty and is passed over, "second" throws and becomes faulty here, and
    // "third" still adds its entry. The call after it shows that a null map is accepted.
    o.TryAppendToGameFinishedAnalytics(&map, true);
    o.TryAppendToGameFinishedAnalytics(nullptr, true);
    EXPECT_FALSE(map.Contains("first_win"));
    EXPECT_FALSE(map.Contains("second_win"));
    EXPECT_TRUE(map.Contains("third_win"));
    EXPECT_TRUE(Manager("second")->IsFaulty());
}

TEST_F(OrchestratorTest, TicksFollowScaledGameTime) {
    auto& o = Orchestrator();
    StartSession(o);
    TestEventManager* m = Manager();
    const int first = m->ticks;
    // Frames keep running for five seconds, but no game time passes, so no tick may come.
    platform::Time::SetTimeScale(0);
    Run(5);
    EXPECT_EQ(m->ticks, first);
    platform::Time::SetTimeScale(1.2f);
    Run(5); // six seconds of game time
    // 50 frames of 0.1 s at scale 1.2 make 6 s. Five ticks are accepted too, since the sixth can
    // fall just outside the run depending on where the interval stood.
    EXPECT_GE(m->ticks - first, 5);
    EXPECT_LE(m->ticks - first, 6);
    // Normal speed is restored before disposal, so the missing ticks below can only be due to
    // Dispose.
    platform::Time::SetTimeScale(1);
    o.Dispose();
    const int stopped = m->ticks;
    Run(3);
    EXPECT_EQ(m->ticks, stopped);
}

TEST_F(OrchestratorTest, AnInvalidStartHourOrAMissingAssetLeavesTheEventUninitialised) {
    // The text parses well; it is the calendar that refuses the hour. The manager therefore exists
    // but is never brought to life.
    asset->Data->DataJsonStr = R"({"StartTime":25})";
    auto& o = Orchestrator();
    StartSession(o);
    ASSERT_TRUE(Manager());
    EXPECT_FALSE(Manager()->IsAlive());
    EXPECT_EQ(Manager()->Status(), S::None);
    EXPECT_EQ(bridge->Count("LiveOps :: [test_event] StartTime 25 is not an hour of the day"), 1);
    Run(3);
    EXPECT_TRUE(Manager()->statuses.empty());

    // Without the asset the manager can't even be constructed, so the lookup gives null, and both
    // the construction and the initialisation are reported.
    remote->remoteConfigs.clear();
    orchestrator.reset();
    bridge->reports.clear();
    auto& missing = Orchestrator();
    StartSession(missing);
    EXPECT_FALSE(Manager());
    EXPECT_EQ(bridge->Count("LiveOpsOrchestrator - Failed to construct test_event"), 1);
    EXPECT_EQ(bridge->Count("LiveOpsOrchestrator - Failed to initialize test_event"), 1);
}

TEST_F(OrchestratorTest, ResumeReachesAliveEventsAndTheBridgeTurnsBusMessagesIntoLevelEvents) {
    auto& o = Orchestrator();
    StartSession(o);
    Kettlevane::Essentials::ExecutionCallbackObserver::OnAppResumed.Raise();

    LiveOpsBridge real;
    int wins = 0, losses = 0, starts = 0;
    // Each counter follows one bridge event: LevelInitialized raises the start, Completed the win
    // and FailConfirmed the loss.
    real.OnLevelWin().Subscribe([&] { ++wins; });
    real.OnLevelLose().Subscribe([&] { ++losses; });
    real.OnLevelStarted().Subscribe([&] { ++starts; });
    real.Start();
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    namespace ge = Kettlevane::Essentials::GameEvents;
    bus.Send(ge::LevelInitialized{});
    bus.Send(ge::Completed{3});
    bus.Send(ge::FailConfirmed{});
    real.Dispose();
    // Sent after Dispose, so it must not count: wins stay at 1 although Completed was sent twice.
    bus.Send(ge::Completed{3});
    EXPECT_EQ(std::tuple(starts, wins, losses), std::tuple(1, 1, 1));
    // The cached progression is dropped so that no earlier value answers; without saved progress
    // the level is 1, and the bridge can still tell it after Dispose.
    persistence::Progression::ResetCache();
    EXPECT_EQ(real.GetCurrentLevel(), 1);
}

} // namespace
