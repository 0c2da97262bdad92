// The advertisement network's token as the plugin receives it: built at start and after ad loads from the SDK's
// notifications, with the ad lists and counters kept across runs in the settings store; the stored switches and
// the testers' page.
#include "platform/debugger/DebuggerRegistry.h"
#include "platform/json/Json.h"
#include "platform/sdk/QvrSdk.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Clock.h"
#include "services/qvr/QvrDebuggerScreen.h"
#include "services/qvr/QvrTokenGenerator.h"
#include "services/qvr/QvrTokenHelper.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {

using platform::json::Json;
using platform::sdk::AdEventInfo;
using platform::sdk::QvrSdk;
using platform::sdk::RecordingQvrSdk;
using platform::sdk::TolmicBrask;
using services::QvrTokenGenerator;

class QvrTokenTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::storage::SettingsStore::OpenInstance("");
        platform::Clock::SetTestTime(platform::DateTime(2026, 3, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        TolmicBrask::Reset();
        TolmicBrask::Backend().Storage().SetString("sdk_first_launch_date", "2026-02-20T08:00:00Z");
        QvrSdk::Reset();
        QvrSdk::SetInstance(plugin);
    }
    void TearDown() override {
        QvrSdk::Reset();
        TolmicBrask::Reset();
        platform::Clock::Reset();
        platform::storage::SettingsStore::ResetInstance();
    }

    // A builder started over the current SDK, its queued purchase refresh run.
    std::unique_ptr<QvrTokenGenerator> StartBuilder() {
        auto generator = std::make_unique<QvrTokenGenerator>();
        generator->Start();
        TolmicBrask::MainThread().DrainAll();
        return generator;
    }
    Json LastToken() const {
        auto token = platform::json::TryParse(plugin->lastExtraParametersJson);
        return token ? *token : Json();
    }
    static platform::sdk::AnalyticsNotifications& Notes() { return TolmicBrask::Backend().Notifications(); }
    static AdEventInfo Ad(const std::string& id, const std::string& format, double cpm = 0.0) {
        AdEventInfo info;
        info.ImpressionId = id;
        info.AdNetwork = "network-a";
        info.CreativeId = "creative-" + id;
        info.AdFormat = format;
        info.InterstitialCpm = cpm;
        info.RewardedVideoCpm = cpm;
        return info;
    }
    // Loads and closes an interstitial; `revenue` (when not 0) is the impression's revenue.
    static void PlayInterstitial(const std::string& id, double revenue, double loadCpm = 0.0) {
        AdEventInfo info = Ad(id, "interstitial", loadCpm);
        Notes().OnInterstitialLoadRequest.Raise(info);
        Notes().OnInterstitialLoaded.Raise(info);
        Notes().OnInterstitialShown.Raise(info);
        info.Revenue = revenue;
        Notes().OnImpressionTracked.Raise(info);
        info.AdDurationMilliseconds = 15'400;
        Notes().OnInterstitialDismissed.Raise(info);
    }

    // The per-install ids are made at random: pinned texts carry placeholders in their place.
    static Json Masked(Json token) {
        for (const char* key : {"session_id", "tan_user_id", "mmp_id"})
            if (token.contains(key)) token[key] = "<" + std::string(key) + ">";
        return token;
    }
    static void ExpectMatchesGolden(const Json& token, const std::string& name) {
        const std::string path = std::string(TESSALOOP_SOURCE_DIR) + "/tests/services/golden/" + name;
        const std::string actual = platform::json::WriteIndented(Masked(token)) + "\n";
        if (const char* update = std::getenv("TESSALOOP_UPDATE_GOLDEN"); update && std::string(update) == "1")
            std::ofstream(path, std::ios::binary) << actual;
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        std::stringstream expected;
        expected << in.rdbuf();
        EXPECT_EQ(actual, expected.str());
    }

    std::shared_ptr<RecordingQvrSdk> plugin = std::make_shared<RecordingQvrSdk>();
};

