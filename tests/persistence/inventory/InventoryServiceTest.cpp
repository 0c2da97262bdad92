/*
 * Drives the inventory service both directly and through its static shortcuts, and checks the live
 * state, the receipts, the legacy mirror in the key-value store and the saved record. Most tests
 * write a starting state straight into the live object, make one change and compare against a
 * clock fixed at noon. Time rules are tested by moving that clock, and persistence by building a
 * second service over the same repository. The last group starts without a loaded service, to
 * cover what happens before, during and without the start-up load.
 */
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/inventory/InventoryLegacyMirror.h"

namespace {

using persistence::InventoryAdjustment;
using persistence::InventoryField;
using persistence::TransactionCost;
using persistence::TransactionRequest;
using platform::DateTime;
using platform::TimeSpan;

// Every test here begins with a loaded service holding 100 coins, 5 lives and 1 Shuffle.
class InventoryServiceTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        Start();
    }
    // Sends a single request through AdjustState. Saving is off by default, so a test that needs
    // the record on disk has to ask for it.
    std::optional<persistence::TransactionReceipt> Change(std::shared_ptr<persistence::InventoryItemSO> item,
                                                          InventoryField field, InventoryAdjustment adjust, int amount,
                                                          bool save = false) {
        return inventory->AdjustState(
            {std::move(item), field, adjust, amount, TransactionCost::Debug(), std::nullopt, save});
    }
};

TEST_F(InventoryServiceTest, AmountChangesAreBoundByZeroAndTheCap) {
    struct Case {
        int cap, start, amount;
        InventoryAdjustment adjust;
        int expected;
    };
    // Caps of -1 and 0 both mean unbounded. In the first row 2 - 3 = -1 is raised to 0; in the
    // last, 2147483000 + 1000 would pass the 32-bit maximum by 353 and stops at 2147483647.
    const Case cases[] = {
        {-1, 2, -3, InventoryAdjustment::Modify, 0},
        {5, 0, 10, InventoryAdjustment::Overwrite, 5},
        {-1, 0, 10, InventoryAdjustment::Overwrite, 10},
        {0, 0, 10, InventoryAdjustment::Overwrite, 10},
        {-1, 2147483000, 1000, InventoryAdjustment::Modify, 2147483647},
    };
    for (const Case& c : cases) {
        auto state = Coins();
        state->Cap = c.cap;
        state->Amount = c.start;
        auto receipt = Change(items->coin, InventoryField::Amount, c.adjust, c.amount);
        ASSERT_TRUE(receipt);
        EXPECT_EQ(state->Amount, c.expected) << c.cap << " " << c.start << " " << c.amount;
        // The receipt keeps the amount asked for, not the one applied: the first row reports -3
        // although the balance fell by only 2.
        EXPECT_EQ(receipt->Amount, c.amount);
        EXPECT_EQ(receipt->OldState.Amount, c.start);
    }
}

TEST_F(InventoryServiceTest, TheLifeCapIsNeverBelowFive) {
    // The cap of 3 is reported and raised to 5 before the amount is bound, so the 9 lives end at 5
    // and not at 3.
    Life()->Cap = 3;
    Change(items->life, InventoryField::Amount, InventoryAdjustment::Overwrite, 9);
    EXPECT_EQ(bridge->Count("Inventory::LifeCap is 3"), 1);
    EXPECT_EQ(Life()->Cap, 5);
    EXPECT_EQ(Life()->Amount, 5);
}

TEST_F(InventoryServiceTest, CapAndPremiumChanges) {
    auto shuffle = items->boosters[0];
    auto state = inventory->GetState(shuffle);
    state->Cap = 5;
    state->Amount = 4;
    // Lowering the cap also trims the balance: 5 - 2 = 3, and the 4 owned become 3.
    Change(shuffle, InventoryField::Cap, InventoryAdjustment::Modify, -2);
    EXPECT_EQ(state->Cap, 3);
    EXPECT_EQ(state->Amount, 3);
    state->Amount = 8;
    // A cap of 0 removes the bound, so the 8 owned are kept instead of being trimmed to 0.
    Change(shuffle, InventoryField::Cap, InventoryAdjustment::Overwrite, 0);
    EXPECT_EQ(state->Cap, 0);
    EXPECT_EQ(state->Amount, 8);

    // For this field the amount acts as a flag: 1 sets it and 0 clears it.
    Change(shuffle, InventoryField::IsPremium, InventoryAdjustment::Modify, 1);
    EXPECT_TRUE(state->IsPremium);
    Change(shuffle, InventoryField::IsPremium, InventoryAdjustment::Overwrite, 0);
    EXPECT_FALSE(state->IsPremium);
}

