// The main road's screens as a player sees them, pinned by committed images under tests/content/shell/golden/ at a
// phone's size and a tall phone's: the main menu with the lives and the time to the next life, the core streak's
// onboarding pop-up, the settings window with its language choice in two languages, and a win with its confetti.
// The clock is fixed, so that the timers read the same on every run (TESSALOOP_UPDATE_GOLDEN=1 re-pins).
#include "ShellSceneFixture.h"
#include "content/GoldenImage.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/Screen.h"
#include "platform/text/Clock.h"
#include "platform/time/Time.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"
#include "shell/localization/Localization.h"
#include "shell/menu/MainMenuScheduler.h"

#include <gtest/gtest.h>

namespace {
using namespace content::shell;
using platform::ui::UiQuery;
namespace ge = Kettlevane::Essentials::GameEvents;

struct Size {
    int width, height;
};

class MainRoadGoldenTest : public fixture::ShellSceneTest, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override {
        platform::Clock::SetTestTime(platform::DateTime::FromUnixSeconds(1767225600)); // 2026-01-01 00:00 UTC
        ShellSceneTest::SetUp();
        ::shell::Localization::Reset();
        fonts = std::make_shared<platform::sdl::SdlFonts>();
        if (fonts->ok()) platform::ui::TextMeasurement::Set(fonts);
        platform::render::RenderSystems::Reset();
        platform::render::Screen::SetResolution(GetParam().width, GetParam().height);
        platform::input::Input::SetScreenSize(GetParam().width, GetParam().height);
        platform::ui::UiSystem::Install(harness.engine());
    }
    void TearDown() override {
        ::shell::MainMenuScheduler::Cancel();
        platform::ui::UiSystem::ResetStatics();
        platform::render::RenderSystems::Reset();
        platform::render::Screen::Reset();
        platform::input::Input::Reset();
        platform::Time::SetTimeScale(1);
        ::shell::Localization::Reset();
        ::shell::UILocalizationHelper::Reset();
        ShellSceneTest::TearDown();
        platform::Clock::Reset();
    }
    void Expect(const std::string& name) {
        content_tests::ExpectFrameMatchesGolden(fonts, GetParam().width, GetParam().height, "shell/golden",
                                                name + "_" + std::to_string(GetParam().width) + "x" +
                                                    std::to_string(GetParam().height) + ".png");
    }
    static bool Shown(const char* path) {
        platform::SceneObject* o = UiQuery::Find(path);
        return o && o->activeInHierarchy();
    }
    std::shared_ptr<platform::sdl::SdlFonts> fonts;
};

TEST_P(MainRoadGoldenTest, TheMenuShowsTheLivesAndTheTimeToTheNextLife) {
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    persistence::InventoryServiceExtensions::SetLifeAmount(3, "test", true);
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.AdvanceSeconds(1.5);
    ASSERT_EQ(UiQuery::Text("MainMenuCanvas/TopBar/Lives/Amount"), "3");
    Expect("menu_lives_EN");
}

TEST_P(MainRoadGoldenTest, TheOnboardingPopUpOverTheMenu) {
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    StartShippedServices();
    SetCurrentLevel(18);
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.AdvanceSeconds(1.5);
    ASSERT_TRUE(Shown("MainMenuCanvas/Windows/CoreStreakInfoWindow(Clone)/Panel/Continue"));
    Expect("onboarding_EN");
}

TEST_P(MainRoadGoldenTest, TheSettingsWindowWithItsLanguageChoiceInTwoLanguages) {
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    // The player's way: the choice's next button, twice (English, French, German), each tap building the menu again
    // in the language chosen; the window opened after it speaks that language too.
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    for (const char* language : {"EN", "FR", "DE"}) {
        SCOPED_TRACE(language);
        harness.AdvanceSeconds(1);
        ASSERT_EQ(::shell::Localization::LanguageCode(), language);
        ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/TopBar/Settings"));
        harness.AdvanceSeconds(1.5);
        ASSERT_TRUE(Shown("MainMenuCanvas/Windows/SettingsWindow(Clone)/Panel/Language"));
        if (std::string(language) != "FR") Expect(std::string("settings_") + language);
        if (std::string(language) != "DE") {
            ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/Windows/SettingsWindow(Clone)/Panel/Language/Next"));
        }
    }
    EXPECT_EQ(UiQuery::Text("MainMenuCanvas/Windows/SettingsWindow(Clone)/Panel/Title"), "Einstellungen");
}

TEST_P(MainRoadGoldenTest, AWinThrowsItsConfettiOverTheCompleteScreen) {
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::GamePlay));
    harness.AdvanceSeconds(1);
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Completed{0});
    harness.AdvanceSeconds(0.6);
    ASSERT_TRUE(Shown("GameCanvas/Complete/Panel/Continue"));
    ASSERT_TRUE(Shown("ConfettiCanvas/WinConfettis"));
    Expect("win_confetti_EN");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MainRoadGoldenTest, ::testing::Values(Size{540, 960}, Size{1080, 2340}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
