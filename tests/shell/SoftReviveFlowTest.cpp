/*
 * Plays a loss with the soft revive enabled and follows it to a revive or on to the next screen.
 * The fixture builds the screens and the dimming overlay, hands them to one flow handler and sends
 * Failed over the message bus, so the tests begin with the soft screen open. From there a test
 * sends Revive, pays or closes, and then checks the visible screens, the saved progression and the
 * recorded analytics. The revive screen and the pay button share one ReviveService.
 */
#include "ShellFixture.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "shell/lose/LoseFlowUIHandler.h"
#include "shell/lose/UILevelFailed.h"
#include "shell/revive/SoftReviveDarkSceneOverlay.h"
#include "shell/revive/UIReviveScreen.h"

#include <gtest/gtest.h>

namespace shell_tests {
namespace {

using namespace shell;
namespace ge = Kettlevane::Essentials::GameEvents;

// The lose flow with the soft revive switched on: the revive screen, the soft screen and the level-failed screen.
class SoftReviveFlow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Switched on before a screen or the flow handler exists, so none of them can read the
        // default first.
        Config<LoseFlowData>().SoftReviveEnabled = true;
        auto service = std::make_shared<ReviveService>();

        auto* reviveRoot = platform::SceneObject::Create("Revive");
        revive = reviveRoot->AddComponent<UIReviveScreen>();
        revive->ReviveScreenRoot = reviveRoot->GetHandle();
        revive->Construct(service);
        // The revive screen starts hidden, so finding it active later means the flow opened it.
        reviveRoot->SetActive(false);

        auto* softRoot = platform::SceneObject::Create("Soft");
        soft = softRoot->AddComponent<UISoftRevive>();
        auto* pay = platform::SceneObject::Create("Pay", softRoot->transform());
        auto* payButton = pay->AddComponent<UISoftReviveContinueButton>();
        payButton->button = platform::Handle<platform::ui::Button>(pay->AddComponent<platform::ui::Button>());
        payButton->Construct(service);
        soft->continueButton = platform::Handle<UISoftReviveContinueButton>(payButton);
        auto* close = platform::SceneObject::Create("Close", softRoot->transform());
        soft->closeButton = platform::Handle<platform::ui::Button>(close->AddComponent<platform::ui::Button>());
        soft->Hide();

        auto* failedRoot = platform::SceneObject::Create("Failed");
        auto* failed = failedRoot->AddComponent<UILevelFailed>();
        failedRoot->SetActive(false);

        auto* flow = platform::SceneObject::Create("Flow")->AddComponent<LoseFlowUIHandler>();
        flow->ReviveScreen = platform::Handle<UIReviveScreen>(revive);
        flow->SoftReviveScreen = platform::Handle<UISoftRevive>(soft);
        flow->LevelFailedScreen = platform::Handle<UILevelFailed>(failed);
        auto* dark = platform::SceneObject::Create("Dark");
        auto* image = dark->AddComponent<platform::ui::Image>();
        auto* driver = platform::SceneObject::Create("Driver");
        // The overlay wakes with its image already assigned. It lives on a separate object from
        // the image because the image's object is switched off once the dimming is gone, and a
        // component on that object would be switched off with it.
        driver->SetActive(false);
        overlay = driver->AddComponent<SoftReviveDarkSceneOverlay>();
        overlay->overlaySpriteRenderer = platform::Handle<platform::ui::Image>(image);
        driver->SetActive(true);
        // Gives the new components a frame to start before the loss is announced.
        Frames(1);
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Failed{});
        // These frames carry the flow from the message to the open soft screen, which the tests
        // take as their starting point.
        Frames(10);
    }
    // Collects the screen names in the order they were recorded, so a comparison with a list
    // checks the order and also that no further screen was reported.
    std::vector<std::string> Impressions() const {
        std::vector<std::string> out;
        for (const auto& e : Events("lose_flow_impression"))
            out.push_back(e.data["context"]["screen_name"].get<std::string>());
        return out;
    }
    UIReviveScreen* revive = nullptr;
    UISoftRevive* soft = nullptr;
    SoftReviveDarkSceneOverlay* overlay = nullptr;
};

TEST_F(SoftReviveFlow, TheBoardDimsOnTheLossAndBrightensAgainOnTheRevive) {
    // Together with the frames already run, this lets the dimming reach its end value, so the test
    // can compare with exactly 1.
    harness->AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1);
    EXPECT_TRUE(overlay->overlaySpriteRenderer->gameObject()->activeSelf());
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Revive{});
    harness->AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0);
    // At alpha 0 the image's object is inactive as well, not merely transparent.
    EXPECT_FALSE(overlay->overlaySpriteRenderer->gameObject()->activeSelf());
}

TEST_F(SoftReviveFlow, ARevivePaidOnTheSoftScreenClosesItAndTheReviveScreenNeverOpens) {
    ASSERT_TRUE(soft->gameObject()->activeSelf());
    EXPECT_EQ(Impressions(), std::vector<std::string>{"LoseFlow_Initial_Enhanced"});
    // This press spends the free revive: afterwards the saved progression has FreeReviveUsed set.
    // The revive screen must still be hidden after several frames, which rules out a late opening.
    soft->continueButton->Button()->Press();
    Frames(5);
    EXPECT_TRUE(UISoftRevive::Revived());
    EXPECT_FALSE(soft->gameObject()->activeSelf());
    EXPECT_FALSE(revive->gameObject()->activeSelf());
    EXPECT_TRUE(Saved()->FreeReviveUsed);
}

TEST_F(SoftReviveFlow, ClosingTheSoftScreenGoesOnToTheReviveScreenInTheSameFlow) {
    // Copied before the screen closes. The same id afterwards shows that the revive screen
    // continues the running flow instead of starting a new one, which keeps the analytics of both
    // screens together.
    const std::string flow = LoseFlowAnalytics::flowId;
    ASSERT_FALSE(flow.empty());
    soft->closeButton->Press();
    Frames(3);
    EXPECT_FALSE(UISoftRevive::Revived());
    EXPECT_TRUE(revive->gameObject()->activeSelf());
    EXPECT_EQ(LoseFlowAnalytics::flowId, flow);
    const auto actions = Events("lose_flow_action");
    // The size is asserted first because the next line indexes the list; it also shows that
    // closing is reported once.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].data["context"]["action_detail"], "close_button");
}

} // namespace
} // namespace shell_tests
