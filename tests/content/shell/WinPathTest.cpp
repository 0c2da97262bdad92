// The executable's gameplay scene: a win pays the level's coins (times the core streak's multiplier), advances to
// the next level and continues into it; a loss costs a life and replays the same level; a quit from the in-game
// settings costs a life too.
#include "ShellSceneFixture.h"
#include "content/gameplay/ShippedLevels.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/controls/Controls.h"
#include "platform/core/Application.h"
#include "platform/input/Input.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "shell/menu/UIMainMenu.h"
#include "shell/windows/WindowManager.h"
#include "gameplay/level/LevelHandler.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/core/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/UiQuery.h"
#include "shell/game/GameManager.h"
#include "shell/screen/SceneFade.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using namespace content::shell;
using persistence::Progression;
using platform::ui::UiQuery;
namespace ge = Kettlevane::Essentials::GameEvents;

class WinPathTest : public fixture::ShellSceneTest {
protected:
    void TearDown() override {
        platform::Time::SetTimeScale(1);
        ShellSceneTest::TearDown();
    }
    void Settle(double seconds) {
        harness.AdvanceSeconds(seconds);
        platform::sdk::TolmicBrask::MainThread().DrainAll();
        harness.StepFrames(2);
    }
    // One press of the back key, read by one frame (the harness leaves the frame's key state to the caller).
    void PressBack() {
        using platform::input::Input;
        Input::KeyDown(platform::input::Key::Escape);
        harness.StepFrames(1);
        Input::BeginFrame();
        Input::KeyUp(platform::input::Key::Escape);
        Input::BeginFrame();
        harness.StepFrames(1);
    }
    static bool Active(const char* path) {
        platform::SceneObject* o = platform::SceneObject::Find(path);
        return o && o->activeInHierarchy();
    }
    // The veil over the scene just come in, frame by frame until it has cleared: opaque at first, never darker from
    // one frame to the next, gone a few frames after the fade's time. `whileVeiled` runs on each veiled frame.
    void ExpectVeilClears(const std::string& scene, const std::function<void()>& whileVeiled = {}) {
        SCOPED_TRACE(scene);
        ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), scene);
        std::vector<float> alphas;
        const int limit = static_cast<int>(::shell::SceneFade::Duration / harness.frameDelta()) + 4;
        for (int frame = 0; frame < limit; ++frame) {
            auto* fade = platform::FindObjectOfType<::shell::SceneFade>();
            ASSERT_NE(fade, nullptr) << "every scene comes in under its veil";
            alphas.push_back(fade->Alpha());
            if (alphas.back() == 0) break;
            if (whileVeiled) whileVeiled();
            harness.StepFrames(1);
        }
        ASSERT_GE(alphas.size(), 6u) << "a fade over frames, not a cut";
        EXPECT_GT(alphas.front(), 0.8f);
        for (std::size_t i = 1; i < alphas.size(); ++i)
            EXPECT_LE(alphas[i], alphas[i - 1]) << "frame " << i;
        EXPECT_EQ(alphas.back(), 0) << "cleared within the fade's time";
    }
};

// Each change of scene (the menu, the menu to a level, a won level to the next, a level quit to the menu) comes in
// under a veil that clears over a few frames; the level takes taps from under it at once.
TEST_F(WinPathTest, EachSceneComesInUnderAVeilThatClearsWhileTheLevelAlreadyPlays) {
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    ExpectVeilClears(ShellSceneNames::MainMenu);
    harness.StepFrames(90);
    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/PlayButton"));
    harness.StepFrames(1);
    int veiledAndPlaying = 0;
    ExpectVeilClears(ShellSceneNames::GamePlay, [&] {
        const auto* level = gameplay::LevelHandler::Instance();
        if (level && level->Initialised()) ++veiledAndPlaying;
    });
    EXPECT_GT(veiledAndPlaying, 0) << "the board does not wait for the veil";

    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Completed{0});
    Settle(1);
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Complete/Panel/Continue"));
    // The next level comes in once the win's screen has gone: its veil is the one still dark.
    auto veiled = [] {
        auto* fade = platform::FindObjectOfType<::shell::SceneFade>();
        return fade && fade->Alpha() > 0;
    };
    for (int i = 0; i < 120 && !veiled(); ++i)
        harness.StepFrames(1);
    ExpectVeilClears(ShellSceneNames::GamePlay);

    harness.StepFrames(10);
    ASSERT_TRUE(UiQuery::Tap("SettingsCanvas/SettingsButton"));
    harness.StepFrames(1);
    ASSERT_TRUE(UiQuery::Tap("SettingsCanvas/SettingsPanel/Panel/Quit"));
    harness.StepFrames(1);
    ASSERT_TRUE(UiQuery::Tap("SettingsCanvas/QuitScreen/Panel/Confirm"));
    for (int i = 0; i < 120 && platform::SceneManager::GetActiveScene().name() != ShellSceneNames::MainMenu; ++i)
        harness.StepFrames(1);
    ExpectVeilClears(ShellSceneNames::MainMenu);
}

