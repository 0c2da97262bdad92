/*
 * Drives the SDK through its static facade: a test configures a backend, calls the facade, drains
 * the main-thread queue and compares what the callbacks recorded. Answers wait in that queue, so
 * several tests check that nothing has arrived before the drain and then compare the exact list
 * after it. Calling Install again puts a new backend over the same in-memory storage, which serves
 * as a restart of the game. References taken from the earlier backend must not be used after that.
 */
#include "SdkTestSupport.h"
#include "platform/core/Exceptions.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::sdk;
using platform::EventToken;
using sdktest::SdkFixture;

namespace {
// The process id keeps test processes that run at the same time from sharing a file. It is
// appended to the very end, after any extension in the name.
std::string TempPath(const char* name) {
    return testing::TempDir() + name + std::to_string(::getpid());
}

// Lets a test set a few fields of a default configuration in a lambda and pass the result straight
// to Install.
template <typename F> SdkConfig Config(F&& set) {
    SdkConfig config;
    set(config);
    return config;
}
} // namespace

TEST_F(SdkFixture, InitResultReachesEarlyAndLateSubscribersExactlyOnce) {
    // Replaces the backend made by SetUp. This one has not been started yet, which is what makes
    // the first subscribers early.
    auto& backend = Install(Config([](SdkConfig& c) { c.countryCode = "FR"; }));
    int early = 0, late = 0, gone = 0;
    std::string country;
    TolmicBrask::SubscribeOnInitFinishedEvent([&](const InitFinishedResult& r) {
        ++early;
        country = r.CountryCode;
    });
    EventToken token = TolmicBrask::SubscribeOnInitFinishedEvent([&](const InitFinishedResult&) { ++gone; });
    // Removed before the start, so this subscriber must hear nothing although it was registered in
    // time.
    TolmicBrask::UnSubscribeOnInitFinishedEvent(token);
    backend.Start();
    // The second start must not complete the initialisation again; the early counter would show 2.
    backend.Start();
    Drain();
    EXPECT_TRUE(backend.IsInitFinished());
    EXPECT_EQ(early, 1);
    EXPECT_EQ(country, "FR");
    EXPECT_EQ(gone, 0);

    // Subscribed after the result is known: it is replayed to the newcomer, but only at the next
    // drain.
    TolmicBrask::SubscribeOnInitFinishedEvent([&](const InitFinishedResult& r) {
        ++late;
        EXPECT_TRUE(r.AdsConsentGranted);
    });
    EXPECT_EQ(late, 0) << "delivery goes through the executor, never from inside Subscribe";
    Drain();
    // One more completion, now with both subscribers served. Neither counter may move.
    backend.CompleteInit();
    Drain();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    // The ad network was started once, in the order the mediation needs.
    EXPECT_EQ(qvr->calls, (std::vector<std::string>{"SetExtraParameter(ads_enforcement,false)",
                                                    "SetHasUserConsent(true)", "SetDoNotSell(false)", "Initialize"}));
}

TEST_F(SdkFixture, AttributionReachesLateSubscribersWithTheConfiguredCampaign) {
    auto& backend = Install(Config([](SdkConfig& c) { c.campaign = "summer"; }));
    // Attribution is settled before anybody subscribes, so "summer" can arrive only by being
    // replayed.
    backend.CompleteInit();
    Drain();
    std::vector<std::string> campaigns;
    TolmicBrask::SubscribeOnAttributionChanged([&](const AttributionInfo& i) { campaigns.push_back(i.Campaign); });
    Drain();
    // An attribution without a campaign is still delivered as a change, which gives the empty
    // second entry.
    backend.PublishAttribution(AttributionInfo{});
    Drain();
    EXPECT_EQ(campaigns, (std::vector<std::string>{"summer", ""}));
}

