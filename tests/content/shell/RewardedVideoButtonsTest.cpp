// The video buttons of the executable's scenes over the shipped placements. The win panel: the doubled payout for a
// watched video, paid once; a video closed early or not loaded paying and counting nothing; the single button once
// the placement is capped; the main menu's held-back amount when the win continues there. A life for a video on the
// level-failed screen and on the main menu's no-lives pop-up (pinned by tests/content/shell/golden/).
#include "ShellSceneFixture.h"
#include "content/GoldenImage.h"
#include "content/ShippedPlacements.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "shell/localization/Localization.h"
#include "shell/lose/UILevelFailed.h"
#include "shell/menu/LobbyLevelWinRewards.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/screen/GameScreen.h"
#include "shell/screen/WinFlowUIHandler.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
using namespace content::shell;
using platform::ui::UiQuery;
namespace ge = Kettlevane::Essentials::GameEvents;

// The scene tests load gameplay or the main menu over the shipped placements, bring up a screen
// with a video button, tap it by path and compare coins, lives and the placement's remaining
// count. Win and Lose reach the result screens by sending a message on the static bus, and Settle
// then lets time, the SDK's main-thread queue and the scene catch up. Much of the state is static
// (SDK backend, pending coins, language, screen), so TearDown clears it for the next test. The
// last test checks the payout arithmetic without a scene.
class RewardedVideoButtonsTest : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        ShellSceneTest::SetUp();
        // Built after the base set-up, which puts the in-memory SDK backend in place.
        placements = std::make_unique<content_tests::ShippedPlacements>();
        fonts = std::make_shared<platform::sdl::SdlFonts>();
        // Without usable fonts the measuring is left alone: the golden-image tests skip themselves
        // and the others still run.
        if (fonts->ok()) platform::ui::TextMeasurement::Set(fonts);
    }
    void TearDown() override {
        shell::MainMenuScheduler::Cancel();
        // Runs for every test, including those that never called DrawAsTheGame.
        platform::render::RenderSystems::Uninstall(harness.engine());
        platform::render::Screen::Reset();
        platform::ui::UiSystem::ResetStatics();
        shell::Localization::Reset();
        // A win that continues to the main menu leaves an amount here, which a later test would
        // otherwise find as its own.
        shell::UICoins::SetPendingFakeAmount(0);
        platform::Time::SetTimeScale(1);
        // Released while the SDK backend still stands; the base tear-down resets that backend.
        placements.reset();
        ShellSceneTest::TearDown();
    }
    // The order matters: callbacks queued while the time passes are run by the drain, and the two
    // frames after it let the scene react to them.
    void Settle(double seconds) {
        harness.AdvanceSeconds(seconds);
        platform::sdk::TolmicBrask::MainThread().DrainAll();
        harness.StepFrames(2);
    }
    void Win(int level = 0) {
        ASSERT_TRUE(harness.LoadScene(ShellSceneNames::GamePlay));
        // Gives the loaded scene time to start before the message goes out, as the panel depends
        // on the scene receiving it.
        harness.StepFrames(2);
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Completed{level});
        Settle(1);
        ASSERT_TRUE(Shown("GameCanvas/Complete"));
    }
    // An object that is itself active but sits under an inactive parent counts as not shown, and
    // so does a missing one.
    static bool Shown(const char* path) {
        platform::SceneObject* o = platform::SceneObject::Find(path);
        return o && o->activeInHierarchy();
    }
    static platform::sdk::Ads& Ads() { return platform::sdk::TolmicBrask::Backend().GetAds(); }
    // Counts down from 10 with each rewarded video; a video closed early leaves it unchanged.
    int DoublePayoutLeft() { return placements->tracker->GetRvState("DoublePayout")->RemainingCount; }

    // A loss declined on both revive pages, to the level-failed screen.
    void Lose() {
        ASSERT_TRUE(harness.LoadScene(ShellSceneNames::GamePlay));
        harness.StepFrames(2);
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Failed{0});
        Settle(1);
        // Both pages have their close button at the same path: the first tap leads to the second
        // page, the second tap to the level-failed screen.
        for (int page = 0; page < 2; ++page) {
            ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Close"));
            harness.StepFrames(2);
        }
        ASSERT_TRUE(Shown("GameCanvas/LevelFailed/Panel"));
    }
    // The scene's looks and a 540 x 960 screen, as the executable draws them, for the committed images.
    void DrawAsTheGame() {
        // To be called before the scene is loaded, so that its texts and layout are made for this
        // language and size.
        shell::Localization::SetLanguage("EN");
        platform::render::RenderSystems::Install(harness.engine());
        platform::render::Screen::SetResolution(540, 960);
        // Kept equal to the render size, so that input and drawing share the same coordinates.
        platform::input::Input::SetScreenSize(540, 960);
    }
    int ExtraLifeLeft() { return placements->tracker->GetRvState("ExtraLife")->RemainingCount; }

    std::unique_ptr<content_tests::ShippedPlacements> placements;
    std::shared_ptr<platform::sdl::SdlFonts> fonts;
};

