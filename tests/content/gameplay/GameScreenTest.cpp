// The game screen over a real board: the lose path played from a full dock through the revive pages to the
// level-failed screen, its own buttons pressing down under a held finger, and the screen with its revive page pinned
// by committed images in a Latin, a Cyrillic and a CJK language
// (tests/content/gameplay/golden/game_screen_<code>_540x960.png; TESSALOOP_UPDATE_GOLDEN=1 re-pins).
#include "BoardFixture.h"
#include "content/GoldenImage.h"
#include "content/ShippedPlacements.h"
#include "content/gameplay/GameScreenLayout.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/settings/Progression.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "shell/localization/Localization.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/lose/LoseFlowAnalytics.h"
#include "shell/lose/LoseFlowUIHandler.h"
#include "shell/lose/UILevelFailed.h"
#include "shell/revive/UIReviveScreen.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/streak/ICoreStreakService.h"

#include <cstdlib>

namespace gameplay_tests {
namespace {

using platform::ui::UiQuery;
namespace ge = Kettlevane::Essentials::GameEvents;

// A board with the real game screen on top. Much of what the screen relies on is static: the SDK
// backend, analytics, language, saved progression, screen size and interface. Each test therefore
// starts and ends with resets, or one test's language or level would leak into the next. Tests
// pick resolution, language and progression first, then call BuildWithScreen, then reach a result
// through Lose or Win.
class GameScreen : public BoardFixture {
protected:
    void SetUp() override {
        platform::sdk::TolmicBrask::Reset();
        shell::LoseFlowAnalytics::Reset();
        shell::Localization::Reset();
        placements = std::make_unique<content_tests::ShippedPlacements>();
        fonts = std::make_shared<platform::sdl::SdlFonts>();
        // Text is measured with the real fonts when they load. Without them the flow tests still
        // run, and the image tests skip themselves.
        if (fonts->ok()) platform::ui::TextMeasurement::Set(fonts);
    }
    void TearDown() override {
        // The interface is reset first and the board goes last, so the screen's global state is
        // cleared while the scene is still there.
        platform::ui::UiSystem::ResetStatics();
        shell::Localization::Reset();
        shell::UILocalizationHelper::Reset();
        shell::LoseFlowAnalytics::Reset();
        placements.reset();
        platform::sdk::TolmicBrask::Reset();
        platform::render::Screen::Reset();
        persistence::Progression::ResetCache();
        BoardFixture::TearDown();
    }
    // Order matters here: the progression is saved before the board and screen are built, the
    // input takes over the resolution before the interface is laid out, and the level announcement
    // is sent once the screen is there to hear it. Anything a test wants the screen to be built
    // with must be set before this call.
    void BuildWithScreen() {
        // As every start sets it: the free first revive is never offered.
        auto progression = persistence::Progression::Load();
        progression->FreeReviveUsed = true;
        persistence::Progression::Save(progression);
        Build(MakeLevel({"1122", "3344"}));
        // Taps and the interface's layout use the screen the test set.
        platform::input::Input::SetScreenSize(platform::render::Screen::width(), platform::render::Screen::height());
        refs = content::gameplay::BuildGameScreen();
        platform::ui::UiSystem::Install(harness_.engine());
        Frames(2);
        // The board announced its level before the screen existed here; the game builds both in one frame.
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::LevelLoaded{});
    }
    // Loses the way a player does, by a full dock. The level fails only after its delay, so the
    // wait is that delay plus half a second for the revive page to come up.
    void Lose() {
        FillDock(Dock().MaxBalls(), ItemTypesEnum::Color5_Green);
        Seconds(LevelHandler::FailDelaySeconds + 0.5);
    }
    // Announces the win on the message bus instead of playing the board out, so it tests the
    // screen's answer to a win and not how a win comes about.
    void Win() {
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Completed{0});
        Seconds(0.5);
        ASSERT_TRUE(Shown("GameCanvas/Complete"));
    }
    // A frame as the game runs it with a finger down or lifted at `at` (or neither): the finger's samples reach the
    // interface, then the engine steps.
    enum class Finger { Down, Up, Still };
    // The steps have a fixed order: BeginFrame opens the input frame, the finger event is recorded
    // in it, the interface takes its samples, and then the engine steps. Still reports no new
    // event, so a finger put down earlier stays down.
    void FingerFrame(Finger finger, platform::Vector2 at = {}) {
        platform::input::Input::BeginFrame();
        if (finger == Finger::Down) platform::input::Input::FingerDown(0, at);
        if (finger == Finger::Up) platform::input::Input::FingerUp(0, at);
        platform::ui::UiSystem::ProcessPointers(platform::ui::UiSystem::SamplesFromInput());
        harness_.StepFrames(1);
    }
    // Holds a finger on the button at `path`, then lifts it: the button presses down while held and springs back,
    // and the release on it clicks it once.
    void PressAndRelease(const char* path) {
        // Expects the button to be visible and settled. It adds its own click counter beside the
        // button's real handler, so pressing here also does what the button does in the game, such
        // as turning a page.
        SCOPED_TRACE(path);
        platform::SceneObject* object = UiQuery::Find(path);
        ASSERT_TRUE(object && object->activeInHierarchy());
        auto* button = object->GetComponent<platform::ui::Button>();
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        button->onClick.Subscribe([&clicks] { ++clicks; });
        // Read before the press, since the button shrinks while held. The finger goes down and up
        // at this one point, which stays inside the smaller button.
        const platform::Vector2 centre = object->GetComponent<platform::ui::RectTransform>()->screenRect().center();
        FingerFrame(Finger::Down, centre);
        // Twelve frames give the scale time to settle at 0.87, and the twelve after the release
        // give it time to return to 1. No click may have been counted by the end of the hold.
        for (int i = 0; i < 12; ++i)
            FingerFrame(Finger::Still);
        EXPECT_NEAR(object->transform()->localScale().x, 0.87f, 1e-3f);
        EXPECT_EQ(clicks, 0);
        FingerFrame(Finger::Up, centre);
        for (int i = 0; i < 12; ++i)
            FingerFrame(Finger::Still);
        EXPECT_NEAR(object->transform()->localScale().x, 1.0f, 1e-3f);
        EXPECT_EQ(clicks, 1);
    }
    // True when the object and all its parents are active, so hiding a page hides whatever lies on
    // it. A path that finds nothing also counts as not shown.
    bool Shown(const char* path) {
        platform::SceneObject* o = UiQuery::Find(path);
        return o && o->activeInHierarchy();
    }
    // The screen names of the lose flow in the order they were reported, so a test can compare the
    // whole walk in one go.
    std::vector<std::string> Impressions() const {
        std::vector<std::string> out;
        for (const auto& e :
             platform::sdk::TolmicBrask::Backend().Analytics().Find("custom_event", "lose_flow_impression"))
            out.push_back(e.data["context"]["screen_name"].get<std::string>());
        return out;
    }

