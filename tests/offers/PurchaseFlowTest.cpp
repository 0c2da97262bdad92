// A store purchase end to end with the SDK's stand-in store and the shipped documents: offer, transaction, the
// bridge's PurchaseIAP, the store, the purchase delegate, the grant, TLPurchaseEvents and the payout audit.
#include "OffersFixture.h"

#include "platform/tasks/TaskCompletionSource.h"
#include "shell/menu/RestorePurchasesHook.h"
#include "shell/menu/UIMainMenu.h"

#include <stdexcept>

namespace {

using namespace offers_tests;
using platform::sdk::PurchaseOutcome;
using platform::sdk::TolmicBrask;

// Buys through the running integration and then compares the announced events, the coins and
// boosters held, the premium flag and the audit entries. Buy() announces the start, asks the
// feature to purchase and runs three steps, each of which drains the SDK's answers before one
// frame. PurchaseFlowTest starts the integration in SetUp(), while StartUpTest leaves that to the
// test so that StartClient can be replaced first. The store knows the offer "starter_pack" by this
// product id, so outcomes are set under it.
constexpr const char* StarterProduct = "tessaloop_starter_pack";

class PurchaseFlowTest : public OffersTest {
protected:
    // The offer can be looked up only after a successful start, as Offer() returns null without a
    // client. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override {
        OffersTest::SetUp();
        ASSERT_TRUE(StartIntegration());
        starter = Offer("starter_pack");
        ASSERT_NE(starter, nullptr);
    }
    std::vector<platform::sdk::AnalyticsEntry> Audits() const { return Events("transaction_incorrect"); }
    // Belongs to the client started in SetUp(). After Restart() the new client has its own
    // features, so fetch the offer again with Offer().
    std::shared_ptr<liveops::Feature> starter;
};

TEST_F(PurchaseFlowTest, ASucceededPurchaseGrantsEveryLineOnceAndIsAnnouncedWithoutAnAuditMismatch) {
    // The trigger "appopen" reaches the store as the placement "app_open"; it must be set before
    // the purchase, which clears it.
    offers::TLPlacementContext::SetFromTrigger("appopen");
    Buy(starter);
    ASSERT_EQ(Store().PurchaseRequests().size(), 1u);
    EXPECT_EQ(Store().PurchaseRequests()[0].ProductId, StarterProduct);
    EXPECT_EQ(Store().PurchaseRequests()[0].Placement, std::optional<std::string>("app_open"));
    EXPECT_EQ(events.entries, (std::vector<std::string>{"started", "success:starter_pack"}));
    // The player starts with 100 coins and one Shuffle; the pack adds 1000 and two.
    EXPECT_EQ(Ext::GetCoinsAmount(), 100 + 1000);
    EXPECT_EQ(Booster("Shuffle"), 1 + 2);
    EXPECT_TRUE(TolmicBrask::IsPremium());
    EXPECT_TRUE(Audits().empty());
    // The placement ends with the purchase.
    EXPECT_EQ(offers::TLPlacementContext::Get(), "");
    EXPECT_TRUE(liveops::TransactionRegistry::Receipts().pendingTransactions.empty());
}

TEST_F(PurchaseFlowTest, ADeclinedOrCancelledPurchaseGrantsNothingAndIsAnnouncedOnce) {
    for (PurchaseOutcome outcome : {PurchaseOutcome::Fail, PurchaseOutcome::Cancel}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        // The log grows across passes, so it is emptied for the exact comparison below, which also
        // proves that the failure is announced only once.
        events.entries.clear();
        Store().SetPurchaseOutcome(StarterProduct, outcome);
        Buy(starter);
        EXPECT_EQ(events.entries, (std::vector<std::string>{"started", "failed:starter_pack"}));
        EXPECT_EQ(Ext::GetCoinsAmount(), 100);
        EXPECT_FALSE(TolmicBrask::IsPremium());
        // The failed purchase is audited: the lines it showed were not granted.
        ASSERT_FALSE(Audits().empty());
    }
}

