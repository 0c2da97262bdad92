// Redeem codes against a fake backend: the code's normalisation, the request (and a log that never holds the key),
// the mapping of every answer, the amount caps, and the refusals without settings or https.
#include "services/redeem/RedeemService.h"

#include "persistence/inventory/InventoryFixture.h"
#include "platform/log/LogCapture.h"
#include "platform/net/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace services;
using persistence::RewardMinimal;
using persistence::RewardType;

// A made-up key of the real key's shape; it must appear in no log line.
constexpr const char* kKey = "pk_test_Zq4Rw8Lm2Tx6Vb1Nc5Hj9Kd3Fg7Sa0Pe";
// Ends in a slash, while kProcedure has a single one before "rest": the service has to join the
// two without doubling it.
constexpr const char* kUrl = "https://redeem.example.test/";
constexpr const char* kProcedure = "https://redeem.example.test/rest/v1/rpc/claim_voucher";

TEST(RedeemCodeTest, NormalisationKeepsLettersAndDigitsOfAnyScriptUpperCased) {
    struct Case {
        const char* typed;
        const char* normalized;
        bool valid;
    };
    // Separators, spaces and punctuation disappear before the length is judged, so a code may be
    // typed in groups. Twelve remaining characters are required; the eleven of the third case are
    // not enough.
    const Case cases[] = {
        {"abcd-efgh-1234", "ABCDEFGH1234", true},
        {"  ab cd\tef gh 12 34 ", "ABCDEFGH1234", true},
        {"abc def ghi jk", "ABCDEFGHIJK", false}, // eleven
        {"ABCD.EFGH_1234!", "ABCDEFGH1234", true},
        {"\xd0\xb0\xd0\xb1\xd0\xb2\xd0\xb3-efgh-1234",
         "\xd0\x90\xd0\x91\xd0\x92\xd0\x93"
         "EFGH1234",
         true}, // Cyrillic
        {"\xce\xb1\xce\xb2\xce\xb3\xce\xb4"
         "efgh1234",
         "\xce\x91\xce\x92\xce\x93\xce\x94"
         "EFGH1234",
         true}, // Greek
        {"", "", false},
        {"\xff\xfe"
         "abcd",
         "ABCD", false}, // broken bytes are dropped
    };
    for (const Case& c : cases) {
        const std::string normalized = RedeemService::NormalizeCode(c.typed);
        EXPECT_EQ(normalized, c.normalized) << c.typed;
        // The length is counted in characters, not bytes. The Cyrillic code holds four two-byte
        // letters and eight ASCII characters, so it takes 16 bytes yet counts as 12.
        EXPECT_EQ(RedeemService::CodeLengthOf(normalized) == 12, c.valid) << c.typed;
    }
}

// Tests change config first and then call Claim, which builds a new service each time, so the
// change applies to that claim.
class RedeemServiceTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        config.SupabaseUrl = kUrl;
        config.SupabaseAnonKey = kKey;
    }
    // The device id and the app version are passed as functions; their results appear as
    // p_device_id and p_app_version in the request body.
    RedeemService Service() {
        return RedeemService(
            config, fake, [] { return std::string("device-1"); }, [] { return std::string("1.4.0"); });
    }
    // Claims through the fake backend, answering with `status` and `body`.
    RedeemResult Claim(const std::string& code, long status, const std::string& body) {
        // Status and body are captured by value, so the handler does not depend on Claim's
        // arguments if it runs after they are gone.
        fake->SetHandler([status, body](const platform::net::HttpRequest&) {
            platform::net::HttpResponse response;
            response.StatusCode = status;
            response.Body = body;
            // A filled optional answers the request. The cancellation test returns an empty one to
            // keep its request open.
            return std::optional<platform::net::HttpResponse>(response);
        });
        RedeemService service = Service();
        auto task = service.ClaimCode(code, {});
        // The claim advances with the frames. The limit of 20 makes a claim that never ends fail
        // the test instead of hanging it.
        for (int i = 0; i < 20 && !task.IsCompleted(); ++i)
            Frame();
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        // The EXPECT above does not stop the function, so an unfinished task must not be asked for
        // its result. UnknownError stands in for it, a code that none of the tests expects.
        return task.IsCompletedSuccessfully() ? task.GetResult()
                                              : RedeemResult::Failure(RedeemErrorCode::UnknownError, "");
    }

    RedeemConfig config;
    std::shared_ptr<platform::net::FakeHttpClient> fake = std::make_shared<platform::net::FakeHttpClient>();
};