namespace {
// Records each callback as text and returns the honour flag to the store as the game's verdict on
// the purchase.
struct RecordingDelegate : IPurchaseDelegate {
    bool OnPurchaseComplete(const ProductReceivedInfo& p, const PurchaseValidation& v) override {
        // An unset restoration flag counts as an ordinary purchase; only an explicit true adds the
        // suffix.
        events.push_back("complete " + p.ProductId + (v.isRestorationPurchase.value_or(false) ? " restored" : ""));
        return honour;
    }
    void OnPurchaseFailure(PurchaseFailureReason r, const ProductReceivedInfo& p, const std::string&) override {
        events.push_back(std::string("failure ") + PurchaseFailureReasonName(r) + " " + p.ProductId);
    }
    void OnInitializeSuccess() override { events.push_back("init"); }
    void OnInitializeFailure(const std::string&) override { events.push_back("init failed"); }
    std::vector<std::string> events;
    bool honour = true;
};

// Two usable products and two malformed ones: a price given as text and an entry without an id.
// The type may be written as a name or as a number.
const char* kCatalogue = R"({"products":[
  {"productId":"coins_small","type":"Consumable","localizedPrice":"1,99 €","price":1.99,"isoCurrencyCode":"EUR"},
  {"productId":"no_ads","type":1,"localizedPrice":"$4.99","price":4.99,"isoCurrencyCode":"USD"},
  {"productId":"broken","price":"free"},
  {"type":"Consumable"}
]})";
} // namespace

TEST_F(SdkFixture, ScriptedPurchasesReachTheDelegate) {
    auto& store = TolmicBrask::Backend().GetStore();
    // Loading succeeds in spite of the malformed entries; they are left out one by one and do not
    // spoil the others.
    ASSERT_TRUE(store.LoadCatalogueFromText(kCatalogue));
    EXPECT_EQ(TolmicBrask::GetLocalizedProductPrice("coins_small"), "1,99 €");
    EXPECT_EQ(TolmicBrask::GetLocalizedProductPriceInfo("no_ads")->isoCurrencyCode, "USD");
    EXPECT_FALSE(TolmicBrask::GetLocalizedProductPriceInfo("broken").has_value());
    EXPECT_EQ(TolmicBrask::GetLocalizedProductPrice("missing"), "");

    auto delegate = std::make_shared<RecordingDelegate>();
    TolmicBrask::RegisterPurchaseDelegate(delegate);
    struct Case {
        PurchaseOutcome outcome;
        const char* expected;
    } cases[] = {{PurchaseOutcome::Succeed, "complete coins_small"},
                 {PurchaseOutcome::Fail, "failure PaymentDeclined coins_small"},
                 {PurchaseOutcome::Cancel, "failure UserCancelled coins_small"}};
    // Registering the delegate queues an "init" event. It is delivered and cleared here, or the
    // first case would find two events instead of one.
    Drain();
    delegate->events.clear();
    for (const auto& c : cases) {
        store.SetPurchaseOutcome("coins_small", c.outcome);
        TolmicBrask::Purchase(PurchaseBundle("coins_small"));
        EXPECT_TRUE(delegate->events.empty()) << "answers arrive through the executor";
        Drain();
        ASSERT_EQ(delegate->events.size(), 1u);
        EXPECT_EQ(delegate->events[0], c.expected);
        delegate->events.clear();
    }
    // Of the three outcomes only the success is counted.
    EXPECT_EQ(UserPurchasedProducts::PurchaseCount(), 1);

    // The request stays pending after the drain until the test answers it by hand. That answer
    // goes through the queue as well, hence the second drain.
    store.SetPurchaseOutcome("coins_small", PurchaseOutcome::NeverAnswer);
    TolmicBrask::Purchase(PurchaseBundle("coins_small"));
    Drain();
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_EQ(store.AnswerPendingPurchases(PurchaseOutcome::Succeed), 1u);
    Drain();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"complete coins_small"}));
    delegate->events.clear();

    // The unknown product is refused while the store still works. The status then changes to
    // failed, so even a known product is refused, with a different reason.
    TolmicBrask::Purchase(PurchaseBundle("unknown_product"));
    store.SetIAPStatus(IAPInitializationState::InitializationFailed);
    TolmicBrask::Purchase(PurchaseBundle("coins_small"));
    Drain();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"failure ProductUnavailable unknown_product",
                                                          "failure PurchasingUnavailable coins_small"}));
    // Three scripted purchases, one left pending and two refused make six: a request is recorded
    // even when the store turns it down.
    EXPECT_EQ(store.PurchaseRequests().size(), 6u);
}

