/*
 * Checks the way from a campaign name to a player's segment and on to the interstitial decision.
 * The configuration asset parses its rules in OnRemoteLoaded, and GetSegment then matches a name
 * against them, so tests that expect a match load the asset first. Attribution reaches the real
 * capture service through the SDK and the main-thread queue, and the first campaign is kept in the
 * repository. The decision test runs on the base fixture, where the campaign is simply set by
 * hand.
 */
#include "AdsFixture.h"
#include "foundation/shared/GameUtils.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"

#include <gtest/gtest.h>

namespace ads_tests {
namespace {

using services::SegmentType;

// Two attribution services are in play: segmentation keeps reading the fixed one of the base
// fixture, while Attribution() builds the real one for the capture tests. A campaign sent with
// Notify therefore does not change what segmentation returns.
class CampaignSegmentationTest : public AdsTest {
protected:
    std::vector<platform::sdk::AnalyticsEntry> Events(const std::string& name) const {
        return platform::sdk::TolmicBrask::Backend().Analytics().Find("custom_event", name);
    }
    // Every instance made here shares the test's repository, so a second one finds what the first
    // has saved.
    std::shared_ptr<services::CampaignAttributionService> Attribution() {
        return Loaded(std::make_shared<services::CampaignAttributionService>(repo, initializer));
    }
    // Draining is part of the step: the notification is handled on the main thread, and without it
    // the checks would run before the capture.
    void Notify(const std::string& campaign) {
        platform::sdk::AttributionInfo info;
        info.Campaign = campaign;
        platform::sdk::TolmicBrask::Backend().PublishAttribution(info);
        Drain();
    }
};

// An exact name is tried before the key words: "fb_ROAS-IAA_exact" contains the key ROAS-IAA, yet
// its mapping makes it Blended. Both steps ignore case, and the reason tells which of them
// decided.
TEST_F(CampaignSegmentationTest, ACampaignResolvesByExactNameThenByKeyWordInAnyCase) {
    segmentationAsset->Data->CampaignMappingsJson =
        R"({"Summer_Exact":"iap","Broken":"Nobody","fb_ROAS-IAA_exact":"Blended","summer_exact":"IAA"})";
    segmentationAsset->OnRemoteLoaded(true);
    struct Case {
        const char* campaign;
        SegmentType segment;
        const char* reason;
    } cases[] = {
        {"", SegmentType::Blended, "organic"},
        {"ORGANIC", SegmentType::Blended, "organic"},
        {"SUMMER_EXACT", SegmentType::IAA, "exact_match"}, // the later of two equal names wins
        {"fb_ROAS-IAA_exact", SegmentType::Blended, "exact_match"},
        {"us_roas-iap_q3", SegmentType::IAP, "key:ROAS-IAP"},
        {"ROAS-IAA_test", SegmentType::IAA, "key:ROAS-IAA"},
        {"x-ROAS-hybrid", SegmentType::Blended, "key:ROAS-Hybrid"},
        {"Broken", SegmentType::Blended, "no_match"},
        {"brand_search", SegmentType::Blended, "no_match"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(segmentationAsset->GetSegment(c.campaign, reason), c.segment) << c.campaign;
        EXPECT_EQ(reason, c.reason) << c.campaign;
    }
    // Four entries go in; "Broken" is dropped for its unknown segment, and the two spellings of
    // summer_exact fold into one, which leaves 2.
    EXPECT_EQ(segmentationAsset->CampaignMappings.size(), 2u) << "the mapping naming no segment is skipped";

    // Changed without loading again, so the organic segment is read from Data at each call, unlike
    // the parsed rules.
    segmentationAsset->Data->OrganicSegment = SegmentType::IAA;
    EXPECT_EQ(segmentationAsset->GetSegment("organic"), SegmentType::IAA);
    // A number that names no segment must not get through to the caller; it falls back to Blended.
    segmentationAsset->Data->OrganicSegment = static_cast<SegmentType>(5);
    EXPECT_EQ(segmentationAsset->GetSegment(""), SegmentType::Blended);
}

// The default rules are still JSON text until OnRemoteLoaded(true) parses them, so a name that
// holds a key word finds no match and the player stays Blended.
TEST_F(CampaignSegmentationTest, WithoutRemoteValuesEvenTheDefaultKeyRulesAreNotParsed) {
    segmentationAsset->OnRemoteLoaded(false);
    std::string reason;
    EXPECT_EQ(segmentationAsset->GetSegment("ROAS-IAP_launch", reason), SegmentType::Blended);
    EXPECT_EQ(reason, "no_match");

    // Key rules are all or nothing: one unknown segment leaves no rule set at all, whereas among
    // the exact mappings just the bad entry is skipped.
    segmentationAsset->Data->CampaignKeysJson = R"({"Mappings":[{"Key":"ROAS-IAP","Segment":"Whales"}]})";
    segmentationAsset->Data->CampaignMappingsJson = "{not json";
    segmentationAsset->OnRemoteLoaded(true);
    EXPECT_FALSE(segmentationAsset->CampaignKeysData) << "a rule naming no segment spoils the rule set";
    EXPECT_TRUE(segmentationAsset->CampaignMappings.empty());
    EXPECT_GE(bridge->reports.size(), 2u) << "both bad texts are reported";
}

// The active flag and the campaign are both read at each call, so changing either takes effect at
// once, without loading the asset again.
TEST_F(CampaignSegmentationTest, ThePlayersSegmentFollowsTheCampaignOnlyWhileSegmentationIsActive) {
    attribution->campaign = "ROAS-IAA_test";
    segmentationAsset->OnRemoteLoaded(true);
    EXPECT_EQ(segmentation->GetUserSegment(), SegmentType::Blended) << "inactive by default";
    segmentationAsset->Data->IsActive = true;
    EXPECT_EQ(segmentation->GetUserSegment(), SegmentType::IAA);
    attribution->campaign = "ROAS-IAP_test";
    EXPECT_EQ(segmentation->GetUserSegment(), SegmentType::IAP) << "worked out again at every call";
    EXPECT_THROW(services::CampaignSegmentationService(nullptr, initializer), platform::ArgumentNullException);
    EXPECT_THROW(services::CampaignSegmentationService(attribution, nullptr), platform::ArgumentNullException);
}

// The first campaign wins for good, so a later one changes neither the stored name nor the number
// of events. The event carries the segment, which is why the rules are parsed and switched on
// before the notification.
TEST_F(CampaignSegmentationTest, TheFirstNotificationIsCapturedForGoodAndReported) {
    Segment("");
    auto service = Attribution();
    EXPECT_FALSE(service->IsCaptured());
    Notify("ROAS-IAA_test");
    EXPECT_TRUE(service->IsCaptured());
    EXPECT_EQ(service->Campaign(), "ROAS-IAA_test");
    Notify("ROAS-IAP_other");
    EXPECT_EQ(service->Campaign(), "ROAS-IAA_test") << "a second notification changes nothing";
    const auto captured = Events("campaign_captured");
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].data["context"]["campaign"], "ROAS-IAA_test");
    EXPECT_EQ(captured[0].data["context"]["segment"], "IAA");
    EXPECT_TRUE(Events("campaign_unknown").empty());