TEST_F(RedeemServiceTest, TheRequestCarriesTheCodeAndTheKeyButNoLogLineHoldsTheKey) {
    // Has to exist before the claim, or the lines written while sending would not be captured.
    platform::LogCapture log;
    const RedeemResult result = Claim("abcd-efgh-1234", 200,
                                      R"({"success":true,"rewards":[{"Type":"coins","Amount":500},)"
                                      R"({"Type":"Dragon","Amount":3}]})");
    ASSERT_EQ(fake->Requests().size(), 1u);
    const auto& request = fake->Requests()[0];
    EXPECT_EQ(request.Method, platform::net::HttpMethod::Post);
    EXPECT_EQ(request.Url, kProcedure);
    // Compared as text, so the order of the members matters as well as their values.
    EXPECT_EQ(request.Body, R"({"p_code":"ABCDEFGH1234","p_device_id":"device-1","p_app_version":"1.4.0"})");
    const platform::net::HttpHeaders expected{
        {"Content-Type", "application/json"}, {"apikey", kKey}, {"Authorization", std::string("Bearer ") + kKey}};
    // The headers are compared as a whole: an additional one fails the test just as a missing one
    // does.
    EXPECT_EQ(request.Headers, expected);

    ASSERT_TRUE(result.IsSuccess());
    // The type name is matched without regard to case, so "coins" becomes Coins. The unknown
    // "Dragon" costs only its own entry: it is logged and skipped, and the claim still succeeds.
    EXPECT_EQ(result.Rewards(), (std::vector<RewardMinimal>{{RewardType::Coins, 500}}));
    EXPECT_TRUE(log.Contains("Unknown reward type 'Dragon'"));
    // Searches for the key as a substring, so it would also be found inside the Authorization
    // value or a longer message.
    for (const auto& entry : log.Entries())
        EXPECT_EQ(entry.text.find(kKey), std::string::npos) << entry.text;
}

TEST_F(RedeemServiceTest, EveryAnswerMapsToItsResult) {
    struct Case {
        long status;
        const char* body;
        RedeemErrorCode code;
    };
    // With status 200 the error_code decides, and it is matched by exact case; an unknown or
    // absent code gives ServerError, as do an empty body and "null". A body that is not JSON gives
    // NetworkError instead. With the other statuses the body does not count: the 500 answer says
    // success and lists coins, yet is a NetworkError.
    const Case cases[] = {
        {200, R"({"success":false,"error_code":"INVALID_CODE","message":"no"})", RedeemErrorCode::InvalidCode},
        {200, R"({"success":false,"error_code":"ALREADY_CLAIMED"})", RedeemErrorCode::AlreadyClaimed},
        {200, R"({"success":false,"error_code":"EXPIRED"})", RedeemErrorCode::Expired},
        {200, R"({"success":false,"error_code":"INACTIVE"})", RedeemErrorCode::Inactive},
        {200, R"({"success":false,"error_code":"INVALID_REQUEST"})", RedeemErrorCode::InvalidCode},
        {200, R"({"success":false,"error_code":"already_claimed"})", RedeemErrorCode::ServerError}, // exact case
        {200, R"({"success":false})", RedeemErrorCode::ServerError},
        {200, "", RedeemErrorCode::ServerError},
        {200, "null", RedeemErrorCode::ServerError},
        {200, "<html>", RedeemErrorCode::NetworkError},
        {500, R"({"success":true,"rewards":[{"Type":"Coins","Amount":5}]})", RedeemErrorCode::NetworkError},
        {404, "", RedeemErrorCode::NetworkError},
        {0, "", RedeemErrorCode::NetworkError}, // no answer
    };
    for (const Case& c : cases) {
        // The code is a valid one in each case, since a short code would be refused before the
        // backend is asked.
        const RedeemResult result = Claim("ABCDEFGH1234", c.status, c.body);
        EXPECT_FALSE(result.IsSuccess()) << c.body;
        EXPECT_EQ(result.ErrorCode(), c.code) << c.status << " " << c.body;
        EXPECT_TRUE(result.Rewards().empty());
    }
}

