/*
 * Fetches configurations through ConfigLoader and checks the addresses that the offer and shop
 * handlers build. Most of the fetches use a real HTTP client against a small server that runs in
 * its own thread on the loopback interface and records what it was asked. The test thread plays
 * the game loop: it advances the client clock and runs frames until the fetch task completes. The
 * handlers take hosts, app identity and debug selection from process-wide settings, so a test sets
 * these before it asks for an address.
 */
#include "LiveOpsFixture.h"
#include "liveops/config/ConfigLoader.h"
#include "liveops/config/EndpointSettings.h"
#include "liveops/config/OfferUrlHandler.h"
#include "liveops/config/ShopUrlHandler.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/FakeHttpClient.h"

#include <atomic>
#include <chrono>
#include <httplib.h>
#include <mutex>
#include <thread>

using namespace liveops;
using namespace liveops::testing;
using namespace std::chrono_literals;

namespace {

// The live-operations service on 127.0.0.1, in a thread of the test. It records every request target.
class LoopbackService {
public:
    // Returns only when the server is accepting requests. The routes are registered before the
    // thread starts, and the port is bound on the calling thread, so Base() is valid as soon as
    // the constructor is done.
    LoopbackService() {
        server_.Get("/api/offers", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content(R"({"features":[]})", "application/json");
        });
        server_.Get("/slow", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            // Holds the answer back for at least 5 seconds (500 waits of 10 ms), unless the
            // service is being destroyed, in which case it gives up within one wait.
            for (int i = 0; i < 500 && !stopping_; ++i)
                std::this_thread::sleep_for(10ms);
            response.set_content("late", "text/plain");
        });
        // These bodies arrive with status 200, so a refusal can be told only from their content.
        Fixed("/refused", 200, R"({"success":false,"reason":"bad key","details":{"code":7}})");
        Fixed("/refused-text", 200, R"({"success":"false","details":"later"})");
        Fixed("/accepted", 200, R"({"success":true,"features":[]})");
        Fixed("/array", 200, "[]");
        Fixed("/text", 200, "plain text");
        Fixed("/broken", 500, "oops");
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    // The flag goes first, so that a handler still in /slow ends soon; otherwise the join could
    // wait for seconds on a request that the client has long abandoned.
    ~LoopbackService() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> Targets() {
        // Returns a copy made under the lock, because handlers append from the server's threads
        // while the test reads.
        std::lock_guard lock(mutex_);
        return targets_;
    }

private:
    void Fixed(const char* path, int status, std::string body) {
        // The body is captured by value: the handler runs long after this call and its argument
        // are gone.
        server_.Get(path, [this, status, body](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.status = status;
            response.set_content(body, "application/json");
        });
    }
    // Handlers call this before they answer, so a target is in the list by the time the client has
    // its response.
    void Record(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        targets_.push_back(request.target);
    }

    httplib::Server server_;
    // Set by the test thread and read by the handler's thread, hence atomic.
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> targets_;
};

class ConfigFetchTest : public LiveOpsTest {
protected:
    void SetUp() override {
        LiveOpsTest::SetUp();
        AppIdentity::Set({"com.tessaloop.game", "1.2.3"});
        // The 123 milliseconds make the fraction visible in the date_time parameter of the
        // addresses.
        clock_->Set(platform::DateTime(2026, 3, 2, 12, 0, 0, 123, platform::DateTimeKind::Utc));
    }
    void UseSelection(TuneSelection selection) {
        // The source is a function that is asked again later, so it keeps its own copy of the
        // selection.
        TuneSelection::SetSource([selection] { return selection; });
    }
    // The four hosts all differ, so an address shows by itself which setting it was built from.
    void UseHosts(std::string api, std::string cdn = "https://cdn.example.test") {
        EndpointSettings settings;
        settings.techApiBase = std::move(api);
        settings.stagingApiBase = "https://staging.example.test";
        settings.shopCdnBase = std::move(cdn);
        settings.shopCdnStagingBase = "https://cdn-staging.example.test";
        EndpointSettings::Set(settings);
    }
    // Runs a fetch to its end, frame by frame, advancing the client clock with the frames.
    ConfigResponse Fetch(const std::string& url, int timeout = -1, double frameSeconds = 1.0 / 60.0) {
        auto task = ConfigLoader::GetConfigAsync(url, timeout);
        // A limit in real time, apart from the client clock, so that a fetch that never ends fails
        // the test and does not hang it.
        const auto limit = std::chrono::steady_clock::now() + 15s;
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(1ms);
            // Client time is independent of real time: with frames of 0.1 seconds, a timeout of
            // 5000 ms passes in about 50 rounds of a millisecond's sleep each.
            clock_->Advance(platform::TimeSpan::FromSeconds(frameSeconds));
            Frame(frameSeconds);
        }
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.GetResult();
    }

    // Built anew for each test, so the recorded targets start empty.
    LoopbackService service_;
    std::shared_ptr<platform::net::CurlHttpClient> http_ = std::make_shared<platform::net::CurlHttpClient>();
};