TEST_F(SdkFixture, OwnedNonConsumablesAndPremiumSurviveARestart) {
    TolmicBrask::Backend().GetStore().LoadCatalogueFromText(kCatalogue);
    auto delegate = std::make_shared<RecordingDelegate>();
    TolmicBrask::RegisterPurchaseDelegate(delegate);
    TolmicBrask::Purchase(PurchaseBundle("no_ads"));
    TolmicBrask::Purchase(PurchaseBundle("coins_small"));
    TolmicBrask::EnablePremium();
    Drain();
    EXPECT_TRUE(TolmicBrask::IsPremium());

    // Both values are copied out before Install replaces the backend they come from.
    std::string firstLaunch = TolmicBrask::Backend().Counts().FirstAppLaunchDate();
    std::string userId = TolmicBrask::AnalyticsUserId();
    // From here on the facade talks to a new backend over the old storage. The catalogue is loaded
    // into it again, as the restoration below needs its products.
    Install({}).GetStore().LoadCatalogueFromText(kCatalogue);
    EXPECT_TRUE(TolmicBrask::IsPremium());
    // The first launch was counted by the Install in SetUp, the second by the one above.
    EXPECT_EQ(TolmicBrask::Backend().Counts().AppLaunchCount(), 2);
    EXPECT_EQ(TolmicBrask::Backend().Counts().FirstAppLaunchDate(), firstLaunch);
    EXPECT_EQ(TolmicBrask::AnalyticsUserId(), userId);
    EXPECT_EQ(UserPurchasedProducts::PurchaseCount(), 2);
    // Both purchases are counted, but only the non-consumable stays owned; coins_small is used up
    // and not listed.
    ASSERT_EQ(UserPurchasedProducts::Products().size(), 1u);
    // Cleared before the delegate is registered with the new backend, so the list expected below
    // starts with that registration's "init".
    delegate->events.clear();
    TolmicBrask::RegisterPurchaseDelegate(delegate);
    // Starts as Failed, so a callback that never runs cannot pass for a success.
    RestoreResult result = RestoreResult::Failed;
    TolmicBrask::RestorePurchases([&result](RestoreResult r) { result = r; });
    Drain();
    EXPECT_EQ(result, RestoreResult::Success);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"init", "complete no_ads restored"}));
    EXPECT_EQ(UserPurchasedProducts::PurchaseCount(), 2) << "a restoration is not a new purchase";
}

TEST_F(SdkFixture, APurchaseThePlayerDeclinesIsACancellation) {
    auto& store = TolmicBrask::Backend().GetStore();
    store.LoadCatalogueFromText(kCatalogue);
    auto confirmer = std::make_shared<ScriptedPurchaseConfirmer>();
    confirmer->confirm = false;
    store.SetConfirmer(confirmer);
    auto delegate = std::make_shared<RecordingDelegate>();
    TolmicBrask::RegisterPurchaseDelegate(delegate);
    TolmicBrask::Purchase(PurchaseBundle("no_ads"));
    Drain();
    // The "init" from the registration was queued ahead of the purchase and is not cleared here,
    // so it comes first.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"init", "failure UserCancelled no_ads"}));
    // The confirmer is asked once, with the product id, before the store answers.
    ASSERT_EQ(confirmer->asked.size(), 1u);
    EXPECT_EQ(confirmer->asked[0], "no_ads");
}