TEST_F(RedeemServiceTest, AmountsOutsideTheirCapsAreSkipped) {
    // The cap is inclusive: 1000 coins are granted and 1001 are dropped whole, not cut down to
    // 1000.
    config.AmountCaps[RewardType::Coins] = 1000;
    const RedeemResult result = Claim("ABCDEFGH1234", 200,
                                      R"({"success":true,"rewards":[{"Type":"Coins","Amount":1000},)"
                                      R"({"Type":"Coins","Amount":1001},{"Type":"Shuffle","Amount":0},)"
                                      R"({"Type":"Magnet","Amount":-5},{"Type":"1","Amount":60},)"
                                      R"({"Type":"BattlePass","Amount":1},{"Type":"Cannon","Amount":2}]})");
    ASSERT_TRUE(result.IsSuccess());
    // Entries are judged one by one, and the accepted ones keep their order. The type "1" is read
    // as the enum's numeric value, here InfiniteLives. BattlePass has no cap and is therefore
    // refused even with an amount of 1.
    EXPECT_EQ(result.Rewards(),
              (std::vector<RewardMinimal>{
                  {RewardType::Coins, 1000}, {RewardType::InfiniteLives, 60}, {RewardType::Cannon, 2}}))
        << "too many coins, nothing, a negative amount and an uncapped type are skipped";
}

TEST_F(RedeemServiceTest, NothingIsSentWithoutSettingsOverPlainHttpOrForAShortCode) {
    struct Case {
        const char* url;
        const char* key;
        const char* code;
        RedeemErrorCode result;
    };
    // The settings are at fault in the first six cases, which give ServerError; the last has good
    // settings and an eleven-character code, which gives InvalidCode.
    const Case cases[] = {
        {"", "", "ABCDEFGH1234", RedeemErrorCode::ServerError}, // shipped without settings
        {kUrl, "", "ABCDEFGH1234", RedeemErrorCode::ServerError},
        {"http://redeem.example.test", kKey, "ABCDEFGH1234", RedeemErrorCode::ServerError},
        {"http://127.0.0.1:8080", kKey, "ABCDEFGH1234", RedeemErrorCode::ServerError}, // loopback only when allowed
        {"ftp://redeem.example.test", kKey, "ABCDEFGH1234", RedeemErrorCode::ServerError},
        {"https://redeem.example.test/a b", kKey, "ABCDEFGH1234", RedeemErrorCode::ServerError},
        {kUrl, kKey, "ABC DEF GHI JK", RedeemErrorCode::InvalidCode},
    };
    for (const Case& c : cases) {
        config.SupabaseUrl = c.url;
        config.SupabaseAnonKey = c.key;
        // The fake would answer with success, so a failure here must come from the service's own
        // checks.
        const RedeemResult result = Claim(c.code, 200, R"({"success":true})");
        EXPECT_EQ(result.ErrorCode(), c.result) << c.url;
    }
    // Checked once after the loop, as the fake gathers the requests of all the cases.
    EXPECT_TRUE(fake->Requests().empty());

    config.SupabaseUrl = "http://127.0.0.1:8080/";
    config.SupabaseAnonKey = kKey;
    // The same loopback host was refused above with this switch off.
    config.AllowLoopbackHttp = true; // the explicit test setting
    // An answer without a rewards member is still a success.
    EXPECT_TRUE(Claim("ABCDEFGH1234", 200, R"({"success":true})").IsSuccess());
    ASSERT_EQ(fake->Requests().size(), 1u);
    EXPECT_EQ(fake->Requests()[0].Url, "http://127.0.0.1:8080/rest/v1/rpc/claim_voucher");
}

