/*
 * Buys multi-step offers through clients built from the shared offers document and checks three
 * things: the statuses announced, the purchases granted, and the step and cycle counters. The
 * counters are saved in ConditionStore under keys that end in the offer id, such as
 * currentStepchain, so a second client built in the same test continues where the first one
 * stopped. A single purchase needs a selected step, which BuyCurrentStep provides through the
 * price query. The last test goes through the full client start-up instead, with a transaction
 * already waiting in the data folder.
 */
#include "ClientHelpers.h"
#include "LiveOpsFixture.h"
#include "OfferDocuments.h"
#include "liveops/client/DadoriRora.h"
#include "liveops/conditions/ConditionDates.h"
#include "liveops/features/NPO.h"
#include "liveops/payments/PurchaseFactory.h"

using namespace liveops;
using namespace liveops::testing;
using platform::json::Json;
using Statuses = std::vector<std::string>;

namespace {

class FeatureSetTest : public LiveOpsTest {
protected:
    void SetUp() override {
        LiveOpsTest::SetUp();
        // Built after the base set-up, which resets the client and points the data folder at this
        // test's own directory.
        granting_ = std::make_unique<Granting>();
    }
    // Edits a freshly parsed copy and writes it back to text, so the client reads an edited
    // document the same way as the plain one and no edit reaches another test.
    static std::string Document(const std::function<void(Json&)>& change) {
        Json document = EveryTypeJson();
        change(document);
        return platform::json::WriteCompact(document);
    }
    // Selects the current step, as the step window does when shown, and buys it.
    static void BuyCurrentStep(NPO& offer) {
        offer.GetCurrentStepPriceAtShown();
        offer.Purchase();
    }
    // Held by pointer so that it is built in SetUp, after the reset, and not together with the
    // fixture object.
    std::unique_ptr<Granting> granting_;
};

TEST_F(FeatureSetTest, BuyAllCombinesTheStepRewardsOnceUnderTheSetsOwnId) {
    auto client = ClientOf(EveryTypeDocument);
    auto duo = Find<NPO>(*client, "duo");
    ASSERT_TRUE(duo);
    auto combined = duo->CombineFeaturesRewards();
    // The steps give 100 c, then 200 c and 1 m. Equal item ids are summed, so two entries remain,
    // 300 c and 1 m, and not three.
    ASSERT_EQ(combined->items.size(), 2u);
    EXPECT_EQ(combined->items[0].itemId, "c");
    EXPECT_EQ(combined->items[0].quantity, 300);
    EXPECT_EQ(combined->items[1].quantity, 1);
    EXPECT_EQ(combined->hashId, "BuyAll_duo");
    // A second call has to hand back the same reward object; building it again could add the
    // quantities twice.
    EXPECT_EQ(duo->CombineFeaturesRewards(), combined);

    StatusLog log(*duo);
    duo->PurchaseAllFeatures();
    // Buying everything is one purchase under the set's id with one combined list of items, not
    // one purchase for each step.
    EXPECT_EQ(granting_->purchaseIds, Statuses{"duo"});
    EXPECT_EQ(granting_->lines[0].size(), 2u);
    EXPECT_EQ(log.statuses, (Statuses{"PurchaseStarted", "SubFeaturePurchaseSuccess", "NPOCompleted"}));

    // A single purchase afterwards buys the selected step only.
    duo->SetSelectedFeature(duo->Features()[0]);
    // The steps have no id in the document and share the title Gift, so the index is appended and
    // the first becomes Gift0. Its own 100 c is granted, not the combined 300.
    duo->Purchase();
    EXPECT_FALSE(duo->IsBuyAllTransactionStarted());
    EXPECT_EQ(granting_->purchaseIds.back(), "Gift0");
    EXPECT_EQ(granting_->lines.back()[0].quantity, 100);
}

TEST_F(FeatureSetTest, ANonConsumableIsGrantedOnceInTheCombinedReward) {
    auto client = ClientOf(Document([](Json& d) {
        auto& steps = OfferIn(d, "duo")["Features"];
        steps[0]["reward"]["items"] = Json::parse(R"([{"itemId": "n", "quantity": 1}])");
        steps[1]["reward"]["items"] =
            Json::parse(R"([{"itemId": "n", "quantity": 2}, {"itemId": "c", "quantity": 5}])");
    }));
    auto combined = Find<NPO>(*client, "duo")->CombineFeaturesRewards();
    ASSERT_EQ(combined->items.size(), 2u);
    EXPECT_EQ(combined->items[0].itemId, "n");
    // Item n appears in both steps with quantities 1 and 2. It is listed as non-consumable, so the
    // result is neither the sum 3 nor the later 2: the first entry stands alone.
    EXPECT_EQ(combined->items[0].quantity, 1);
}

TEST_F(FeatureSetTest, PurchasesThatCannotStartOnlyReport) {
    // The trio has no buy-all price, so it may be endless. The same edit on the duo, which has
    // one, makes the offer invalid at the end of this test.
    auto client = ClientOf(Document([](Json& d) { OfferIn(d, "trio")["isEndless"] = true; }));
    auto trio = Find<NPO>(*client, "trio");
    StatusLog log(*trio);
    trio->Purchase();
    EXPECT_EQ(log_.Count("Could not purchase NPO feature set \"\" because no feature is selected."), 1);
    trio->PurchaseAllFeatures();
    EXPECT_EQ(log_.Count("Try to BuyAll an endless chained offer. That's not possible."), 1);
    // The chain is not endless here, so it gets past that refusal and stops at the next one: its
    // record has no buyAllPrice.
    auto chain = Find<NPO>(*client, "chain");
    chain->PurchaseAllFeatures();
    EXPECT_EQ(log_.Count("Could not buy all the features of the set Chain because there is no price defined"), 1);
    // The log listens to the trio only, while the list of granted purchases covers both offers.
    EXPECT_TRUE(log.statuses.empty());
    EXPECT_TRUE(granting_->purchaseIds.empty());
    // An endless offer with a buy-all price is not valid data.
    auto invalid = ClientOf(Document([](Json& d) { OfferIn(d, "duo")["isEndless"] = true; }));
    EXPECT_EQ(Find<NPO>(*invalid, "duo"), nullptr);
}

TEST_F(FeatureSetTest, AFailedStepLeavesTheChainWhereItWasAndClearsTheSelection) {
    auto client = ClientOf(EveryTypeDocument);
    auto chain = Find<NPO>(*client, "chain");
    StatusLog log(*chain);
    // Set before buying, so that the grant is refused while the purchase is under way.
    granting_->refuse = true;
    BuyCurrentStep(*chain);
    // The step keeps the failure as its own status, while the set goes back to Idle and can be
    // tried again at step 0.
    EXPECT_EQ(chain->Features()[0]->Status(), "PurchaseFailed");
    EXPECT_EQ(log.statuses, (Statuses{"PurchaseStarted", "SubFeaturePurchaseFailed", "Idle"}));
    EXPECT_EQ(chain->SelectedFeature(), nullptr);
    EXPECT_EQ(chain->CurrentStep(), 0);
}

TEST_F(FeatureSetTest, AChainAdvancesOneStepPerPurchaseAcrossARestart) {
    auto chain = Find<NPO>(*ClientOf(EveryTypeDocument), "chain");
    chain->Initialize(); // the step window initialises again when set up: still one step per purchase
    BuyCurrentStep(*chain);
    EXPECT_EQ(chain->CurrentStep(), 1);
    // The fallback of -1 differs from every real step, so a value that was not saved cannot pass
    // for step 1.
    EXPECT_EQ(ConditionStore::GetInt("currentStepchain", -1), 1);

    // A second client built from the same text plays the restarted game; what it knows of the
    // earlier purchase comes from the saved counters.
    auto restarted = Find<NPO>(*ClientOf(EveryTypeDocument), "chain");
    EXPECT_EQ(restarted->CurrentStep(), 1);
    StatusLog log(*restarted);
    EXPECT_EQ(restarted->GetCurrentStepPriceAtShown(), std::optional<std::string>("VIRTUAL_CURRENCY"));
    // The second step costs 40 Coins, so the first hook answers yes for every name and amount; the
    // other two stay empty.
    PurchaseFactory::SetHooks([](const std::string&, std::int32_t) { return true; }, {}, {});
    restarted->Purchase();
    EXPECT_EQ(log.statuses, (Statuses{"PurchaseStarted", "SubFeaturePurchaseSuccess", "NPOCompleted"}));
    // Buying the last of the two steps wraps the step from 1 to 0 and raises the cycle from 1 to
    // 2. AllPurchased still holds afterwards, so step 0 alone does not mean that nothing was
    // bought.
    EXPECT_EQ(restarted->CurrentStep(), 0);
    EXPECT_EQ(restarted->CurrentCycle(), 2);
    EXPECT_TRUE(restarted->AllPurchased());

    // Reset has to clear the saved progress too, otherwise Initialize would bring back cycle 2.
    restarted->Reset();
    restarted->Initialize();
    EXPECT_EQ(restarted->CurrentStep(), 0);
    EXPECT_EQ(restarted->CurrentCycle(), 1);
}

TEST_F(FeatureSetTest, AnEndlessChainStartsANewCycleAndReturnsToIdle) {
    auto chain = Find<NPO>(*ClientOf(Document([](Json& d) {
        auto& offer = OfferIn(d, "chain");
        offer["isEndless"] = true;
        // The second step is made free so that the whole cycle can be bought without a currency
        // hook.
        offer["Features"][1]["price"] = {{"type", "FREE"}};
    })),
                           "chain");
    BuyCurrentStep(*chain);
    // Attached after the first purchase, so the log holds only what the cycle's last step
    // announces: Idle, where a chain that ends would announce NPOCompleted.
    StatusLog log(*chain);
    BuyCurrentStep(*chain);
    EXPECT_EQ(log.statuses, (Statuses{"PurchaseStarted", "SubFeaturePurchaseSuccess", "Idle"}));
    EXPECT_EQ(chain->CurrentCycle(), 2);
    EXPECT_EQ(chain->CurrentStep(), 0);
    EXPECT_EQ(chain->SelectedFeature(), nullptr);
}

TEST_F(FeatureSetTest, ASavedStepBeyondTheChainStartsTheCycleAgain) {
    // Saved before the client is built, because the chain takes its progress from the store then.
    // With two steps the valid values are 0 and 1, so 7 falls back to 0. The corrected step is
    // written back, while cycle 3 is kept.
    ConditionStore::SetInt("currentStepchain", 7);
    ConditionStore::SetInt("cycleCountchain", 3);
    auto chain = Find<NPO>(*ClientOf(EveryTypeDocument), "chain");
    EXPECT_EQ(chain->CurrentStep(), 0);
    EXPECT_EQ(chain->CurrentCycle(), 3);
    EXPECT_EQ(ConditionStore::GetInt("currentStepchain", -1), 0);
    EXPECT_EQ(log_.Count(platform::LogLevel::Warning, "saved step 7 of offer chain"), 1);
    EXPECT_EQ(chain->GetCurrentStepPriceAtShown(), std::optional<std::string>("FREE"));
    EXPECT_EQ(chain->SelectedFeature(), chain->Features()[0]);
}

TEST_F(FeatureSetTest, ContextParametersNameTheStepOnlyForChains) {
    ConditionStore::SetInt("currentStepchain", 1);
    ConditionStore::SetInt("cycleCountchain", 3);
    auto client = ClientOf(Document([](Json& d) {
        auto& chain = OfferIn(d, "chain");
        chain["isEndless"] = true;
    }));
    auto chain = Find<NPO>(*client, "chain");
    // Selects the current step; without a selection there would be no step for feature_id and
    // feature_name to describe.
    chain->GetCurrentStepPriceAtShown();
    auto map = chain->GetContextParameters();
    EXPECT_EQ(std::get<int>(*map.Find("endless_offer_cycle_count")), 3);
    // The saved step counts from 0 and the reported number from 1, so step 1 is reported as 2.
    EXPECT_EQ(std::get<int>(*map.Find("offer_step_number")), 2);
    EXPECT_EQ(std::get<std::string>(*map.Find("feature_id")), "s1");
    EXPECT_EQ(std::get<std::string>(*map.Find("feature_name")), "Second");

    auto trio = Find<NPO>(*client, "trio");
    trio->SetSelectedFeature(trio->Features()[2]);
    auto plain = trio->GetContextParameters();
    EXPECT_FALSE(plain.Contains("offer_step_number"));
    EXPECT_FALSE(plain.Contains("endless_offer_cycle_count"));
    // The trio's steps have neither id nor title, so the third one is named by its index alone.
    EXPECT_EQ(std::get<std::string>(*plain.Find("feature_id")), "2");
}

} // namespace

