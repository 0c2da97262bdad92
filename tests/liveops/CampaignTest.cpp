/*
 * Checks how a campaign groups offers: which ones it admits, the cooldown they share and the
 * progress it keeps in a cache file. Each test edits a JSON document, builds a client or a
 * Campaign from it and looks at the outcome. A restart is played by building a second client from
 * a document while the cache file stays on disk. The clock is set by hand where a cooldown has to
 * run out.
 */
#include "ClientHelpers.h"
#include "LiveOpsFixture.h"
#include "OfferDocuments.h"
#include "liveops/config/DocumentReading.h"
#include "liveops/features/NPO.h"

using namespace liveops;
using namespace liveops::testing;
using platform::json::Json;

namespace {

// The file name ends in the name of the campaign, journeys, and not in its id cmp_j.
constexpr const char* CacheFile = "dadorirora_campaigns_cache_journeys.json";

class CampaignTest : public LiveOpsTest {
protected:
    void SetUp() override {
        LiveOpsTest::SetUp();
        granting_ = std::make_unique<Granting>();
    }
    // The chain (three free steps) and the free single offer "iap" in the campaign "journeys".
    static Json Document(const std::vector<std::string>& offerIds = {"chain"}) {
        Json document = EveryTypeJson();
        auto& chain = OfferIn(document, "chain");
        chain["campaign"] = "journeys";
        // The second step is made free and the third is a copy of the first under its own id, so
        // the whole chain can be bought without a store.
        chain["Features"][1]["price"] = {{"type", "FREE"}};
        chain["Features"].push_back(chain["Features"][0]);
        chain["Features"][2]["id"] = "s2";
        document["campaigns"] = Json::array({{{"id", "cmp_j"}, {"name", "journeys"}, {"offerIds", offerIds}}});
        return document;
    }
    static std::string Text(const Json& document) { return platform::json::WriteCompact(document); }
    static void BuyStep(NPO& chain) {
        // The price is read before buying because the purchase moves the chain on to its next
        // step.
        chain.GetCurrentStepPriceAtShown();
        chain.Purchase();
    }
    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<IServerFeature>>& records) {
        std::vector<std::string> ids;
        for (const auto& record : records)
            ids.push_back(record->id);
        return ids;
    }
    std::unique_ptr<Granting> granting_;
};

TEST_F(CampaignTest, AFeatureOfAnotherKindOrNotListedOrOfAnUnknownCampaignIsInvalid) {
    // The campaign lists iap and chain. The single offer iap is admitted and fixes the kind, so
    // the chain is refused as another kind. The offer coins names the campaign but is not on its
    // list, and video names a campaign that does not exist. Each refusal is logged once, and the
    // campaign itself remains.
    Json document = Document({"iap", "chain"});
    OfferIn(document, "iap")["campaign"] = "journeys";
    OfferIn(document, "coins")["campaign"] = "journeys";
    OfferIn(document, "video")["campaign"] = "elsewhere";
    auto client = ClientOf(Text(document));
    ASSERT_TRUE(client->GetFeatureById("iap"));
    EXPECT_EQ(client->GetFeatureById("iap")->campaignId(), "cmp_j");
    EXPECT_FALSE(client->GetFeatureById("chain"));
    EXPECT_FALSE(client->GetFeatureById("coins"));
    EXPECT_FALSE(client->GetFeatureById("video"));
    EXPECT_EQ(log_.Count("All features in a campaign should be of the same type. For campaign journeys it should be "
                         "Offer"),
              1);
    EXPECT_EQ(log_.Count("Trying to add a feature NPO incompatible with campaign journeys"), 1);
    EXPECT_EQ(log_.Count("Trying to add feature coins to a campaign that does not have this feature"), 1);
    EXPECT_EQ(log_.Count("DadoriRora: Campaign elsewhere not found for feature Video"), 1);
    ASSERT_EQ(client->GetCampaigns().size(), 1u);
}

