/*
 * Drives offers, chains, wheels and a shop, and checks which analytics events come out, in what
 * order and with which parameters. A tracker attached to the client's active features turns their
 * status changes and purchases into custom events, while shop events are sent through static
 * calls. Both end up in the recorder of the SDK backend, which the helpers read back. Since that
 * recorder and the hooks are shared by the whole process, each test starts by clearing the one and
 * setting the other.
 */
#include "ClientHelpers.h"
#include "LiveOpsFixture.h"
#include "OfferDocuments.h"
#include "liveops/analytics/AnalyticsTracker.h"
#include "liveops/analytics/FeatureTracker.h"
#include "liveops/features/NPO.h"
#include "liveops/features/Spin.h"
#include "liveops/payments/PurchaseFactory.h"
#include "platform/sdk/TolmicBrask.h"

using namespace liveops;
using namespace liveops::testing;
using platform::json::Json;
using Names = std::vector<std::string>;

namespace {

class AnalyticsTest : public LiveOpsTest {
protected:
    // The order matters: the client is built first, then the tracker attaches to its features, and
    // the recorder is cleared last so that nothing sent while building shows up in a test.
    void SetUp() override {
        LiveOpsTest::SetUp();
        granting_ = std::make_unique<Granting>();
        client_ = ClientOf(EveryTypeDocument);
        tracker_.Initialize(client_->GetActiveFeatures());
        Recorder().Clear();
        // The first hook answers true for any id and amount; the other two are left empty.
        PurchaseFactory::SetHooks([](const std::string&, std::int32_t) { return true; }, {}, {});
    }
    void TearDown() override {
        tracker_.Dispose();
        // The random source is static, so a scripted one would otherwise carry over into the next
        // test.
        Spin::SetRandomSource({});
        LiveOpsTest::TearDown();
    }
    static platform::sdk::AnalyticsRecorder& Recorder() { return platform::sdk::TolmicBrask::Backend().Analytics(); }
    static Names Events() {
        Names names;
        // Other kinds of recorded entries are left out; the custom events keep their order.
        for (const auto& entry : Recorder().Find("custom_event"))
            names.push_back(entry.name);
        return names;
    }
    // The parameters of the last event of that name.
    static Json Parameters(const std::string& name) {
        auto found = Recorder().Find("custom_event", name);
        // An event that was never sent gives an empty Json. Otherwise the result is a copy, which
        // stays valid when the recorder is cleared.
        return found.empty() ? Json() : Json(found.back().data["context"]);
    }
    // The session context is added to events whatever their name, so "x" is just a name to ask
    // with. An offer_id in it means that a purchase is still waiting for its answer.
    static bool HasPurchaseContext() { return Recorder().SessionContextFor("x").Contains("offer_id"); }

