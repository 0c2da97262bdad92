// The web-request helper over a fake client: each callback once, the pending entry gone afterwards, the error line
// and callback on a failure, the optional header sent only when its value is plain, JSON content, and the awaitable
// form.
#include "platform/net/FakeHttpClient.h"
#include "services/web/WebRequest.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using services::WebRequest;
using services::WebRequestResult;

// The client and the optional header are static members of WebRequest, so both are set before each
// test and cleared after it. The fake is shared with WebRequest and answers only when a test polls
// it.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake = std::make_shared<platform::net::FakeHttpClient>();
        WebRequest::SetHttpClient(fake);
        WebRequest::requestHeader.reset();
    }
    void TearDown() override {
        WebRequest::SetHttpClient(nullptr);
        WebRequest::requestHeader.reset();
    }
    std::shared_ptr<platform::net::FakeHttpClient> fake;
};

TEST_F(WebRequestTest, ASucceedingRequestCallsOnlyItsSuccessOnceAndLeavesNoEntry) {
    fake->Respond("https://api.example.test/a", 200, "hello");
    int ok = 0, failed = 0;
    // The counter rises only if the body is the prepared one, so a result of 1 covers both the
    // content and the number of calls.
    WebRequest::Get(
        "https://api.example.test/a", [&](const WebRequestResult& r) { ok += r.Body == "hello"; },
        [&](const WebRequestResult&) { ++failed; });
    // The request stays pending until the client is polled; the second poll below would expose a
    // callback that runs twice.
    EXPECT_EQ(WebRequest::PendingCount(), 1u);
    fake->Poll();
    fake->Poll();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(WebRequest::PendingCount(), 0u);
}

TEST_F(WebRequestTest, AFailedRequestGoesToItsErrorCallbackWithItsCode) {
    fake->Respond("https://api.example.test/missing", 404, "");
    long code = 0;
    bool ok = false;
    WebRequest::Post(
        "https://api.example.test/missing", "{}", [&](const WebRequestResult&) { ok = true; },
        [&](const WebRequestResult& r) { code = WebRequest::HadErrors(r) ? r.ResponseCode : -1; });
    fake->Poll();
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, 404);
    // Without a client a request fails at once instead of waiting for ever.
    WebRequest::SetHttpClient(nullptr);
    bool failedAtOnce = false;
    // The error callback runs inside Get itself, with no poll, and no entry is left behind. The
    // success callback may be left empty.
    WebRequest::Get("https://api.example.test/a", {}, [&](const WebRequestResult&) { failedAtOnce = true; });
    EXPECT_TRUE(failedAtOnce);
    EXPECT_EQ(WebRequest::PendingCount(), 0u);
}

TEST_F(WebRequestTest, TheHeaderIsSentOnlyWhenItsValueIsPlainAndContentGoesAsJson) {
    const struct {
        const char* value;
        // Letters, digits and a space pass; a colon, a slash or an empty value drops the header,
        // but the request still goes out.
        bool sent;
    } cases[] = {{"abc 123", true}, {"a:b", false}, {"x/y", false}, {"", false}};
    for (const auto& c : cases) {
        WebRequest::requestHeader = std::pair<std::string, std::string>{"X-Token", c.value};
        WebRequest::Put("https://api.example.test/p", "{\"a\":1}", {}, {});
        // The fake notes a request as soon as it is made, so no poll is needed to look at it.
        const auto& sent = fake->Requests().back();
        bool found = false, json = false;
        for (const auto& [name, value] : sent.Headers) {
            found |= name == "X-Token";
            json |= name == "Content-Type" && value == "application/json";
        }
        EXPECT_EQ(found, c.sent) << c.value;
        EXPECT_TRUE(json);
        EXPECT_EQ(sent.Body, "{\"a\":1}");
    }
}

TEST_F(WebRequestTest, TheAwaitableFormGivesTheFinishedRequest) {
    fake->Respond("https://api.example.test/t", 200, "body");
    auto task = WebRequest::GetAsync("https://api.example.test/t");
    // The number of polls is limited, so a task that never finishes fails the assertion below
    // instead of hanging the run.
    for (int i = 0; i < 5 && !task.IsCompleted(); ++i)
        fake->Poll();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.GetResult().Body, "body");
    EXPECT_FALSE(WebRequest::HadErrors(task.GetResult()));
}

} // namespace