TEST_F(QvrTokenTest, TheFirstStartEverSendsEmptyListsFirstIndexesAndNoPreviousSession) {
    auto generator = StartBuilder();
    ASSERT_FALSE(plugin->lastExtraParametersJson.empty());
    const Json token = LastToken();
    EXPECT_EQ(token["last_x_session_desc"], Json::array());
    EXPECT_EQ(token["prev_x_session_desc"], Json::array());
    EXPECT_EQ(token["first_x_session_desc"], Json::array());
    EXPECT_EQ(token["fs_load_index"], 1);
    EXPECT_EQ(token["rv_load_index"], 1);
    EXPECT_FALSE(token.contains("prev_session_start_date"));
    // The start sends before the purchase refresh has run: the token built now has the purchases too.
    ExpectMatchesGolden(generator->BuildToken(), "qvr_token_first_start.json");
}

TEST_F(QvrTokenTest, TwentyOneLoadsKeepTheLatestTwentyAndTheFirstTwentySinceInstall) {
    auto generator = StartBuilder();
    for (int i = 1; i <= 21; ++i) {
        const AdEventInfo info = Ad("fs-" + std::to_string(i), "interstitial", 2.5);
        Notes().OnInterstitialLoadRequest.Raise(info);
        Notes().OnInterstitialLoaded.Raise(info);
    }
    Json token = LastToken();
    ASSERT_EQ(token["last_x_session_desc"].size(), 20u);
    EXPECT_EQ(token["first_x_session_desc"].size(), 20u);
    EXPECT_EQ(token["fs_load_index"], 22);
    EXPECT_EQ(token["count_req"], 21);
    EXPECT_EQ(token["tan_fs_impression_id"], "fs-21");
    EXPECT_EQ(generator->AdsInfo()->ActiveSessionAds().front().Id, "fs-2");
    EXPECT_EQ(generator->AdsInfo()->FirstSessionAds().back().Id, "fs-20");

    // The first ad closes: its entry of the first-sessions list is still updated, and the list does not grow.
    AdEventInfo first = Ad("fs-1", "interstitial");
    first.AdDurationMilliseconds = 9'999;
    Notes().OnInterstitialDismissed.Raise(first);
    const auto& firsts = generator->AdsInfo()->FirstSessionAds();
    ASSERT_EQ(firsts.size(), 20u);
    EXPECT_TRUE(firsts.front().IsShown);
    EXPECT_EQ(firsts.front().Duration, 9);
    // The active queue took it back in as the newest, dropping its oldest.
    EXPECT_EQ(generator->AdsInfo()->ActiveSessionAds().back().Id, "fs-1");

    // The next run reads this run's ads as the previous run's.
    generator.reset();
    auto next = StartBuilder();
    token = next->BuildToken();
    EXPECT_EQ(token["prev_x_session_desc"].size(), 20u);
    EXPECT_EQ(token["first_x_session_desc"].size(), 20u);
    EXPECT_EQ(token["last_x_session_desc"], Json::array());
    EXPECT_EQ(token["prev_session_start_date"], "2026-03-01T12:00:00.000Z");
}

