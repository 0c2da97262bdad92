/*
 * Checks what live events report and how testers drive them. The analytics test records calls on
 * the fake bridge, then reads the tracked name and context map back by index, so the order of
 * calls inside it matters. The debug tests open pages through the shared debugger registry, press
 * their buttons and look at the resulting status of the test event. Registry and event hooks are
 * process-wide, which is why that fixture clears them on both sides of a test.
 */
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "liveevents/LiveEventsFixture.h"
#include "liveevents/core/LiveOpsAnalytics.h"
#include "liveevents/core/LiveOpsDebug.h"
#include "liveevents/ui/LiveOpsEvents.h"
#include "liveevents/ui/LiveOpsPlayLevel.h"
#include "platform/debugger/DebuggerRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace liveevents_tests;
using S = LiveOpsStatus;
using platform::sdk::ContextValue;

class AnalyticsTest : public LiveEventsTest {};

TEST_F(AnalyticsTest, TheBaseContextComesFirstAndEachEventAddsItsKeys) {
    auto manager = Initialised();
    LiveOpsAnalyticsOf<TestEventManager> analytics(manager.get(), bridge2.get());
    analytics.EventJoined();
    ASSERT_EQ(bridge2->tracked.size(), 1u);
    const auto& [name, map] = bridge2->tracked[0];
    EXPECT_EQ(name, "live_ops_eventjoined");
    // The keys are collected in iteration order, so this comparison pins the order in which the
    // context is built as well as its contents.
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"name", "game_level", "participation_count", "run_id", "game_coin_balance"}));
    EXPECT_EQ(*map.Find("name"), ContextValue(std::string("test_event_analytics")));
    EXPECT_EQ(*map.Find("participation_count"), ContextValue(1)); // never joined still counts one
    EXPECT_EQ(*map.Find("run_id"), ContextValue(std::string()));

    manager->state->ParticipationCount = 3;
    // The run id comes from the window's start date: 7 March 2026 gives Run-20260307, while the
    // event tracked above, with no start date, carried an empty id.
    manager->state->SetWindowStartDate(At(7, 10));
    EXPECT_EQ(analytics.GetRunID(), "Run-20260307");
    // The two nullopt amounts leave their keys out of the map altogether, and the empty type
    // becomes "progression". The callback runs after the base context is filled, so its "name"
    // replaces the event's own.
    analytics.MilestoneCompleted(2, 40, std::nullopt, std::nullopt, "",
                                 [](platform::sdk::ContextMap& m) { m.Set("name", "renamed"); });
    const auto& milestone = bridge2->tracked[1].second;
    EXPECT_EQ(*milestone.Find("participation_count"), ContextValue(3));
    EXPECT_EQ(*milestone.Find("liveops_currency_balance"), ContextValue(40));
    EXPECT_FALSE(milestone.Contains("liveops_currency_collected"));
    EXPECT_FALSE(milestone.Contains("liveops_currency_used"));
    EXPECT_EQ(*milestone.Find("milestone_type"), ContextValue(std::string("progression")));
    EXPECT_EQ(*milestone.Find("name"), ContextValue(std::string("renamed")));

    // The false argument marks the transaction as "out"; the explicit type "bonus" is passed
    // through instead of the default.
    analytics.ItemTransaction(1, "token", 5, false, "bonus");
    EXPECT_EQ(*bridge2->tracked[2].second.Find("transaction_type"), ContextValue(std::string("out")));
    EXPECT_EQ(*bridge2->tracked[2].second.Find("milestone_type"), ContextValue(std::string("bonus")));

    // With a null bridge the call is a no-op, so the count stays at the three events sent above.
    LiveOpsAnalytics silent(manager.get(), nullptr);
    EXPECT_NO_THROW(silent.Impression(true));
    EXPECT_EQ(bridge2->tracked.size(), 3u);
}

class DebugPageTest : public LiveEventsTest {
protected:
    // The base fixture is set up first and torn down last, so the resets run while it is still in
    // place.
    void SetUp() override {
        LiveEventsTest::SetUp();
        platform::debugger::DebuggerRegistry::Reset();
        LiveOpsEvents::Reset();
    }
    void TearDown() override {
        platform::debugger::DebuggerRegistry::Reset();
        LiveOpsEvents::Reset();
        LiveEventsTest::TearDown();
    }
    // Access is held in two places, the SDK backend and the debugger registry. Both are set
    // together so that they agree.
    static void GrantAccess(bool granted) {
        platform::sdk::TolmicBrask::Backend().SetDebugAccessGranted(granted);
        platform::debugger::DebuggerRegistry::Instance().SetAccessGranted(granted);
    }
    platform::debugger::DebuggerScreen& Show(const std::string& title) {
        auto& registry = platform::debugger::DebuggerRegistry::Instance();
        EXPECT_TRUE(registry.OpenPage(title));
        return *registry.currentScreen();
    }
};

TEST_F(DebugPageTest, TheWinShortcutIsHeardOnlyWithDebugAccess) {
    GrantAccess(false);
    int completed = 0;
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    Kettlevane::Essentials::MessageHandler<Kettlevane::Essentials::GameEvents::Completed> handler(
        [&](const Kettlevane::Essentials::GameEvents::Completed&) { ++completed; });
    bus.Bind(handler);
    auto* play = platform::SceneObject::Create("Menu")->AddComponent<LiveOpsPlayLevel>();
    LiveOpsEvents::OnWinDebug.Raise();
    EXPECT_EQ(completed, 0);
    // Switching the object off and on around the grant lets the component enable again with access
    // granted; the first Raise was made without it.
    play->gameObject()->SetActive(false);

    GrantAccess(true);
    play->gameObject()->SetActive(true);
    LiveOpsEvents::OnWinDebug.Raise();
    EXPECT_EQ(completed, 1);
    // The handler captures a local counter by reference, so it leaves the bus before the test's
    // frame ends.
    bus.UnBind(handler);
}

TEST_F(DebugPageTest, ThePageDrivesTheEventThroughItsButtons) {
    GrantAccess(true);
    auto& registry = platform::debugger::DebuggerRegistry::Instance();
    // The page is given a lookup by name, not a manager. It can therefore be registered before a
    // session exists, and the same registration finds the manager once StartSession has run.
    registry.Register(std::make_shared<LiveOpsTolmicDebugger>("LiveOps test_event", LiveOpsDebugOrderIndex,
                                                              LiveOpsManagerNamed("test_event")));
    auto& before = Show("LiveOps test_event");
    EXPECT_NE(before.Dump().find("LiveOps test_event not initialized"), std::string::npos);

    auto& o = Orchestrator();
    StartSession(o);
    auto& screen = Show("LiveOps test_event");
    EXPECT_NE(screen.Dump().find("Waiting"), std::string::npos);
    ASSERT_TRUE(screen.PressButton("Win"));
    EXPECT_EQ(Manager()->Status(), S::Joined);
    ASSERT_TRUE(screen.SelectRadio("None"));
    ASSERT_TRUE(screen.PressButton("Set Status"));
    EXPECT_EQ(Manager()->Status(), S::None);
    EXPECT_TRUE(Manager()->Window()); // the remembered window is kept
    ASSERT_TRUE(screen.PressButton("Clear Data"));
    EXPECT_EQ(Manager()->clears, 1);
    // Joining from None has no effect, so the button leaves the status as it was.
    ASSERT_TRUE(screen.PressButton("Try Join"));
    EXPECT_EQ(Manager()->Status(), S::None);
}

} // namespace