TEST_F(ConfigFetchTest, TheOffersRequestCarriesTheQueryKeysAndTheClientVersion) {
    UseHosts(service_.Base());
    UseSelection(TuneSelection{.targetingParameters = std::map<std::string, std::string>{{"country", "DE"}}});
    ConfigLoader::SetHttpClient(http_);
    OfferUrlHandler handler;
    const ConfigResponse response = Fetch(handler.GetURL());
    // The message is dereferenced only when the expectation fails, that is, when there is one.
    EXPECT_FALSE(response.errorMessage.has_value()) << *response.errorMessage;
    EXPECT_EQ(response.json, R"({"features":[]})");
    EXPECT_EQ(response.responseCode, 200);
    // The size of the body in bytes: {"features":[]} has 15 characters.
    EXPECT_EQ(response.payloadSize, 15u);
    ASSERT_EQ(service_.Targets().size(), 1u);
    // The targeting parameters come before the fixed ones, and the colons of the time are
    // percent-encoded.
    EXPECT_EQ(service_.Targets()[0], "/api/offers?country=DE&bundle_id=com.tessaloop.game&app_version=1.2.3"
                                     "&platform=android&date_time=2026-03-02T12%3A00%3A00.123Z&tl_version=3.4.1");
}

TEST_F(ConfigFetchTest, AnUnansweredRequestTimesOutAfter5000MsAndIsNotRetried) {
    ConfigLoader::SetHttpClient(http_);
    // A timeout of -1 selects the default.
    EXPECT_EQ(ConfigResponse(-1).currentTimeoutInMilliseconds, 5000);
    const ConfigResponse response = Fetch(service_.Base() + "/slow", -1, 0.1);
    EXPECT_TRUE(response.hasTimeout);
    EXPECT_FALSE(response.json.has_value());
    EXPECT_EQ(response.responseCode, -1);
    EXPECT_EQ(response.payloadSize, 0u);
    EXPECT_GE(response.requestDuration, platform::TimeSpan::FromMilliseconds(5000));
    // The timeout is noticed on a frame, so the duration may overshoot; 200 ms leaves room for two
    // frames of 0.1 seconds.
    EXPECT_LT(response.requestDuration, platform::TimeSpan::FromMilliseconds(5200));
    ASSERT_TRUE(response.errorMessage.has_value());
    EXPECT_EQ(response.errorMessage->rfind("DadoriRora Timeout after ", 0), 0u) << *response.errorMessage;
    EXPECT_TRUE(response.errorMessage->ends_with("ms"));
    EXPECT_EQ(http_->PendingCount(), 0u); // the transfer was ended, not left running
    // Gives a repeated request real time to reach the service before the targets are compared.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(service_.Targets(), std::vector<std::string>{"/slow"});
}

TEST_F(ConfigFetchTest, ErrorTextsOfTheConfigurationResponse) {
    ConfigLoader::SetHttpClient(http_);
    const std::string base = service_.Base();
    struct Case {
        std::string path;
        std::optional<std::string> error;
        std::optional<std::string> json;
    };
    // A body with success false is an error made of the address, the reason and the details. A
    // success given as the text "false" counts too; a missing reason leaves an empty place, and
    // details given as text appear without quotes. Bodies that are not JSON objects pass through
    // unchanged, even plain text.
    const Case cases[] = {
        {"/refused", "error : " + base + "/refused, bad key. {\"code\":7}", std::nullopt},
        {"/refused-text", "error : " + base + "/refused-text, . later", std::nullopt},
        {"/accepted", std::nullopt, R"({"success":true,"features":[]})"},
        {"/array", std::nullopt, "[]"},
        {"/text", std::nullopt, "plain text"},
        {"/broken", "HTTP error 500 : oops", std::nullopt},
    };
    for (const Case& c : cases) {
        const ConfigResponse response = Fetch(base + c.path);
        EXPECT_EQ(response.errorMessage, c.error) << c.path;
        EXPECT_EQ(response.json, c.json) << c.path;
        EXPECT_FALSE(response.hasTimeout) << c.path;
    }
}

TEST_F(ConfigFetchTest, ZeroTimeOutEndsAtOnceAndMissingHostsOrClientsFailWithoutARequest) {
    auto fake = std::make_shared<platform::net::FakeHttpClient>();
    // An answer is ready, so the timeout that follows comes from the zero alone.
    fake->Respond("https://api.example.test/x", 200, "{}");
    ConfigLoader::SetHttpClient(fake);
    const ConfigResponse immediate = Fetch("https://api.example.test/x", 0);
    EXPECT_TRUE(immediate.hasTimeout);
    EXPECT_EQ(immediate.errorMessage, "DadoriRora Timeout after 0ms");

    const ConfigResponse noUrl = Fetch("");
    EXPECT_TRUE(noUrl.errorMessage.has_value());
    EXPECT_FALSE(noUrl.json.has_value());
    // Takes the HTTP client away, so the next fetch has nothing to send with and must report an
    // error.
    ConfigLoader::Reset();
    EXPECT_TRUE(Fetch("https://api.example.test/x").errorMessage.has_value());
    // Only the first fetch reached the client; the empty address and the missing client ended
    // before a request was made.
    EXPECT_EQ(fake->Requests().size(), 1u);
}

