// A purchase as the player sees it in the executable's scenes: the overlay takes every touch while the store works
// and lifts on every outcome; a success shows its rewards and flies them to the counters, a failure tells a declined
// purchase from a store that is not available. The windows are pinned by committed images at 540 x 960 (and the
// success window at 1080 x 2340) in tests/content/shell/golden/; TESSALOOP_UPDATE_GOLDEN=1 rewrites them:
//  TESSALOOP_UPDATE_GOLDEN=1 build/ci/content_tests --gtest_filter='*PurchaseOverlay*'
#include "content/GoldenImage.h"
#include "ShellSceneFixture.h"

#include "liveops/transactions/Transaction.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "offers/purchase/PurchaseWindows.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"

#include <cstdlib>
#include <string>

namespace {

using offers::TLPurchaseEvents;
using platform::sdk::IAPInitializationState;
using platform::ui::UiQuery;

// Plays the store's part by raising purchase events by hand and watches what the scene does with
// them. A started event brings up the overlay; a success or failure lifts it and opens a result
// window, and the hidden event follows once the player is done with the windows. SetUp puts the
// completion handler in a registry that the blocker reaches through a static, so this has to
// happen before a scene is loaded. The subscriber counts the hidden events, which lets a test tell
// a lifted overlay from a finished flow.
class PurchaseOverlayTest : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        fixture::ShellSceneTest::SetUp();
        TLPurchaseEvents::Reset();
        mapper = offers::DadoriRoraRewardMapper::Load(*items);
        handler = std::make_shared<offers::DefaultPurchaseCompletionHandler>(nullptr, mapper);
        registry = std::make_shared<offers::PurchaseCompletionRegistry>();
        registry->Register(handler);
        offers::TLPurchaseBlocker::SharedRegistry = registry;
        // The subscriber holds this fixture's address, so it must not be called after the test;
        // TearDown resets the events while the fixture still exists.
        TLPurchaseEvents::OnBlockerHidden.Subscribe([this] { ++hidden; });
        fonts = std::make_shared<platform::sdl::SdlFonts>();
        platform::ui::TextMeasurement::Set(fonts);
    }
    void TearDown() override {
        platform::ui::UiSystem::ResetStatics();
        platform::render::RenderSystems::Reset();
        platform::render::Screen::Reset();
        platform::input::Input::Reset();
        offers::TLPurchaseBlocker::SharedRegistry.reset();
        handler.reset();
        TLPurchaseEvents::Reset();
        fixture::ShellSceneTest::TearDown();
    }
    void OpenMenu(int width = 540, int height = 960) {
        // The image test calls this once per shot with changing sizes, so the render state is
        // cleared and the new size set before the scene is built for it.
        platform::render::RenderSystems::Reset();
        platform::render::Screen::SetResolution(width, height);
        platform::input::Input::SetScreenSize(width, height);
        platform::ui::UiSystem::Install(harness.engine());
        ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
        harness.AdvanceSeconds(1);
    }
    // The player closes the result window and, after a success, collects the rewards.
    void FinishFlow(const std::string& window, bool success) {
        // The success window is left by Continue and the failure windows by Ok. The path starts at
        // the menu's canvas, so this helper works only in the main menu.
        ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/Windows/" + window + "/Panel/" + (success ? "Continue" : "Ok")));
        harness.AdvanceSeconds(0.5);
        // A failure has no rewards to collect, so its flow is over once the window is closed.
        if (!success) return;
        ASSERT_TRUE(Open("DadoriRoraRewardWindow(Clone)")) << "the rewards fly";
        ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/Windows/DadoriRoraRewardWindow(Clone)/Bottom/Collect"));
        harness.AdvanceSeconds(1.5);
        EXPECT_FALSE(Open("DadoriRoraRewardWindow(Clone)"));
    }
    static bool Open(const std::string& name) {
        // Searches by the object's name alone, which finds the window under the menu's root and
        // under the game's. A window that was never made counts as not open, just like a closed
        // one.
        auto* window = UiQuery::Find<Kettlevane::Windows::Window>(name);
        return window && window->State() == Kettlevane::Windows::WindowState::Opened;
    }
    bool OverlayShown() { return UiQuery::Exists("PurchaseOverlay/Overlay"); }
    // A store offer of three rewards, as the purchase delegate announces it.
    std::shared_ptr<liveops::Transaction> ThreeRewards() {
        auto receipt = std::make_shared<liveops::TransactionReceipt>();
        receipt->purchaseId = "starter_pack";
        receipt->price = std::make_shared<liveops::RealCurrencyPrice>("tessaloop_starter_pack");
        receipt->rewards =
            std::vector<liveops::ItemToQuantity>{{"itm_coins", 1000, liveops::Item{"itm_coins", "Coins"}},
                                                 {"itm_shuffle", 2, liveops::Item{"itm_shuffle", "Shuffle"}},
                                                 {"itm_lives", 60, liveops::Item{"itm_lives", "InfiniteLives"}}};
        receipt->uuid = "uuid-golden";
        return std::make_shared<liveops::Transaction>(receipt);
    }
    void ExpectImage(const std::string& name, int width, int height) {
        content_tests::ExpectFrameMatchesGolden(fonts, width, height, "shell/golden",
                                                name + "_" + std::to_string(width) + "x" + std::to_string(height) +
                                                    ".png");
    }

    std::shared_ptr<offers::DadoriRoraRewardMapper> mapper;
    std::shared_ptr<offers::DefaultPurchaseCompletionHandler> handler;
    std::shared_ptr<offers::PurchaseCompletionRegistry> registry;
    std::shared_ptr<platform::sdl::SdlFonts> fonts;
    // Counts how often the end of a purchase flow was announced. A test that plays several
    // purchases sets it back to 0 before each.
    int hidden = 0;
};

