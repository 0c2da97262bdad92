/*
 * Checks what start-up does to the saved progress, settings, lives and coins, and which scene it
 * picks. Each test writes the records a player would have, then calls Begin, which answers true
 * for a returning player and false for a new one. The answer selects the next call: repairing the
 * returning player, after which the first scene can be asked for, or setting up a new one. Results
 * are read back from the saved records and the inventory.
 */
#include "shell/boot/FirstLaunchCheck.h"

#include "foundation/shared/GameUtils.h"
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"

#include <gtest/gtest.h>

namespace {

using namespace shell;
using persistence::GeneralSettings;
using persistence::Progression;

class FirstLaunchCheckTest : public fixture::InventoryTest {
protected:
    // The cached settings are reached through static calls and would outlive a test, so they are
    // dropped both before and after each one.
    void SetUp() override {
        InventoryTest::SetUp();
        Progression::ResetCache();
        GeneralSettings::ResetCache();
        Start();
    }
    void TearDown() override {
        Progression::ResetCache();
        GeneralSettings::ResetCache();
        InventoryTest::TearDown();
    }
    static std::uint32_t NowSeconds() { return Kettlevane::Essentials::GameUtils::CurrentTimeInSeconds(); }
    // Saves a fresh record that counts as a returning player's. Zero means that no level was
    // running, not one started this second; 599 stores a start 599 seconds before now.
    void Returning(std::uint32_t levelStartedAgo, int level) {
        auto progression = std::make_shared<Progression>();
        progression->FirstTimeInitDone = true;
        progression->LevelStarted = levelStartedAgo == 0 ? 0 : NowSeconds() - levelStartedAgo;
        progression->CurrentLevel = level;
        Progression::Save(progression);
    }
};

struct ReturningCase {
    const char* name;
    std::uint32_t levelStartedAgo; // 0: no level was running
    int lives;
    bool infinite;
    int level;
    int livesAfter;
    // Compared with whether the stored start is 0 afterwards, so it is also true when no level was
    // running and there was nothing to clear.
    bool levelStartedCleared;
    BootTarget target;
};

class ReturningPlayerTest : public FirstLaunchCheckTest, public ::testing::WithParamInterface<ReturningCase> {};

// A level quit at most 599 s ago costs one life, only with a life left and no infinite lives; the first scene is the
// board below level index 16 with lives left, else the main menu.
TEST_P(ReturningPlayerTest, QuitPenaltyAndFirstScene) {
    const ReturningCase& c = GetParam();
    Returning(c.levelStartedAgo, c.level);
    Ext::SetLifeAmount(c.lives, "test", true);
    if (c.infinite)
        Ext::SetLifeUnlimitedTill(platform::Clock::UtcNow() + platform::TimeSpan::FromHours(1),
                                  persistence::TransactionCost::Free("test"), true);

    ASSERT_TRUE(FirstLaunchCheck::Begin());
    FirstLaunchCheck::RepairReturningPlayer();

    EXPECT_EQ(Ext::GetLifeAmount(), c.livesAfter);
    EXPECT_EQ(Progression::Load(true)->LevelStarted == 0, c.levelStartedCleared);
    // Asked after the repair, so the choice rests on the lives left once any penalty is taken.
    EXPECT_EQ(FirstLaunchCheck::ReturningPlayerTarget(), c.target);
}

// The first two rows pin the limit: at 599 s lives go from 3 to 2 and the start mark is cleared,
// at 600 s both stay. The mark also stays when no life could be taken, as with no lives left or
// infinite ones. The last two rows pin the scene limit between level index 15 and 16.
INSTANTIATE_TEST_SUITE_P(
    Table, ReturningPlayerTest,
    ::testing::Values(ReturningCase{"Quit599sAgo", 599, 3, false, 2, 2, true, BootTarget::GamePlay},
                      ReturningCase{"Quit600sAgo", 600, 3, false, 2, 3, false, BootTarget::GamePlay},
                      ReturningCase{"NoLevelRunning", 0, 3, false, 2, 3, true, BootTarget::GamePlay},
                      ReturningCase{"NoLivesLeft", 30, 0, false, 3, 0, false, BootTarget::MainMenu},
                      // Infinite lives count as the cap.
                      ReturningCase{"InfiniteLives", 30, 3, true, 2, 5, false, BootTarget::GamePlay},
                      ReturningCase{"Level15", 0, 1, false, 15, 1, true, BootTarget::GamePlay},
                      ReturningCase{"Level16", 0, 1, false, 16, 1, true, BootTarget::MainMenu}),
    [](const auto& info) { return std::string(info.param.name); });

// The start lies 100 seconds in the future. The times are unsigned 32-bit, so now minus start
// would wrap to 4294967196 instead of giving -100; either way no life may be lost.
TEST_F(FirstLaunchCheckTest, AClockSetBackCostsNothing) {
    auto progression = std::make_shared<Progression>();
    progression->FirstTimeInitDone = true;
    progression->LevelStarted = NowSeconds() + 100;
    Progression::Save(progression);
    Ext::SetLifeAmount(3, "test", true);
    ASSERT_TRUE(FirstLaunchCheck::Begin());
    FirstLaunchCheck::RepairReturningPlayer();
    EXPECT_EQ(Ext::GetLifeAmount(), 3);
}

TEST_F(FirstLaunchCheckTest, InstallTimeRepair) {
    Returning(0, 0);
    auto settings = std::make_shared<GeneralSettings>();
    settings->InstallDay = 20000;
    settings->InstallHour = 0;
    GeneralSettings::Save(settings);
    FirstLaunchCheck::Begin();
    FirstLaunchCheck::RepairReturningPlayer();
    // A day count turned into an hour count, the day kept.
    EXPECT_EQ(GeneralSettings::Load(true)->InstallDay, 20000);
    // 20000 days times 24 hours.
    EXPECT_EQ(GeneralSettings::Load(true)->InstallHour, 480000);

    // A record with neither install field set gets the current day and hour instead.
    settings = std::make_shared<GeneralSettings>();
    GeneralSettings::Save(settings);
    FirstLaunchCheck::Begin();
    FirstLaunchCheck::RepairReturningPlayer();
    EXPECT_EQ(GeneralSettings::Load(true)->InstallDay,
              static_cast<std::int32_t>(Kettlevane::Essentials::GameUtils::CurrentDay()));
    EXPECT_EQ(GeneralSettings::Load(true)->InstallHour, Kettlevane::Essentials::GameUtils::CurrentHour());
}

TEST_F(FirstLaunchCheckTest, NewPlayerStartsWithLivesAtTheCapAndTheFirstCoins) {
    // Odd starting amounts show that the set-up replaces what is there: adding the first coins to
    // these 42 would give 542, not 500.
    Ext::SetCoins(42, persistence::TransactionCost::Free("test"), true);
    Ext::SetLifeAmount(2, "test", true);
    ASSERT_FALSE(FirstLaunchCheck::Begin());
    FirstLaunchCheck::SetUpNewPlayer();
    EXPECT_EQ(Ext::GetCoinsAmount(), 500);
    EXPECT_EQ(Ext::GetLifeAmount(), Ext::GetLifeCap());
    auto progression = Progression::Load(true);
    auto settings = GeneralSettings::Load(true);
    EXPECT_TRUE(progression->FirstTimeInitDone);
    EXPECT_TRUE(progression->FreeReviveUsed);
    EXPECT_EQ(progression->LastActivity, NowSeconds());
    EXPECT_TRUE(settings->HapticsDisabled);
    EXPECT_EQ(settings->Version, 1);
    EXPECT_NE(settings->InstallDay, 0);
}

TEST_F(FirstLaunchCheckTest, EveryStartMarksTheFreeReviveUsed) {
    Returning(0, 4);
    FirstLaunchCheck::Begin();
    FirstLaunchCheck::RepairReturningPlayer();
    // The test saves the loaded record itself before reading it again, so this proves that
    // start-up marks that record, not that it writes it to disk.
    Progression::Save(Progression::Load());
    EXPECT_TRUE(Progression::Load(true)->FreeReviveUsed);
}

} // namespace
