/*
 * Drives the core streak service with game events sent over the message bus, then checks its
 * count, coin multipliers, animation flag, analytics keys and saved record. The fixture keeps hold
 * of the config asset it places in the remote-config container, so a test changes the rules by
 * editing that asset. A test then boots a service, which loads its streak from the repository, and
 * sends wins, losses or level starts. Booting again stands for restarting the game: the new
 * service knows only what was saved.
 */
#include "shell/streak/CoreStreakService.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace shell;
using Kettlevane::Essentials::MessageBusStatic;
using persistence::Progression;
namespace ge = Kettlevane::Essentials::GameEvents;

class CoreStreakTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        Progression::ResetCache();
        auto container = std::make_shared<persistence::RemoteConfigsContainer>();
        asset = std::make_shared<CoreStreakData>();
        asset->Data->Enabled = true;
        asset->Data->UnlockLevelIndex = 0;
        container->remoteConfigs.push_back(asset);
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(
            std::make_shared<persistence::RemoteConfigInitializer>(container));
        persistence::RemoteConfigsExtensions::Reset();
    }
    void TearDown() override {
        // The service was built on the base fixture's repository, so it is released before the
        // base tears down.
        service.reset();
        Progression::ResetCache();
        persistence::RemoteConfigsExtensions::Reset();
        InventoryTest::TearDown();
    }
    void SetLevel(int index) {
        auto progression = Progression::Load();
        progression->CurrentLevel = index;
        Progression::Save(progression);
    }
    // A streak of zero or more is first saved as both current and maximum, marked as unlocked; the
    // default of -1 leaves the stored record as it is, which is how a test reads back what an
    // earlier service saved. The returned reference belongs to the fixture and dies at the next
    // call.
    CoreStreakService& Boot(int streak = -1) {
        if (streak >= 0) {
            auto record = std::make_shared<CoreStreakSaveData>();
            record->CurrentCoreStreak = record->MaxCoreStreak = streak;
            record->UnlockedByFirstWin = true;
            auto save = repo->Save(record);
            FramesUntil(save);
        }
        // Assignment alone would construct the new service while the old one still exists; the
        // explicit reset keeps the two from overlapping.
        service.reset();
        service = std::make_unique<CoreStreakService>(repo);
        auto init = service->Initialize({});
        FramesUntil(init);
        EXPECT_TRUE(init.IsCompletedSuccessfully());
        return *service;
    }
    void Win(int level = 0) { MessageBusStatic::Bus().Send(ge::Completed{level}); }
    // Lets two frames pass after an event, so that a save it started can finish before the next
    // boot reads the record.
    void Settle() {
        Frame();
        Frame();
    }

    std::shared_ptr<CoreStreakData> asset;
    std::unique_ptr<CoreStreakService> service;
};

// One row of the table below; the name becomes the test's suffix, so GoogleTest accepts only
// letters, digits and underscores in it.
struct MultiplierCase {
    const char* name;
    bool enabled;
    int streakBefore;
    float previousAfterWin;
    float currentAfterWin;
};

class CoreStreakMultiplierTest : public CoreStreakTest, public ::testing::WithParamInterface<MultiplierCase> {};

// The multiplier of the level just won is the streak's before that win: a win that fills the streak is paid at 1,
// the next one at the configured factor.
TEST_P(CoreStreakMultiplierTest, PreviousAndCurrentMultiplierAfterAWin) {
    const MultiplierCase& c = GetParam();
    asset->Data->Enabled = c.enabled;
    auto& streak = Boot(c.streakBefore);
    Win();
    EXPECT_FLOAT_EQ(streak.PreviousCoinMultiplier(), c.previousAfterWin);
    EXPECT_FLOAT_EQ(streak.CurrentCoinMultiplier(), c.currentAfterWin);
}

