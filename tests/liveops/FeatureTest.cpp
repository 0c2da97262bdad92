/*
 * Checks how a single offer moves from status to status: which triggers it accepts, in what order
 * its subscribers hear of changes, and what makes its data invalid. TryTrigger announces the
 * attempt first and then either Triggered or a return to Idle, and subscribers may set a further
 * status while one is still being delivered. Most tests subscribe before they act and compare the
 * complete list of statuses heard.
 */
#include "LiveOpsFixture.h"
#include "TestOffers.h"
#include "liveops/conditions/Conditions.h"

using namespace liveops;
using namespace liveops::testing;

namespace {

class FeatureTest : public LiveOpsTest {};

TEST_F(FeatureTest, EverySubscriberSeesEveryStatusInTheOrderItWasSet) {
    auto offer = MakeOffer("ordered");
    std::vector<std::string> seen;
    offer->statusChanged().Subscribe([&](const std::string& status, IFeature& feature) {
        seen.push_back("A:" + status);
        // Sets a status from inside the delivery of another. B must still hear Triggered before
        // Shown, so the new status has to wait until every subscriber has had the current one.
        if (status == "Triggered") feature.SetStatus("Shown");
    });
    offer->statusChanged().Subscribe([&](const std::string& status, IFeature&) { seen.push_back("B:" + status); });
    ASSERT_TRUE(offer->TryTrigger("appopen", false));
    EXPECT_EQ(seen, (std::vector<std::string>{"A:TryTrigger", "B:TryTrigger", "A:Triggered", "B:Triggered", "A:Shown",
                                              "B:Shown"}));
    seen.clear();
    // Setting the status the offer already has is not announced.
    offer->SetStatus("Shown");
    offer->SetStatus("");
    EXPECT_TRUE(seen.empty());
}

TEST_F(FeatureTest, AFailingSubscriberIsReportedAndDoesNotStallLaterStatuses) {
    auto offer = MakeOffer("failing");
    std::vector<std::string> seen;
    offer->statusChanged().Subscribe([](const std::string& status, IFeature&) {
        // Thrown in the middle of a delivery: the second subscriber must still get Triggered,
        // TryTrigger must still succeed, and the later Shown must not stay stuck behind the failed
        // one.
        if (status == "Triggered") throw std::runtime_error("window broke");
    });
    offer->statusChanged().Subscribe([&](const std::string& status, IFeature&) { seen.push_back(status); });
    EXPECT_TRUE(offer->TryTrigger("appopen", false));
    offer->SetStatus("Shown");
    EXPECT_EQ(seen, (std::vector<std::string>{"TryTrigger", "Triggered", "Shown"}));
    EXPECT_EQ(offer->Status(), "Shown");
}

TEST_F(FeatureTest, TriggerRules) {
    struct Case {
        std::vector<std::string> triggers;
        const char* status;
        const char* trigger;
        bool force;
        bool triggered;
        const char* after;
    };
    // The first two rows show that matching is one-sided: an offer listing AppOpen accepts
    // appopen, but a caller passing AppOpen is refused, so callers pass lower case. Force
    // overrides the trigger list, as with levellose, but not the Shown status. A failed purchase
    // does not keep the offer from triggering again.
    const Case cases[] = {
        {{"AppOpen"}, "Idle", "appopen", false, true, "Triggered"},
        {{"appopen"}, "Idle", "AppOpen", false, false, "Idle"},
        {{"levellose"}, "Closed", "appopen", false, false, "Closed"},
        {{"levellose"}, "Closed", "appopen", true, true, "Triggered"},
        {{"appopen"}, "Shown", "appopen", true, false, "Shown"},
        {{"appopen"}, "InQueue", "appopen", false, false, "InQueue"},
        {{"appopen"}, "PurchaseFailed", "appopen", false, true, "Triggered"},
    };
    for (const Case& c : cases) {
        auto offer = MakeOffer("rules", c.triggers);
        offer->SetStatus(c.status);
        EXPECT_EQ(offer->TryTrigger(c.trigger, c.force), c.triggered) << c.trigger << " from " << c.status;
        EXPECT_EQ(offer->Status(), c.after) << c.trigger << " from " << c.status;
    }
}

TEST_F(FeatureTest, AForcedTriggerSkipsTheConditionsButStillAnnouncesTheAttempt) {
    auto offer = MakeOffer("forced");
    offer->AddCondition(std::make_shared<FrequencyConditions>(EntityType::Feature, 1, 0));
    // One complete showing uses up what the frequency condition allows, so the next plain attempt
    // is refused.
    ASSERT_TRUE(ShowCycle(*offer));
    std::vector<std::string> seen;
    offer->statusChanged().Subscribe([&](const std::string& status, IFeature&) { seen.push_back(status); });
    EXPECT_FALSE(offer->TryTrigger("appopen", false));
    EXPECT_TRUE(offer->TryTrigger("anything", true));
    // The refused attempt ends in Idle, the forced one in Triggered; both start with TryTrigger.
    EXPECT_EQ(seen, (std::vector<std::string>{"TryTrigger", "Idle", "TryTrigger", "Triggered"}));
    EXPECT_EQ(offer->LastTrigger(), "anything");
}

TEST_F(FeatureTest, InvalidationIsTheLastStatusSubscribersHear) {
    auto offer = MakeOffer("invalid");
    std::vector<std::string> seen;
    offer->statusChanged().Subscribe([&](const std::string& status, IFeature&) { seen.push_back(status); });
    offer->InvalidateFeature();
    // Comes after the invalidation, so it must not reach the subscriber.
    offer->SetStatus("Triggered");
    EXPECT_EQ(seen, std::vector<std::string>{"InvalidData"});
}

TEST_F(FeatureTest, DataValidityAndRewardNames) {
    auto offer = MakeOffer("valid");
    EXPECT_TRUE(offer->IsDataValid());
    offer->SetTriggers({});
    EXPECT_FALSE(offer->IsDataValid());
    auto noPrice = MakeOffer("noprice", {"appopen"}, std::make_shared<RealCurrencyPrice>(""));
    EXPECT_FALSE(noPrice->IsDataValid());

    Reward reward{"r", {ItemToQuantity{"c", 0, {}}, ItemToQuantity{"m", 1, {}}}};
    // Names are found by item id, so the order of this list does not matter and the reward keeps
    // its own: Coins first. Quantity 0 prints the name alone, quantity 1 prints Magnet-1.
    reward.SetupItems({Item{"m", "Magnet"}, Item{"c", "Coins"}});
    EXPECT_EQ(reward.ToString(), "Coins_Magnet-1");
    EXPECT_EQ(Reward::Empty().ToString(), "");
    auto parameters = offer->GetContextParameters();
    EXPECT_EQ(std::get<std::string>(*parameters.Find("reward_name")), "Coins-100");
    EXPECT_EQ(std::get<std::string>(*parameters.Find("feature_type")), "1PO");
}

} // namespace
