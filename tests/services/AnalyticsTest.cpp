// The level analytics, the item transactions and the attribution conversions as the SDK stand-in records them.
#include "foundation/messaging/MessageBusStatic.h"
#include "liveops/payments/Prices.h"
#include "liveops/transactions/Transaction.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/TolmicBrask.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AttributionConversionEvents.h"
#include "services/analytics/InventoryAnalytics.h"

#include <gtest/gtest.h>

namespace {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;
using persistence::TransactionCost;
using services::AttributionConversionEvents;
using services::InventoryAnalytics;

// The manager under test listens on the static message bus, and the tests read what it sent from
// the SDK's recorder. A test sends bus messages, inventory calls or purchase events and then looks
// up the recorded entries by kind.
class AnalyticsTest : public fixture::InventoryTest {
protected:
    // The order matters: the bus and the SDK are reset before the manager is created, so its
    // handlers are bound to a fresh bus. The recorder is cleared last, so entries made during
    // startup do not count in the tests.
    void SetUp() override {
        InventoryTest::SetUp();
        MessageBusStatic::Reset();
        platform::sdk::TolmicBrask::Reset();
        persistence::Progression::ResetCache();
        persistence::GeneralSettings::ResetCache();
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(items);
        Start();
        manager = services::AnalyticsManager::Create(nullptr, nullptr);
        InventoryAnalytics::Reset();
        InventoryAnalytics::OnRuntimeInit();
        Recorder().Clear();
    }
    // The manager goes first, while the bus it listens on is still in place. The token tables are
    // static and filled by single tests, so they are emptied here before they can reach the next
    // one.
    void TearDown() override {
        platform::Object::DestroyImmediate(manager->gameObject());
        InventoryAnalytics::Reset();
        AttributionConversionEvents::LevelTokens().clear();
        AttributionConversionEvents::ConsumableOrdinalTokens().clear();
        offers::TLPurchaseEvents::Reset();
        MessageBusStatic::Reset();
        platform::sdk::TolmicBrask::Reset();
        persistence::Progression::ResetCache();
        persistence::GeneralSettings::ResetCache();
        InventoryTest::TearDown();
    }
    static platform::sdk::AnalyticsRecorder& Recorder() { return platform::sdk::TolmicBrask::Backend().Analytics(); }
    // Entries come back in the order they were sent, which the tests rely on when they index them.
    static std::vector<platform::sdk::AnalyticsEntry> Entries(const std::string& kind) { return Recorder().Find(kind); }