TEST_F(InventoryServiceTest, InfiniteLivesExtendAFutureEndAndRefillTheLives) {
    auto life = Life();
    life->Amount = 2;
    life->UnlimitedTill = Now() - TimeSpan::FromSeconds(60);
    // The old end lies a minute in the past, so the hour counts from now and gives 13:00, not
    // 12:59. The 2 lives are refilled to 5.
    Change(items->life, InventoryField::UnlimitedTill, InventoryAdjustment::Modify, 3600);
    EXPECT_EQ(life->UnlimitedTill, Now() + TimeSpan::FromHours(1));
    EXPECT_EQ(life->Amount, 5);

    life->UnlimitedTill = Now() + TimeSpan::FromMinutes(10);
    // An end still ahead is extended from where it stands: 10 + 60 = 70 minutes from now.
    Change(items->life, InventoryField::UnlimitedTill, InventoryAdjustment::Modify, 3600);
    EXPECT_EQ(life->UnlimitedTill, Now() + TimeSpan::FromMinutes(70));

    life->Amount = 1;
    // Overwrite counts from now and ignores the old end, so -10 puts the end 10 s in the past.
    // With no unlimited time left to give, the single life is not refilled.
    Change(items->life, InventoryField::UnlimitedTill, InventoryAdjustment::Overwrite, -10);
    EXPECT_EQ(life->UnlimitedTill, Now() - TimeSpan::FromSeconds(10));
    EXPECT_EQ(life->Amount, 1);
    EXPECT_EQ(Store().GetInt("LifeCount"), 5); // the mirror writes the cap with the end of infinite lives
    EXPECT_EQ(persistence::InventoryLegacyMirror::ReadTime("UnlimitedLifeUntilTime"), life->UnlimitedTill);
}

// Setting the clock back must not give the time back: unlimited use ends as much earlier, while the game runs and
// across a restart, and a clock moving on again counts down as usual.
TEST_F(InventoryServiceTest, WindingTheClockBackNeverLengthensInfiniteLives) {
    Ext::SetLifeUnlimitedTill(Now() + TimeSpan::FromHours(1), TransactionCost::Debug());
    platform::Clock::SetTestTime(Now() + TimeSpan::FromMinutes(50));
    EXPECT_EQ(Ext::GetRemainingInfiniteLivesDurationSeconds(), 600);
    platform::Clock::SetTestTime(Now());
    // The clock went back 3000 s, so the end moves from 13:00 to 12:10 and the 600 s left at 12:50
    // stay 600 s.
    EXPECT_EQ(Ext::GetRemainingInfiniteLivesDurationSeconds(), 600) << "the clock set back 50 minutes";
    EXPECT_EQ(bridge->Count("the clock was set back; the unlimited use of lives ends 3000 s earlier"), 1);
    platform::Clock::SetTestTime(Now() + TimeSpan::FromMinutes(4));
    // At 12:04 the end is still 12:10, which leaves 360 s; moving forward does not shift the end.
    EXPECT_EQ(Ext::GetRemainingInfiniteLivesDurationSeconds(), 360);
    inventory->SaveAll();

    // Closed, the clock set back a day, started again.
    platform::Clock::SetTestTime(Now() - TimeSpan::FromDays(1));
    auto again = std::make_shared<persistence::InventoryService>(repo, items);
    auto task = again->Initialize({});
    FramesUntil(task);
    // Six minutes were left when the record was saved, so six minutes are left at noon of the day
    // before.
    EXPECT_EQ(again->GetLifeUnlimitedTill(), Now() - TimeSpan::FromDays(1) + TimeSpan::FromMinutes(6));
    // From there it counts down as the clock moves on.
    platform::Clock::SetTestTime(Now() - TimeSpan::FromDays(1) + TimeSpan::FromMinutes(1));
    EXPECT_EQ(again->GetLifeUnlimitedTill(), Now() - TimeSpan::FromDays(1) + TimeSpan::FromMinutes(6));
}