TEST_F(RewardedVideoButtonsTest, AWatchedVideoDoublesThePayoutOnce) {
    // Read before the win, because the win itself already pays 25: the totals below are +25 after
    // the win and +50 after the video.
    const int coins = Ext::GetCoinsAmount();
    Win();
    ASSERT_TRUE(Shown("GameCanvas/Complete/Panel/Double/Watch"));
    EXPECT_FALSE(Shown("GameCanvas/Complete/Panel/Continue")) << "the two-button layout";
    EXPECT_TRUE(Shown("GameCanvas/Complete/Panel/Double/Watch/Active"));
    EXPECT_FALSE(Shown("GameCanvas/Complete/Panel/Double/Watch/Loading"));
    EXPECT_EQ(UiQuery::Text("GameCanvas/Complete/Panel/Reward"), "+25");
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 25);

    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Complete/Panel/Double/Watch"));
    Settle(0.5);
    // Further frames for the counter in the top bar, which climbs to the new total after the coins
    // are paid.
    harness.StepFrames(30);
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 50);
    EXPECT_EQ(UiQuery::Text("GameCanvas/Complete/Panel/Reward"), "+50");
    EXPECT_EQ(UiQuery::Text("GameCanvas/TopBar/Coins/Amount"), std::to_string(coins + 50)) << "the counter rises";
    EXPECT_TRUE(Shown("GameCanvas/Complete/Panel/Continue")) << "back to the single button";
    EXPECT_FALSE(Shown("GameCanvas/Complete/Panel/Double"));
    EXPECT_EQ(DoublePayoutLeft(), 9);
    auto* panel = platform::FindObjectOfType<shell::WinFlowUIHandler>();
    ASSERT_NE(panel, nullptr);
    // Calls the success handler directly, as a repeated callback would, to show that the payout is
    // guarded by the panel and not just by the hidden button.
    panel->OnAdSuccess();
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 50) << "a second success pays nothing";

    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Complete/Panel/Continue"));
    Settle(2);
    // The new progression is expected once Continue has been tapped: level index 0 becomes 1.
    EXPECT_EQ(persistence::Progression::Load()->CurrentLevel, 1);
}

TEST_F(RewardedVideoButtonsTest, AVideoClosedEarlyOrNotLoadedPaysAndCountsNothing) {
    auto presenter = std::make_shared<platform::sdk::ScriptedAdPresenter>();
    // The video is presented but reported as not watched to the end, so the reward must not
    // follow.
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
    // Still the full 10: showing a video does not use up the placement, earning its reward does.
    EXPECT_EQ(DoublePayoutLeft(), 10);

    // Changed while the panel is open, so the button has to follow the availability and not just
    // read it when it appears.
    Ads().SetRewardedVideoAvailable(false);
    Settle(0.1);
    EXPECT_TRUE(Shown("GameCanvas/Complete/Panel/Double/Watch/Loading")) << "the spinner while no video is loaded";
    EXPECT_FALSE(Shown("GameCanvas/Complete/Panel/Double/Watch/Active"));
    // The video closed early is among the recorded requests already, so the check compares with
    // this count and not with zero.
    const auto requests = Ads().Requests().size();
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Complete/Panel/Double/Watch"));
    Settle(0.1);
    EXPECT_EQ(Ads().Requests().size(), requests) << "no video asked for";
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 25);
}

TEST_F(RewardedVideoButtonsTest, ACappedPlacementLeavesTheSingleButton) {
    // Ten watched videos use up the whole count, 10 to 0, before the scene loads, so the panel has
    // to choose the single button as it opens.
    for (int i = 0; i < 10; ++i)
        placements->service->OnPlacementWatched("DoublePayout");
    Win();
    EXPECT_TRUE(Shown("GameCanvas/Complete/Panel/Continue"));
    EXPECT_FALSE(Shown("GameCanvas/Complete/Panel/Double"));
}

TEST_F(RewardedVideoButtonsTest, AWinThatContinuesToTheMainMenuHoldsBackTheDoubledTotal) {
    auto progression = persistence::Progression::Load();
    // Saved before the scene loads, so that the scene and the message sent by Win agree on level
    // 30, after which Continue leads to the main menu.
    progression->CurrentLevel = 30;
    persistence::Progression::Save(progression);
    Win(30);
    EXPECT_EQ(shell::UICoins::PendingFakeAmount(), 25) << "the main menu flies the level's coins in";
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Complete/Panel/Double/Watch"));
    Settle(0.2);
    // The held amount must grow with the payout, 25 + 25 = 50; otherwise the main menu would fly
    // in just half of the coins won.
    EXPECT_EQ(shell::UICoins::PendingFakeAmount(), 50) << "and, after the video, the doubled total";
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Complete/Panel/Continue"));
    Settle(1);
    auto* granter = platform::FindObjectOfType<shell::LobbyLevelWinRewardsGranter>();
    ASSERT_NE(granter, nullptr) << "the main menu opened";
    // The amount has passed from the static pending value to the menu's granter, surviving the
    // change of scene.
    EXPECT_EQ(granter->HeldCoins(), 50);
    Settle(5); // the menu's win animation plays out
}

