// The main menu of the shipped game at the core streak's unlock: its onboarding pop-up, shown by the menu's task
// flow while the flow's cover blocks the menu, takes the player's taps, ends the flow and never shows again.
#include "ShellSceneFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiQuery.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/streak/CoreStreakWidgets.h"
#include "shell/windows/WindowManager.h"

#include <gtest/gtest.h>

namespace {
using namespace content::shell;
using platform::ui::UiQuery;

class MainMenuOnboardingTest : public fixture::ShellSceneTest {
protected:
    void TearDown() override {
        ::shell::MainMenuScheduler::Cancel();
        ShellSceneTest::TearDown();
    }
    static bool Shown(const char* path) {
        platform::SceneObject* o = UiQuery::Find(path);
        return o && o->activeInHierarchy();
    }
    // The pop-up is open (a closed window stays in the scene with its canvas off).
    static bool PopUpOpen() {
        auto* window =
            UiQuery::Find<::shell::CoreStreakInfoWindow>("MainMenuCanvas/Windows/CoreStreakInfoWindow(Clone)");
        return window && window->State() == Kettlevane::Windows::WindowState::Opened;
    }
    static constexpr const char* kPopUpContinue = "MainMenuCanvas/Windows/CoreStreakInfoWindow(Clone)/Panel/Continue";
};

TEST_F(MainMenuOnboardingTest, ThePopUpAtTheUnlockTakesItsTapEndsTheFlowAndIsNotShownAgain) {
    StartShippedServices(); // a fresh profile: the streak is unlocked by the first win past its unlock level
    SetCurrentLevel(18);
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.AdvanceSeconds(1);
    ASSERT_TRUE(PopUpOpen()) << "the core streak's onboarding pop-up is up";
    EXPECT_TRUE(Shown("MainMenuCanvas/InputBlocker")) << "the flow's cover blocks the menu meanwhile";
    EXPECT_FALSE(UiQuery::Tap("MainMenuCanvas/PlayButton")) << "the menu under the cover takes no tap";

    ASSERT_TRUE(UiQuery::Tap(kPopUpContinue)) << "the pop-up's button takes the tap";
    harness.AdvanceSeconds(1);
    EXPECT_FALSE(PopUpOpen());
    EXPECT_FALSE(Shown("MainMenuCanvas/InputBlocker")) << "the flow has ended";
    EXPECT_TRUE(coreStreak->OnboardingPopupShown());
    {
        ::shell::CoreStreakService reread(repo);
        auto init = reread.Initialize({});
        harness.StepFrames(2);
        EXPECT_TRUE(reread.OnboardingPopupShown()) << "the flag is saved";
        reread.Dispose();
    }

    // The next start of the menu (and "Home" after a loss) comes without it.
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.AdvanceSeconds(1);
    EXPECT_FALSE(PopUpOpen());
    EXPECT_FALSE(Shown("MainMenuCanvas/InputBlocker"));
    EXPECT_TRUE(UiQuery::Tap("MainMenuCanvas/PlayButton"));
}

} // namespace