    // A plain pointer to a component; destroying its game object ends it. TearDown dereferences
    // it, so a test that destroys the manager must leave a live one here.
    services::AnalyticsManager* manager = nullptr;
};

// Messages carry zero-based levels and the events report them one-based and as text: level 0
// becomes "1" and level 1 becomes "2". The same saved progression feeds the context of both the
// win and the loss.
TEST_F(AnalyticsTest, WinAndLossCarryTheirContextOneBasedLevelAndAStreakOfAtLeastOne) {
    auto progression = persistence::Progression::Load();
    // A best streak of 0 is the edge case, since it must be reported as 1. The current streak of 2
    // and the 3 shop opens are passed on as they are.
    progression->MaxWinStreak = 0;
    progression->CurrentWinStreak = 2;
    progression->ShopOpens = 3;
    progression->ReviveUsed = true;
    persistence::Progression::Save(progression);

    MessageBusStatic::Bus().Send(ge::StartAnalytics{0, 4, true, false, 3, 77});
    ge::CompletedAnalytics won;
    won.Level = 0;
    won.MoveUsed = 12;
    won.RevivesUsed = 1;
    MessageBusStatic::Bus().Send(won);
    MessageBusStatic::Bus().Send(ge::FailedAnalytics{1, 9, 0, Kettlevane::Essentials::GameEndReason::lost});

    const auto started = Entries("game_started");
    // Sizes are asserted and not just expected, because indexing an empty list afterwards would be
    // undefined.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].data["level"], "1");
    EXPECT_EQ(started[0].data["levelDefinitionID"], "unknown");
    EXPECT_EQ(started[0].data["numberOfObjectives"], 4);
    // The seed is sent twice, as text in the event itself and as a number in its context.
    EXPECT_EQ(started[0].data["seed"], "77");
    const auto& startContext = started[0].data["eventContextProperties"];
    EXPECT_EQ(startContext["start_coin_balance"], 100);
    EXPECT_EQ(startContext["level_difficulty"], "Hard");
    EXPECT_EQ(startContext["level_funnel"], "unknown");
    EXPECT_EQ(startContext["num_of_colours"], 3);
    EXPECT_EQ(startContext["seed_num"], 77);

    const auto finished = Entries("game_finished");
    ASSERT_EQ(finished.size(), 2u);
    const auto& win = finished[0].data;
    EXPECT_EQ(win["level"], "1");
    EXPECT_EQ(win["status"], true);
    // The score only tells the outcome, 1 for a win and 0 for a loss.
    EXPECT_EQ(win["score"], 1);
    EXPECT_EQ(win["movesUsed"], 12);
    EXPECT_EQ(win["egpsUsed"], 1);
    std::vector<std::string> keys;
    // The keys are gathered in the order the object yields them, because the check below covers
    // their order as well as their presence.
    for (const auto& [key, value] : win["eventContextProperties"].items())
        keys.push_back(key);
    const std::vector<std::string> shared = {"booster_1",        "booster_2",     "booster_3",    "booster_name",
                                             "coin_balance",     "is_payer_user", "nb_shop_open", "max_win_streak",
                                             "level_difficulty", "win_streak",    "level_funnel"};
    ASSERT_GE(keys.size(), shared.size());
    // Compares the first 11 keys, so a key inserted among them or moved fails the test; a key
    // added at the end is caught by the count further down.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<long>(shared.size())), shared);
    EXPECT_EQ(win["eventContextProperties"]["max_win_streak"], 1);
    EXPECT_EQ(win["eventContextProperties"]["win_streak"], 2);
    EXPECT_EQ(win["eventContextProperties"]["nb_shop_open"], 3);
    EXPECT_EQ(win["eventContextProperties"]["is_payer_user"], 0);
    // Without a live-event orchestrator or core streak none of their keys appear.
    EXPECT_EQ(keys.size(), shared.size() + 1); // + the level redirect's "is_swapped"

    const auto& loss = finished[1].data;
    EXPECT_EQ(loss["level"], "2");
    EXPECT_EQ(loss["status"], false);
    EXPECT_EQ(loss["score"], 0);
    EXPECT_EQ(loss["gameEndReason"], "lost");
    EXPECT_EQ(loss["eventContextProperties"]["max_win_streak"], 1);

    // A win clears the revive flag and saves it; the raised streak is only reported.
    persistence::Progression::ResetCache();
    // The cache was dropped on the line above, so Load goes back to the saved record and the check
    // sees what was really stored.
    EXPECT_FALSE(persistence::Progression::Load()->ReviveUsed);
    EXPECT_EQ(persistence::Progression::Load()->MaxWinStreak, 0);
}

// Unlike the level events, these triggers pass the stored level through unchanged: CurrentLevel 3
// is reported as 3 and not 4. The balance of 100 is what the inventory fixture starts with.
TEST_F(AnalyticsTest, OutOfLivesAndCoinsReportTheZeroBasedLevel) {
    auto progression = persistence::Progression::Load();
    progression->CurrentLevel = 3;
    persistence::Progression::Save(progression);
    MessageBusStatic::Bus().Send(ge::OutOfLives{});
    MessageBusStatic::Bus().Send(ge::OutOfCoins{});
    // Both triggers are recorded under the same kind and differ by name, so one lookup returns
    // them in the order sent.
    const auto events = Entries("custom_event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "ool_trigger");
    EXPECT_EQ(events[1].name, "ooc_trigger");
    EXPECT_EQ(events[0].data["context"]["game_level"], 3);
    EXPECT_EQ(events[1].data["context"]["game_coin_balance"], 100);
    EXPECT_TRUE(events[0].data["context"].contains("days_since_install"));
}

// One failing handler must not keep the others from the message. The exception stays inside Send,
// is reported once under the bus context, and the manager's own event is still recorded.
TEST_F(AnalyticsTest, AHandlerThatThrowsReachesTheCrashReportWithTheBusContext) {
    MessageBusStatic::Bus().Bind<ge::OutOfCoins>([](ge::OutOfCoins&) { throw std::runtime_error("handler broke"); });
    MessageBusStatic::Bus().Send(ge::OutOfCoins{});
    EXPECT_EQ(bridge->Count("MessageBus"), 1);
    // The other handler (the analytics) still ran.
    EXPECT_EQ(Entries("custom_event").size(), 1u);
}

// The first three calls must leave no entry: a zero amount, a debug cost, and a change of a
// booster's cap instead of its count. The four after them send one entry each, in call order.
TEST_F(AnalyticsTest, ItemTransactionsFollowTheTable) {
    using Ext = persistence::InventoryServiceExtensions;
    Ext::EarnCoins(0, TransactionCost::Free("nothing"));
    // Unreported but still applied: these 50 coins are part of the balance in the first entry that
    // is sent.
    Ext::EarnCoins(50, TransactionCost::Debug());
    Ext::AdjustBooster("Shuffle", 20, persistence::InventoryField::Cap, persistence::InventoryAdjustment::Overwrite,
                       TransactionCost::Free("cap"), std::nullopt, true);
    EXPECT_TRUE(Entries("item_transaction").empty());

    Ext::SpendCoins(30, TransactionCost::Coins("shop", 1.0));
    Ext::AdjustBooster("Shuffle", -1, TransactionCost::Usage("in_game"));
    Ext::DecreaseLife(TransactionCost::Usage("level_start"));
    // Unlimited lives are reported as an item of their own, with the remaining time in minutes as
    // the balance, hence 30.
    Ext::SetLifeUnlimitedTill(Now() + platform::TimeSpan::FromMinutes(30), TransactionCost::RV("video"));
    const auto sent = Entries("item_transaction");
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].data["itemName"], "coins");
    EXPECT_EQ(sent[0].data["direction"], "Out");
    EXPECT_EQ(sent[0].data["units"], 30);
    EXPECT_EQ(sent[0].data["balance"], 120); // 100 + the system 50 - 30;
    EXPECT_EQ(sent[0].data["currencyUsed"], "coins");
    EXPECT_EQ(sent[0].data["itemType"], static_cast<int>(platform::sdk::ItemType::SoftCurrency));
    EXPECT_EQ(sent[0].data["level"], "1");
    // The same kind of cost gives different currencies: using a booster is paid in "booster",
    // using a life counts as "free".
    EXPECT_EQ(sent[1].data["currencyUsed"], "booster");
    EXPECT_TRUE(sent[1].data["eventContextProperties"].contains("booster_name"));
    EXPECT_EQ(sent[2].data["itemName"], "lives");
    EXPECT_EQ(sent[2].data["currencyUsed"], "free");
    EXPECT_EQ(sent[3].data["itemName"], "infinity_lives");
    EXPECT_EQ(sent[3].data["currencyUsed"], "rv");
    EXPECT_EQ(sent[3].data["balance"], 30);
}