    std::unique_ptr<content_tests::ShippedPlacements> placements;
    std::shared_ptr<platform::sdl::SdlFonts> fonts;
    content::gameplay::GameScreenRefs refs;
};

TEST_F(GameScreen, ALossWalksTheRevivePagesToTheLevelFailedScreen) {
    BuildWithScreen();
    EXPECT_FALSE(Shown("GameCanvas/Revive"));
    Lose();
    ASSERT_TRUE(Shown("GameCanvas/Revive/Panel/Pages/OutOfSpace"));
    EXPECT_FALSE(Shown("GameCanvas/Revive/Panel/Pages/Lives"));
    EXPECT_FALSE(Shown("GameCanvas/Revive/Panel/Pay")) << "a video is on offer: the two-button layout";
    EXPECT_EQ(UiQuery::Text("GameCanvas/Revive/Panel/Double/Pay/Normal/Price"), "900");
    // Closing the first page does not end the flow but turns to the Lives page; the second close
    // leaves the revive screen for the level-failed screen. Each tap gets two frames to take
    // effect.
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Close"));
    Frames(2);
    EXPECT_TRUE(Shown("GameCanvas/Revive/Panel/Pages/Lives"));
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Close"));
    Frames(2);
    EXPECT_FALSE(Shown("GameCanvas/Revive"));
    ASSERT_TRUE(Shown("GameCanvas/LevelFailed/Panel"));
    EXPECT_TRUE(Shown("GameCanvas/LevelFailed/Panel/Restart"));
    EXPECT_EQ(Impressions(), (std::vector<std::string>{"LoseFlow_OutOfSpace", "LoseFlow_Lives", "LoseFlow_TryAgain"}));

    int restarts = 0;
    auto onRestart = Kettlevane::Essentials::MessageHandler<ge::Restart>([&](const ge::Restart&) { ++restarts; });
    Kettlevane::Essentials::MessageBusStatic::Bus().Bind(onRestart);
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/LevelFailed/Panel/Restart"));
    Frames(2);
    // Unbound before the check, because the handler writes to a local counter and must not stay on
    // the bus when the test returns.
    Kettlevane::Essentials::MessageBusStatic::Bus().UnBind(onRestart);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(shell::LoseFlowAnalytics::LoseFlowAnalyticsStarted());
}