// A 32-bit span from now to an end far ahead must saturate, not wrap into the past.
TEST_F(InventoryServiceTest, InfiniteLivesFarAheadSaturate) {
    Ext::SetLifeUnlimitedTill(Now().AddYears(200), TransactionCost::Debug());
    EXPECT_TRUE(Ext::HasInfiniteLives());
    // The span is cut to the largest 32-bit count of seconds, about 68 years, instead of the 200
    // asked for.
    EXPECT_EQ(Life()->UnlimitedTill, Now() + TimeSpan::FromSeconds(2147483647));
    // This end is 3919850047 in Unix seconds, too large for a signed 32-bit value but within an
    // unsigned one.
    EXPECT_EQ(Ext::GetInfiniteLivesUntilUnix(), static_cast<std::uint32_t>(Life()->UnlimitedTill.ToUnixSeconds()));
    // Sixty of the roughly 68 years have passed, so some time must still remain.
    platform::Clock::SetTestTime(Now().AddYears(60));
    EXPECT_TRUE(Ext::HasInfiniteLives());
    EXPECT_GT(Ext::GetRemainingInfiniteLivesDurationSeconds(), 0);
}

TEST_F(InventoryServiceTest, LivesRegenerateByWholePeriodsAndCarryThePartElapsed) {
    auto life = Life();
    life->Amount = 2;
    // 4000 s hold two periods of 1800 s, so 2 lives become 4. The 400 s left over stay on the
    // clock, and the next life is due in 1800 - 400 = 1400 s.
    life->LastTimeRegenerated = Now() - TimeSpan::FromSeconds(4000);
    auto receipt = Ext::TryRegenerateLife("regen");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(life->Amount, 4);
    EXPECT_EQ(life->LastTimeRegenerated, Now() - TimeSpan::FromSeconds(400));
    EXPECT_DOUBLE_EQ(Ext::GetTimeToNextLifeSeconds(), 1400);

    life->LastTimeRegenerated = Now() - TimeSpan::FromSeconds(1000);
    // 1000 s is less than one period: no receipt, and the amount is untouched.
    EXPECT_FALSE(Ext::TryRegenerateLife("regen"));
    EXPECT_EQ(life->Amount, 4);

    life->LastTimeRegenerated = DateTime::MinValue(); // never regenerated: filled at once
    life->Amount = 0;
    ASSERT_TRUE(Ext::TryRegenerateLife("regen"));
    EXPECT_EQ(life->Amount, 5);
}

// A life timer of 0 would never regenerate (and divide by zero); the standard period stands in.
TEST_F(InventoryServiceTest, ALifeTimerOfZeroFallsBackToTheStandardPeriod) {
    for (int timer : {0, -5}) {
        items->life->regen.Timer = timer;
        EXPECT_EQ(inventory->GetLifeRegen(), 1800);
        Life()->Amount = 3;
        // One period of 1800 s fits into 1900 s, so exactly one life is added, for the zero and
        // the negative timer alike.
        Life()->LastTimeRegenerated = Now() - TimeSpan::FromSeconds(1900);
        ASSERT_TRUE(Ext::TryRegenerateLife("regen"));
        EXPECT_EQ(Life()->Amount, 4);
    }
}

TEST_F(InventoryServiceTest, DecreasingALifeStartsTheClockOnlyFromFull) {
    auto life = Life();
    // With full lives the old reference means nothing. Kept, its five hours would hand the lost
    // life straight back, so leaving the full state sets the reference to now.
    life->LastTimeRegenerated = Now() - TimeSpan::FromHours(5);
    Ext::DecreaseLife("level_start");
    EXPECT_EQ(life->Amount, 4);
    EXPECT_EQ(life->LastTimeRegenerated, Now());
    EXPECT_EQ(Store().GetInt("LifeCount"), 4);

    platform::Clock::SetTestTime(Now() + TimeSpan::FromSeconds(30));
    life->Amount = 3;
    Ext::DecreaseLife("level_start");
    // Now() is the fixed noon, not the clock moved on by 30 s: below full the reference stays, so
    // progress towards the next life is not lost.
    EXPECT_EQ(life->LastTimeRegenerated, Now());

    life->Amount = 0;
    // Even with no lives left the call gives a receipt; the amount just stays at 0.
    EXPECT_TRUE(Ext::DecreaseLife("level_start"));
    EXPECT_EQ(life->Amount, 0);
}

