/*
 * Checks what a win does to coins and saved progression, and how the coin counter displays
 * amounts. The win test sends Completed over the bus to a screen built on a stub streak service,
 * then reads the balance and the save. The counter test changes the balance and advances time to
 * tell an immediate update from a gradual one. The last test needs no fixture, as it calls a
 * static formatter.
 */
#include "ShellFixture.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "platform/ui/Text.h"
#include "shell/screen/GameScreen.h"

#include <gtest/gtest.h>

namespace shell_tests {
namespace {

using namespace shell;
namespace ge = Kettlevane::Essentials::GameEvents;

class Multiplier : public ICoreStreakService {
public:
    float previous = 1;
    bool IsUnlockedAndEnabled() const override { return true; }
    // Follows the one settable field: 1.5 counts as a full streak, 1 does not.
    bool IsStreakFull() const override { return previous > 1; }
    int CurrentStreak() const override { return 0; }
    int EgpDiscount() const override { return 0; }
    float PreviousCoinMultiplier() const override { return previous; }
    float CurrentCoinMultiplier() const override { return previous; }
};

class GameScreenWin : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Config<persistence::CoinRewardsData>().LevelReward = 20;
        auto progression = Saved();
        progression->CurrentLevel = 9;
        progression->CurrentWinStreak = 2;
        progression->ExtraMoves = 2;
        persistence::Progression::Save(progression);
        screen = platform::SceneObject::Create("Screen")->AddComponent<UIHandler>();
        // The service is handed over before the first frame, so it is in place when the screen
        // starts.
        screen->Construct(streak);
        Frames(1);
    }
    std::shared_ptr<Multiplier> streak = std::make_shared<Multiplier>();
    UIHandler* screen = nullptr;
};

TEST_F(GameScreenWin, AWinPaysTheLevelRewardAndTheStreakBonusAndMovesTheProgressionOn) {
    struct Case {
        float multiplier;
        int paid;
    };
    // With a level reward of 20, 1.5 pays 20 * 1.5 = 30, and 1 pays the plain 20.
    const Case cases[] = {{1.5f, 30}, {1.0f, 20}};
    int level = 9;
    for (const Case& c : cases) {
        streak->previous = c.multiplier;
        const int coins = Ext::GetCoinsAmount();
        // The message carries the level just won; the check below then expects the saved level one
        // higher, 10 and then 11.
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Completed{level});
        EXPECT_EQ(Ext::GetCoinsAmount(), coins + c.paid) << c.multiplier;
        EXPECT_EQ(Saved()->CurrentLevel, ++level);
    }
    // The streak was saved as 2 and both cases are wins, so it ends at 4.
    EXPECT_EQ(Saved()->CurrentWinStreak, 4);
    EXPECT_EQ(Saved()->MaxWinStreak, 4);
    EXPECT_EQ(Saved()->ExtraMoves, 0);
    EXPECT_TRUE(Saved()->PreviousLevelStatus);
    EXPECT_TRUE(screen->Started()) << "the screen starts the level by itself";
}

TEST_F(GameScreenWin, TheCoinCounterShowsSmallChangesAtOnceAndCountsUpLargerOnes) {
    auto* object = platform::SceneObject::Create("Coins");
    // Inactive until its text handle is set, so the counter never becomes active without a text.
    object->SetActive(false);
    auto* coins = object->AddComponent<UICoins>();
    coins->Text = platform::Handle<platform::ui::Text>(object->AddComponent<platform::ui::Text>());
    object->SetActive(true);
    EXPECT_EQ(coins->Shown(), 100);
    Ext::EarnCoins(2, "test");
    EXPECT_EQ(coins->Shown(), 102);
    // A change of 2 showed at once, while 3 still reads 102 here and reaches 105 after a quarter
    // second.
    Ext::EarnCoins(3, "test");
    EXPECT_EQ(coins->Shown(), 102) << "counts up";
    harness->AdvanceSeconds(0.25);
    EXPECT_EQ(coins->Shown(), 105);
    // 105 + 12240 gives 12345, shown with a thousands separator.
    Ext::EarnCoins(12240, "test");
    harness->AdvanceSeconds(0.25);
    EXPECT_EQ(coins->Text->text(), "12,345");
}

TEST(UICoinsText, LargeAmountsShortenToAUnitAndNeverRoundUp) {
    // Units start at 100000; below that the digits stay, with separators. Digits are cut, so
    // 4567890 gives 4.5M. A decimal appears only with fewer than three whole digits and when it
    // isn't zero: 45.6M, but 999M and 1M. Negative amounts are cut toward zero.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {999, "999"},         {12345, "12,345"},       {99999, "99,999"},
        {100000, "100K"},   {123456, "123K"},     {999999, "999K"},        {1000000, "1M"},
        {1250000, "1.2M"},  {4567890, "4.5M"},    {45678901, "45.6M"},     {999999999, "999M"},
        {2147483647, "2.1B"}, {-123456, "-123K"}, {-5000, "-5,000"},
    };
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(UICoins::GetText(amount), text) << amount;
}

} // namespace
} // namespace shell_tests
