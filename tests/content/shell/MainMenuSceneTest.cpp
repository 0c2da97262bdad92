// The executable's main menu: its task flow frees the input, the settings window opens through the window manager
// and is reused, and a won level comes back with its coins flying in and the strip moving on.
#include "content/shell/FlightWindows.h"
#include "content/shell/ShellScenes.h"
#include "persistence/flights/BurstItem.h"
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

#include <set>

namespace {
using namespace content::shell;
using persistence::Progression;
using platform::SceneObject;

// Loads the menu and game scenes in the harness, drives them through button presses, messages and
// harness time, and reads the results back from named scene objects and the window manager. A win
// reaches the menu through static state, namely the saved progression, the pending coin amount and
// the scheduled win animation, so a test sets these before it loads the scene. The same statics
// would carry over into the next test, so the caches and the backend are reset on both sides of
// each one.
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
    // Finds the object by its full path and calls its Button directly. The ASSERT leaves this
    // helper before a missing object is dereferenced, but it does not end the calling test, which
    // goes on with the failure recorded.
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
    // The blocker is looked up by name because Press calls the button itself and would not show
    // whether touches are held back.
    EXPECT_FALSE(SceneObject::Find("MainMenuCanvas/InputBlocker")) << "the flow has ended and freed the input";
    Press("MainMenuCanvas/TopBar/Settings");
    auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager();
    ASSERT_NE(manager, nullptr);
    // The cast gives null both when the manager knows no such window and when the window has
    // another type, so the one check below covers both.
    auto* window = dynamic_cast<::shell::SettingsWindow*>(
        manager->TryGetWindowByType(&Kettlevane::Windows::WindowType::Of<::shell::SettingsWindow>()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Opened);
    EXPECT_EQ(window->transform()->parent()->gameObject()->name(), "Windows");
    window->_closeButtons.front()->Press();
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Closed);
    Press("MainMenuCanvas/TopBar/Settings");
    // The same pointer after closing and opening again shows that the window was kept, not built a
    // second time.
    EXPECT_EQ(manager->TryGetWindowByType(&Kettlevane::Windows::WindowType::Of<::shell::SettingsWindow>()), window);
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Opened);
}