TEST_F(WinPathTest, AWinPaysCoinsAndContinuesToTheNextLevelALossCostsALifeAndReplays) {
    const auto track = content::gameplay::LoadShippedMainTrack();
    ASSERT_GE(track.Levels.size(), 2u);
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::GamePlay));
    harness.StepFrames(2);
    ASSERT_NE(gameplay::LevelHandler::Instance(), nullptr);
    EXPECT_EQ(gameplay::LevelHandler::Instance()->LevelName, track.Levels[0].Name);
    auto* controls = platform::FindObjectOfType<gameplay::Controls>();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(static_cast<bool>(controls->IsPointerOverInterface)) << "taps over the interface stay off the board";
    ASSERT_NE(::shell::GameManager::Find(), nullptr);

    const int coins = Ext::GetCoinsAmount();
    EXPECT_EQ(platform::ui::UiQuery::Text("GameCanvas/TopBar/Coins/Amount"), std::to_string(coins))
        << "the counter shows the coins held from the first frame";
    EXPECT_FALSE(Active("ConfettiCanvas/WinConfettis"));
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Completed{0});
    Settle(1);
    EXPECT_TRUE(Active("ConfettiCanvas/WinConfettis")) << "a win throws its confetti";
    ASSERT_TRUE(platform::ui::UiQuery::Tap("GameCanvas/Complete/Panel/Continue"));
    Settle(2);
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 25) << "a normal level pays 25 coins without a full streak";
    EXPECT_EQ(Progression::Load()->CurrentLevel, 1);
    ASSERT_NE(gameplay::LevelHandler::Instance(), nullptr);
    EXPECT_EQ(gameplay::LevelHandler::Instance()->LevelName, track.Levels[1].Name);

    const int lives = Ext::GetLifeAmount();
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Failed{1});
    Settle(1);
    // The revive pages, then the level-failed screen and its restart.
    ASSERT_TRUE(platform::ui::UiQuery::Tap("GameCanvas/Revive/Panel/Close"));
    harness.StepFrames(2);
    ASSERT_TRUE(platform::ui::UiQuery::Tap("GameCanvas/Revive/Panel/Close"));
    harness.StepFrames(2);
    ASSERT_TRUE(platform::ui::UiQuery::Tap("GameCanvas/LevelFailed/Panel/Restart"));
    Settle(2);
    EXPECT_EQ(Ext::GetLifeAmount(), lives - 1);
    EXPECT_EQ(Progression::Load()->CurrentLevel, 1);
    ASSERT_NE(gameplay::LevelHandler::Instance(), nullptr);
    EXPECT_EQ(gameplay::LevelHandler::Instance()->LevelName, track.Levels[1].Name);
}

TEST_F(WinPathTest, TheMainMenuPlaysTheNextLevelWhileALifeIsLeft) {
    Ext::SetLifeAmount(0, "test", true);
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    // The menu's task flow covers it for its first moments.
    harness.StepFrames(90);
    EXPECT_EQ(platform::ui::UiQuery::Text("MainMenuCanvas/PlayButton/Label"), "Play  Level 1");
    platform::ui::UiQuery::Tap("MainMenuCanvas/PlayButton");
    harness.StepFrames(2);
    EXPECT_EQ(gameplay::LevelHandler::Instance(), nullptr) << "no life, no level";
    // The refill offer shows instead; closed, the menu takes the next tap.
    platform::ui::UiQuery::Tap("MainMenuCanvas/NoLivesPopup/Panel/Close");
    harness.StepFrames(2);
    Ext::SetLifeAmount(1, "test", true);
    platform::ui::UiQuery::Tap("MainMenuCanvas/PlayButton");
    harness.StepFrames(2);
    EXPECT_NE(gameplay::LevelHandler::Instance(), nullptr);
}

// The gear under the top bar pauses the level; quitting from its panel goes through the quit screen to the main
// menu with one life fewer.
TEST_F(WinPathTest, QuittingALevelFromTheSettingsCostsALifeAndOpensTheMainMenu) {
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::GamePlay));
    harness.StepFrames(10);
    ASSERT_EQ(::shell::GameManager::Find()->GetState(), ::shell::GameStateEnum::Playing);
    const int lives = Ext::GetLifeAmount();
    EXPECT_FALSE(Active("SettingsCanvas/SettingsPanel"));

    ASSERT_TRUE(UiQuery::Tap("SettingsCanvas/SettingsButton"));
    harness.StepFrames(1);
    EXPECT_TRUE(Active("SettingsCanvas/SettingsPanel"));
    EXPECT_EQ(platform::Time::timeScale(), 0);
    // The panel's close button resumes as the gear does.
    ASSERT_TRUE(UiQuery::Tap("SettingsCanvas/SettingsPanel/Panel/Close"));
    harness.StepFrames(1);
    EXPECT_FALSE(Active("SettingsCanvas/SettingsPanel"));
    EXPECT_EQ(platform::Time::timeScale(), 1);

    ASSERT_TRUE(UiQuery::Tap("SettingsCanvas/SettingsButton"));
    harness.StepFrames(1);
    ASSERT_TRUE(UiQuery::Tap("SettingsCanvas/SettingsPanel/Panel/Quit"));
    harness.StepFrames(1);
    EXPECT_TRUE(Active("SettingsCanvas/QuitScreen/Panel/LivesPage"));
    ASSERT_TRUE(UiQuery::Tap("SettingsCanvas/QuitScreen/Panel/Confirm"));
    harness.StepFrames(3);
    EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), ShellSceneNames::MainMenu);
    EXPECT_EQ(Ext::GetLifeAmount(), lives - 1);
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