TEST_F(CampaignTest, AFeaturesPurchaseCooldownRestsTheWholeCampaignAcrossARestart) {
    Json document = Document({"iap", "coins"});
    for (const char* id : {"iap", "coins"}) {
        auto& offer = OfferIn(document, id);
        offer["campaign"] = "journeys";
        offer["price"] = {{"type", "FREE"}};
        offer["triggers"] = {"LevelLose"};
        offer["offerConditions"] = {{"cooldownAfterPurchaseInHours", 24}};
    }
    // This offer has the same trigger but no campaign. It shows below that the trigger works and
    // that the cooldown is what holds coins back.
    OfferIn(document, "video")["triggers"] = {"LevelLose"};
    clock_->Set(Utc(2026, 3, 2, 10, 0, 0));
    auto client = ClientOf(Text(document));
    // Only iap is bought, at 10:00 on 2 March. Its 24 hours then rest the whole campaign until
    // 10:00 on 3 March, so 09:59 is still refused.
    client->GetFeatureById("iap")->Purchase();
    auto campaign = client->GetCampaignByName("journeys");
    clock_->Set(Utc(2026, 3, 3, 9, 59, 0));
    EXPECT_FALSE(campaign->CanUse(ConditionFlags::None));
    EXPECT_NE(campaign->errorMessage().find("Still in cooldown"), std::string::npos);

    // The second client has seen no purchase; it knows the cooldown from the cache file.
    auto restarted = ClientOf(Text(document));
    EXPECT_TRUE(restarted->Trigger("LevelLose"));
    EXPECT_EQ(restarted->GetFeatureById("coins")->Status(), "Idle"); // did not even try
    EXPECT_EQ(restarted->GetFeatureById("video")->Status(), "Triggered");
    EXPECT_FALSE(restarted->ShouldDisplayBadge(*restarted->GetFeatureById("coins")));
    // The running client is not rebuilt: the end of the cooldown is compared with the clock at
    // each question, and the 24th hour itself is already free.
    clock_->Set(Utc(2026, 3, 3, 10, 0, 0));
    EXPECT_TRUE(restarted->GetCampaignByName("journeys")->CanUse(ConditionFlags::None));

    restarted->ResetCampaigns();
    // The clock goes back to an hour at which the old cooldown would still hold. The new client
    // can use the campaign because the reset has also removed the saved cooldown.
    clock_->Set(Utc(2026, 3, 3, 9, 0, 0));
    EXPECT_TRUE(ClientOf(Text(document))->GetCampaignByName("journeys")->CanUse(ConditionFlags::None));
}

TEST_F(CampaignTest, AChainInProgressIsCachedOnceAndLeavesTheCacheWhenCompleted) {
    auto client = ClientOf(Text(Document()));
    auto chain = Find<NPO>(*client, "chain");
    ASSERT_TRUE(chain);
    BuyStep(*chain);
    // The second purchase saves the same chain again, and the cache must still hold it once, not
    // once per step.
    BuyStep(*chain);
    auto cached = client->GetCampaignByName("journeys")->GetCachedData();
    EXPECT_EQ(cached.FeaturesId(), std::vector<std::string>{"chain"});
    EXPECT_EQ(cached.GetFeatures().size(), 1u);
    EXPECT_NE(ReadFile(CacheFile).find("\"featuresId\":[\"chain\"]"), std::string::npos);
    // The third step is the last one. The completed chain leaves the cache, so that a later start
    // does not bring it back.
    BuyStep(*chain);
    EXPECT_EQ(chain->Status(), "NPOCompleted");
    EXPECT_EQ(ReadFile(CacheFile).find("\"featuresId\":[\"chain\"]"), std::string::npos);
}