TEST_F(SdkFixture, APurchaseTheGameDoesNotHonourIsNotCounted) {
    TolmicBrask::Backend().GetStore().LoadCatalogueFromText(kCatalogue);
    auto delegate = std::make_shared<RecordingDelegate>();
    // The delegate still receives the completed purchase but returns false, which must keep it out
    // of both the count and the list of owned products.
    delegate->honour = false;
    TolmicBrask::RegisterPurchaseDelegate(delegate);
    TolmicBrask::Purchase(PurchaseBundle("no_ads"));
    Drain();
    EXPECT_EQ(UserPurchasedProducts::PurchaseCount(), 0);
    EXPECT_TRUE(UserPurchasedProducts::Products().empty());
}

TEST_F(SdkFixture, AnalyticsLandInTheJsonLinesFileWithSessionContext) {
    std::string path = TempPath("analytics.jsonl");
    // A file left by an earlier run could add lines and upset the exact count below.
    std::remove(path.c_str());
    Install(Config([&path](SdkConfig& c) { c.analyticsFilePath = path; }));
    TolmicBrask::AddTANSessionContextParameter("offer_id", "o1");
    // The list limits this parameter to the named event. It appears in the first line of the file
    // and is absent from the later "offer_shown".
    TolmicBrask::AddTANSessionContextParameter("cohort", 3, std::vector<std::string>{"level_redirect"});
    TolmicBrask::TrackCustomEventWithContext("level_redirect", {{"is_swapped", true}, {"ratio", 0.5f}, {"to", "L2"}});
    // An empty value removes the parameter from the session, so "offer_shown" carries only its own
    // property.
    TolmicBrask::AddTANSessionContextParameter("offer_id", std::nullopt);
    // JSON has no NaN, so the value must be written as null or the line could not be parsed back.
    TolmicBrask::TrackCustomEvent("offer_shown", std::nullopt, std::nullopt,
                                  std::vector<AnalyticsProvider>{AnalyticsProvider::TolmicAnalytics},
                                  {{"nan", std::numeric_limits<float>::quiet_NaN()}});
    GameStartedParameters started;
    started.level = "3";
    started.numberOfObjectives = 2;
    started.eventContextProperties.Set("seed_num", 7);
    TolmicBrask::OnGameStarted(started);

    // The backend is still alive while the file is read, so each event must have reached the file
    // by the time its call returned.
    std::ifstream file(path);
    // The ordered variant keeps keys as they stand in the file. The text comparison below
    // therefore also checks that session parameters come before the event's own.
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "level_redirect");
    EXPECT_EQ(lines[0]["data"]["context"].dump(),
              R"({"offer_id":"o1","cohort":3,"is_swapped":true,"ratio":0.5,"to":"L2"})");
    EXPECT_EQ(lines[1]["data"]["context"].dump(), R"({"nan":null})");
    EXPECT_EQ(lines[1]["data"]["providers"].dump(), "[0]");
    EXPECT_EQ(lines[2]["kind"], "game_started");
    EXPECT_EQ(lines[2]["data"]["numberOfObjectives"], 2);
    // The game start is recorded under its own kind, so only two of the three entries are custom
    // events.
    EXPECT_EQ(TolmicBrask::Backend().Analytics().Find("custom_event").size(), 2u);
    EXPECT_EQ(TolmicBrask::Backend().Counts().GameCount(), 1);
    std::remove(path.c_str());
}

TEST_F(SdkFixture, AnUnwritableAnalyticsFileKeepsRecordingInMemory) {
    // The path leads into a folder that does not exist, and opening a file for writing does not
    // create one.
    Install(Config([](SdkConfig& c) { c.analyticsFilePath = TempPath("no-such-dir/") + "/analytics.jsonl"; }));
    TolmicBrask::TrackCustomEventWithContext("a", {});
    TolmicBrask::TrackCustomEventWithContext("b", {});
    EXPECT_EQ(TolmicBrask::Backend().Analytics().Entries().size(), 2u);
    // Both writes fail and both are counted, while the log gets a single line, so a broken path
    // cannot flood it.
    EXPECT_EQ(TolmicBrask::Backend().Analytics().WriteFailures(), 2);
    EXPECT_EQ(log.Entries().size(), 1u) << "the failure is reported once";
}