TEST_F(GameScreen, AFreeRevivePaidOnThePageGivesTheBoardItsReviveAndEndsTheFlow) {
    BuildWithScreen();
    auto progression = persistence::Progression::Load();
    // BuildWithScreen marks the free revive as used, so it is given back here, after the build and
    // before the loss. That this works shows the offer is read from the saved progression when the
    // level is lost.
    progression->FreeReviveUsed = false;
    persistence::Progression::Save(progression);
    Lose();
    ASSERT_TRUE(Shown("GameCanvas/Revive"));
    int revives = 0;
    auto onRevive = Kettlevane::Essentials::MessageHandler<ge::Revive>([&](const ge::Revive&) { ++revives; });
    Kettlevane::Essentials::MessageBusStatic::Bus().Bind(onRevive);
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Double/Pay"));
    Frames(2);
    Kettlevane::Essentials::MessageBusStatic::Bus().UnBind(onRevive);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(Level().RevivesUsed, 1);
    EXPECT_FALSE(Shown("GameCanvas/Revive"));
    EXPECT_FALSE(Shown("GameCanvas/LevelFailed"));
    EXPECT_TRUE(Shown("GameCanvas/Boosters"));
    // Loaded afresh, so it checks that using the free revive was saved and not merely noted on the
    // page.
    EXPECT_TRUE(persistence::Progression::Load()->FreeReviveUsed);
    EXPECT_FALSE(shell::LoseFlowAnalytics::LoseFlowAnalyticsStarted());
    // The free revive still counts as the first of this level: the next one costs 1900, not the
    // 900 of a first revive.
    EXPECT_EQ(refs.revive->Service()->GetCurrentPrice(), 1900) << "the next revive of this level";
}