    // The capture is saved over the following frames; without them the second instance could load
    // before the record is written.
    for (int i = 0; i < 3; ++i)
        Frame();
    // The first instance is let go before the next one loads, so what the new one knows can come
    // only from the repository.
    service.reset();
    auto restarted = Attribution();
    EXPECT_TRUE(restarted->IsCaptured()) << "the capture is kept across a restart";
    EXPECT_EQ(restarted->Campaign(), "ROAS-IAA_test");
    Notify("ROAS-IAP_later");
    EXPECT_EQ(restarted->Campaign(), "ROAS-IAA_test");
}

// Three players in one test, with the SDK reset between them so that the events of one are not
// counted for the next.
TEST_F(CampaignSegmentationTest, AnEmptyCampaignIsOrganicAndAnUnknownOneIsReported) {
    Segment("");
    auto organic = Attribution();
    Notify("");
    EXPECT_EQ(organic->Campaign(), "organic");
    ASSERT_EQ(Events("campaign_captured").size(), 1u);
    EXPECT_EQ(Events("campaign_captured")[0].data["context"]["segment"], "Blended");

    platform::sdk::TolmicBrask::Reset();
    // Without a repository there is no earlier capture to load; with the shared one this service
    // would start out with "organic" and ignore the notification.
    auto fresh = std::make_shared<services::CampaignAttributionService>(nullptr, initializer);
    Loaded(fresh);
    Notify("brand_search");
    const auto unknown = Events("campaign_unknown");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].data["context"]["campaign"], "brand_search");
    EXPECT_EQ(unknown[0].data["context"]["reason"], "no_match");

    platform::sdk::TolmicBrask::Reset();
    segmentationAsset->Data->IsActive = false;
    auto inactive = Loaded(std::make_shared<services::CampaignAttributionService>(nullptr, initializer));
    // This campaign holds a known key word, so the missing event is due to the switched-off
    // segmentation and not to a failed match.
    Notify("ROAS-IAP_x");
    EXPECT_TRUE(inactive->IsCaptured()) << "captured even while segmentation is off";
    EXPECT_TRUE(Events("campaign_captured").empty());
}

} // namespace
} // namespace ads_tests