TEST_F(RedeemServiceTest, ACancelledClaimEndsAsCancelled) {
    // An empty optional leaves the request unanswered, so the claim is still waiting when it is
    // cancelled.
    fake->SetHandler([](const platform::net::HttpRequest&) { return std::optional<platform::net::HttpResponse>(); });
    RedeemService service = Service();
    platform::CancellationTokenSource source;
    auto task = service.ClaimCode("ABCDEFGH1234", source.Token());
    // One frame lets the claim get under way before the token is cancelled.
    Frame();
    EXPECT_FALSE(task.IsCompleted());
    source.Cancel();
    // Cancelling takes effect over the next frames, so the task is given up to five to end. It
    // must end as a cancelled task, not as a RedeemResult with an error code.
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i)
        Frame();
    EXPECT_EQ(fake->PendingCount(), 0u) << "the transfer is aborted";
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(RedeemServiceTest, SettingsComeFromAFileAndTheEnvironment) {
    const std::string path = folder + "/redeem.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read. Each later write truncates the previous content.
    std::ofstream(path) << R"({"url":"https://file.example.test","key":"file-key","caps":{"Coins":50}})";
    platform::json::ReadReport report;
    const std::optional<RedeemConfig> file = RedeemConfig::ReadSettingsFile(path, RedeemConfig{}, report);
    ASSERT_TRUE(file) << report.Summary();
    RedeemConfig read = *file;
    EXPECT_EQ(read.SupabaseUrl, "https://file.example.test");
    EXPECT_EQ(read.AmountCaps[RewardType::Coins], 50);
    // The file's caps are laid over those of the config passed in: Coins becomes 50, while
    // Shuffle, which the file does not name, keeps its default.
    EXPECT_EQ(read.AmountCaps[RewardType::Shuffle], RedeemConfig::DefaultCaps()[RewardType::Shuffle]);

    std::ofstream(path) << R"({"url":"https://x.test","caps":{"Gold":5}})";
    // An unknown reward name among the caps rejects the whole file, although its url is good, and
    // the report names the culprit.
    EXPECT_FALSE(RedeemConfig::ReadSettingsFile(path, read, report));
    EXPECT_NE(report.Summary().find("Gold"), std::string::npos);
    std::ofstream(path) << R"({"url":7})";
    EXPECT_FALSE(RedeemConfig::ReadSettingsFile(path, read, report)) << "a wrongly typed member is a fault";
    std::ofstream(path) << "[1]";
    EXPECT_FALSE(RedeemConfig::ReadSettingsFile(path, read, report));
    EXPECT_FALSE(report.Summary().empty());

    ::setenv(RedeemConfig::UrlVariable, "https://env.example.test", 1);
    ::setenv(RedeemConfig::KeyVariable, "env-key", 1);
    // Read while both variables are set; they are removed again right after, before the values are
    // checked.
    const RedeemConfig fromEnvironment = RedeemConfig::FromEnvironment();
    ::unsetenv(RedeemConfig::UrlVariable);
    ::unsetenv(RedeemConfig::KeyVariable);
    EXPECT_EQ(fromEnvironment.SupabaseUrl, "https://env.example.test");
    EXPECT_EQ(fromEnvironment.SupabaseAnonKey, "env-key");
    // The environment is read anew on each call, so with both variables removed the result has
    // neither URL nor key.
    EXPECT_FALSE(RedeemConfig::FromEnvironment().IsConfigured());
}

} // namespace