TEST_F(GameScreen, AFullStreakShowsTheDiscountedRevivePriceBesideTheStruckBasePrice) {
    // Stands in for the streak feature with a full streak and a discount of 100. The price shown
    // should then be 900 - 100 = 800, with 900 beside it struck through.
    struct FullStreak : shell::ICoreStreakService {
        bool IsUnlockedAndEnabled() const override { return true; }
        bool IsStreakFull() const override { return true; }
        int CurrentStreak() const override { return 3; }
        int EgpDiscount() const override { return 100; }
        float PreviousCoinMultiplier() const override { return 2; }
        float CurrentCoinMultiplier() const override { return 2; }
    };
    static platform::di::DiContainer project; // outlives the scene, which the fixture tears down later
    project.BindInstance<shell::ICoreStreakService>(std::make_shared<FullStreak>());
    // Set before the screen is built, so that the scene's container can find the streak service in
    // its parent.
    shell::GameplaySceneContainer::ProjectContainer = &project;
    BuildWithScreen();
    Lose();
    // Cleared before the first assertion: a failing ASSERT returns from the test at once and would
    // otherwise leave the pointer set for the tests that follow.
    shell::GameplaySceneContainer::ProjectContainer = nullptr;
    ASSERT_TRUE(Shown("GameCanvas/Revive"));
    EXPECT_FALSE(Shown("GameCanvas/Revive/Panel/Double/Pay/Normal"));
    ASSERT_TRUE(Shown("GameCanvas/Revive/Panel/Double/Pay/Streak/Label"));
    EXPECT_EQ(UiQuery::Text("GameCanvas/Revive/Panel/Double/Pay/Streak/Price"), "800");
    EXPECT_EQ(UiQuery::Text("GameCanvas/Revive/Panel/Double/Pay/Streak/BasePrice"), "900");
    EXPECT_TRUE(Shown("GameCanvas/Revive/Panel/Double/Pay/Streak/Strike"));
}

TEST_F(GameScreen, AWatchedVideoRevivesForFreeAndCountsAVideoRevive) {
    BuildWithScreen();
    Lose();
    ASSERT_TRUE(Shown("GameCanvas/Revive/Panel/Double/Watch"));
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Double/Watch"));
    // The video's result comes back through the SDK's main-thread queue. Without draining it the
    // reward would not have arrived when the frames are stepped.
    platform::sdk::TolmicBrask::MainThread().DrainAll();
    Frames(2);
    EXPECT_EQ(Level().RevivesUsed, 1);
    EXPECT_EQ(Level().RvRevivesUsed, 1);
    // The revive counts both as a revive and as a video revive, but no coins are booked for it.
    EXPECT_EQ(Level().SoftCurrencyUsed, 0);
    EXPECT_FALSE(Shown("GameCanvas/Revive"));
}

TEST_F(GameScreen, OnAWideScreenTheTopBarKeepsAPhonesWidthCentred) {
    // Must come before BuildWithScreen, which copies this size to the input and lays the screen
    // out for it.
    platform::render::Screen::SetResolution(1280, 720);
    BuildWithScreen();
    platform::SceneObject* bar = UiQuery::Find("GameCanvas/TopBar");
    ASSERT_TRUE(bar && bar->activeInHierarchy());
    const platform::ui::Rect rect = bar->GetComponent<platform::ui::RectTransform>()->screenRect();
    // A portrait phone of 1080 by 1920 scaled to a height of 720 is 405 wide, so the bar may take
    // at most 405 of the 1280 pixels, centred at 640. The half pixel allows for rounding.
    EXPECT_LE(rect.width, 720.0f * 1080.0f / 1920.0f);
    EXPECT_NEAR(rect.center().x, 640.0f, 0.5f);
    EXPECT_LE(rect.yMax(), 720.5f) << "on the screen";
}

TEST_F(GameScreen, BoostersStayLockedBeforeTheirTutorialLevels) {
    BuildWithScreen();
    EXPECT_TRUE(Shown("GameCanvas/Boosters/Shuffle/Locked"));
    EXPECT_FALSE(Shown("GameCanvas/Boosters/Shuffle/Unlocked"));
    EXPECT_EQ(UiQuery::Text("GameCanvas/Boosters/Magnet/Locked/Level"), "Lvl 05");
}

TEST_F(GameScreen, TheScreensOwnButtonsPressDownWhileHeldAndSpringBack) {
    // Past the boosters' tutorials: a locked booster takes no press.
    auto progression = persistence::Progression::Load();
    // Saved before the build, so the screen comes up with the boosters already unlocked.
    progression->CurrentLevel = 20;
    persistence::Progression::Save(progression);
    BuildWithScreen();
    ASSERT_TRUE(Shown("GameCanvas/Boosters/Shuffle/Unlocked"));
    PressAndRelease("GameCanvas/Boosters/Shuffle");
    // The booster is pressed first because the revive screen covers the game after the loss.
    Lose();
    ASSERT_TRUE(Shown("GameCanvas/Revive/Panel/Pages/OutOfSpace"));
    PressAndRelease("GameCanvas/Revive/Panel/Close");
    EXPECT_TRUE(Shown("GameCanvas/Revive/Panel/Pages/Lives")) << "the release on the button turned the page";
}

