/*
 * Covers the level-failed screen: which button it offers for the lives left, what a loss costs,
 * and how refill and restart act. The fixture assembles the screen from bare child objects and
 * binds four counting handlers to the bus, so tests can see which messages the screen sends. Tests
 * set the lives, call Show or a button method, and then read lives, coins, save and counters. Show
 * itself takes the life, so the lives must be set before it.
 */
#include "ShellFixture.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "platform/ui/Text.h"
#include "shell/lose/UILevelFailed.h"

#include <gtest/gtest.h>

namespace shell_tests {
namespace {

using namespace shell;
namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;
using Kettlevane::Essentials::MessageHandler;

class LevelFailed : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        root = platform::SceneObject::Create("LevelFailed");
        screen = root->AddComponent<UILevelFailed>();
        auto child = [&](const char* name) { return platform::SceneObject::Create(name, root->transform()); };
        screen->FailureScreen = child("Content")->GetHandle();
        screen->RestartButton = child("Restart")->GetHandle();
        screen->SingleButtonContainer = child("Refill")->GetHandle();
        title = child("Title")->AddComponent<platform::ui::Text>();
        screen->EndLevelTxt = platform::Handle<platform::ui::Text>(title);
        // Hidden here and after each case, so every Show in the table test starts from a closed
        // screen.
        root->SetActive(false);
        MessageBusStatic::Bus().Bind(outOfLives);
        MessageBusStatic::Bus().Bind(confirmed);
        MessageBusStatic::Bus().Bind(restarts);
        MessageBusStatic::Bus().Bind(continues);
    }
    void TearDown() override {
        // The handlers are fixture members whose callbacks capture this, so they leave the bus
        // before the fixture goes away.
        MessageBusStatic::Bus().UnBind(outOfLives);
        MessageBusStatic::Bus().UnBind(confirmed);
        MessageBusStatic::Bus().UnBind(restarts);
        MessageBusStatic::Bus().UnBind(continues);
        ShellTest::TearDown();
    }
    bool On(const UILevelFailed::ObjectHandle& object) const { return object.Get()->activeSelf(); }

    platform::SceneObject* root = nullptr;
    UILevelFailed* screen = nullptr;
    platform::ui::Text* title = nullptr;
    int outOfLivesSent = 0, confirmedSent = 0, restartSent = 0, continueSent = 0;
    MessageHandler<ge::OutOfLives> outOfLives{[this](const ge::OutOfLives&) { ++outOfLivesSent; }};
    MessageHandler<ge::FailConfirmed> confirmed{[this](const ge::FailConfirmed&) { ++confirmedSent; }};
    MessageHandler<ge::Restart> restarts{[this](const ge::Restart&) { ++restartSent; }};
    MessageHandler<ge::Continue> continues{[this](const ge::Continue&) { ++continueSent; }};
};

TEST_F(LevelFailed, LayoutFollowsTheLivesLeftAndALifeIsTakenOnlyAboveZero) {
    struct Case {
        const char* what;
        int livesBefore;
        bool infinite;
        int livesAfter;
        bool restart, refill, outOfLives;
    };
    // The life is taken first and the layout follows what remains: 3 becomes 2 and offers restart,
    // 1 becomes 0 and offers refill. At 0 the count stays at 0 instead of going negative.
    const Case cases[] = {
        {"a life left after the loss", 3, false, 2, true, false, false},
        {"the last life lost", 1, false, 0, false, true, true},
        {"already at 0: nothing is taken", 0, false, 0, false, true, true},
        {"infinite lives run: no life is taken", 2, true, 2, true, false, false},
    };
    for (const Case& c : cases) {
        // A finite case sets the end of unlimited lives to the current time, so no unlimited
        // period is running when Show is called.
        Ext::SetLifeUnlimitedTill(c.infinite ? Now().AddSeconds(3600) : Now(),
                                  persistence::TransactionCost::Free("test"));
        SetLives(c.livesBefore);
        // The handlers stay bound across cases, so the counts must start from zero each time.
        outOfLivesSent = confirmedSent = 0;
        screen->OnLevelLoaded();
        screen->Show();
        EXPECT_EQ(Ext::GetLifeAmount(), c.livesAfter) << c.what;
        EXPECT_EQ(On(screen->RestartButton), c.restart) << c.what;
        EXPECT_EQ(On(screen->SingleButtonContainer), c.refill) << c.what;
        EXPECT_EQ(outOfLivesSent == 1, c.outOfLives) << c.what;
        EXPECT_EQ(confirmedSent, 1) << c.what;
        // The win streak is lost in every case, even when infinite lives spare the life.
        EXPECT_EQ(Saved()->CurrentWinStreak, 0);
        root->SetActive(false);
    }
    EXPECT_EQ(title->text(), "Level 1");
}

TEST_F(LevelFailed, ALifeThatRegeneratesBringsTheRestartButtonBackWithinAFrame) {
    // Show takes this one life, which leaves 0 and brings up the refill layout.
    SetLives(1);
    screen->Show();
    ASSERT_TRUE(screen->RefillHeartsScreen());
    // One second past the half hour a life needs to regenerate.
    platform::Clock::SetTestTime(Now().AddSeconds(1801));
    Ext::TryRegenerateLife("regen");
    // The life is already back, but the layout is read only after the screen has had a frame to
    // notice it.
    Frames(1);
    EXPECT_TRUE(On(screen->RestartButton));
    EXPECT_FALSE(screen->RefillHeartsScreen());
}

TEST_F(LevelFailed, CoinRefillNeedsTheFullPrice) {
    SetLives(1);
    screen->Show();
    // One coin short of the price of 900: the balance stays untouched and no Continue is sent.
    Ext::SetCoins(899, persistence::TransactionCost::Free("test"));
    screen->OnGetHeartBtnPressed();
    EXPECT_EQ(Ext::GetCoinsAmount(), 899);
    EXPECT_EQ(continueSent, 0);
    // Exactly the price is enough. It leaves 0 coins, fills the lives to 5 and sends the single
    // Continue counted over both presses.
    Ext::SetCoins(900, persistence::TransactionCost::Free("test"));
    screen->OnGetHeartBtnPressed();
    EXPECT_EQ(Ext::GetCoinsAmount(), 0);
    EXPECT_EQ(Ext::GetLifeAmount(), 5);
    EXPECT_EQ(continueSent, 1);
}

TEST_F(LevelFailed, RestartsRaiseExtraMovesToThreeAndHoldThere) {
    // Five restarts go past the cap, so ExtraMoves holds at 3 while FailureCount, which has no
    // such cap here, reaches 5.
    for (int i = 0; i < 5; ++i)
        screen->OnRestartClicked();
    EXPECT_EQ(Saved()->ExtraMoves, 3);
    EXPECT_EQ(Saved()->FailureCount, 5);
    EXPECT_EQ(restartSent, 5) << "without an ads wrapper the level restarts at once";
}

} // namespace
} // namespace shell_tests
