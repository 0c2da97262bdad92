// The desktop panels of the SDK stand-in driven headless: taps by path on the advertisement, purchase and privacy
// panels, and what the SDK then answers to the game.
#include "platform/sdk/desktop/DesktopPanels.h"

#include "SdkTestSupport.h"
#include "platform/input/Input.h"
#include "platform/sdk/desktop/detail/DesktopAdPresenter.h"
#include "platform/sdk/desktop/DesktopPrivacyPresenter.h"
#include "platform/sdk/desktop/detail/DesktopPurchaseConfirmer.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"

#include <optional>

using namespace platform;
using namespace platform::sdk;
using platform::ui::UiQuery;

namespace {

class DesktopPanelsTest : public sdktest::SdkFixture {
protected:
    // The order matters: the base creates the backend the panels are installed on, the statics are
    // reset before the new engine starts, and the UI system needs that engine to exist.
    void SetUp() override {
        SdkFixture::SetUp();
        input::Input::Reset();
        input::Input::SetScreenSize(1080, 1920);
        ui::UiSystem::ResetStatics();
        harness.emplace();
        ui::UiSystem::Install(harness->engine());
        harness->StepFrames(1);
        // The two numbers appear on the panels as the starting countdowns, "Close in 3" for an
        // interstitial and "Reward in 5" for a rewarded video.
        InstallDesktopPanels(TolmicBrask::Backend(), {3, 5});
    }
    // Takes things down in the reverse order of SetUp. The base goes last, because the panels may
    // still answer through the backend while the harness is destroyed.
    void TearDown() override {
        // The panels go first: one torn down unanswered still answers the SDK that asked.
        harness.reset();
        ui::UiSystem::ResetStatics();
        input::Input::Reset();
        SdkFixture::TearDown();
    }
    // Frames and the SDK's main-thread queue, as the game's loop runs them.
    void Run(double seconds) {
        harness->AdvanceSeconds(seconds);
        // Answers that the panels queued during these frames reach their callbacks before Run
        // returns.
        Drain();
    }

    // Optional, so that SetUp decides when the engine starts and TearDown can end it ahead of the
    // other members.
    std::optional<EngineHarness> harness;
};

// Writes each purchase answer as one line of text, such as "complete coins_small", so a test can
// compare the whole sequence. The two initialisation callbacks record nothing and leave only
// purchase answers in the list.
struct PurchaseLog final : IPurchaseDelegate {
    bool OnPurchaseComplete(const ProductReceivedInfo& p, const PurchaseValidation&) override {
        events.push_back("complete " + p.ProductId);
        // True tells the store that the game honoured the purchase, which it needs before it
        // counts one.
        return true;
    }
    void OnPurchaseFailure(PurchaseFailureReason r, const ProductReceivedInfo& p, const std::string&) override {
        events.push_back(std::string("failure ") + PurchaseFailureReasonName(r) + " " + p.ProductId);
    }
    void OnInitializeSuccess() override {}
    void OnInitializeFailure(const std::string&) override {}
    std::vector<std::string> events;
};

// A game button under the panels, to show that they block what is beneath.
ui::Button* GameButton() {
    SceneObject* canvas = SceneObject::Create("GameCanvas");
    canvas->AddComponent<ui::Canvas>();
    SceneObject* o = ui::CreateUiObject("Play", canvas);
    // Stretched over its canvas, the button lies beneath any panel that covers the window.
    o->GetComponent<ui::RectTransform>()->StretchToParent();
    o->AddComponent<ui::Image>();
    return o->AddComponent<ui::Button>();
}

// The panel stands in for another app's screen: nothing of the game shows through its overlay.
void ExpectOpaqueOverWholeWindow(const std::string& canvas) {
    auto* overlay = UiQuery::Find<ui::Image>(canvas + "/Overlay");
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
    ASSERT_NE(overlay, nullptr) << canvas;
    EXPECT_EQ(overlay->color.a, 1.0f) << canvas;
    const ui::Rect r = overlay->rectTransform()->screenRect();
    EXPECT_LE(r.xMin(), 0.0f);
    EXPECT_LE(r.yMin(), 0.0f);
    // The limits must match the screen size set in SetUp. An overlay larger than the window passes
    // too.
    EXPECT_GE(r.xMax(), 1080.0f);
    EXPECT_GE(r.yMax(), 1920.0f);
}

} // namespace