namespace game {
// The record is looked up by the type's name without its namespace, so this type reads the
// "ReviveConfig" entry.
struct ReviveConfig {
    int MaxRevives = 1;
    std::string Mode = "coins";
};
void from_json(const nlohmann::json& j, ReviveConfig& c) {
    // The current member serves as the fallback: a key missing from the entry keeps the initial
    // value above.
    c.MaxRevives = j.value("MaxRevives", c.MaxRevives);
    c.Mode = j.value("Mode", c.Mode);
}
struct LoseFlowConfig {
    int Steps = 0;
};
void from_json(const nlohmann::json& j, LoseFlowConfig& c) {
    // Throws when the key is missing or is not a number. The test relies on this for its entry
    // with the text "many".
    c.Steps = j.at("Steps").get<int>();
}
// No entry bears this name. The conversion below exists so that the lookup compiles.
struct Missing {};
void from_json(const nlohmann::json&, Missing&) {}
} // namespace game

TEST_F(SdkFixture, RemoteConfigAnswersRecordsByTypeName) {
    auto& remote = TolmicBrask::Backend().Remote();
    ASSERT_TRUE(remote.LoadFromText(R"({"ReviveConfig":{"MaxRevives":3},"LoseFlowConfig":{"Steps":"many"}})"));
    auto revive = TolmicBrask::GetItem<game::ReviveConfig>();
    ASSERT_TRUE(revive.has_value());
    // Only MaxRevives is in the document, so it becomes 3 while Mode keeps its default.
    EXPECT_EQ(revive->MaxRevives, 3);
    EXPECT_EQ(revive->Mode, "coins");
    EXPECT_FALSE(TolmicBrask::GetItem<game::LoseFlowConfig>().has_value()) << "a wrongly typed entry gives nothing";
    EXPECT_FALSE(TolmicBrask::GetItem<game::Missing>().has_value());
    // The callback takes the place of from_json. It only asks whether the key exists, so the text
    // that failed above now gives 9.
    auto viaCallback = remote.GetItem<game::LoseFlowConfig>(
        std::function<bool(const nlohmann::json&, game::LoseFlowConfig&)>([](const nlohmann::json& j, auto& c) {
            c.Steps = j.contains("Steps") ? 9 : 0;
            return true;
        }));
    EXPECT_EQ(viaCallback->Steps, 9);
    // A failed load also drops what was loaded before; the record found earlier is gone
    // afterwards.
    EXPECT_FALSE(remote.LoadFromText("{not json"));
    EXPECT_FALSE(TolmicBrask::GetItem<game::ReviveConfig>().has_value());
}

