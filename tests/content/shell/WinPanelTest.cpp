// The win panel of the executable's gameplay scene over the shipped placements: the doubled payout for a watched
// video, paid once; a video closed early or not loaded paying and counting nothing; the single button once the
// placement is capped; the main menu's held-back amount when the win continues there.
#include "ShellSceneFixture.h"
#include "content/ShippedPlacements.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQuery.h"
#include "shell/screen/GameScreen.h"
#include "shell/screen/WinFlowUIHandler.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
using namespace content::shell;
using platform::ui::UiQuery;
namespace ge = Kettlevane::Essentials::GameEvents;

// Plays wins on the gameplay scene by sending the completion message, then taps the panel's
// buttons and compares coins, visible objects and the placement's remaining count. Win loads the
// scene and brings the panel up; Settle then lets each later tap take effect by running frames,
// draining the main thread's queue and running two more frames. Ad behaviour is set through the
// shared backend, while the cap is counted by the placements object that is created anew for each
// test. The last test needs no scene and checks the payout arithmetic alone.
class WinPanelTest : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        placements = std::make_unique<content_tests::ShippedPlacements>();
    }
    // The pending amount and the time scale are static state that would carry over into the next
    // test, so both are put back by hand.
    void TearDown() override {
        shell::UICoins::SetPendingFakeAmount(0);
        platform::Time::SetTimeScale(1);
        placements.reset();
        ShellSceneTest::TearDown();
    }
    // The drain comes after the time has passed, so results queued meanwhile are handled, and the
    // two frames after it let the interface show them.
    void Settle(double seconds) {
        harness.AdvanceSeconds(seconds);
        platform::sdk::TolmicBrask::MainThread().DrainAll();
        harness.StepFrames(2);
    }
    // Two frames run before the message so that the loaded scene is up to receive it. The base
    // payout happens in here, so tests read their starting coins before calling this.
    void Win(int level = 0) {
        ASSERT_TRUE(harness.LoadScene(ShellSceneNames::GamePlay));
        harness.StepFrames(2);
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Completed{level});
        Settle(1);
        ASSERT_TRUE(Shown("GameCanvas/Complete"));
    }
    static bool Shown(const char* path) {
        platform::SceneObject* o = platform::SceneObject::Find(path);
        return o && o->activeInHierarchy();
    }
    static platform::sdk::Ads& Ads() { return platform::sdk::TolmicBrask::Backend().GetAds(); }
    // Starts at 10 in these tests: one watched video leaves 9, an unwatched one leaves 10.
    int DoublePayoutLeft() { return placements->tracker->GetRvState("DoublePayout")->RemainingCount; }

    std::unique_ptr<content_tests::ShippedPlacements> placements;
};

TEST_F(WinPanelTest, AWatchedVideoDoublesThePayoutOnce) {
    const int coins = Ext::GetCoinsAmount();
    Win();
    ASSERT_TRUE(Shown("GameCanvas/Complete/Panel/Double/Watch"));
    EXPECT_FALSE(Shown("GameCanvas/Complete/Panel/Continue")) << "the two-button layout";
    EXPECT_TRUE(Shown("GameCanvas/Complete/Panel/Double/Watch/Active"));
    EXPECT_FALSE(Shown("GameCanvas/Complete/Panel/Double/Watch/Loading"));
    EXPECT_EQ(UiQuery::Text("GameCanvas/Complete/Panel/Reward"), "+25");
    // The level's own 25 coins are paid before any choice on the panel; the video only adds to
    // them.
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 25);

    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Complete/Panel/Double/Watch"));
    Settle(0.5);
    // The extra frames give the top bar's counter time to run up to the new total.
    harness.StepFrames(30);
    // The base 25 and the video's further 25 make 50.
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 50);
    EXPECT_EQ(UiQuery::Text("GameCanvas/Complete/Panel/Reward"), "+50");
    EXPECT_EQ(UiQuery::Text("GameCanvas/TopBar/Coins/Amount"), std::to_string(coins + 50)) << "the counter rises";
    EXPECT_TRUE(Shown("GameCanvas/Complete/Panel/Continue")) << "back to the single button";
    EXPECT_FALSE(Shown("GameCanvas/Complete/Panel/Double"));
    EXPECT_EQ(DoublePayoutLeft(), 9);
    auto* panel = platform::FindObjectOfType<shell::WinFlowUIHandler>();
    ASSERT_NE(panel, nullptr);
    // Calls the success handler directly, since the button is gone and a second tap could not
    // reach it.
    panel->OnAdSuccess();
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 50) << "a second success pays nothing";

    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Complete/Panel/Continue"));
    Settle(2);
    EXPECT_EQ(persistence::Progression::Load()->CurrentLevel, 1);
}

