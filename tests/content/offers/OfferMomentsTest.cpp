// Offers at the moments that matter, through the executable's scenes, the shipped offers document and remote
// configuration ("popup" out of coins), and the scripted store: a lost level's safety offer on the revive screen,
// the out-of-coins offer bought so the revive goes ahead, the home offer of a loss in the main menu, the mini shop of
// the "miniShop" variant, and the home screen's widgets.
#include "OfferSceneFixture.h"

#include "foundation/locator/ServiceLocator.h"
#include "gameplay/level/LevelHandler.h"
#include "offers/flows/OfferFlows.h"
#include "offers/shop/ShopScreen.h"
#include "offers/ui/OfferWidgets.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/settings/Progression.h"
#include "shell/game/GameManager.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "platform/core/Find.h"
#include "shell/shop/IShopPanel.h"

namespace {

using namespace offer_scene;
namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::MessageBusStatic;

class OfferMomentsTest : public OfferSceneTest {
protected:
    void SetUp() override {
        OfferSceneTest::SetUp();
        offers::PostGameContext::Clear();
        // What the installer binds: the flows the shell asks for, the bus bridge and the menu's offer task.
        offers::RegisterOfferFlowServices();
        bridge.Initialize();
        menuOffers = std::make_unique<offers::DadoriRoraMainMenuActions>();
        platform::Clock::SetTestTime(platform::DateTime(2026, 3, 4, 10, 0, 0, 0, platform::DateTimeKind::Utc));
        platform::Clock::SetTestLocalOffset(platform::TimeSpan::Zero());
    }
    void TearDown() override {
        menuOffers.reset();
        bridge.Dispose();
        Kettlevane::Essentials::ServiceLocator::Unregister<shell::IOfferFlows>();
        Kettlevane::Essentials::ServiceLocator::Unregister<shell::IInterstitialOfferFlow>();
        offers::PostGameContext::Clear();
        OfferSceneTest::TearDown();
    }
    void SetVariant(const char* variant) { remote->GetConfig<persistence::OocData>()->GetData()->OocVariant = variant; }
    // The lose flow's pauses pass.
    void Settle() {
        harness.AdvanceSeconds(1);
        Step(3);
    }
    // No coins, and the first free revive already used: the revive costs coins.
    static void SpendAllCoins() {
        Ext::SpendCoins(Ext::GetCoinsAmount(), "test", true);
        auto progression = persistence::Progression::Load();
        progression->FreeReviveUsed = true;
        persistence::Progression::Save(progression);
    }
    // The revive's pay button of the layout shown.
    static std::string PayButton() {
        return Active("GameCanvas/Revive/Panel/Pay") ? "GameCanvas/Revive/Panel/Pay"
                                                     : "GameCanvas/Revive/Panel/Double/Pay";
    }
    std::string OpenOfferId() {
        auto* window = Top<offers::OfferPopupWindow>();
        return window && window->Feature() ? window->Feature()->id() : std::string();
    }
    // The success window's continue, then the reward flight's collect when one shows.
    void FinishPurchase() {
        auto* success = Top<offers::PurchaseSuccessWindow>();
        ASSERT_NE(success, nullptr);
        ASSERT_TRUE(UiQuery::Tap(PathOf(*success) + "/Panel/Continue"));
        Step(2);
        if (auto* flight = Top<offers::UIDadoriRoraRewardWindow>()) {
            ASSERT_TRUE(UiQuery::Tap(PathOf(*flight) + "/Bottom/Collect"));
            Step(60);
        }
    }
    // Every event name of the analytics file with its offer id when it has one, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        std::ifstream in(analytics);
        for (std::string line; std::getline(in, line);) {
            auto json = platform::json::TryParse(line);
            if (!json || !json->contains("name")) continue;
            std::string name = (*json)["name"].get<std::string>();
            const auto& context = (*json)["data"]["context"];
            if (context.is_object() && context.contains("offer_id"))
                name += ":" + context["offer_id"].get<std::string>();
            names.push_back(name);
        }
        return names;
    }
    // Whether `expected` appear in `events` in that order (others may come between).
    static bool InOrder(const std::vector<std::string>& events, const std::vector<std::string>& expected) {
        std::size_t at = 0;
        for (const auto& e : events)
            if (at < expected.size() && e == expected[at]) ++at;
        return at == expected.size();
    }
    void Expect(const std::string& name, int width, int height) {
        content_tests::ExpectFrameMatchesGolden(fonts, width, height, "offers/golden",
                                                name + "_" + std::to_string(width) + "x" + std::to_string(height) +
                                                    ".png");
    }