TEST_F(InventoryServiceTest, ReceiptsShareTheLiveStateAndEveryHandlerRuns) {
    std::vector<int> seen;
    // The throwing handler is added first, so the second one is reached only if its exception is
    // caught and reported.
    persistence::InventoryEvents::OnInventoryChanged +=
        [](const persistence::TransactionReceipt&) { throw std::runtime_error("counter broke"); };
    persistence::InventoryEvents::OnInventoryChanged +=
        [&](const persistence::TransactionReceipt& r) { seen.push_back(r.NewState->Amount); };
    auto first = Ext::EarnCoins(50, "level_win");
    Ext::EarnCoins(25, "level_win");
    ASSERT_TRUE(first);
    EXPECT_EQ(seen, (std::vector<int>{150, 175}));
    EXPECT_EQ(first->OldState.Amount, 100);
    // NewState points at the live state and so already shows the second gain, while OldState is a
    // copy taken before the first. A handler that needs the value at the time of the change must
    // read it at once.
    EXPECT_EQ(first->NewState->Amount, 175);
    EXPECT_EQ(bridge->Count("counter broke"), 2);
    EXPECT_EQ(Store().GetInt("CoinsCount"), 175);
    EXPECT_EQ(repo->saves, 2);
    EXPECT_FALSE(Store().HasUnsavedChanges());
}

TEST_F(InventoryServiceTest, SpendingAndEarningShortcuts) {
    // The sign does not matter when spending: -30 takes 30 away and leaves 70. Zero, or a negative
    // gain, is turned down without a receipt.
    EXPECT_TRUE(Ext::SpendCoins(-30, "shop"));
    EXPECT_EQ(Ext::GetCoinsAmount(), 70);
    EXPECT_FALSE(Ext::SpendCoins(0, "shop"));
    EXPECT_FALSE(Ext::EarnCoins(-5, "shop"));
    // Spending more than owned clamps at 0 and still succeeds: callers check the balance first.
    auto receipt = Ext::SpendCoins(1000, "shop");
    ASSERT_TRUE(receipt);
    EXPECT_TRUE(receipt->WasSuccessful());
    EXPECT_EQ(Ext::GetCoinsAmount(), 0);
    EXPECT_EQ(receipt->Cost.Source, persistence::TransactionSource::VirtualCurrency);

    // Booster names match in any case, but the mirror key is built from the item's own spelling.
    Ext::AdjustBooster("shuffle", 3, TransactionCost::Free("reward"));
    EXPECT_EQ(Ext::GetBoosterAmount("SHUFFLE"), 4);
    EXPECT_EQ(Store().GetInt("Booster_Shuffle"), 4);
    EXPECT_FALSE(Ext::AdjustBooster("Hammer", 1, TransactionCost::Free("reward")));
    EXPECT_EQ(bridge->Count("Inventory::Couldnt find [Hammer] booster in ItemsCollection"), 1);
}

TEST_F(InventoryServiceTest, ResettingAStateTakesTheDefaultsUnclamped) {
    auto shuffle = items->boosters[0];
    // The default amount is set above the default cap on purpose: a reset copies both as they are,
    // whereas a change of amount would have cut 10 to 5.
    shuffle->defaults.Amount = 10;
    shuffle->defaults.Cap = 5;
    inventory->GetState(shuffle)->IsPremium = true;
    auto receipt = inventory->ResetState(shuffle, TransactionCost::Debug(), false);
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->NewState->Amount, 10);
    EXPECT_EQ(receipt->NewState->Cap, 5);
    EXPECT_FALSE(receipt->NewState->IsPremium);
}

TEST_F(InventoryServiceTest, TheRecordRoundTripsThroughItsFile) {
    Life()->UnlimitedTill = DateTime(2026, 3, 2, 8, 30, 0, 250, platform::DateTimeKind::Utc);
    inventory->SaveAll();
    // The match is on exact text, so it fixes the field order and the date format: seven decimals,
    // and a Z only on the UTC time. The value of LatestClock is left out of the match.
    const std::string text = Contents("InventoryData.sav");
    EXPECT_NE(
        text.find(
            R"("lives":{"Key":"lives","Amount":5,"Cap":5,"IsPremium":false,)"
            R"("UnlimitedTill":"2026-03-02T08:30:00.2500000Z","LastTimeRegenerated":"0001-01-01T00:00:00.0000000",)"
            R"("LatestClock":)"),
        std::string::npos)
        << text;
    auto again = std::make_shared<persistence::InventoryService>(repo, items);
    auto task = again->Initialize({});
    FramesUntil(task);
    EXPECT_EQ(again->GetLifeUnlimitedTill(), Life()->UnlimitedTill);
    EXPECT_EQ(again->GetLifeUnlimitedTill().Kind(), platform::DateTimeKind::Utc);
}