// Token keys are one-based while the messages are zero-based. Level 0 looks up 1 and finds the
// token; level 3 looks up 4 and sends nothing.
TEST_F(AnalyticsTest, LevelConversionsAtTheConfiguredMilestonesOnly) {
    // The table is filled after the manager was created in SetUp, so tokens have to be looked up
    // when a level ends and not when the handlers attach.
    AttributionConversionEvents::LevelTokens() = {{1, "lv1tok"}};
    for (int level : {0, 3}) {
        ge::CompletedAnalytics completed;
        completed.Level = level;
        MessageBusStatic::Bus().Send(completed);
    }
    const auto tokens = Entries("attribution_token");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].name, "lv1tok");
}

// Purchases with real money are counted and the count picks the token. Six purchases send five
// tokens, because the table ends at 5, but the saved count still goes on to 6.
TEST_F(AnalyticsTest, ConversionsAtTheFirstFiveConsumableStorePurchases) {
    AttributionConversionEvents::ConsumableOrdinalTokens() = {
        {1, "buy1st"}, {2, "buy2nd"}, {3, "buy3rd"}, {4, "buy4th"}, {5, "buy5th"}};
    // The transaction lives on the stack and is passed by pointer, so listeners may use it only
    // while Raise is running.
    auto buy = [](std::shared_ptr<liveops::IPrice> price) {
        liveops::Transaction transaction("pack", std::move(price), std::make_shared<liveops::Reward>());
        offers::TLPurchaseEvents::OnPurchaseSuccess.Raise(&transaction);
    };
    // Rewarded videos and free packs must not move the count; if they did, the first paid purchase
    // would send "buy3rd" instead of "buy1st".
    buy(std::make_shared<liveops::RewardedVideoPrice>(1));
    buy(std::make_shared<liveops::FreePrice>());
    EXPECT_TRUE(Entries("attribution_token").empty());
    for (int i = 0; i < 6; ++i)
        buy(std::make_shared<liveops::RealCurrencyPrice>("com.pack"));
    const auto tokens = Entries("attribution_token");
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[0].name, "buy1st");
    EXPECT_EQ(tokens[4].name, "buy5th");
    EXPECT_EQ(persistence::Progression::Load()->ConsumablePurchaseCount, 6);
    // An ordinal beyond the five named ones falls back to the plain number.
    EXPECT_EQ(AttributionConversionEvents::Ordinal(6), "6");
}

// A doubled handler would send the token twice for one win, so the count of 1 after the second
// Initialize shows that it attached once. After the managers are destroyed, another win must leave
// both counts as they were.
TEST_F(AnalyticsTest, ConversionHandlersAttachOnceAndLeaveWithTheManager) {
    AttributionConversionEvents::LevelTokens() = {{1, "lv1tok"}};
    AttributionConversionEvents::Initialize(); // a second start changes nothing
    MessageBusStatic::Bus().Send(ge::CompletedAnalytics{});
    EXPECT_EQ(Entries("attribution_token").size(), 1u);
    // Destroying, creating and destroying again checks that the handlers can attach anew and still
    // leave completely.
    platform::Object::DestroyImmediate(manager->gameObject());
    manager = services::AnalyticsManager::Create(nullptr, nullptr);
    platform::Object::DestroyImmediate(manager->gameObject());
    EXPECT_FALSE(AttributionConversionEvents::IsInitialized());
    // Nobody should be listening now, neither for the conversion token nor for the level event.
    MessageBusStatic::Bus().Send(ge::CompletedAnalytics{});
    EXPECT_EQ(Entries("attribution_token").size(), 1u);
    EXPECT_EQ(Entries("game_finished").size(), 1u);
    // TearDown destroys the manager through this pointer, so it must point to a live object again.
    manager = services::AnalyticsManager::Create(nullptr, nullptr);
}

} // namespace