TEST_F(WinPanelTest, AVideoClosedEarlyOrNotLoadedPaysAndCountsNothing) {
    auto presenter = std::make_shared<platform::sdk::ScriptedAdPresenter>();
    // The video is shown but reported as not watched to the end.
    presenter->rewardedWatched = false;
    Ads().SetPresenter(presenter);
    const int coins = Ext::GetCoinsAmount();
    Win();
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Complete/Panel/Double/Watch"));
    Settle(0.2);
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 25);
    EXPECT_TRUE(platform::SceneObject::Find("GameCanvas/Complete/Panel/Double/Watch")
                    ->GetComponent<platform::ui::Button>()
                    ->interactable())
        << "usable again";
    EXPECT_EQ(DoublePayoutLeft(), 10);

    Ads().SetRewardedVideoAvailable(false);
    Settle(0.1);
    EXPECT_TRUE(Shown("GameCanvas/Complete/Panel/Double/Watch/Loading")) << "the spinner while no video is loaded";
    EXPECT_FALSE(Shown("GameCanvas/Complete/Panel/Double/Watch/Active"));
    // The tap below does land, so an unchanged request count shows that the panel itself declines
    // to ask for a video.
    const auto requests = Ads().Requests().size();
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Complete/Panel/Double/Watch"));
    Settle(0.1);
    EXPECT_EQ(Ads().Requests().size(), requests) << "no video asked for";
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 25);
}

TEST_F(WinPanelTest, ACappedPlacementLeavesTheSingleButton) {
    // Ten watches use up the whole allowance, and they come before the win so that the panel opens
    // with the placement already capped.
    for (int i = 0; i < 10; ++i)
        placements->service->OnPlacementWatched("DoublePayout");
    Win();
    EXPECT_TRUE(Shown("GameCanvas/Complete/Panel/Continue"));
    EXPECT_FALSE(Shown("GameCanvas/Complete/Panel/Double"));
}

TEST_F(WinPanelTest, AWinThatContinuesToTheMainMenuHoldsBackTheDoubledTotal) {
    auto progression = persistence::Progression::Load();
    // Saved before the win and equal to the level passed to Win, so progress and message agree.
    progression->CurrentLevel = 30;
    persistence::Progression::Save(progression);
    Win(30);
    EXPECT_EQ(shell::UICoins::PendingFakeAmount(), 25) << "the main menu flies the level's coins in";
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Complete/Panel/Double/Watch"));
    Settle(0.2);
    // The held-back amount is replaced by the total of 25 + 25, not by the extra 25 alone.
    EXPECT_EQ(shell::UICoins::PendingFakeAmount(), 50) << "and, after the video, the doubled total";
}

// 25 x 1.5 is 37.5 and pays 37; 75 x 1.1 is about 82.5 and pays 82. A negative product pays 0
// instead of taking coins away, and NaN pays 0 too, since converting it to int is undefined.
TEST(WinFlowUIHandler, TheVideoAddsTheBaseTimesTheMultiplierFlooredInSinglePrecision) {
    struct Case {
        int base;
        float multiplier;
        int amount;
    } cases[] = {{25, 1.0f, 25}, {25, 1.5f, 37}, {75, 1.1f, 82}, {0, 2.0f, 0},
                 {25, -1.0f, 0}, {25, std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::WinFlowUIHandler::DoublePayoutAmount(c.base, c.multiplier), c.amount)
            << c.base << " x " << c.multiplier;
}

} // namespace