TEST_F(CampaignTest, TheCachedChainReplacesFetchedOffersOfItsTypeOrIdInItsCampaignOnly) {
    auto first = ClientOf(Text(Document()));
    // One step is bought, which puts the chain with its three steps into the cache.
    BuyStep(*Find<NPO>(*first, "chain"));

    // The next fetch changes the chain and brings another chain and a single offer into the campaign.
    Json fetched = Document({"chain", "other", "iap"});
    // The fetched chain now has two steps, so a count of three further down can come only from the
    // cached one.
    OfferIn(fetched, "chain")["Features"].erase(2);
    Json other = OfferIn(fetched, "chain");
    other["id"] = "other";
    fetched["offers"].push_back(other);
    OfferIn(fetched, "iap")["campaign"] = "journeys";
    // The same kind of offer in another campaign, to show that the replacement stops at the
    // campaign's border.
    Json foreign = other;
    foreign["id"] = "foreign";
    foreign["campaign"] = "seasonal";
    fetched["offers"].push_back(foreign);
    platform::json::ReadReport report;
    auto config = OffersDocument::ReadJson(fetched, report);
    ASSERT_TRUE(config) << liveops::document::Refusal(report);
    // A copy, because the call below changes the list in place.
    auto list = config->offers;
    Campaign campaign("cmp_j", "journeys");
    campaign.SyncServerFeaturesWithProgression(list);
    // The fetched chain and other are taken out, one for its id and both for their type, and the
    // cached chain is added at the end. The offer iap is in the same campaign but of another type,
    // so it keeps its place, and so does foreign.
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"iap", "coins", "video", "wheel", "wheels", "duo", "trio", "foreign",
                                                   "chain"}));
    auto kept = std::dynamic_pointer_cast<ServerNPO>(list.back());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Features.size(), 3u);

    // Built from the cache, the chain goes on from its saved step (a campaign holds features of one class only).
    OfferIn(fetched, "iap").erase("campaign");
    // The client is a temporary and is gone after this line; the shared pointer keeps the chain
    // alive for the checks.
    auto resumed = Find<NPO>(*ClientOf(Text(fetched)), "chain");
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->TotalChainSteps(), 3);
    // Steps count from 0 here, so one bought step gives 1.
    EXPECT_EQ(resumed->CurrentStep(), 1);
}

TEST_F(CampaignTest, AnUnreadableCacheFileGivesAFreshCampaign) {
    // The closing brace is missing, so the text is not valid JSON. The list of features before the
    // damage is not rescued: the campaign starts empty, without a cooldown, and logs the file
    // once.
    WriteFile(CacheFile, "{\"featuresId\": [\"chain\"], \"cooldownDuration\": \"soon\"");
    Campaign campaign("cmp_j", "journeys");
    EXPECT_TRUE(campaign.GetCachedData().FeaturesId().empty());
    EXPECT_EQ(campaign.GetCachedData().GetCooldownDuration(), 0);
    EXPECT_TRUE(campaign.CanUse(ConditionFlags::None));
    EXPECT_EQ(log_.Count("DadoriRora: the campaign cache dadorirora_campaigns_cache_journeys.json cannot be read"), 1);
}

TEST_F(CampaignTest, ANegativeCachedCooldownIsRefusedAndTheRestOfTheCacheKept) {
    // This text is valid JSON with one unacceptable value. Only the duration of -48 falls back to
    // 0, the list of features is kept, and a start date with no duration does not hold the
    // campaign back.
    WriteFile(CacheFile, R"({"featuresId": ["chain"], "cooldownDuration": -48,
                             "cooldownStartDate": "2026-03-02T11:00:00.0000000Z", "features": []})");
    Campaign campaign("cmp_j", "journeys");
    EXPECT_EQ(campaign.GetCachedData().FeaturesId(), std::vector<std::string>{"chain"});
    EXPECT_EQ(campaign.GetCachedData().GetCooldownDuration(), 0);
    EXPECT_TRUE(campaign.CanUse(ConditionFlags::None));
    EXPECT_EQ(log_.Count("DadoriRora: dadorirora_campaigns_cache_journeys.json: cooldownDuration: a negative cooldown "
                         "is refused; no cooldown is kept"),
              1);
}

} // namespace
