/*
 * Exercises one event manager at a time, without an orchestrator. Most tests build it through
 * Initialised, which loads saved state from the test folder, and then pass the time to Tick
 * themselves. They check what is restored or reset on loading, how status changes and ticks reach
 * listeners, and how level results arrive from the game bridge. The last test leaves managers
 * aside and checks how the event's remote text is parsed into a configuration.
 */
#include "liveevents/LiveEventsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace liveevents_tests;
using S = LiveOpsStatus;

class ManagerTest : public LiveEventsTest {};

TEST_F(ManagerTest, ADamagedStateFileIsKeptAsideAndTheBackupIsUsed) {
    Write("LeaderboardRaceState.sav", "{\"Status\":2,");
    // The backup's window starts at today's 10:00 opening, so it is the window still running at
    // the fixed noon and the joined run can be continued.
    Write("LeaderboardRaceState.sav.bak", R"({"Status":2,"WindowStartDateTicks":)" + std::to_string(At(5, 10).Ticks()) +
                                              R"(,"ParticipationCount":4,"Wins":2})");
    auto manager = Initialised();
    EXPECT_EQ(manager->Status(), S::Joined);
    ASSERT_TRUE(manager->Window());
    EXPECT_EQ(manager->Window()->Start, At(5, 10));
    EXPECT_EQ(manager->state->Wins, 2);
    // The unreadable text is kept unchanged under a numbered name, while the backup supplies the
    // state.
    EXPECT_EQ(Contents("LeaderboardRaceState.sav.corrupt-1"), "{\"Status\":2,");

    // Neither readable: a fresh state, and both damaged files stay on disk beside it.
    Write("LeaderboardRaceState.sav", "garbage");
    // Cut off after the first element, so the backup can't be parsed either.
    Write("LeaderboardRaceState.sav.bak", "[1,");
    auto fresh = Initialised();
    EXPECT_EQ(fresh->Status(), S::None);
    EXPECT_EQ(fresh->state->Wins, 0);
    EXPECT_EQ(bridge->Count("test_event::Loading State has failed"), 1);
    // The tick and the frames give the manager work to do on its fresh state before the damaged
    // files are looked for.
    fresh->Tick(At(5, 12));
    Frames(3);
    // The number counts up: corrupt-1 is taken by the first damaged file, so this one becomes
    // corrupt-2 and neither overwrites the other.
    EXPECT_EQ(Contents("LeaderboardRaceState.sav.corrupt-2"), "garbage");
    // Either outcome is accepted for the backup, moved aside or left in place, as long as its text
    // isn't lost.
    EXPECT_TRUE(Has("LeaderboardRaceState.sav.bak.corrupt-1") || Contents("LeaderboardRaceState.sav.bak") == "[1,");
}

TEST_F(ManagerTest, DisabledAndLockedEventsResetTheirSavedStatus) {
    // A joined run is stored first, so that the None seen below comes from a reset and not from an
    // empty start.
    auto saved = std::make_shared<TestEventState>();
    saved->Status = S::Joined;
    saved->SetWindowStartDate(At(5, 10));
    Await(repo->Save(saved));

    auto disabled = Initialised(false);
    EXPECT_FALSE(disabled->IsAlive());
    EXPECT_EQ(disabled->Status(), S::None);
    EXPECT_FALSE(disabled->IsWidgetVisible());
    EXPECT_EQ(disabled->state->Status, S::None);
    EXPECT_EQ(disabled->state->WindowStartDateTicks, 0);
    // The reset is written back once, so the old joined run can't return at the next load.
    EXPECT_EQ(disabled->saves, 1);

    // A zero unlock level never unlocks: reset, yet alive and moved to Waiting by its calendar.
    Await(repo->Save(saved));
    auto locked = Initialised(true, 0);
    EXPECT_EQ(locked->saves, 1);
    EXPECT_TRUE(locked->IsAlive());
    EXPECT_FALSE(locked->IsUnlocked());
    locked->Tick(At(5, 12));
    EXPECT_EQ(locked->Status(), S::Waiting);
    EXPECT_FALSE(locked->IsWidgetVisible());
    // Being locked hides the widget by default; this flag shows it although IsUnlocked is still
    // false.
    locked->showBeforeUnlocked = true;
    EXPECT_TRUE(locked->IsWidgetVisible());

    // The limit is inclusive: with an unlock level of 5, level 5 unlocks and level 4 doesn't.
    for (auto [level, unlocked] : {std::pair{5, true}, {4, false}}) {
        bridge2->level = level;
        EXPECT_EQ(Initialised(true, 5)->IsUnlocked(), unlocked) << level;
    }
}