// FilledByThisWin goes from 4 to 5: the previous multiplier is judged on 4, one short of full, and
// gives 1, while the current one is judged on 5 and gives 2. The factor 2 is the config's default,
// as the fixture never sets it. Disabled starts at 7, well past full, so its 1 can only come from
// the switch.
INSTANTIATE_TEST_SUITE_P(Table, CoreStreakMultiplierTest,
                         ::testing::Values(MultiplierCase{"BelowFull", true, 3, 1.0f, 1.0f},
                                           MultiplierCase{"FilledByThisWin", true, 4, 1.0f, 2.0f},
                                           MultiplierCase{"AlreadyFull", true, 5, 2.0f, 2.0f},
                                           MultiplierCase{"PastFull", true, 9, 2.0f, 2.0f},
                                           MultiplierCase{"Disabled", false, 7, 1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the part above the normal payout counts: 25 coins at 1.5 give 12.5 extra, floored to 12.
TEST(CoreStreakBonus, BonusCoinsAreTheFlooredExtra) {
    EXPECT_EQ(CoreStreakAnalytics::BonusCoins(2.0f, 25), 25);
    EXPECT_EQ(CoreStreakAnalytics::BonusCoins(1.5f, 25), 12);
    EXPECT_EQ(CoreStreakAnalytics::BonusCoins(1.0f, 25), 0);
}

// The level end's analytics carry the streak's keys only while the streak is on and unlocked.
TEST_F(CoreStreakTest, GameFinishedKeysOnlyWhileTheStreakIsUnlockedAndOn) {
    auto& streak = Boot(5);
    Win();
    platform::sdk::ContextMap won;
    CoreStreakAnalytics::TryAppendToGameFinished(won, &streak, true);
    EXPECT_TRUE(won.Contains("core_streak_active"));
    EXPECT_TRUE(won.Contains("max_core_streak"));
    EXPECT_TRUE(won.Contains("core_streak_coins_in"));

    // A null service is accepted and adds nothing.
    platform::sdk::ContextMap none;
    CoreStreakAnalytics::TryAppendToGameFinished(none, nullptr, true);
    EXPECT_FALSE(none.Contains("core_streak_active"));

    asset->Data->Enabled = false;
    auto& off = Boot(5);
    platform::sdk::ContextMap disabled;
    CoreStreakAnalytics::TryAppendToGameFinished(disabled, &off, false);
    EXPECT_FALSE(disabled.Contains("core_streak_active"));
    EXPECT_FALSE(disabled.Contains("core_streak_progress"));

    asset->Data->Enabled = true;
    asset->Data->UnlockLevelIndex = 40;
    // The saved record says unlocked, yet an unlock level of 40 still keeps the keys out.
    auto& locked = Boot(5);
    platform::sdk::ContextMap early;
    CoreStreakAnalytics::TryAppendToGameFinished(early, &locked, false);
    EXPECT_FALSE(early.Contains("core_streak_active"));
}

TEST_F(CoreStreakTest, WinsCountAnimateUpToFullAndMaxFollows) {
    auto& streak = Boot();
    for (int i = 1; i <= 5; ++i) {
        Win();
        EXPECT_EQ(streak.CurrentCoreStreak(), i);
        // Reading also clears the flag, so each of the five wins has to raise it anew. Without the
        // clearing, the flag of win 5 would still be up after win 6 and the last check would fail.
        EXPECT_TRUE(streak.GetAndClearAnimationFlag()) << "win " << i;
    }
    Win();
    EXPECT_EQ(streak.CurrentCoreStreak(), 6);
    EXPECT_EQ(streak.MaxCoreStreak(), 6);
    EXPECT_FALSE(streak.HasAnimationFlag());
}

// Full means 5 here: a loss at 3 keeps the count. A loss at 5 sets it to 0 but keeps 5 as the
// previous streak, which a view needs to play the reset, and leaves the maximum alone.
TEST_F(CoreStreakTest, AConfirmedLossResetsOnlyAFullStreak) {
    auto& partial = Boot(3);
    MessageBusStatic::Bus().Send(ge::FailConfirmed{});
    EXPECT_EQ(partial.CurrentCoreStreak(), 3);

    auto& full = Boot(5);
    MessageBusStatic::Bus().Send(ge::FailConfirmed{});
    EXPECT_EQ(full.CurrentCoreStreak(), 0);
    EXPECT_EQ(full.PreviousStreak(), 5);
    EXPECT_EQ(full.MaxCoreStreak(), 5);
    EXPECT_TRUE(full.HasAnimationFlag());
}

// A start with no win or loss after it, followed by a new boot, plays the part of quitting. The
// second boot must pass no streak, or it would overwrite the record under test. A streak of 3
// survives the same steps.
TEST_F(CoreStreakTest, QuittingALevelStartedWithAFullStreakResetsItAtTheNextStartWithoutAnimation) {
    Boot(5);
    MessageBusStatic::Bus().Send(ge::Start{0});
    Settle();
    auto& next = Boot();
    EXPECT_EQ(next.CurrentCoreStreak(), 0);
    EXPECT_FALSE(next.HasAnimationFlag());

    Boot(3);
    MessageBusStatic::Bus().Send(ge::Start{0});
    Settle();
    EXPECT_EQ(Boot().CurrentCoreStreak(), 3);
}

// With the unlock level at 18, a win at index 16 leaves the streak at 0 and a win at index 17 is
// the first to count. The saved level and the event's level are kept equal throughout, so the test
// does not show which of them decides.
TEST_F(CoreStreakTest, ANewPlayerBelowTheUnlockLevelIsUnlockedAndCountsFromIt) {
    asset->Data->UnlockLevelIndex = 18;
    SetLevel(0);
    auto& streak = Boot();
    EXPECT_TRUE(streak.IsUnlockedByFirstWin());
    SetLevel(16);
    Win(16);
    EXPECT_EQ(streak.CurrentCoreStreak(), 0);
    SetLevel(17);
    Win(17);
    EXPECT_EQ(streak.CurrentCoreStreak(), 1);
}

TEST_F(CoreStreakTest, AnUnreadableRecordIsReportedAndAFreshStreakStarts) {
    auto& first = Boot(4);
    EXPECT_EQ(first.CurrentCoreStreak(), 4);
    // The service is dropped and its pending saves get their frames first, so that no late write
    // replaces the garbage put in the files below.
    service.reset();
    Settle();
    // A result of 0 from rfind with start 0 is a prefix test, so just the streak's own files are
    // overwritten.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename().string().rfind("CoreStreak", 0) == 0) std::ofstream(entry.path()) << "{not json";
    auto& fresh = Boot();
    EXPECT_EQ(fresh.CurrentCoreStreak(), 0);
    EXPECT_GE(bridge->Count("CoreStreak"), 1);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        keptAside = keptAside || entry.path().filename().string().find("corrupt") != std::string::npos;
    EXPECT_TRUE(keptAside);
}

} // namespace