// Esc is the phone's back key: in a level it pauses into the settings and resumes from them; once the level is
// lost the gear is not offered, so the revive and the lose flow are left only through the loss they announce.
TEST_F(WinPathTest, TheBackKeyPausesALevelAndTheGearIsNotOfferedOverTheLoseFlow) {
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::GamePlay));
    harness.StepFrames(10);
    PressBack();
    EXPECT_TRUE(Active("SettingsCanvas/SettingsPanel"));
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_FALSE(platform::Application::quitRequested());
    PressBack();
    EXPECT_FALSE(Active("SettingsCanvas/SettingsPanel"));
    EXPECT_EQ(platform::Time::timeScale(), 1);

    const int lives = Ext::GetLifeAmount();
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Failed{0});
    Settle(1);
    ASSERT_TRUE(Active("GameCanvas/Revive/Panel/Close"));
    EXPECT_FALSE(UiQuery::Tap("SettingsCanvas/SettingsButton")) << "no gear over the revive screen";
    PressBack();
    EXPECT_FALSE(Active("SettingsCanvas/SettingsPanel"));
    EXPECT_EQ(Ext::GetLifeAmount(), lives);
}

TEST_F(WinPathTest, TheBackKeyClosesTheMenuWindowThenAsksBeforeQuitting) {
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.StepFrames(90);
    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/TopBar/Settings"));
    harness.StepFrames(1);
    auto* window = UiQuery::Find<::shell::SettingsWindow>("MainMenuCanvas/Windows");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Opened);
    PressBack();
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Closed);
    EXPECT_FALSE(Active("MainMenuCanvas/QuitPopup"));

    PressBack();
    ASSERT_TRUE(Active("MainMenuCanvas/QuitPopup"));
    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/QuitPopup/Panel/Stay"));
    harness.StepFrames(1);
    EXPECT_FALSE(Active("MainMenuCanvas/QuitPopup"));
    EXPECT_FALSE(platform::Application::quitRequested());
    PressBack();
    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/QuitPopup/Panel/Quit"));
    EXPECT_TRUE(platform::Application::quitRequested());
}

// The menu's lives widget: the count on the heart and the time to the next life, kept fresh; without a life the play
// button opens the no-lives pop-up with its own timer and announces it.
TEST_F(WinPathTest, TheMenuShowsTheLivesWithTheirTimerAndThePopUpAnnouncesNoLives) {
    Ext::SetLifeAmount(3, "test", true);
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.StepFrames(90);
    EXPECT_EQ(UiQuery::Text("MainMenuCanvas/TopBar/Lives/Amount"), "3");
    const std::string timer = UiQuery::Text("MainMenuCanvas/TopBar/Lives/Timer");
    EXPECT_FALSE(timer.empty());
    EXPECT_NE(timer, "Max") << "below the cap the timer counts to the next life";
    Ext::SetLifeAmount(0, "test", true);
    harness.AdvanceSeconds(1);
    EXPECT_EQ(UiQuery::Text("MainMenuCanvas/TopBar/Lives/Amount"), "0") << "the widget follows the inventory";

    int outOfLives = 0;
    struct Counter {
        int* count;
        void On(const ge::OutOfLives&) { ++*count; }
    } counter{&outOfLives};
    auto& bus = Kettlevane::Essentials::MessageBusStatic::Bus();
    bus.Bind<ge::OutOfLives>(&counter, &Counter::On);
    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/PlayButton"));
    harness.AdvanceSeconds(1);
    bus.UnBind<ge::OutOfLives>(&counter, &Counter::On);
    EXPECT_EQ(outOfLives, 1);
    ASSERT_TRUE(Active("MainMenuCanvas/NoLivesPopup"));
    EXPECT_EQ(UiQuery::Text("MainMenuCanvas/NoLivesPopup/Panel/Timer"),
              UiQuery::Text("MainMenuCanvas/TopBar/Lives/Timer"));
    EXPECT_FALSE(UiQuery::Text("MainMenuCanvas/NoLivesPopup/Panel/Timer").empty());
}

// The menu's buttons click and buzz as the game's do.
TEST_F(WinPathTest, AMenuButtonGivesItsClickSoundAndHaptic) {
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.StepFrames(90);
    auto* sound = ::gameplay::SoundManager::Instance();
    auto* haptics = ::gameplay::HapticsManager::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(haptics, nullptr);
    const std::size_t sounds = sound->Played().size(), buzzes = haptics->Played().size();
    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/TopBar/Settings"));
    harness.StepFrames(1);
    ASSERT_GT(sound->Played().size(), sounds);
    EXPECT_EQ(sound->Played().back(), "ButtonClick");
    EXPECT_GT(haptics->Played().size(), buzzes);
}

} // namespace