TEST_F(PurchaseOverlayTest, TheOverlayTakesEveryTouchUntilTheOutcomeArrives) {
    OpenMenu();
    EXPECT_FALSE(OverlayShown());
    // The same button is tapped before the purchase begins, so its refusal further down can only
    // be due to the overlay.
    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/TopBar/Settings"));
    harness.StepFrames(2);
    // Close the settings window the tap opened.
    ASSERT_TRUE(UiQuery::Tap("Close"));
    TLPurchaseEvents::RaisePurchaseStarted();
    harness.AdvanceSeconds(0.3);
    EXPECT_TRUE(OverlayShown());
    // Tap gives false when the touch does not reach the object, so the buttons are still there but
    // covered.
    EXPECT_FALSE(UiQuery::Tap("MainMenuCanvas/PlayButton"));
    EXPECT_FALSE(UiQuery::Tap("MainMenuCanvas/TopBar/Settings"));
    ExpectImage("purchase_overlay", 540, 960);
}

// One way a purchase can end. A failure event is raised with null and carries no reason, so the
// store's state alone decides which failure window is expected.
struct Outcome {
    const char* name;
    bool success;
    IAPInitializationState store;
    const char* window; // the result window's object under the menu's window root
};

TEST_F(PurchaseOverlayTest, TheOverlayLiftsOnEveryOutcomeAndTheFlowEndsWhenItsWindowsAreDone) {
    OpenMenu();
    // A failure while the store is initialised counts as a declined purchase; the other two states
    // both lead to the window for an unavailable store.
    const Outcome outcomes[] = {
        {"success", true, IAPInitializationState::Initialized, "PurchaseSuccessWindow(Clone)"},
        {"declined", false, IAPInitializationState::Initialized, "PurchaseFailureWindow(Clone)"},
        {"store not initialised", false, IAPInitializationState::NotInitialized, "IAPInitFailedWindow(Clone)"},
        {"store failed", false, IAPInitializationState::InitializationFailed, "IAPInitFailedWindow(Clone)"},
    };
    for (const auto& o : outcomes) {
        SCOPED_TRACE(o.name);
        hidden = 0;
        // Set before the failure is raised, because the choice of window depends on it.
        platform::sdk::TolmicBrask::Backend().GetStore().SetIAPStatus(o.store);
        TLPurchaseEvents::RaisePurchaseStarted();
        harness.StepFrames(1);
        // The event gets a raw pointer, so this owner stays in scope until the turn's windows have
        // been closed and the rewards collected.
        auto transaction = ThreeRewards();
        if (o.success)
            TLPurchaseEvents::RaisePurchaseSuccess(transaction.get());
        else
            TLPurchaseEvents::RaisePurchaseFailed(nullptr);
        harness.AdvanceSeconds(0.5);
        // The overlay goes as soon as the outcome arrives, but the hidden event waits: the count
        // is still 0 here and becomes 1 only after FinishFlow.
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(hidden, 0) << "the flow ends when the windows are done";
        ASSERT_TRUE(Open(o.window));
        FinishFlow(o.window, o.success);
        EXPECT_FALSE(Open(o.window));
        // Exactly one, so an end announced twice fails as well as one that is missing.
        EXPECT_EQ(hidden, 1);
        EXPECT_TRUE(UiQuery::Tap("MainMenuCanvas/TopBar/Settings")) << "the menu takes touches again";
        harness.StepFrames(1);
        // The settings window is closed again because the next turn plays in the same menu.
        ASSERT_TRUE(UiQuery::Tap("Close"));
    }
}