TEST_F(MainMenuSceneTest, AWonLevelBurstsItsCoinsInAndTheStripMovesOn) {
    auto progression = Progression::Load();
    progression->CurrentLevel = 7; // the won level (7) has already advanced the progression
    Progression::Save(progression);
    ::shell::UICoins::SetPendingFakeAmount(40);
    ::shell::MainMenuLevels::ScheduleWinAnimation();
    // The pending amount and the win animation have to be in place before the load. The checks
    // that follow step no frame first, and they already expect the strip at 7 and the counter 40
    // short.
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    auto* counter = SceneObject::Find("MainMenuCanvas/TopBar/Coins")->GetComponent<::shell::UICoins>();
    auto* first = SceneObject::Find("MainMenuCanvas/LevelStrip/Level0")->GetComponent<::shell::LevelMenuItem>();
    // The strip shows the level index plus one, so index 7 stands for level 8. It starts one
    // lower, at the won level 7, and ends at 8.
    EXPECT_EQ(first->DisplayLevel(), 7);
    const int total = Ext::GetCoinsAmount();
    // The 40 coins are already part of the inventory's total. Only the display holds them back
    // until they land.
    EXPECT_EQ(counter->Shown(), total - 40);
    // The coins go through the coin burster's window, opened by the window manager, with the "+40" at the strip.
    auto* manager = Kettlevane::Windows::WindowSystemInstaller::Manager();
    const auto& type = Kettlevane::Windows::WindowType::Of<CoinBursterWindowView>();
    // Gives an empty string both before the burst's window exists and after its label is gone, so
    // the loop below may read empty as gone only once the text has been seen.
    auto countText = [&]() -> std::string {
        auto* window = manager->TryGetWindowByType(&type);
        if (!window) return {};
        for (auto* text : window->gameObject()->GetComponentsInChildren<persistence::BurstItemText>())
            if (auto* label = text->gameObject()->GetComponentInChildren<platform::ui::Text>()) return label->text();
        return {};
    };
    // After the strip's animation the "+40" shows, the counter rises with the landing coins, and the "+40" holds
    // for its two seconds.
    std::set<int> shown;
    // Minus one means not seen yet. Zero cannot serve for that, because the first sample is taken
    // at t = 0.
    double textAt = -1, landedAt = -1, goneAt = -1;
    Kettlevane::Windows::Window* window = nullptr;
    // Samples every 0.05 seconds for at most 6 and stops early once the text is gone. If a moment
    // never comes its marker stays at -1, and the checks after the loop fail instead of the test
    // hanging.
    for (double t = 0; t < 6 && goneAt < 0; t += 0.05) {
        harness.AdvanceSeconds(0.05);
        const std::string text = countText();
        if (textAt < 0 && text == "+40") {
            textAt = t;
            // Kept from the moment the text shows, so that the state of this very window can be
            // read after the burst.
            window = manager->TryGetWindowByType(&type);
        }
        // The set holds distinct values only. A counter that jumped from total - 40 straight to
        // total would leave at most two entries, short of the five asked for.
        if (textAt >= 0) shown.insert(counter->Shown());
        if (landedAt < 0 && counter->Shown() == total) landedAt = t;
        if (textAt >= 0 && text.empty()) goneAt = t;
    }
    ASSERT_GE(textAt, 0) << "the \"+40\" is shown";
    ASSERT_NE(window, nullptr);
    EXPECT_GE(shown.size(), 5u) << "the counter rises coin by coin, not in one jump";
    ASSERT_GE(landedAt, 0) << "every coin has landed";
    EXPECT_LT(landedAt, goneAt);
    // Both times are seen up to one sample late, so a true two seconds can measure as 2 - 0.05 =
    // 1.95.
    EXPECT_GE(goneAt - textAt, 1.95) << "the \"+40\" holds for two seconds";
    harness.StepFrames(2);
    EXPECT_EQ(window->State(), Kettlevane::Windows::WindowState::Closed) << "the burst's window closes after it";
    harness.AdvanceSeconds(1);
    EXPECT_EQ(first->DisplayLevel(), 8);
    EXPECT_EQ(counter->Shown(), total);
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
    // Index 15 is the level shown as sixteen. The Completed message below carries the same index.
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
    // The win moves the index from 15 to 16, which the strip shows as 17.
    EXPECT_EQ(first->GetComponent<::shell::LevelMenuItem>()->DisplayLevel(), 17);
    auto* counter = SceneObject::Find("MainMenuCanvas/TopBar/Coins")->GetComponent<::shell::UICoins>();
    // The counter equals the full amount again, so no coins are still held back after the
    // animation.
    EXPECT_EQ(counter->Shown(), Ext::GetCoinsAmount());
}

TEST_F(MainMenuSceneTest, LeavingTheMenuDuringTheFlightStillReleasesTheCoins) {
    ::shell::UICoins::SetPendingFakeAmount(40);
    ASSERT_TRUE(harness.LoadScene(ShellSceneNames::MainMenu));
    harness.StepFrames(3);
    // Starts at -1 so that a release to 0 can be told from no event at all. Each event overwrites
    // the last, so the check sees the final amount.
    int released = -1;
    const auto token = persistence::RewardEvents::OnFakeAmountChanged.Subscribe(
        [&](persistence::RewardType, std::int32_t amount) { released = amount; });
    // Only three frames have passed since the load, so the menu is left before the coins have had
    // time to land.
    Press("MainMenuCanvas/PlayButton");
    harness.StepFrames(2);
    // The subscriber refers to a local variable and has to go before the test returns. Nothing
    // between the two calls returns early from the test body.
    persistence::RewardEvents::OnFakeAmountChanged.Unsubscribe(token);
    EXPECT_EQ(released, 0);
}

} // namespace