namespace {

// Bridge that accepts each reward and feature but owns nothing and does nothing when asked to
// debit or to pay, so a store payment finishes only when the test answers it.
class GrantAll final : public IDadoriRoraBridge {
public:
    bool HasItemQuantity(const std::string&, std::int32_t) override { return false; }
    void CurrencyDebit(const std::string&, std::int32_t) override {}
    void PurchaseIAP(const std::string&) override {}
    bool RewardingMethod(Transaction&) override { return true; }
    bool ValidateFeature(IFeature&) override { return true; }
};

TEST_F(FeatureSetTest, AStepPurchaseStillUnderWayAtTheLastStopAdvancesTheChainWhenAnswered) {
    auto settings = std::make_shared<DadoriRoraSettings>();
    settings->offersConfig = EveryTypeDocument;
    DadoriRoraSettings::SetInstance(settings);
    // Makes s1, the chain's last step, the current one, to match the purchase left in the file
    // below.
    ConditionStore::SetInt("currentStepchain", 1);
    WriteFile(TransactionRegistry::FileName,
              R"({"pendingTransactions":[{"purchaseId":"s1","price":{"productId":"p_s1","type":"IAP"},)"
              R"("rewards":[{"itemId":"m","quantity":1,"item":null}],"uuid":"u-1"}],"archivedTransactions":[]})");
    TransactionRegistry::Reset(); // the fixture's granting function read the file before it was written
    auto start = DadoriRora::Initialize(std::make_shared<GrantAll>(), nullptr, nullptr, nullptr, clock_);
    // Start-up finishes over several frames, so frames are stepped until it reports completion.
    ASSERT_TRUE(StepUntil([&] { return start.IsCompleted(); }));
    auto chain = Find<NPO>(*DadoriRora::GetFeatureClient(), "chain");
    ASSERT_TRUE(chain);
    // Looked up by the product id in the saved price, not by the purchase id s1.
    auto pending = TransactionRegistry::GetTransactionBySKU("p_s1");
    ASSERT_TRUE(pending);
    // Plays the late answer of the store. As s1 is the last step, the chain completes and the
    // cycle goes from 1 to 2.
    pending->ValidatePayment();
    EXPECT_EQ(chain->Status(), "NPOCompleted");
    EXPECT_EQ(chain->CurrentCycle(), 2);
}

} // namespace