namespace ads_tests {
namespace {

// The interstitial rules of the captured campaign's segment, with the shipped defaults: every segment after each
// win once the grace period is over, only IAA players also after every second loss.
TEST_F(AdsTest, TheInterstitialDecisionFollowsTheSegmentOfTheCapturedCampaign) {
    // Each case counts one win and then two losses. The win shows for all four campaigns, the
    // first loss for none, and the second loss, reaching the frequency of 2, only for the IAA
    // campaign.
    auto settings = std::make_shared<persistence::GeneralSettings>();
    // 48 hours back puts the install well past the grace period, which would otherwise hold back
    // the interstitial after a win. It is saved before the services ask for it.
    settings->InstallHour = Kettlevane::Essentials::GameUtils::CurrentHour() - 48;
    persistence::GeneralSettings::Save(settings);
    using shell::InterstitialPointEnum;
    struct Case {
        const char* campaign;
        bool secondLossShows;
    } cases[] = {{"ROAS-IAA_test", true}, {"ROAS-IAP_test", false}, {"ROAS-Hybrid_test", false}, {"", false}};
    for (const Case& c : cases) {
        Segment(c.campaign);
        auto tracker = Loaded(std::make_shared<services::FSStrategyTracker>(repo));
        // The trackers of all cases load from the same repository, so counts left by one campaign
        // could carry into the next; every case starts from zero.
        tracker->WinsSinceLastFS = tracker->LossesSinceLastFS = 0;
        services::FSStrategyService service(tracker, segmentation);
        // The event is counted before the question is asked, so the win just played is already
        // included in the decision.
        service.CountEvent(InterstitialPointEnum::Complete);
        EXPECT_TRUE(service.ShouldShowFS(InterstitialPointEnum::Complete)) << c.campaign;
        service.CountEvent(InterstitialPointEnum::Fail);
        EXPECT_FALSE(service.ShouldShowFS(InterstitialPointEnum::Fail)) << c.campaign;
        service.CountEvent(InterstitialPointEnum::Fail);
        EXPECT_EQ(service.ShouldShowFS(InterstitialPointEnum::Fail), c.secondLossShows) << c.campaign;
        EXPECT_EQ(service.IsFSEnabledForCurrentSegment(), true) << c.campaign;
    }
}

} // namespace
} // namespace ads_tests
