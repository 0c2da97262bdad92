/*
 * Connects the demo screen's buttons to the SDK and shows each outcome on one status line. A click
 * starts a purchase or a rewarded video; the result comes back through the purchase delegate or a
 * callback, and both end in SetStatus. The SDK backend must be set before BuildDemoUi runs, since
 * it adds a product to that backend's store.
 */
#include "app/demo_ui.h"

#include "content/demo_ui/DemoUiScreen.h"
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"

#include <memory>
#include <string>

namespace app {

using namespace platform;

namespace {
constexpr const char* kStatus = "DemoCanvas/Panel/Status";
// Shared by the store entry and the Shop button's purchase, so both name the same product.
constexpr const char* kProduct = "demo_coins";

// Finds the label on each call instead of keeping a pointer; a result that arrives while the label
// is absent is dropped.
void SetStatus(const std::string& text) {
    if (auto* status = ui::UiQuery::Find<ui::Text>(kStatus)) status->SetText(text);
}

// Says on the status line how a purchase from the Shop button ended.
class DemoPurchases final : public sdk::IPurchaseDelegate {
public:
    bool OnPurchaseComplete(const sdk::ProductReceivedInfo& product, const sdk::PurchaseValidation&) override {
        SetStatus("Bought " + product.ProductId);
        return true;
    }
    void OnPurchaseFailure(sdk::PurchaseFailureReason reason, const sdk::ProductReceivedInfo&,
                           const std::string&) override {
        SetStatus(std::string("Not bought: ") + sdk::PurchaseFailureReasonName(reason));
    }
    void OnInitializeSuccess() override {}
    void OnInitializeFailure(const std::string&) override {}
};

void ShowRewardedVideo() {
    sdk::TolmicBrask::ShowRewardedVideo([](bool watched) { SetStatus(watched ? "Reward given" : "No reward"); },
                                        "demo");
}

// What the screen shows, its buttons pressed from the debugger, and the SDK's panels on demand.
class DemoPage : public debugger::DebuggerPage {
public:
    std::string Title() const override { return "UI Demo"; }
    bool ReSetupScreenOnShown() const override { return true; }
    void SetupScreen(debugger::DebuggerScreen& s) override {
        s.AddLiveLabel("Status", [] { return ui::UiQuery::Text(kStatus); });
        // Goes through the button itself, so it also exercises the click subscription, unlike the
        // rewarded video entry below, which calls the SDK directly.
        s.AddButton("Tap Play", [] { ui::UiQuery::Tap("DemoCanvas/Panel/Buttons/PlayButton"); });
        s.AddSeparator();
        s.AddButton("Show interstitial", [] {
            sdk::TolmicBrask::ShowInterstitial([](bool shown) { SetStatus(shown ? "Ad shown" : "No ad"); }, true,
                                               "other");
        });
        s.AddButton("Show rewarded video", [] { ShowRewardedVideo(); });
        s.AddButton("Privacy settings", [] { sdk::TolmicBrask::ShowGDPRSettings(); });
        s.AddButton("Close", [&s] { s.CloseDebugger(); });
    }
};
} // namespace

void BuildDemoUi() {
    content::demo::BuildDemoUiScreen();
    auto& store = sdk::TolmicBrask::Backend().GetStore();
    sdk::ProductReceivedInfo coins;
    coins.ProductId = kProduct;
    coins.Type = sdk::ProductType::Consumable;
    // The display text and the numeric price are set separately; change them together.
    coins.LocalizedPrice = "$0.99";
    coins.PriceInfo = {0.99, "USD"};
    store.AddProduct(coins);
    sdk::TolmicBrask::RegisterPurchaseDelegate(std::make_shared<DemoPurchases>());
    // The lookup works only once the screen is built, and a button that is not found is left
    // unwired.
    if (auto* shop = ui::UiQuery::Find<ui::Button>("DemoCanvas/Panel/Buttons/ShopButton"))
        shop->onClick.Subscribe([] { sdk::TolmicBrask::Purchase(kProduct); });
    if (auto* play = ui::UiQuery::Find<ui::Button>("DemoCanvas/Panel/Buttons/PlayButton"))
        play->onClick.Subscribe([] { ShowRewardedVideo(); });
    debugger::DebuggerRegistry::Instance().Register<DemoPage>();
}

} // namespace app
