// The executable's main menu: its task flow frees the input, the settings window opens through the window manager
// and is reused, and a won level comes back with its coins flying in and the strip moving on.
#include "content/shell/ShellScenes.h"
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/rewards/RewardTypes.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/Button.h"
#include "shell/menu/MainMenuLevels.h"
#include "shell/menu/MainMenuScheduler.h"
#include "shell/menu/UIMainMenu.h"
#include "shell/screen/GameScreen.h"
#include "shell/windows/WindowManager.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "platform/core/Find.h"

#include <gtest/gtest.h>

namespace {
using namespace content::shell;
using persistence::Progression;
using platform::SceneObject;

class MainMenuSceneTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        Progression::ResetCache();
        platform::sdk::TolmicBrask::SetBackend(std::make_shared<platform::sdk::SdkBackend>(
            platform::sdk::SdkConfig{}, std::make_shared<platform::device::InMemoryKeyValueStorage>()));
        Start();
        RegisterShellScenes(nullptr);
    }
    void TearDown() override {
        ::shell::MainMenuScheduler::Cancel();
        ::shell::UICoins::SetPendingFakeAmount(0);
        persistence::RemoteConfigsExtensions::Reset();
        platform::sdk::TolmicBrask::Reset();
        Progression::ResetCache();
        InventoryTest::TearDown();
    }
    static void Press(const char* path) {
        SceneObject* o = SceneObject::Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<platform::ui::Button>()->Press();
    }
    platform::EngineHarness harness;
};

TEST_F(MainMenuSceneTest, TheSettingsWindowOpensThroughTheManagerAndIsReused) {
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.StepFrames(3);
    EXPECT_FALSE(SceneObject::Find("MainMenuCanvas/InputBlocker")) << "the flow has ended and freed the input";
    Press("MainMenuCanvas/TopBar/Settings");
    auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager();
    ASSERT_NE(manager, nullptr);
    auto* window = dynamic_cast<::shell::SettingsWindow*>(
        manager->TryGetWindowByType(&Kettlevane::Windows::WindowType::Of<::shell::SettingsWindow>()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Opened);
    EXPECT_EQ(window->transform()->parent()->gameObject()->name(), "Windows");
    window->_closeButtons.front()->Press();
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Closed);
    Press("MainMenuCanvas/TopBar/Settings");
    EXPECT_EQ(manager->TryGetWindowByType(&Kettlevane::Windows::WindowType::Of<::shell::SettingsWindow>()), window);
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Opened);
}

TEST_F(MainMenuSceneTest, AWonLevelFliesItsCoinsInAndTheStripMovesOn) {
    auto progression = Progression::Load();
    progression->CurrentLevel = 7; // the won level (7) has already advanced the progression
    Progression::Save(progression);
    ::shell::UICoins::SetPendingFakeAmount(40);
    ::shell::MainMenuLevels::ScheduleWinAnimation();
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    auto* counter = SceneObject::Find("MainMenuCanvas/TopBar/Coins")->GetComponent<::shell::UICoins>();
    auto* first = SceneObject::Find("MainMenuCanvas/LevelStrip/Level0")->GetComponent<::shell::LevelMenuItem>();
    EXPECT_EQ(first->DisplayLevel(), 7);
    EXPECT_EQ(counter->Shown(), Ext::GetCoinsAmount() - 40);
    harness.AdvanceSeconds(4);
    EXPECT_EQ(first->DisplayLevel(), 8);
    EXPECT_EQ(counter->Shown(), Ext::GetCoinsAmount());
    EXPECT_FALSE(SceneObject::Find("MainMenuCanvas/InputBlocker"));
}

TEST_F(MainMenuSceneTest, AWinFromLevelSixteenOnContinuesIntoTheMenuWithTheWinAnimation) {
    // The shipped designer copies: from level 16 a win continues into the main menu.
    auto remote = persistence::RemoteConfigsContainer::CreateDefault();
    remote->LoadDesignerCopies();
    Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(
        std::make_shared<persistence::RemoteConfigInitializer>(remote));
    persistence::RemoteConfigsExtensions::Reset();
    auto progression = Progression::Load();
    progression->CurrentLevel = 15;
    Progression::Save(progression);
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::GamePlay));
    harness.StepFrames(2);
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(Kettlevane::Essentials::GameEvents::Completed{15});
    harness.AdvanceSeconds(3);
    auto* screen = platform::FindObjectOfType<::shell::UIHandler>();
    ASSERT_NE(screen, nullptr);
    screen->OnContinueClicked();
    harness.AdvanceSeconds(1);
    platform::sdk::TolmicBrask::MainThread().DrainAll();
    harness.StepFrames(2);
    SceneObject* first = SceneObject::Find("MainMenuCanvas/LevelStrip/Level0");
    ASSERT_NE(first, nullptr) << "the main menu is shown";
    harness.AdvanceSeconds(4);
    EXPECT_EQ(first->GetComponent<::shell::LevelMenuItem>()->DisplayLevel(), 17);
    auto* counter = SceneObject::Find("MainMenuCanvas/TopBar/Coins")->GetComponent<::shell::UICoins>();
    EXPECT_EQ(counter->Shown(), Ext::GetCoinsAmount());
}

TEST_F(MainMenuSceneTest, LeavingTheMenuDuringTheFlightStillReleasesTheCoins) {
    ::shell::UICoins::SetPendingFakeAmount(40);
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.StepFrames(3);
    int released = -1;
    const auto token = persistence::RewardEvents::OnFakeAmountChanged.Subscribe(
        [&](persistence::RewardType, std::int32_t amount) { released = amount; });
    Press("MainMenuCanvas/PlayButton");
    harness.StepFrames(2);
    persistence::RewardEvents::OnFakeAmountChanged.Unsubscribe(token);
    EXPECT_EQ(released, 0);
}

} // namespace