TEST_F(SdkFixture, AdsAnswerOnceThroughTheExecutorAndRespectPremium) {
    auto& ads = TolmicBrask::Backend().GetAds();
    auto& notes = TolmicBrask::Backend().Notifications();
    std::vector<std::string> steps;
    // Builds a handler that notes its name and the placement. The name is captured by copy, as the
    // parameter is gone when the handler runs.
    auto step = [&steps](const char* name) {
        return [&steps, name](const AdEventInfo& i) { steps.push_back(std::string(name) + " " + i.Placement); };
    };
    notes.OnInterstitialLoadRequest += step("fs-request");
    notes.OnInterstitialShown += step("fs-shown");
    notes.OnInterstitialDismissed += step("fs-dismissed");
    notes.OnRewardedVideoShown += step("rv-shown");
    notes.OnRewardedVideoClosed += step("rv-closed");
    std::vector<bool> answers;
    auto record = [&answers](bool shown) { answers.push_back(shown); };
    TolmicBrask::ShowInterstitial(record, false, "level_win");
    TolmicBrask::ShowRewardedVideo(record, "revive");
    EXPECT_TRUE(answers.empty());
    Drain();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(steps, (std::vector<std::string>{"fs-request level_win", "fs-shown level_win", "fs-dismissed level_win",
                                               "rv-shown revive", "rv-closed revive"}));

    int loaded = 0, notAvailable = 0;
    TolmicBrask::SubscribeOnRewardedVideoLoaded([&loaded] { ++loaded; });
    TolmicBrask::SubscribeOnRewardedVideoNotAvailable([&notAvailable] { ++notAvailable; });
    ads.SetRewardedVideoAvailable(false);
    // Setting the same state again is no change, so the subscriber hears of the missing video
    // once.
    ads.SetRewardedVideoAvailable(false);
    EXPECT_FALSE(TolmicBrask::IsRewardedVideoAvailable());
    // The video becomes available again before the queue is drained, yet the answer is false: the
    // state at the time of the call decides.
    TolmicBrask::ShowRewardedVideo(record, "revive");
    ads.SetRewardedVideoAvailable(true);
    TolmicBrask::EnablePremium();
    // Premium turns down the first request and lets the second through, because its flag is true.
    // The last three answers are therefore false for the video, false and true.
    TolmicBrask::ShowInterstitial(record, false, "level_loss");
    TolmicBrask::ShowInterstitial(record, true, "other");
    Drain();
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false, false, true}));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(notAvailable, 1);
    TolmicBrask::OnRewardedVideoButtonShown("shop_rv");
    EXPECT_EQ(ads.RewardedButtonsShown(), (std::vector<std::string>{"shop_rv"}));
    // Only "level_win" and "other" were shown; the interstitial refused for premium is not
    // counted.
    EXPECT_EQ(TolmicBrask::Backend().Counts().ShownInterstitialCount(), 2);
    EXPECT_EQ(TolmicBrask::Backend().Counts().ShownRewardedVideoCount(), 1);
}

TEST_F(SdkFixture, CrashReportingNeverThrowsAndTheExecutorSurvivesAFailingAction) {
    TolmicBrask::LogException(platform::InvalidOperationException("bad state"));
    // Neither an exception that is no std::exception nor an empty pointer may throw here. Each
    // still makes a report, which gives three in all.
    TolmicBrask::LogException(std::make_exception_ptr(42));
    TolmicBrask::LogException(std::exception_ptr());
    TolmicBrask::LogCrashReportingMessage("note");
    TolmicBrask::SetCrashReportingCustomData("tl-offers-url", "x");
    // More than the reporter keeps. The oldest are dropped, so the last one, b149, must still be
    // there.
    for (int i = 0; i < 150; ++i)
        TolmicBrask::LeaveBreadcrumb("b" + std::to_string(i));
    auto& crash = TolmicBrask::Backend().Crash();
    ASSERT_EQ(crash.Reports().size(), 3u);
    EXPECT_EQ(crash.Reports()[0].type, "InvalidOperationException");
    EXPECT_EQ(crash.Breadcrumbs().size(), CrashReporter::MaxBreadcrumbs);
    EXPECT_EQ(crash.Breadcrumbs().back(), "b149");

    int ran = 0;
    auto& executor = TolmicBrask::MainThread();
    // The exception must stay inside the drain: this action is still counted as one of the two,
    // and the next one runs.
    executor.Post([] { throw std::runtime_error("boom"); });
    executor.Post([&ran, &executor] {
        ++ran;
        executor.Post([&ran] { ++ran; });
    });
    EXPECT_EQ(executor.Drain(), 2u);
    EXPECT_EQ(ran, 1) << "work queued during a drain waits for the next frame";
    executor.Drain();
    EXPECT_EQ(ran, 2);
}