TEST_F(DesktopPanelsTest, AdvertisementsAnswerByHowThePanelWasClosed) {
    struct Case {
        const char* name;
        bool rewarded;
        double watchSeconds;
        const char* closeWith;
        bool expected;
    } cases[] = {
        {"interstitial closed after its countdown", false, 3.1, DesktopAdPresenter::kClose, true},
        {"rewarded video watched to the end", true, 5.1, DesktopAdPresenter::kClose, true},
        {"rewarded video closed early", true, 2.0, DesktopAdPresenter::kCloseEarly, false},
    };
    auto& ads = TolmicBrask::Backend().GetAds();
    int shownEvents = 0;
    // Only two of the three cases raise this event: the video closed early is not reported as
    // shown.
    ads.OnAdShown.Subscribe([&](AdKind, const std::string&) { ++shownEvents; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<bool> answers;
        // Answers are collected in a list, so a second answer to the same request fails the
        // comparison as well.
        auto record = [&answers](bool result) { answers.push_back(result); };
        if (c.rewarded)
            TolmicBrask::ShowRewardedVideo(record, "revive");
        else
            TolmicBrask::ShowInterstitial(record, false, "level_win");
        // Half a second in, 4.5 s or 2.5 s remain, and the countdown shows them rounded up as 5 or
        // 3.
        Run(0.5);
        EXPECT_EQ(UiQuery::Text(DesktopAdPresenter::kCanvas + std::string("/Title")), "Advertisement");
        EXPECT_EQ(UiQuery::Text(DesktopAdPresenter::kCountdown), c.rewarded ? "Reward in 5" : "Close in 3");
        EXPECT_FALSE(UiQuery::Exists(DesktopAdPresenter::kClose)) << "no way out before the countdown ends";
        EXPECT_EQ(UiQuery::Exists(DesktopAdPresenter::kCloseEarly), c.rewarded);

        // With the half second above, the totals are 3.6 s against a countdown of 3, 5.6 s against
        // 5, and 2.5 s against 5 for the video closed early.
        Run(c.watchSeconds);
        EXPECT_TRUE(answers.empty()) << "nothing is answered until the player closes the panel";
        EXPECT_TRUE(UiQuery::Tap(c.closeWith));
        Run(0.1);
        EXPECT_EQ(answers, std::vector<bool>{c.expected});
        EXPECT_FALSE(UiQuery::Exists(DesktopAdPresenter::kCanvas));
        EXPECT_EQ(ads.Requests().back().result, c.expected);
    }
    EXPECT_EQ(shownEvents, 2);
    EXPECT_EQ(TolmicBrask::Backend().Counts().ShownRewardedVideoCount(), 1)
        << "only the video watched to the end counts";
}

TEST_F(DesktopPanelsTest, AnAdvertisementBlocksTheGameAndAnswersOnceWhenTornDown) {
    ui::Button* play = GameButton();
    int plays = 0;
    play->onClick.Subscribe([&] { ++plays; });
    std::vector<bool> answers;
    TolmicBrask::ShowRewardedVideo([&](bool watched) { answers.push_back(watched); }, "shop");
    Run(0.1);
    ExpectOpaqueOverWholeWindow(DesktopAdPresenter::kCanvas);
    EXPECT_FALSE(UiQuery::Tap("GameCanvas/Play"));
    EXPECT_EQ(plays, 0);

    // Nobody taps a button here: the destruction alone must produce the answer, which Run then
    // delivers from the queue.
    Object::DestroyImmediate(UiQuery::Find(DesktopAdPresenter::kCanvas));
    Run(0.1);
    EXPECT_EQ(answers, std::vector<bool>{false}) << "a panel gone before the end gives no reward";
    EXPECT_TRUE(UiQuery::Tap("GameCanvas/Play"));
    EXPECT_EQ(plays, 1);

    // The SDK replaced while a panel is open (a test or a restart of the services): the panel answers nobody.
    TolmicBrask::ShowInterstitial([&](bool shown) { answers.push_back(shown); }, false, "other");
    // The open panel belongs to the backend that is being replaced. Its request must add nothing
    // to the list, which keeps the single false from above.
    Install({});
    Object::DestroyImmediate(UiQuery::Find(DesktopAdPresenter::kCanvas));
    Run(0.1);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DesktopPanelsTest, PurchasesAskThePlayerWithTheProductAndPrice) {
    auto& store = TolmicBrask::Backend().GetStore();
    // The second product has no localised price, so the panel has to build one from the number and
    // the currency code: 4.5 and USD become "4.50 USD".
    ASSERT_TRUE(store.LoadCatalogueFromText(R"({"products":[
        {"productId":"coins_small","type":"Consumable","localizedPrice":"1,99 €","price":1.99,"isoCurrencyCode":"EUR"},
        {"productId":"no_ads","type":"NonConsumable","price":4.5,"isoCurrencyCode":"USD"}]})"));
    auto delegate = std::make_shared<PurchaseLog>();
    TolmicBrask::RegisterPurchaseDelegate(delegate);
    // The scripted outcome and the player's tap are set apart. Cancelling wins over a scripted
    // success, while a scripted failure shows only after the player has agreed to buy.
    struct Case {
        const char* product;
        PurchaseOutcome scripted;
        const char* tap;
        const char* price;
        const char* expected;
    } cases[] = {
        {"coins_small", PurchaseOutcome::Succeed, DesktopPurchaseConfirmer::kBuy, "1,99 €", "complete coins_small"},
        {"coins_small", PurchaseOutcome::Succeed, DesktopPurchaseConfirmer::kCancel, "1,99 €",
         "failure UserCancelled coins_small"},
        {"coins_small", PurchaseOutcome::Fail, DesktopPurchaseConfirmer::kBuy, "1,99 €",
         "failure PaymentDeclined coins_small"},
        {"no_ads", PurchaseOutcome::Succeed, DesktopPurchaseConfirmer::kBuy, "4.50 USD", "complete no_ads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + c.tap);
        // Whatever is still queued is delivered first and then cleared, so the list holds only the
        // answers of this case.
        Drain();
        delegate->events.clear();
        store.SetPurchaseOutcome(c.product, c.scripted);
        TolmicBrask::Purchase(PurchaseBundle(c.product));
        Run(0.1);
        EXPECT_TRUE(delegate->events.empty()) << "the store waits for the player";
        ExpectOpaqueOverWholeWindow(DesktopPurchaseConfirmer::kCanvas);
        EXPECT_EQ(UiQuery::Text(DesktopPurchaseConfirmer::kProduct), c.product);
        EXPECT_EQ(UiQuery::Text(DesktopPurchaseConfirmer::kPrice), c.price);
        EXPECT_TRUE(UiQuery::Tap(c.tap));
        Run(0.1);
        EXPECT_EQ(delegate->events, std::vector<std::string>{c.expected});
        EXPECT_FALSE(UiQuery::Exists(DesktopPurchaseConfirmer::kCanvas));
    }
    // Of the four cases only the two completed ones count; the cancelled and the declined purchase
    // do not.
    EXPECT_EQ(store.PurchaseCount(), 2);
}

TEST_F(DesktopPanelsTest, PrivacySwitchChangesAndSavesTheAdsConsent) {
    auto& privacy = TolmicBrask::Backend().GetPrivacy();
    ASSERT_TRUE(privacy.AdsConsentGranted());
    // Asked for twice before a frame runs: both requests are counted, yet a single tap on close
    // must leave no panel behind.
    TolmicBrask::ShowGDPRSettings();
    TolmicBrask::ShowGDPRSettings();
    Run(0.1);
    auto* consent = UiQuery::Find<ui::Toggle>(DesktopPrivacyPresenter::kAdsConsent);
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->isOn());
    EXPECT_EQ(UiQuery::Text(DesktopPrivacyPresenter::kAdsConsent), "Ads consent");

    EXPECT_TRUE(UiQuery::Tap(DesktopPrivacyPresenter::kAdsConsent));
    // Read right after the tap, with no frame or drain between, so the switch must change the
    // consent directly.
    EXPECT_FALSE(privacy.AdsConsentGranted());
    EXPECT_TRUE(UiQuery::Tap(DesktopPrivacyPresenter::kClose));
    Run(0.1);
    EXPECT_FALSE(UiQuery::Exists(DesktopPrivacyPresenter::kCanvas));
    EXPECT_EQ(privacy.SettingsShownCount(), 2);

    // A restart over the same storage: the choice is back before the SDK reports its consent flags.
    auto& restarted = Install({});
    // This has to come before CompleteInit, which takes the consent flags for its report. The flag
    // below starts as true, so a callback that never runs fails the test too.
    DesktopPrivacyPresenter::RestoreSavedConsent(restarted.GetPrivacy(), restarted.Storage());
    bool reported = true;
    restarted.SubscribeOnInitFinishedEvent([&](const InitFinishedResult& r) { reported = r.AdsConsentGranted; });
    restarted.CompleteInit();
    Drain();
    EXPECT_FALSE(reported);
    EXPECT_EQ(storage->GetInt(DesktopPrivacyPresenter::AdsConsentKey), 0);
}
