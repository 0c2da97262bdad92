#include "platform/net/detail/HttpAsync.h"

#include "platform/net/FakeHttpClient.h"
#include "platform/tasks/TaskScheduler.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::net;

namespace {
HttpRequest Get(std::string url) {
    HttpRequest r;
    r.Url = std::move(url);
    return r;
}
} // namespace

TEST(HttpAsync, CompletesWhenThePollDeliversTheAnswer) {
    FakeHttpClient client;
    client.Respond("https://example.test/a", 200, "hello");
    Task<HttpResponse> task = SendAsync(client, Get("https://example.test/a"));
    EXPECT_FALSE(task.IsCompleted());
    client.Poll();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.GetResult().Body, "hello");
    EXPECT_EQ(task.GetResult().StatusCode, 200);
}

TEST(HttpAsync, CancellationAbortsTheTransfer) {
    FakeHttpClient client;
    client.SetHandler([](const HttpRequest&) { return std::optional<HttpResponse>{}; });
    CancellationTokenSource source;
    Task<HttpResponse> task = SendAsync(client, Get("https://example.test/slow"), source.Token());
    source.Cancel();
    client.Poll();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(client.PendingCount(), 0u);
    TaskScheduler::Reset();
}