// Leaves the service unbuilt, so each test decides what is on disk before the load.
class InventoryStartTest : public fixture::InventoryTest {};

TEST_F(InventoryStartTest, WritersBeforeTheLoadGiveNoReceipt) {
    inventory = std::make_shared<persistence::InventoryService>(repo, items);
    // Before Initialize there is no data to change, so the writer reports that and returns
    // nothing, even with saving asked for. The life reader below answers with the standard 5
    // instead.
    EXPECT_FALSE(inventory->AdjustCoin(5, TransactionCost::Debug(), InventoryAdjustment::Modify, true));
    EXPECT_EQ(bridge->Count("Inventory::_cachedData while getting state of coins is null"), 1);
    EXPECT_EQ(inventory->GetLifeAmount(), 5);
    EXPECT_EQ(repo->saves, 0);
}

TEST_F(InventoryStartTest, AMissingRecordIsRebuiltFromDefaultsOrTheMirror) {
    Start();
    EXPECT_EQ(inventory->GetCoinsAmount(), 100);
    EXPECT_EQ(inventory->GetLifeAmount(), 5);
    EXPECT_EQ(inventory->GetBoosterAmount("Shuffle"), 1);
    EXPECT_TRUE(Has("InventoryData.sav"));

    // Only the record is removed. The rebuild then prefers mirrored values to the defaults, and
    // the unreadable end of infinite lives becomes MinValue without spoiling the other fields.
    std::filesystem::remove(PathOf("InventoryData.sav"));
    Store().SetInt("CoinsCount", 42);
    Store().SetInt("LifeCount", 2);
    Store().SetString("UnlimitedLifeUntilTime", "not a number");
    Store().SetString("LastLifeRegenTime", std::to_string(Now().ToFileTimeUtc()));
    Store().SetInt("Booster_Magnet", 6);
    Start();
    EXPECT_EQ(inventory->GetCoinsAmount(), 42);
    EXPECT_EQ(inventory->GetLifeAmount(), 2);
    EXPECT_EQ(inventory->GetLifeUnlimitedTill(), DateTime::MinValue());
    EXPECT_EQ(inventory->GetLifeLastTimeRegenerated(), Now());
    EXPECT_EQ(inventory->GetBoosterAmount("Magnet"), 6);
}

// A first launch has no record: that is normal and reports nothing; a record that exists but cannot be read is.
TEST_F(InventoryStartTest, OnlyARecordThatCannotBeReadIsReported) {
    // Start cannot be used here, because it clears the reports this test has to see.
    auto load = [&] {
        bridge->reports.clear();
        inventory = std::make_shared<persistence::InventoryService>(repo, items);
        auto task = inventory->Initialize({});
        FramesUntil(task);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    };
    load();
    EXPECT_TRUE(bridge->reports.empty()) << (bridge->reports.empty() ? "" : bridge->reports.front());
    EXPECT_EQ(inventory->GetCoinsAmount(), 100);

    // The backup is spoiled as well, so no readable copy of the record is left.
    for (const char* name : {"InventoryData.sav", "InventoryData.sav.bak"})
        Put(name, "{ not json");
    load();
    EXPECT_EQ(bridge->Count("InventoryService::Loading InventorySaveData has failed"), 1);
    EXPECT_EQ(inventory->GetCoinsAmount(), 100);
}

TEST_F(InventoryStartTest, ShortcutsWithoutAServiceAnswerDefaults) {
    EXPECT_EQ(Ext::GetCoinsAmount(), 0);
    EXPECT_EQ(Ext::GetLifeAmount(), 5);
    EXPECT_EQ(Ext::GetLifeRegen(), 1800);
    EXPECT_FALSE(Ext::EarnCoins(5, "x"));
    // Each of the four shortcuts above reports the missing service once, and the coin writer adds
    // a message of its own.
    EXPECT_EQ(bridge->Count("Inventory::IInventoryService is null through ServiceLocator"), 4);
    EXPECT_EQ(bridge->Count("Inventory::InventoryService is null for AdjustCoin"), 1);
    EXPECT_FALSE(Ext::IsValid());
}

} // namespace