TEST_F(PurchaseFlowTest, APurchaseHeldAcrossARestartIsGrantedOnceWhenTheStoreAnswers) {
    // The store keeps the request open, so only "started" is logged and the receipt stays pending.
    Store().SetPurchaseOutcome(StarterProduct, PurchaseOutcome::NeverAnswer);
    Buy(starter);
    EXPECT_EQ(events.entries, std::vector<std::string>{"started"});
    ASSERT_EQ(liveops::TransactionRegistry::Receipts().pendingTransactions.size(), 1u);

    // Restart() also empties the log and subscribes again, because resetting the integration
    // resets the purchase events. That is why "started" is absent from the later comparison.
    Restart();
    ASSERT_TRUE(StartIntegration());
    // The answer is released only once the new integration is up to receive it; the return value
    // counts the purchases answered.
    EXPECT_EQ(Store().AnswerPendingPurchases(PurchaseOutcome::Succeed), 1u);
    Step(3);
    EXPECT_EQ(events.entries, std::vector<std::string>{"success:starter_pack"});
    EXPECT_EQ(Ext::GetCoinsAmount(), 1100);
    EXPECT_EQ(Booster("Shuffle"), 3);
    EXPECT_TRUE(liveops::TransactionRegistry::Receipts().pendingTransactions.empty());
    // Nothing is left to answer, and nothing is granted twice.
    EXPECT_EQ(Store().AnswerPendingPurchases(PurchaseOutcome::Succeed), 0u);
    Step(3);
    EXPECT_EQ(Ext::GetCoinsAmount(), 1100);
}

TEST_F(PurchaseFlowTest, ARestoredNonConsumableIsHonouredWithoutAnotherGrantOrAnnouncement) {
    Buy(starter);
    ASSERT_EQ(Ext::GetCoinsAmount(), 1100);
    events.entries.clear();
    // The settings screen's restore reaches the store through the hook the integration registers.
    offers::RegisterRestorePurchasesHook();
    auto* settings = platform::SceneObject::Create("Settings")->AddComponent<shell::UISettings>();
    settings->RestorePurchases();
    Step(3);
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(Ext::GetCoinsAmount(), 1100);
    EXPECT_TRUE(TolmicBrask::IsPremium());
    // The hook is static and ResetIntegration() does not touch it, so it is cleared here to keep
    // it out of later tests.
    shell::RestorePurchasesHook::request = nullptr;
}

TEST_F(PurchaseFlowTest, AStoreProductNoTransactionWaitsForIsReportedAndAnnouncesNothing) {
    // No legacy products ship: the fallback finds none and the purchase is not honoured.
    TolmicBrask::Purchase(std::string("tessaloop_coins_s"));
    Step(3);
    EXPECT_TRUE(events.entries.empty());
    EXPECT_EQ(Ext::GetCoinsAmount(), 100);
}

// A replacement of StartClient lasts for one test, since ResetIntegration() sets it back to null
// in both SetUp() and TearDown().
class StartUpTest : public OffersTest {};

TEST_F(StartUpTest, TheDelegateIsRegisteredEvenWhenTheClientCannotStart) {
    // The failure arrives as an already faulted task, not as an exception thrown from the call.
    offers::DadoriRoraInitializer::StartClient = [](auto, auto, auto, auto) -> platform::Task<void> {
        platform::TaskCompletionSource<void> failed;
        failed.SetException(std::make_exception_ptr(std::runtime_error("offers unavailable")));
        return failed.Task();
    };
    EXPECT_FALSE(StartIntegration());
    ASSERT_NE(initializer->PurchaseManager(), nullptr);
    // The store's answers reach the game: a failure is announced.
    TolmicBrask::Purchase(std::string("tessaloop_coins_s"));
    Store().SetPurchaseOutcome("tessaloop_coins_l", PurchaseOutcome::Fail);
    TolmicBrask::Purchase(std::string("tessaloop_coins_l"));
    Step(3);
    // The first product succeeds without a waiting transaction and announces nothing. The second
    // fails, and with no receipt to name it the log shows "none".
    EXPECT_EQ(events.entries, std::vector<std::string>{"failed:none"});
}

TEST_F(StartUpTest, AppOpenIsTriggeredOncePerStartAfterTheDelegateIsRegistered) {
    std::vector<std::string> order;
    offers::DadoriRoraInitializer::StartClient = [&](auto bridge, auto ops, auto decs, auto clock) {
        auto task = liveops::DadoriRora::Initialize(bridge, ops, decs, nullptr, clock);
        // The listener is attached as soon as initialisation finishes, before "appopen" fires;
        // subscribing after StartIntegration() returned would miss it. Whether the delegate exists
        // is read at the moment the trigger fires.
        liveops::DadoriRora::SubscribeOnInitFinishedEvent([&] {
            liveops::DadoriRora::GetFeatureClient()->eventFired.Subscribe([&](const std::string& trigger) {
                order.push_back(trigger + (initializer->PurchaseManager() ? " after delegate" : " before delegate"));
            });
        });
        return task;
    };
    ASSERT_TRUE(StartIntegration());
    EXPECT_EQ(order, std::vector<std::string>{"appopen after delegate"});
}

} // namespace
