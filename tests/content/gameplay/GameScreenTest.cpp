// The game screen over a real board: the lose path played from a full dock through the revive pages to the
// level-failed screen, and the screen with its revive page pinned by committed images in a Latin, a Cyrillic and a
// CJK language (tests/content/gameplay/golden/game_screen_<code>_540x960.png; TESSALOOP_UPDATE_GOLDEN=1 re-pins).
#include "BoardFixture.h"
#include "content/gameplay/GameScreenLayout.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/settings/Progression.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SoftwareCanvas.h"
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
#include "support/GoldenImage.h"

#include <cstdlib>

namespace gameplay_tests {
namespace {

using platform::ui::UiQuery;
namespace ge = Kettlevane::Essentials::GameEvents;

class GameScreen : public BoardFixture {
protected:
    void SetUp() override {
        platform::sdk::TolmicBrask::Reset();
        shell::LoseFlowAnalytics::Reset();
        shell::Localization::Reset();
        fonts = std::make_shared<platform::sdl::SdlFonts>();
        if (fonts->ok()) platform::ui::TextMeasurement::Set(fonts);
    }
    void TearDown() override {
        platform::ui::UiSystem::ResetStatics();
        shell::Localization::Reset();
        shell::UILocalizationHelper::Reset();
        shell::LoseFlowAnalytics::Reset();
        platform::sdk::TolmicBrask::Reset();
        platform::render::Screen::Reset();
        persistence::Progression::ResetCache();
        BoardFixture::TearDown();
    }
    void BuildWithScreen() {
        // As every start sets it: the free first revive is never offered.
        auto progression = persistence::Progression::Load();
        progression->FreeReviveUsed = true;
        persistence::Progression::Save(progression);
        Build(MakeLevel({"1122", "3344"}));
        refs = content::gameplay::BuildGameScreen();
        platform::ui::UiSystem::Install(harness_.engine());
        Frames(2);
        // The board announced its level before the screen existed here; the game builds both in one frame.
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::LevelLoaded{});
    }
    void Lose() {
        FillDock(Dock().MaxBalls(), ItemTypesEnum::Color5_Green);
        Seconds(LevelHandler::FailDelaySeconds + 0.5);
    }
    bool Shown(const char* path) {
        platform::SceneObject* o = UiQuery::Find(path);
        return o && o->activeInHierarchy();
    }
    std::vector<std::string> Impressions() const {
        std::vector<std::string> out;
        for (const auto& e :
             platform::sdk::TolmicBrask::Backend().Analytics().Find("custom_event", "lose_flow_impression"))
            out.push_back(e.data["context"]["screen_name"].get<std::string>());
        return out;
    }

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
    Kettlevane::Essentials::MessageBusStatic::Bus().UnBind(onRestart);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(shell::LoseFlowAnalytics::LoseFlowAnalyticsStarted());
}

TEST_F(GameScreen, AFreeRevivePaidOnThePageGivesTheBoardItsReviveAndEndsTheFlow) {
    BuildWithScreen();
    auto progression = persistence::Progression::Load();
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
    EXPECT_TRUE(persistence::Progression::Load()->FreeReviveUsed);
    EXPECT_FALSE(shell::LoseFlowAnalytics::LoseFlowAnalyticsStarted());
    EXPECT_EQ(refs.revive->Service()->GetCurrentPrice(), 1900) << "the next revive of this level";
}

TEST_F(GameScreen, AFullStreakShowsTheDiscountedRevivePriceBesideTheStruckBasePrice) {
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
    shell::GameplaySceneContainer::ProjectContainer = &project;
    BuildWithScreen();
    Lose();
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
    platform::sdk::TolmicBrask::MainThread().DrainAll();
    Frames(2);
    EXPECT_EQ(Level().RevivesUsed, 1);
    EXPECT_EQ(Level().RvRevivesUsed, 1);
    EXPECT_EQ(Level().SoftCurrencyUsed, 0);
    EXPECT_FALSE(Shown("GameCanvas/Revive"));
}

TEST_F(GameScreen, BoostersStayLockedBeforeTheirTutorialLevels) {
    BuildWithScreen();
    EXPECT_TRUE(Shown("GameCanvas/Boosters/Shuffle/Locked"));
    EXPECT_FALSE(Shown("GameCanvas/Boosters/Shuffle/Unlocked"));
    EXPECT_EQ(UiQuery::Text("GameCanvas/Boosters/Magnet/Locked/Level"), "lvl 05");
}

struct Shot {
    const char* language;
    const char* screen; // "revive", "level_failed" or "complete"
};

class GameScreenShot : public GameScreen, public ::testing::WithParamInterface<Shot> {};

TEST_P(GameScreenShot, MatchesTheCommittedImage) {
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    constexpr int kWidth = 540, kHeight = 960, kTolerance = 2;
    platform::render::Screen::SetResolution(kWidth, kHeight);
    shell::Localization::SetLanguage(GetParam().language);
    BuildWithScreen();
    const std::string screen = GetParam().screen;
    if (screen == "complete") {
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Completed{0});
        Seconds(0.5);
        ASSERT_TRUE(Shown("GameCanvas/Complete"));
    } else {
        Lose();
        ASSERT_TRUE(Shown("GameCanvas/Revive"));
    }
    if (screen == "level_failed") {
        ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Close"));
        Frames(2);
        ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Close"));
        Frames(2);
        ASSERT_TRUE(Shown("GameCanvas/LevelFailed"));
    }
    Seconds(0.5);

    platform::DrawList frame;
    platform::Color background = platform::render::SceneRenderer::BuildFrame(frame);
    platform::ui::UiSystem::Render(frame);
    platform::sdl::SoftwareCanvas canvas(kWidth, kHeight, fonts);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    canvas.Render(frame, background);
    platform::sdl::Image actual = canvas.Read();

    const std::string name =
        (screen == "revive" ? std::string("game_screen") : screen) + "_" + GetParam().language + "_540x960.png";
    fixture::ExpectMatchesGolden(actual, std::string(TESSALOOP_SOURCE_DIR) + "/tests/content/gameplay/golden", name,
                                 kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Scripts, GameScreenShot,
                         ::testing::Values(Shot{"EN", "revive"}, Shot{"RU", "revive"}, Shot{"JA", "revive"},
                                           Shot{"EN", "level_failed"}, Shot{"ZH-CN", "level_failed"},
                                           Shot{"KO", "complete"}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = std::string(info.param.screen) + "_" + info.param.language;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

} // namespace
} // namespace gameplay_tests