// One picture to compare: a language, the state the screen is brought to, and the size in pixels,
// which is 540 by 960 unless given.
struct Shot {
    const char* language;
    const char* screen; // "revive", "level_failed", "complete", "win_panel" or "win_panel_single" (capped)
    int width = 540, height = 960;
};

// The same fixture with a Shot as parameter, so the pictures are taken from exactly the screen the
// flow tests use.
class GameScreenShot : public GameScreen, public ::testing::WithParamInterface<Shot> {};

TEST_P(GameScreenShot, MatchesTheCommittedImage) {
    // Without the fonts no text could match the picture, so the test is skipped and not failed.
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    const int kWidth = GetParam().width, kHeight = GetParam().height;
    platform::render::Screen::SetResolution(kWidth, kHeight);
    shell::Localization::SetLanguage(GetParam().language);
    const std::string screen = GetParam().screen;
    // Ten watched placements before the build use up the double payout, so the win panel comes up
    // with its single button. Recorded after the build they would come too late for a panel that
    // is set up with the screen.
    if (screen == "win_panel_single")
        for (int i = 0; i < 10; ++i)
            placements->service->OnPlacementWatched("DoublePayout");
    BuildWithScreen();
    // rfind with position 0 tests for a prefix, so both win_panel and win_panel_single take the
    // winning path. The states complete and win_panel run the same steps and differ only in the
    // name of their picture.
    if (screen == "complete" || screen.rfind("win_panel", 0) == 0) {
        Win();
    } else {
        Lose();
        ASSERT_TRUE(Shown("GameCanvas/Revive"));
    }
    // The level-failed screen lies behind both revive pages, so it takes two closes to get there.
    if (screen == "level_failed") {
        ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Close"));
        Frames(2);
        ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Close"));
        Frames(2);
        ASSERT_TRUE(Shown("GameCanvas/LevelFailed"));
    }
    Seconds(0.5);

    // The revive state is stored under the name game_screen, the others under their own:
    // game_screen_EN_540x960.png, or level_failed_ZH-CN_540x960.png. The language keeps its hyphen
    // here, unlike in the test's name.
    const std::string name = (screen == "revive" ? std::string("game_screen") : screen) + "_" + GetParam().language +
                             "_" + std::to_string(kWidth) + "x" + std::to_string(kHeight) + ".png";
    content_tests::ExpectFrameMatchesGolden(fonts, kWidth, kHeight, "gameplay/golden", name);
}

INSTANTIATE_TEST_SUITE_P(Scripts, GameScreenShot,
                         ::testing::Values(Shot{"EN", "revive"}, Shot{"RU", "revive"}, Shot{"JA", "revive"},
                                           Shot{"EN", "level_failed"}, Shot{"ZH-CN", "level_failed"},
                                           Shot{"KO", "complete"}, Shot{"EN", "win_panel"},
                                           Shot{"EN", "win_panel_single"}, Shot{"EN", "win_panel", 1080, 2340},
                                           Shot{"EN", "win_panel_single", 1080, 2340}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             // The size is part of the name because the English win panels appear
                             // at two sizes and test names must be unique within the suite.
                             std::string name = std::string(info.param.screen) + "_" + info.param.language + "_" +
                                                std::to_string(info.param.width) + "x" +
                                                std::to_string(info.param.height);
                             // GoogleTest accepts letters, digits and underscores in a parameter
                             // name, so ZH-CN becomes ZH_CN.
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
} // namespace gameplay_tests