// Records the order in which the listeners are told, and can fail on a tick.
struct Listener : ILiveOpsListener {
    // The log is held by reference, so several listeners write into one sequence and their
    // relative order can be compared. It must outlive them.
    Listener(std::string n, std::vector<std::string>& log) : name(std::move(n)), log(log) {}
    void OnBecomeAvailable() override { log.push_back(name + ":available"); }
    void OnBecomeFaulty() override { log.push_back(name + ":faulty"); }
    void OnStatusChanged(S s) override { log.push_back(name + ":" + ToString(s)); }
    void OnTicked(platform::DateTime) override {
        // Logged before the throw, so a failing tick still shows up in the sequence.
        log.push_back(name + ":tick");
        if (throwOnTick) throw std::runtime_error(name + " broke");
    }
    std::string name;
    std::vector<std::string>& log;
    bool throwOnTick = false;
};

TEST_F(ManagerTest, ListenersAreToldLastFirstAndAFailingOneIsMadeFaulty) {
    // The listeners outlive the manager, which tells them of its end.
    std::vector<std::string> log;
    Listener a("A", log), b("B", log), c("C", log);
    auto manager = Initialised();
    // `a` is subscribed twice, but the second time changes nothing: three listeners remain and `a`
    // keeps its first place, which makes it the last one told.
    for (Listener* l : {&a, &b, &c, &a})
        manager->SubscribeListener(l);
    EXPECT_EQ(manager->Listeners().size(), 3u);
    manager->Tick(At(5, 12));
    // The first tick moves None to Waiting, and every listener hears of the new status before any
    // of them gets the tick.
    EXPECT_EQ(log, (std::vector<std::string>{"C:Waiting", "B:Waiting", "A:Waiting", "C:tick", "B:tick", "A:tick"}));
    log.clear();
    b.throwOnTick = true;
    manager->Tick(At(5, 13));
    // B is told of its fault at once, before A has its turn. No status entries appear, as the
    // event was already Waiting, and the manager itself stays alive.
    EXPECT_EQ(log, (std::vector<std::string>{"C:tick", "B:tick", "B:faulty", "A:tick"}));
    EXPECT_EQ(bridge->Count("test_event:Listener OnTicked"), 1);
    EXPECT_TRUE(manager->IsAlive());
}

TEST_F(ManagerTest, StatusChangesOfAFaultyEventReachNeitherStateNorListeners) {
    std::vector<std::string> log;
    Listener a("A", log);
    auto manager = Initialised();
    manager->SubscribeListener(&a);
    manager->OnBecomeFaulty();
    // The switch still changes the manager's own status, but a faulty manager neither copies it
    // into the saved state nor announces it.
    manager->DebugSwitchStatus(S::Joined);
    EXPECT_EQ(manager->Status(), S::Joined);
    EXPECT_EQ(manager->state->Status, S::None);
    EXPECT_EQ(log, (std::vector<std::string>{"A:faulty"}));
}

TEST_F(ManagerTest, LevelResultsArriveThroughTheBridgeAndStopAtDisposal) {
    auto manager = Initialised();
    // The tick opens the window and brings the event to Waiting; the win that follows is what
    // joins it.
    manager->Tick(At(5, 12));
    bridge2->win.Raise();
    EXPECT_EQ(manager->Status(), S::Joined);
    EXPECT_EQ(manager->state->ParticipationCount, 1);
    EXPECT_EQ(manager->state->Wins, 1);
    manager->Dispose();
    bridge2->win.Raise();
    // Raised twice but heard once: disposal ended the subscription, so the count stays at 1.
    EXPECT_EQ(manager->winsHeard, 1);
}

TEST_F(ManagerTest, MalformedConfigurationIsReportedAndLeavesNoConfiguration) {
    struct Case {
        const char* text;
        const char* report;
    };
    // The first text is cut off. The other two are valid JSON but not objects, and must be refused
    // in the same way.
    for (const Case& c : {Case{"{\"StartTime\":", "test_event-LiveOpsTTConfigSO::couldnt deserialize DataJsonStr to "},
                          Case{"null", "test_event-LiveOpsTTConfigSO::couldnt deserialize DataJsonStr to "},
                          Case{"[3]", "test_event-LiveOpsTTConfigSO::couldnt deserialize DataJsonStr to "}}) {
        // Cleared for each case, so the count of 1 belongs to this text alone.
        bridge->reports.clear();
        asset->Data->DataJsonStr = c.text;
        EXPECT_NO_THROW(remote->ApplyRemote());
        EXPECT_FALSE(asset->GetConfig()) << c.text;
        EXPECT_EQ(bridge->Count(c.report), 1) << c.text;
    }
    asset->Data->DataJsonStr = "";
    remote->ApplyRemote();
    EXPECT_FALSE(asset->GetConfig());
    // An object without fields is a valid configuration: what is left out keeps its default, such
    // as the Goal of 3.
    asset->Data->DataJsonStr = "{}";
    remote->ApplyRemote();
    ASSERT_TRUE(asset->GetConfig());
    EXPECT_EQ(asset->GetConfig()->Goal, 3);
}

} // namespace
