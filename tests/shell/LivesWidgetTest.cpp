/*
 * Checks the lives widget: its timer text, the infinite-lives symbol and the regeneration it
 * triggers while refreshing. The fixture builds the widget from plain text objects under one root
 * and registers the localization bridge. Tests move the test clock to choose how much waiting time
 * is left, then either refresh the widget directly or let frames pass.
 */
#include "ShellFixture.h"
#include "foundation/localization/LocalizationExtention.h"
#include "platform/ui/Text.h"
#include "shell/lives/UILives.h"
#include "shell/localization/UILocalizationHelper.h"

#include <gtest/gtest.h>

namespace shell_tests {
namespace {

using namespace shell;

class LivesWidget : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterLocalizationBridge();
        auto* root = platform::SceneObject::Create("Lives");
        lives = root->AddComponent<UILives>();
        auto text = [&](const char* name) {
            return platform::Handle<platform::ui::Text>(
                platform::SceneObject::Create(name, root->transform())->AddComponent<platform::ui::Text>());
        };
        lives->LivesAmount = text("Amount");
        lives->TimeToNext = text("Timer");
        lives->InfiniteSymbol = platform::SceneObject::Create("Infinite", root->transform())->GetHandle();
        lives->TopScreenLivesContainer = root->GetHandle();
    }
    void TearDown() override {
        Kettlevane::Essentials::LocalizationExtention::Reset();
        ShellTest::TearDown();
    }
    std::string Timer() const { return lives->TimeToNext->text(); }
    UILives* lives = nullptr;
};

TEST_F(LivesWidget, TimerShowsTheNextLifeMaxAtTheCapAndInfiniteTimeLeft) {
    SetLives(0);
    // A life takes 1800 seconds; with 1195 of them gone, 605 remain, which is 10:05.
    platform::Clock::SetTestTime(Now().AddSeconds(1800 - 605));
    lives->ShowHideLives(true);
    EXPECT_EQ(Timer(), "10:05");
    EXPECT_EQ(lives->LivesAmount->text(), "0");
    EXPECT_TRUE(lives->WaitingForOneHeart());

    SetLives(5);
    lives->ShowHideLives(true);
    EXPECT_EQ(Timer(), "Max");
    EXPECT_FALSE(lives->InfiniteSymbol->activeSelf());

    // Counted from the clock as already moved above, so the full 30 minutes are still ahead.
    Ext::SetLifeUnlimitedTill(platform::Clock::UtcNow().AddSeconds(30 * 60),
                              persistence::TransactionCost::Free("test"));
    lives->ShowHideLives(true);
    EXPECT_EQ(Timer(), "30:00");
    EXPECT_TRUE(lives->InfiniteSymbol->activeSelf());
    // With infinite lives the symbol takes the place of the number.
    EXPECT_FALSE(lives->LivesAmount->gameObject()->activeSelf());
    EXPECT_EQ(UILives::FormatLifeTimer(0), "00:00");
}

TEST_F(LivesWidget, ALifeRegeneratesOnTheHalfSecondRefreshEvenWhileTheGameIsPaused) {
    SetLives(4);
    lives->ShowHideLives(true);
    // With game time stopped, the refresh can run only on unscaled time.
    platform::Time::SetTimeScale(0);
    // This moves the wall clock past one regeneration period; the 0.6 seconds below are just
    // enough for one half-second refresh to pick it up.
    platform::Clock::SetTestTime(Now().AddSeconds(1801));
    harness->AdvanceSeconds(0.6);
    // Put back before the checks, so the stopped time scale isn't left behind.
    platform::Time::SetTimeScale(1);
    EXPECT_EQ(Ext::GetLifeAmount(), 5);
    EXPECT_EQ(lives->LivesAmount->text(), "5");
}

} // namespace
} // namespace shell_tests