TEST_F(QvrTokenTest, ClosesCountRevenueSkipsAndMergeALoadedAdIntoOneDescriptor) {
    auto generator = StartBuilder();
    PlayInterstitial("fs-a", 0.75, 4.0);
    // A second interstitial without a new impression revenue: the previous one counts again.
    PlayInterstitial("fs-b", 0.0);
    Json token = generator->BuildToken();
    EXPECT_DOUBLE_EQ(token["rev_gen"]["fs"].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(token["rev_gen_since_install"]["fs"].get<double>(), 1.5);
    // One descriptor per ad: shown, with its duration, keeping the CPM of its load.
    const Json& first = token["last_x_session_desc"][0];
    EXPECT_EQ(token["last_x_session_desc"].size(), 2u);
    EXPECT_EQ(first["is_shown"], 1);
    EXPECT_EQ(first["duration"], 15);
    EXPECT_DOUBLE_EQ(first["cpm"].get<double>(), 4.0);
    EXPECT_EQ(first["is_skipped"], 0);
    // An interstitial's close also sets the skip flag until the next rewarded video is shown.
    EXPECT_EQ(token["has_skip_prior_rv"], 1);

    // A rewarded video whose close does not say its reward was granted counts as skipped.
    AdEventInfo video = Ad("rv-a", "rewarded_video");
    Notes().OnRewardedVideoShown.Raise(video);
    EXPECT_EQ(generator->BuildToken()["has_skip_prior_rv"], 0);
    Notes().OnRewardedVideoClicked.Raise(video);
    Notes().OnRewardedVideoClosed.Raise(video);
    token = generator->BuildToken();
    EXPECT_EQ(token["has_skip_prior_rv"], 1);
    EXPECT_EQ(token["last_x_session_desc"][2]["is_skipped"], 1);
    EXPECT_EQ(token["last_x_session_desc"][2]["is_clicked"], 1);
    EXPECT_EQ(token["rv_click_count_since_install"], 1);
    EXPECT_EQ(token["has_last_click"]["rv"], 1);
    ExpectMatchesGolden(token, "qvr_token_after_ads.json");

    // Revenue and clicks since install outlive the run.
    generator.reset();
    auto next = StartBuilder();
    token = next->BuildToken();
    EXPECT_DOUBLE_EQ(token["rev_gen_since_install"]["fs"].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(token["rev_gen"]["fs"].get<double>(), 0.0);
    EXPECT_EQ(token["rv_click_count_since_install"], 1);
}

TEST_F(QvrTokenTest, UnreadableStoredEntriesGiveEmptyDefaults) {
    auto& store = platform::storage::SettingsStore::Instance();
    store.SetString("first_ad_sessions_key", "{not json");
    store.SetString("prev_ad_session_key", "42");
    store.SetString("total_ads_revenue_key", "[]");
    store.SetString("attribution_data_key", "null");
    auto generator = StartBuilder();
    const Json token = generator->BuildToken();
    EXPECT_EQ(token["first_x_session_desc"], Json::array());
    EXPECT_EQ(token["prev_x_session_desc"], Json::array());
    EXPECT_DOUBLE_EQ(token["rev_gen_since_install"]["fs"].get<double>(), 0.0);
    EXPECT_EQ(token["attribution"], Json::object());
}

TEST_F(QvrTokenTest, TheStartHookRunsOnceAndAppliesTheStoredSwitches) {
    services::QvrPreferences::SetTestAdsEnabled(true);
    int runs = 0;
    QvrSdk::SetStartHook([&runs] {
        ++runs;
        QvrSdk::SetTestAdsEnabled(services::QvrPreferences::IsTestAdsEnabled());
        QvrSdk::SetDebugModeEnabled(services::QvrPreferences::IsDebugModeEnabled());
    });
    QvrSdk::Initialize();
    QvrSdk::Initialize();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(plugin->testAds);
    EXPECT_FALSE(plugin->debugMode);
    EXPECT_EQ(plugin->extraParameters.count("diagnostic_sampling_percentage"), 0u);

    // Debug mode on also asks for full sampling; off sends only the switch.
    QvrSdk::SetDebugModeEnabled(true);
    EXPECT_EQ(plugin->extraParameters["diagnostic_sampling_percentage"], "100");
    const auto calls = plugin->calls.size();
    QvrSdk::SetDebugModeEnabled(false);
    EXPECT_EQ(plugin->calls.size(), calls + 1);
    EXPECT_EQ(plugin->calls.back(), "SetDebugModeEnabled(false)");
}

TEST_F(QvrTokenTest, TheDebuggerPageShowsAndStoresItsOwnSwitchesAndCopiesTheDebugInfo) {
    services::QvrPreferences::SetDebugModeEnabled(true);
    platform::debugger::DebuggerRegistry registry;
    std::string copied;
    registry.SetClipboard([&copied](const std::string& text) { copied = text; });
    services::QvrDebuggerScreen page;
    platform::debugger::DebuggerScreen screen(&registry);
    page.SetupScreen(screen);
    const std::string dump = screen.Dump();
    EXPECT_NE(dump.find("Enable Test Ads"), std::string::npos) << dump;
    EXPECT_NE(dump.find("QVR Initialized: No"), std::string::npos) << dump;
    const auto* testAds = screen.FindRow("Enable Test Ads", platform::debugger::DebuggerRowKind::Toggle);
    const auto* debugMode = screen.FindRow("Enable Debug Mode", platform::debugger::DebuggerRowKind::Toggle);
    ASSERT_TRUE(testAds && debugMode);
    EXPECT_FALSE(testAds->on);
    EXPECT_TRUE(debugMode->on);

    ASSERT_TRUE(screen.SetToggle("Enable Test Ads", true));
    EXPECT_TRUE(services::QvrPreferences::IsTestAdsEnabled());
    EXPECT_TRUE(plugin->testAds);
    ASSERT_TRUE(screen.PressButton("Copy Debug Info"));
    EXPECT_EQ(copied, "QvrSdk recording stand-in");
}

} // namespace