    offers::DadoriRoraGameEventBridge bridge;
    std::unique_ptr<offers::DadoriRoraMainMenuActions> menuOffers;
};

TEST_F(OfferMomentsTest, ALostLevelOffersSafetyThenOutOfCoinsBoughtRevivesAndTheMenuShowsTheOfferOfALoss) {
    SpendAllCoins();
    StartOffers();
    LoadGameplay();
    ASSERT_EQ(offers::OocVariantRouter::GetVariant(), "popup");

    MessageBusStatic::Bus().Send(ge::Failed{0});
    Settle();
    ASSERT_TRUE(Active("GameCanvas/Revive/Panel"));
    ASSERT_EQ(OpenOfferId(), "safety_boosters") << "the safety offer of the lost level";
    auto* safety = Top<offers::OfferPopupWindow>();
    EXPECT_EQ(offers::DadoriRoraUIFactory::ResolveRootType(*safety->Feature()), UIRootType::EgpOffer);
    Expect("revive_safety_offer", 540, 960);

    // Declined: the revive screen stays as it was.
    ASSERT_TRUE(UiQuery::Tap(PathOf(*safety) + "/Panel/Close"));
    Step(2);
    EXPECT_EQ(Top<offers::OfferPopupWindow>(), nullptr);
    ASSERT_TRUE(Active("GameCanvas/Revive/Panel"));

    // No coins for the revive: the out-of-coins offer, bought through the store.
    ASSERT_TRUE(UiQuery::Tap(PayButton()));
    Step(3);
    ASSERT_EQ(OpenOfferId(), "ooc_coins_pack");
    ASSERT_TRUE(Active("GameCanvas/Revive/Panel")) << "the revive waits beneath the offer";
    ASSERT_TRUE(UiQuery::Tap(PathOf(*Top<offers::OfferPopupWindow>()) + "/Panel/Buy"));
    Step(4);
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(Active("GameCanvas/Revive/Panel")) << "no revive before the purchase's overlay has gone";
    FinishPurchase();
    EXPECT_FALSE(Active("GameCanvas/Revive/Panel")) << "the revive went ahead";
    EXPECT_EQ(Ext::GetCoinsAmount(), 1000 - 900) << "the offer's coins paid the revive";
    const auto* game = ::shell::GameManager::Find();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetState(), ::shell::GameStateEnum::Playing) << "the level goes on";

    // Lost again and given up: the main menu opens with the offer of a loss.
    MessageBusStatic::Bus().Send(ge::Failed{0});
    Settle();
    if (Top<offers::OfferPopupWindow>()) CloseOpenOffers();
    for (int page = 0; page < 2 && Active("GameCanvas/Revive/Panel"); ++page) {
        ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Close"));
        Step(2);
    }
    ASSERT_TRUE(Active("GameCanvas/LevelFailed/Panel"));
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/LevelFailed/Panel/Home"));
    Step(10);
    for (int i = 0; i < 120 && OpenOfferId().empty(); ++i)
        Step();
    EXPECT_EQ(OpenOfferId(), "loss_comeback");
    EXPECT_EQ(menuOffers->ResolvedTrigger(), "homepagelevelloss");

    const auto events = Events();
    EXPECT_TRUE(InOrder(events, {"offer_shown:safety_boosters", "offer_shown:ooc_coins_pack",
                                 "offer_product_clicked:ooc_coins_pack", "offer_shown:loss_comeback"}))
        << ::testing::PrintToString(events);
}