TEST_F(ConfigFetchTest, OffersAddressesForEachDebugSelection) {
    UseHosts("https://api.example.test");
    const std::string base = "https://api.example.test/api/offers";
    struct Case {
        TuneSelection selection;
        std::string url;
    };
    // Segments win over cohorts and tests, and any of these wins over a sandbox. A cohort is
    // written only together with its single test: alone it still leads to the simulations, but
    // without a cohortId. List items are encoded one by one and joined by plain commas, so "s 2"
    // becomes s%202. Staging changes just the host, and dev has no address at all.
    const Case cases[] = {
        {{},
         base + "?bundle_id=com.tessaloop.game&app_version=1.2.3&platform=android"
                "&date_time=2026-03-02T12%3A00%3A00.123Z&tl_version=3.4.1"},
        {{.segments = {"s1", "s 2"}, .appId = "app", .versionId = "v1"},
         base + "/simulations?appId=app&platform=android&appVersion=1.2.3&versionId=v1&segments=s1,s%202"
                "&tl_version=3.4.1"},
        {{.cohorts = {"c1"}, .abTests = {"a1"}, .appId = "app", .versionId = "v1"},
         base + "/simulations?appId=app&platform=android&appVersion=1.2.3&versionId=v1&abTestId=a1&cohortId=c1"
                "&tl_version=3.4.1"},
        {{.cohorts = {"c1"}, .segments = {"s"}, .abTests = {"a1", "a2"}, .appId = "app", .versionId = "v1"},
         base + "/simulations?appId=app&platform=android&appVersion=1.2.3&versionId=v1&segments=s&tl_version=3.4.1"},
        {{.sandbox = "sb&x", .appId = "app"}, base + "/sandboxes?appId=app&sandboxId=sb%26x&tl_version=3.4.1"},
        {{.cohorts = {"c"}, .sandbox = "sb", .appId = "app"},
         base + "/simulations?appId=app&platform=android&appVersion=1.2.3&versionId=&tl_version=3.4.1"},
        {{.server = platform::sdk::TolmicTuneServerType::staging, .sandbox = "sb", .appId = "app"},
         "https://staging.example.test/api/offers/sandboxes?appId=app&sandboxId=sb&tl_version=3.4.1"},
        {{.server = platform::sdk::TolmicTuneServerType::dev}, ""},
    };
    for (const Case& c : cases) {
        UseSelection(c.selection);
        EXPECT_EQ(OfferUrlHandler().GetURL(), c.url);
    }
}

TEST_F(ConfigFetchTest, OnlyHttpsBasesAreAcceptedExceptOnLoopback) {
    struct Case {
        const char* base;
        bool accepted;
    };
    const Case cases[] = {{"https://api.example.test", true},
                          {"https://api.example.test:8443", true},
                          {"http://127.0.0.1:8080", true},
                          {"http://localhost", true},
                          {"http://api.example.test", false},
                          {"ftp://api.example.test", false},
                          {"https://user@api.example.test", false},
                          {"https://api.example.test/path", false},
                          {"https://", false},
                          {"http://127.0.0.1.evil.test", false},
                          {"https://api.example.test:99999", false}};
    for (const Case& c : cases)
        EXPECT_EQ(EndpointSettings::IsAcceptedBase(c.base), c.accepted) << c.base;
    UseHosts("http://api.example.test");
    // A base that is not accepted gives an empty address, which a fetch then reports as an error.
    EXPECT_EQ(OfferUrlHandler().GetURL(), "");
    EXPECT_TRUE(
        EndpointSettings::LoadFromJson(R"({"apiBase":{"tech":"https://a.test"},"shopCdnBase":"https://c.test"})"));
    // The loaded values replace the ones set above; the staging hosts may be left out of the
    // document.
    EXPECT_EQ(EndpointSettings::Instance().techApiBase, "https://a.test");
    EXPECT_FALSE(EndpointSettings::LoadFromJson("[1]"));
}

TEST_F(ConfigFetchTest, ShopAddressesUseTheDefaultShopWithoutRemoteConfiguration) {
    UseHosts("https://api.example.test");
    UseSelection({});
    EXPECT_EQ(ShopUrlHandler().GetURL(), "https://cdn.example.test/com.tessaloop.game/default.json");
    UseSelection({.server = platform::sdk::TolmicTuneServerType::staging});
    EXPECT_EQ(ShopUrlHandler().GetURL(), "https://cdn-staging.example.test/com.tessaloop.game/default.json");
    // A simulated shop comes from the API host and not from the CDN. The status wip stands in as
    // the version, and the segment does not appear in the address.
    UseSelection({.segments = {"s"}, .status = platform::sdk::TolmicTuneStatus::wip});
    EXPECT_EQ(ShopUrlHandler().GetURL(), "https://api.example.test/api/shop/simulations?appId=com.tessaloop.game"
                                         "&versionId=wip&shopId=default");
}

} // namespace
