#include "platform/net/FakeHttpClient.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::net;

TEST(FakeHttpClient, ScriptedAnswersArriveAtThePollAndRequestsAreRecorded) {
    FakeHttpClient client;
    client.Respond("https://example.test/a", 200, "body");
    client.SetHandler([](const HttpRequest& request) -> std::optional<HttpResponse> {
        if (request.Url.ends_with("/never")) return std::nullopt;
        HttpResponse response;
        response.StatusCode = 404;
        return response;
    });
    std::vector<long> statuses;
    auto record = [&](const HttpResponse& response) { statuses.push_back(response.StatusCode); };
    HttpRequestHandle a = client.Send({.Method = HttpMethod::Post, .Url = "https://example.test/a"}, record);
    HttpRequestHandle b = client.Send({.Url = "https://example.test/b"}, record);
    HttpRequestHandle never = client.Send({.Url = "https://example.test/never"}, record);
    EXPECT_FALSE(a.IsDone());
    client.Poll();
    EXPECT_EQ(a.Result().Body, "body");
    EXPECT_EQ(statuses, (std::vector<long>{200, 404}));
    EXPECT_FALSE(never.IsDone());
    never.Abort();
    client.Poll();
    EXPECT_EQ(never.Result().Error, HttpErrorKind::Aborted);
    ASSERT_EQ(client.Requests().size(), 3u);
    EXPECT_EQ(client.Requests()[0].Method, HttpMethod::Post);
}

TEST(FakeHttpClient, UnscriptedAndOversizedAnswersFailLikeTheRealClient) {
    FakeHttpClient client;
    client.Respond("https://example.test/big", 200, std::string(50, 'x'));
    HttpRequestHandle missing = client.Send({.Url = "https://example.test/none"});
    HttpRequestHandle big = client.Send({.Url = "https://example.test/big", .MaxResponseBytes = 10});
    client.Poll();
    EXPECT_EQ(missing.Result().Error, HttpErrorKind::ConnectionFailed);
    EXPECT_EQ(big.Result().Error, HttpErrorKind::TooLarge);
}

} // namespace