TEST_F(SdkFixture, DebugAccessStoreStatusAndStorePage) {
    EXPECT_FALSE(TolmicBrask::IsDebugAccessGranted());
    auto opener = std::make_shared<platform::device::RecordingUrlOpener>();
    const char* argv[] = {"tessaloop", "--dev-tools"};
    auto& backend = Install(Config([&argv](SdkConfig& c) {
        c.ApplyCommandLine(2, argv);
        c.storePageUrl = "https://store.example/app";
    }));
    // Set on the backend returned by Install, since an opener given to the earlier one would have
    // gone with it.
    backend.SetUrlOpener(opener);
    EXPECT_TRUE(TolmicBrask::IsDebugAccessGranted());
    AppInfo::OpenStore();
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://store.example/app"}));

    std::vector<IAPInitializationState> updates;
    EventToken token =
        TolmicBrask::SubscribeToOnIAPStatusUpdate([&](IAPInitializationState s) { updates.push_back(s); });
    backend.GetStore().SetIAPStatus(IAPInitializationState::InitializationInProgress);
    // Repeating a status raises no second update, and the later change comes after the
    // unsubscription, so one entry remains.
    backend.GetStore().SetIAPStatus(IAPInitializationState::InitializationInProgress);
    TolmicBrask::UnsubscribeToOnIAPStatusUpdate(token);
    backend.GetStore().SetIAPStatus(IAPInitializationState::Initialized);
    EXPECT_EQ(updates, (std::vector<IAPInitializationState>{IAPInitializationState::InitializationInProgress}));
    EXPECT_EQ(TolmicBrask::GetIAPStatus(), IAPInitializationState::Initialized);
    EXPECT_EQ(backend.GetPrivacy().AuthorizationStatus(), AdvertisingIdAuthorizationStatus::NotDetermined);
    TolmicBrask::ShowGDPRSettings();
    EXPECT_EQ(backend.GetPrivacy().SettingsShownCount(), 1);
}

TEST(QvrSdkBridge, AbsentPluginLogsOnceAndAnswersFalse) {
    platform::LogCapture capture;
    // A reference, not a copy: it is taken before the calls and shows the lines they add.
    const std::vector<platform::LogEntry>& log = capture.Entries();
    // Removes any plugin that an earlier test installed, since this test runs without the fixture.
    QvrSdk::Reset();
    QvrSdk::SetExtraParameter("ads_enforcement", "false");
    QvrSdk::Initialize();
    EXPECT_FALSE(QvrSdk::IsSdkInitialized());
    EXPECT_EQ(QvrSdk::LogSdkDebugInfo(), "");
    // Four calls meet the absent plugin, but only the first may write a line.
    ASSERT_EQ(log.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(log[0].text.rfind("[QvrSdk]: ", 0), 0u);
    // An info line that says what it means (the normal desktop case), not a warning or a Java exception.
    EXPECT_EQ(log[0].level, platform::LogLevel::Info);
    EXPECT_NE(log[0].text.find("no ad plugin"), std::string::npos);
    EXPECT_EQ(log[0].text.find("Exception"), std::string::npos);
    QvrSdk::Reset();
}

// A hostile catalogue file: nested far beyond the parser's depth limit, or a FIFO; neither overflows the stack nor
// hangs, each is reported as unreadable and the store offers nothing.
TEST_F(SdkFixture, AHostileCatalogueFileIsRefusedWithoutCrashingOrHanging) {
    auto& store = TolmicBrask::Backend().GetStore();
    const std::string deep = R"({"products":[)" + std::string(200000, '[') + std::string(200000, ']') + "]}";
    EXPECT_FALSE(store.LoadCatalogueFromText(deep));
    const std::string folder = ::testing::TempDir() + "/hostile-catalogue";
    std::filesystem::create_directories(folder);
    const std::string fifo = folder + "/products.json";
    // mkfifo fails when the name already exists, so a leftover of an interrupted run is removed
    // first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A plain blocking open of a FIFO without a writer would wait for ever, so the load must
    // refuse it without opening it that way.
    EXPECT_FALSE(store.LoadCatalogueFromFile(fifo));
    EXPECT_FALSE(TolmicBrask::GetLocalizedProductPriceInfo("coins_small").has_value());
    std::filesystem::remove_all(folder);
}