TEST_F(RewardedVideoButtonsTest, TheLevelFailedScreenOffersALifeForAVideoWhileThePlacementIsVisible) {
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    // One life and not zero: the loss takes it, which brings up the layout for a player without
    // lives.
    Ext::SetLifeAmount(1, "test", true);
    DrawAsTheGame();
    Lose();
    Settle(0.5);
    // Compared before the tap, because the video changes the layout to the restart button.
    content_tests::ExpectFrameMatchesGolden(fonts, 540, 960, "shell/golden", "level_failed_video_EN_540x960.png");
    EXPECT_EQ(Ext::GetLifeAmount(), 0);
    EXPECT_FALSE(Shown("GameCanvas/LevelFailed/Panel/Restart"));
    EXPECT_FALSE(Shown("GameCanvas/LevelFailed/Panel/Refill")) << "the double layout replaces the single refill";
    ASSERT_TRUE(Shown("GameCanvas/LevelFailed/Panel/Double/Watch"));
    EXPECT_EQ(UiQuery::Text("GameCanvas/LevelFailed/Panel/Double/Refill/Price"), "900");
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/LevelFailed/Panel/Double/Watch"));
    Settle(0.2);
    EXPECT_EQ(Ext::GetLifeAmount(), 1);
    // The placement starts at 3, so one watched video leaves 2.
    EXPECT_EQ(ExtraLifeLeft(), 2);
    EXPECT_TRUE(Shown("GameCanvas/LevelFailed/Panel/Restart"));
    EXPECT_FALSE(Shown("GameCanvas/LevelFailed/Panel/Double"));

    // The cap used up: the screen falls back to the refill for coins.
    placements->service->OnPlacementWatched("ExtraLife");
    placements->service->OnPlacementWatched("ExtraLife");
    // Two more watched videos have brought the count from 2 to 0. The life is taken away again,
    // because with a life left the screen would show Restart and neither refill layout.
    Ext::SetLifeAmount(0, "test", true);
    // The count and the life were changed from outside the screen, so it is told to choose its
    // layout again.
    platform::FindObjectOfType<shell::UILevelFailed>()->RefreshButtonLayout();
    EXPECT_TRUE(Shown("GameCanvas/LevelFailed/Panel/Refill"));
    EXPECT_FALSE(Shown("GameCanvas/LevelFailed/Panel/Double"));
}

TEST_F(RewardedVideoButtonsTest, TheNoLivesPopUpOffersALifeForAVideoAndClosesOnceItCame) {
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    // Without lives the play button opens the pop-up instead of a level.
    Ext::SetLifeAmount(0, "test", true);
    DrawAsTheGame();
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    Settle(1);
    // The blocker must be gone before the tap, or the play button could not be reached.
    ASSERT_FALSE(Shown("MainMenuCanvas/InputBlocker"));
    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/PlayButton"));
    Settle(0.5);
    ASSERT_TRUE(Shown("MainMenuCanvas/NoLivesPopup/Panel/Watch"));
    EXPECT_FALSE(Shown("MainMenuCanvas/NoLivesPopup/Panel/Refill")) << "the video in place of the refill";
    EXPECT_TRUE(Shown("MainMenuCanvas/NoLivesPopup/Panel/Watch/Active"));
    content_tests::ExpectFrameMatchesGolden(fonts, 540, 960, "shell/golden", "lives_popup_video_EN_540x960.png");

    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/NoLivesPopup/Panel/Watch"));
    Settle(0.1);
    // A second call on purpose: Settle drains the callbacks after its time has passed, so the life
    // arrives at the end of the first call and the closing gets its time in this one.
    Settle(1);
    EXPECT_EQ(Ext::GetLifeAmount(), 1);
    EXPECT_EQ(ExtraLifeLeft(), 2);
    EXPECT_FALSE(Shown("MainMenuCanvas/NoLivesPopup")) << "the life came: the pop-up closes";
}

TEST(WinFlowUIHandler, TheVideoAddsTheBaseTimesTheMultiplierFlooredInSinglePrecision) {
    struct Case {
        int base;
        float multiplier;
        // The expected amount is the extra on top of the base, not the total: 25 at 1.0 adds 25,
        // and 25 at 1.5 gives 37.5, floored to 37. A negative product and a NaN multiplier both
        // give 0, so a bad remote value can neither take coins away nor reach the conversion to
        // int.
        int amount;
    } cases[] = {{25, 1.0f, 25}, {25, 1.5f, 37}, {75, 1.1f, 82},
                 {0, 2.0f, 0},   {25, -1.0f, 0}, {25, std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(shell::WinFlowUIHandler::DoublePayoutAmount(c.base, c.multiplier), c.amount)
            << c.base << " x " << c.multiplier;
}

} // namespace