TEST_F(PurchaseOverlayTest, ResultWindowsMatchTheCommittedImages) {
    struct Shot {
        const char* name;
        int width, height;
        bool success;
        IAPInitializationState store;
    };
    const Shot shots[] = {{"purchase_success", 540, 960, true, IAPInitializationState::Initialized},
                          {"purchase_success", 1080, 2340, true, IAPInitializationState::Initialized},
                          {"purchase_failed", 540, 960, false, IAPInitializationState::Initialized},
                          {"store_unavailable", 540, 960, false, IAPInitializationState::NotInitialized}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(std::string(shot.name) + " " + std::to_string(shot.width));
        OpenMenu(shot.width, shot.height);
        platform::sdk::TolmicBrask::Backend().GetStore().SetIAPStatus(shot.store);
        TLPurchaseEvents::RaisePurchaseStarted();
        // The 1000 coins earned below equal the itm_coins quantity in these rewards, so the amount
        // granted and the amount that flies to the counter agree.
        auto transaction = ThreeRewards();
        // The delegate grants before it announces: the counters hold the new coins back.
        if (shot.success) Ext::EarnCoins(1000, "test");
        if (shot.success)
            TLPurchaseEvents::RaisePurchaseSuccess(transaction.get());
        else
            TLPurchaseEvents::RaisePurchaseFailed(nullptr);
        harness.AdvanceSeconds(1);
        // Taken before FinishFlow, which closes the window the picture shows.
        ExpectImage(shot.name, shot.width, shot.height);
        // Finds the window by the same rule as the outcomes above: success first, then a declined
        // purchase if the store is initialised, otherwise the unavailable store. Finishing the
        // flow leaves no result window or uncollected rewards behind for the next shot.
        FinishFlow(shot.success                                        ? "PurchaseSuccessWindow(Clone)"
                   : shot.store == IAPInitializationState::Initialized ? "PurchaseFailureWindow(Clone)"
                                                                       : "IAPInitFailedWindow(Clone)",
                   shot.success);
    }
}

} // namespace

namespace {

// Does by hand what OpenMenu and FinishFlow do for the menu, because the scene is another one and
// its result windows sit under WindowsCanvas. The overlay is found by the same path in both
// scenes.
TEST_F(PurchaseOverlayTest, InGameTheResultOpensAboveTheBoardAndTheOverlayCoversIt) {
    platform::render::Screen::SetResolution(540, 960);
    platform::input::Input::SetScreenSize(540, 960);
    platform::ui::UiSystem::Install(harness.engine());
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::GamePlay));
    harness.AdvanceSeconds(1);
    TLPurchaseEvents::RaisePurchaseStarted();
    harness.StepFrames(1);
    EXPECT_TRUE(OverlayShown());
    TLPurchaseEvents::RaisePurchaseFailed(nullptr);
    harness.AdvanceSeconds(0.5);
    EXPECT_FALSE(OverlayShown());
    // The test sets no store status, and the window expected is the one for a declined purchase,
    // as with an initialised store.
    ASSERT_TRUE(Open("PurchaseFailureWindow(Clone)"));
    ASSERT_TRUE(UiQuery::Tap("WindowsCanvas/Windows/PurchaseFailureWindow(Clone)/Panel/Ok"));
    harness.AdvanceSeconds(0.5);
    EXPECT_FALSE(Open("PurchaseFailureWindow(Clone)"));
    // The flow's end is announced once in the game scene too, after the player has closed the
    // window.
    EXPECT_EQ(hidden, 1);
}

} // namespace