TEST_F(OfferMomentsTest, TheInterstitialGoesOnAfterADeclinedOfferAndIsSkippedAfterAPurchase) {
    StartOffers();
    LoadGameplay();
    offers::DadoriRoraInterstitialOfferFlow flow;
    std::vector<bool> answers;
    flow.TryShow("beforefirstfs", [&](bool show) { answers.push_back(show); });
    Step(3);
    ASSERT_EQ(OpenOfferId(), "fs_noads");
    EXPECT_TRUE(answers.empty()) << "the answer waits for the offer's window";
    ASSERT_TRUE(UiQuery::Tap(PathOf(*Top<offers::OfferPopupWindow>()) + "/Panel/Close"));
    Step(3);
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    flow.TryShow("afterfirstfs", [&](bool show) { answers.push_back(show); });
    Step(3);
    ASSERT_EQ(OpenOfferId(), "fs_noads");
    ASSERT_TRUE(UiQuery::Tap(PathOf(*Top<offers::OfferPopupWindow>()) + "/Panel/Buy"));
    Step(4);
    FinishPurchase();
    Step(3);
    EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "bought during the offer: no advertisement";

    flow.TryShow("beforefirstfs", [&](bool show) { answers.push_back(show); });
    Step(3);
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true})) << "no offer left: the advertisement goes on";
}

// The session's "appopen" offers join the menu's task order: the flow (and the pop-ups after the offers' group)
// waits while one is open, then the visit's own home offer follows.
TEST_F(OfferMomentsTest, TheMenuFlowWaitsForTheOpenAppOpenOffersBeforeTheHomeOffer) {
    StartOffers();
    LoadMenu();
    ASSERT_EQ(OpenOfferId(), "starter_pack");
    for (const char* next : {"coin_journey", "home_coins_mega"}) {
        harness.AdvanceSeconds(1);
        Step(3);
        EXPECT_TRUE(Active("MainMenuCanvas/InputBlocker")) << "the menu's flow holds while an offer is open";
        ASSERT_TRUE(UiQuery::Tap(PathOf(*Top<offers::OfferPopupWindow>()) + "/Panel/Close"));
        harness.AdvanceSeconds(0.5);
        Step(3);
        EXPECT_EQ(OpenOfferId(), next);
    }
    ASSERT_TRUE(UiQuery::Tap(PathOf(*Top<offers::OfferPopupWindow>()) + "/Panel/Close"));
    harness.AdvanceSeconds(1);
    Step(5);
    EXPECT_EQ(Top<offers::OfferPopupWindow>(), nullptr) << "one home offer per visit";
    EXPECT_FALSE(Active("MainMenuCanvas/InputBlocker")) << "the flow ended";
}

TEST_F(OfferMomentsTest, TheMiniShopVariantOpensTheShopsMiniProductsWithMoreOffers) {
    SpendAllCoins();
    SetVariant("miniShop");
    StartOffers();
    LoadGameplay();
    MessageBusStatic::Bus().Send(ge::Failed{0});
    Settle();
    if (Top<offers::OfferPopupWindow>()) CloseOpenOffers();
    ASSERT_TRUE(UiQuery::Tap(PayButton()));
    Step(3);
    shell::IShopPanel* shop = shell::IShopPanel::Instance();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->IsShown());
    Expect("mini_shop", 540, 960);
}

TEST_F(OfferMomentsTest, TheHomeScreenShowsFiveWidgetsWithCountdownsAndATapOpensTheOffer) {
    StartOffers();
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{1280, 960}}) {
        Resize(w, h);
        LoadMenu();
        // The appopen offers, then the visit's home offer, each closed; the menu's task flow then ends.
        for (int i = 0; i < 3; ++i) {
            CloseOpenOffers();
            harness.AdvanceSeconds(0.5);
            Step(3);
        }
        ASSERT_EQ(Top<offers::OfferPopupWindow>(), nullptr);
        auto* manager = platform::FindObjectOfType<offers::OfferWidgetManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->ActiveWidgets().size(), 5u);
        Expect("home_widgets", w, h);
    }
    auto* manager = platform::FindObjectOfType<offers::OfferWidgetManager>();
    offers::OfferWidget* first = manager->ActiveWidgets()[0].Get();
    ASSERT_NE(first, nullptr);
    const std::string id = first->Feature()->id();
    ASSERT_TRUE(UiQuery::Tap(PathOf(*first)));
    Step(3);
    EXPECT_EQ(OpenOfferId(), id) << "a tap opens the widget's offer";
}

} // namespace