    std::unique_ptr<Granting> granting_;
    std::shared_ptr<FeatureClient> client_;
    FeatureTracker tracker_;
};

TEST_F(AnalyticsTest, AForcedTriggerWithoutTextIsABadgeOpening) {
    auto offer = client_->GetFeatureById("iap");
    offer->TryTrigger("", true);
    auto parameters = Parameters("offer_try_to_show");
    EXPECT_EQ(parameters["offer_open_source"], "badge");
    EXPECT_EQ(parameters["trigger_source"], "");
    EXPECT_EQ(parameters["offer_type"], "1PO");
    // Showing the offer reports the source remembered from the trigger before it, without being
    // told again.
    offer->SetStatus("Shown");
    EXPECT_EQ(Parameters("offer_shown")["offer_open_source"], "badge");

    // A trigger with a text that is not forced counts as "trigger", and its text is reported in
    // lower case: LevelLose becomes levellose.
    client_->Trigger("LevelLose");
    EXPECT_EQ(Parameters("offer_try_to_show")["offer_open_source"], "trigger");
    EXPECT_EQ(Parameters("offer_try_to_show")["trigger_source"], "levellose");
    EXPECT_EQ(tracker_.Tracked(), 7u);
}

TEST_F(AnalyticsTest, ACoinPurchaseReportsTheClickThenTheNonCashTransaction) {
    client_->GetFeatureById("coins")->Purchase();
    EXPECT_EQ(Events(), (Names{"offer_product_clicked", "non_cash_transaction"}));
    auto clicked = Recorder().Find("custom_event", "offer_product_clicked")[0].data["context"];
    EXPECT_EQ(clicked["feature_id"], "coins");
    auto paid = Parameters("non_cash_transaction");
    // The cost is sent as text, not as a number.
    EXPECT_EQ(paid["currency_cost"], "300");
    EXPECT_EQ(paid["payment_type"], "VIRTUAL_CURRENCY");
    EXPECT_EQ(paid["reward_name"], "Magnet-1");
    // A single offer has no steps, so the key is absent, not empty. The purchase context is gone
    // as well, because a coin purchase is settled at once.
    EXPECT_FALSE(paid.contains("offer_step_number"));
    EXPECT_FALSE(HasPurchaseContext());

    // With granting refused, the same purchase ends in the failed event, which is the last one
    // recorded.
    granting_->refuse = true;
    client_->GetFeatureById("coins")->Purchase();
    EXPECT_EQ(Events().back(), "non_cash_transaction_failed");
}

TEST_F(AnalyticsTest, AFreeBuyAllNamesTheBoughtFeatureBuyAllAndOmitsTheCost) {
    // Buying the whole set is reported as one purchase under the made-up feature BuyAll, with the
    // id of the set appended to the reward: BuyAll_duo.
    Find<NPO>(*client_, "duo")->PurchaseAllFeatures();
    auto paid = Parameters("non_cash_transaction");
    EXPECT_EQ(paid["payment_type"], "FREE");
    EXPECT_FALSE(paid.contains("currency_cost"));
    EXPECT_EQ(paid["feature_id"], "BuyAll");
    EXPECT_EQ(paid["reward_id"], "BuyAll_duo");
    // Here the key is present with an empty value, while a shown chain leaves it out altogether.
    EXPECT_EQ(paid["endless_offer_cycle_count"], "");
    EXPECT_EQ(Parameters("offer_product_clicked")["feature_name"], "BuyAll");
}

TEST_F(AnalyticsTest, AStorePurchaseKeepsItsContextUntilTheStoreAnswers) {
    client_->GetFeatureById("iap")->Purchase();
    EXPECT_EQ(Events(), Names{"offer_product_clicked"});
    EXPECT_TRUE(HasPurchaseContext());
    // Validating the payment neither sends an event nor clears the context. That happens when the
    // store's notification arrives, which names the product p_iap and not the feature iap.
    TransactionRegistry::GetTransactionByPurchaseId("iap")->ValidatePayment();
    EXPECT_EQ(Events(), Names{"offer_product_clicked"});
    platform::sdk::TolmicBrask::Backend().Notifications().OnIAPPurchaseRewarded.Raise("p_iap");
    EXPECT_FALSE(HasPurchaseContext());
}

TEST_F(AnalyticsTest, AChainShownReportsItsStepAndASideBySideSetDoesNot) {
    auto chain = Find<NPO>(*client_, "chain");
    chain->SetStatus("Shown");
    auto shown = Parameters("offer_shown");
    EXPECT_EQ(shown["offer_step_number"], "1");
    EXPECT_EQ(shown["offer_step_total"], "2");
    EXPECT_EQ(shown["offer_step_type"], "FREE");
    EXPECT_FALSE(shown.contains("endless_offer_cycle_count"));
    EXPECT_EQ(chain->SelectedFeature(), chain->Features()[0]);
    chain->Purchase();
    // The click is reported before the purchase moves the chain, so it still names step 1 and the
    // feature First.
    auto clicked = Parameters("offer_product_clicked");
    EXPECT_EQ(clicked["feature_name"], "First");
    EXPECT_EQ(clicked["offer_step_number"], "1");
    EXPECT_EQ(Parameters("non_cash_transaction")["offer_step_number"], "2"); // the chain has moved on

    // The features of this set are offered together, so there is no current step to report.
    Find<NPO>(*client_, "duo")->SetStatus("Shown");
    EXPECT_FALSE(Parameters("offer_shown").contains("offer_step_number"));
}

TEST_F(AnalyticsTest, ARerollReportsThePaymentThenTheRerollThenTheNewResult) {
    // Exactly two draws are scripted, one for the spin and one for the reroll; a third would read
    // from an empty list. The list sits behind a shared_ptr so that copies of the callback use up
    // the same values.
    auto values = std::make_shared<std::vector<std::int64_t>>(std::vector<std::int64_t>{0, 90});
    Spin::SetRandomSource([values](std::int64_t) {
        const auto value = values->front();
        values->erase(values->begin());
        return value;
    });
    auto wheel = Find<Spin>(*client_, "wheel");
    wheel->SpinWheel();
    EXPECT_EQ(Events(), (Names{"offer_product_clicked", "spin_roll_result"}));
    Recorder().Clear();
    wheel->Reroll();
    EXPECT_EQ(Events(), (Names{"non_cash_transaction", "spin_reroll", "spin_roll_result"}));
    // The reroll names the result it gives up, w0 from the draw of 0; the new result is w2 from
    // the draw of 90.
    EXPECT_EQ(Parameters("spin_reroll")["reward_id"], "w0");
    EXPECT_EQ(Parameters("spin_roll_result")["reward_id"], "w2");
    EXPECT_EQ(Parameters("spin_roll_result")["spin_count_since_offer_opened"], "1");
    wheel->Purchase();
    // Three events are already recorded since the clearing, so index 3 is the first one the
    // purchase adds.
    EXPECT_EQ(Events()[3], "spin_pay_clicked");
}

TEST_F(AnalyticsTest, ShopEventsCarryTheShopTheSourceAndTheProduct) {
    // Without a shop, id and name are sent empty, while the two source keys are left out.
    AnalyticsTracker::TrackShopOpenFailed(std::nullopt);
    auto failed = Parameters("shop_open_failed");
    EXPECT_EQ(failed["shop_id"], "");
    EXPECT_EQ(failed["shop_name"], "");
    EXPECT_FALSE(failed.contains("shop_open_source_id") || failed.contains("shop_open_source_name"));

    platform::json::ReadReport report;
    auto shop = shop::GameShop::Read(
        R"({"id": "s", "name": "Shop", "sections": [{"id": "a", "purchasable": []},
        {"id": "b", "name": "B", "purchasable": [{"id": "p0", "reward": {"items": []}},
        {"id": "p1", "name": "P1", "reward": {"id": "r", "name": "coins", "items": []},
         "price": {"androidProductId": "sku_1"}}]}]})",
        report);
    ASSERT_TRUE(shop) << report.Summary();
    // The sections are set up before the products are used, since the flat list ShopProducts is
    // read by index below.
    shop->SetupSections();
    shop->SetSource("home", "Home button");
    AnalyticsTracker::TrackShopOpened(*shop);
    EXPECT_EQ(Parameters("shop_opened")["shop_open_source_name"], "Home button");
    // Section a has no products, so the flat list is p0, p1 and index 1 is p1. Positions count
    // from 0, which makes section b and product p1 both 1. The product id comes from the price,
    // sku_1, not from the product's own id.
    AnalyticsTracker::TrackShopProductClicked(&*shop, shop->ShopProducts[1].get());
    auto clicked = Parameters("shop_product_clicked");
    EXPECT_EQ(clicked["section_id"], "b");
    EXPECT_EQ(clicked["section_position"], 1);
    EXPECT_EQ(clicked["product_position"], 1);
    EXPECT_EQ(clicked["product_id"], "sku_1");
    AnalyticsTracker::TrackShopProductShown(nullptr, nullptr);
    // With neither shop nor product the position is -1, which no real section can have, as
    // positions start at 0.
    EXPECT_EQ(Parameters("shop_product_shown")["section_position"], -1);
}

} // namespace
