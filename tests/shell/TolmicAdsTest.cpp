/*
 * Checks that a request for an interstitial calls its continuation exactly once, however the
 * request ends. ShowInterstitial goes through a fake rules service, which counts the event and
 * says whether an ad is due, then through a fake offer flow and the SDK backend. The fakes record
 * their calls, and a table of cases states what they should hold afterwards. A separate test
 * covers the type names and what happens when a second wrapper is created.
 */
#include "shell/ads/TolmicAds.h"

#include "foundation/locator/ServiceLocator.h"
#include "platform/core/SceneObject.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/testing/EngineHarness.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

namespace {

using namespace shell;
using platform::sdk::TolmicBrask;

class Rules final : public IFSStrategyService {
public:
    // Counting and recording are kept apart: counted grows on each request, recorded just when an
    // ad was shown.
    void CountEvent(InterstitialPointEnum point) override { counted.push_back(point); }
    bool ShouldShowFS(InterstitialPointEnum) override { return due; }
    void RecordFSShown(InterstitialPointEnum point) override { recorded.push_back(point); }
    bool IsFSEnabledForCurrentSegment() const override { return true; }
    bool due = true;
    std::vector<InterstitialPointEnum> counted, recorded;
};

class Offers final : public IInterstitialOfferFlow {
public:
    void TryShow(const std::string& trigger, std::function<void(bool)> callback) override {
        triggers.push_back(trigger);
        // Answers at once, in the same call. False means the ad should no longer be shown, and
        // only the offer before the ad can say so; for "afterfirstfs" the answer is true whatever
        // keepAdBefore holds.
        callback(trigger == "beforefirstfs" ? keepAdBefore : true);
    }
    bool keepAdBefore = true;
    std::vector<std::string> triggers;
};

// The three flags are the inputs, triggers and recorded the expected outcome. The name becomes
// part of the test's name, so it must consist of letters, digits or underscores.
struct AdsCase {
    const char* name;
    bool due;
    bool keepAd;
    bool available;
    std::vector<std::string> triggers;
    bool recorded;
};

class TolmicAdsTest : public ::testing::TestWithParam<AdsCase> {
protected:
    void SetUp() override {
        // A new backend over in-memory storage for each case, so no SDK state carries over from
        // the one before.
        TolmicBrask::SetBackend(std::make_shared<platform::sdk::SdkBackend>(
            platform::sdk::SdkConfig{}, std::make_shared<platform::device::InMemoryKeyValueStorage>()));
        harness.StepFrames(1);
        ads = platform::SceneObject::Create("Ads")->AddComponent<TolmicAds>();
        ads->SetFSStrategyService(rules);
        ads->SetInterstitialOfferFlow(offers);
    }
    void TearDown() override {
        TolmicBrask::Reset();
        Kettlevane::Essentials::ServiceLocator::Reset();
    }

    platform::EngineHarness harness;
    TolmicAds* ads = nullptr;
    std::shared_ptr<Rules> rules = std::make_shared<Rules>();
    std::shared_ptr<Offers> offers = std::make_shared<Offers>();
};

// Whatever path the call takes (declined by the rules, by an offer, shown or not by the SDK), the continuation runs
// exactly once, and only an interstitial that was shown resets its counter.
TEST_P(TolmicAdsTest, ContinuationRunsExactlyOnceOnEveryPath) {
    const AdsCase& c = GetParam();
    rules->due = c.due;
    offers->keepAdBefore = c.keepAd;
    TolmicBrask::Backend().GetAds().SetInterstitialAvailable(c.available);
    int completions = 0;
    ads->ShowInterstitial(InterstitialPointEnum::Fail, [&] { ++completions; });
    // SDK results arrive through the main-thread queue, so each round drains it and then steps a
    // frame. The rounds beyond what a request needs would reveal a second completion.
    for (int i = 0; i < 5; ++i) {
        TolmicBrask::MainThread().DrainAll();
        harness.StepFrames(1);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(rules->counted, std::vector<InterstitialPointEnum>{InterstitialPointEnum::Fail});
    EXPECT_EQ(offers->triggers, c.triggers);
    EXPECT_EQ(rules->recorded.size(), c.recorded ? 1u : 0u);
}

// The rows follow the request further each time. NotDue stops before an offer, OfferRemovedAds
// stops after the first. The last two both reach the offer after the ad, even when the SDK had
// none to show, and differ only in whether the showing is recorded.
INSTANTIATE_TEST_SUITE_P(
    Paths, TolmicAdsTest,
    ::testing::Values(AdsCase{"NotDue", false, true, true, {}, false},
                      AdsCase{"OfferRemovedAds", true, false, true, {"beforefirstfs"}, false},
                      AdsCase{"Shown", true, true, true, {"beforefirstfs", "afterfirstfs"}, true},
                      AdsCase{"NoneAvailable", true, true, false, {"beforefirstfs", "afterfirstfs"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TolmicAdsTypes, FsTypesAndTheNewestWrapperWins) {
    EXPECT_EQ(TolmicAds::GetFsType(InterstitialPointEnum::Complete), "level_win");
    EXPECT_EQ(TolmicAds::GetFsType(InterstitialPointEnum::Fail), "level_loss");
    EXPECT_EQ(TolmicAds::GetFsType(InterstitialPointEnum::Restart), "level_restart");
    // The cast makes a value that matches none of the three points above, to reach the fallback.
    EXPECT_EQ(TolmicAds::GetFsType(static_cast<InterstitialPointEnum>(7)), "other");
    platform::EngineHarness harness;
    harness.StepFrames(1);
    auto* first = platform::SceneObject::Create("First")->AddComponent<TolmicAds>();
    // A handle turns false once its object is destroyed, which a raw pointer could not tell.
    platform::Handle<platform::SceneObject> firstObject(first->gameObject());
    auto* second = platform::SceneObject::Create("Second")->AddComponent<TolmicAds>();
    // The newer wrapper takes over as soon as it is added; the older one's object is gone after
    // the next frame.
    EXPECT_EQ(TolmicAds::Instance(), second);
    harness.StepFrames(1);
    EXPECT_FALSE(firstObject);
}

} // namespace
