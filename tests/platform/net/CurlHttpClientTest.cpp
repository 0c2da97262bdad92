#include "platform/net/CurlHttpClient.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace platform::net;
using namespace std::chrono_literals;

// A cpp-httplib server on 127.0.0.1 in a thread of the test.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Echo", request.get_header_value("X-Test"));
            response.set_header("X-Method", request.method);
            response.status = 201;
            response.set_content(request.body, "text/plain");
        });
        server_.Put("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Method", request.method);
            response.set_content(request.body, "text/plain");
        });
        server_.Delete("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Method", request.method);
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            for (int i = 0; i < 50 && !stopping_; ++i)
                std::this_thread::sleep_for(20ms);
            response.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(200000, 'x'), "text/plain");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(10000, 'y');
                for (int i = 0; i < 20; ++i)
                    sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~LoopbackServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::thread thread_;
};

// Polls like a frame loop until the request is done (or a generous safety limit passes).
HttpResponse RunToEnd(CurlHttpClient& client, const HttpRequestHandle& handle) {
    const auto limit = std::chrono::steady_clock::now() + 15s;
    while (!handle.IsDone() && std::chrono::steady_clock::now() < limit) {
        client.WaitForActivity(20);
        client.Poll();
    }
    return handle.Result();
}

int UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    LoopbackServer server;
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, HeadersAndBodyRoundTripAndLoopbackIgnoresProxies) {
    ::setenv("http_proxy", "http://127.0.0.1:1", 1); // a proxy that would refuse every connection
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = server.Url("/echo");
    request.Headers = {{"X-Test", "value 1"}, {"Content-Type", "application/json"}};
    request.Body = R"({"code":"ABC"})";
    int callbacks = 0;
    HttpRequestHandle handle = client.Send(request, [&](const HttpResponse& response) {
        ++callbacks;
        EXPECT_EQ(response.StatusCode, 201);
    });
    EXPECT_FALSE(handle.IsDone());
    const HttpResponse response = RunToEnd(client, handle);
    ::unsetenv("http_proxy");

    EXPECT_TRUE(response.Succeeded()) << response.ErrorText;
    EXPECT_EQ(response.Body, R"({"code":"ABC"})");
    ASSERT_NE(response.Header("x-echo"), nullptr);
    EXPECT_EQ(*response.Header("X-Echo"), "value 1");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST_F(CurlHttpClientTest, PutAndDeleteUseTheirMethods) {
    for (HttpMethod method : {HttpMethod::Put, HttpMethod::Delete}) {
        HttpRequest request{.Method = method, .Url = server.Url("/echo"), .Body = "b"};
        const HttpResponse response = RunToEnd(client, client.Send(request));
        ASSERT_TRUE(response.Succeeded()) << response.ErrorText;
        EXPECT_EQ(*response.Header("X-Method"), ToString(method));
        EXPECT_EQ(response.Body, method == HttpMethod::Put ? "b" : "");
    }
}

TEST_F(CurlHttpClientTest, ASlowAnswerTimesOut) {
    EXPECT_EQ(HttpRequest{}.TimeoutMs, 5000);
    HttpRequest request{.Url = server.Url("/slow"), .TimeoutMs = 300};
    const HttpResponse response = RunToEnd(client, client.Send(request));
    EXPECT_EQ(response.Error, HttpErrorKind::Timeout) << response.ErrorText;
    EXPECT_FALSE(response.Succeeded());
}

TEST_F(CurlHttpClientTest, AbortStopsTheTransferAndCallsBackOnce) {
    int callbacks = 0;
    HttpRequestHandle handle = client.Send({.Url = server.Url("/slow")}, [&](const HttpResponse& response) {
        ++callbacks;
        EXPECT_EQ(response.Error, HttpErrorKind::Aborted);
    });
    for (int i = 0; i < 5; ++i) {
        client.WaitForActivity(10);
        client.Poll();
    }
    handle.Abort();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Result().Error, HttpErrorKind::Aborted);
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_EQ(callbacks, 0); // callbacks run from Poll only
    client.Poll();
    handle.Abort();
    client.Poll();
    EXPECT_EQ(callbacks, 1);
}

TEST_F(CurlHttpClientTest, ARefusedConnectionFails) {
    const HttpResponse& response =
        RunToEnd(client, client.Send({.Url = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/"}));
    EXPECT_EQ(response.Error, HttpErrorKind::ConnectionFailed) << response.ErrorText;
    EXPECT_EQ(response.StatusCode, 0);
}

TEST_F(CurlHttpClientTest, OversizedAnswersFailWithAndWithoutALength) {
    for (const char* path : {"/big", "/big-chunked"}) {
        const HttpResponse& response =
            RunToEnd(client, client.Send({.Url = server.Url(path), .MaxResponseBytes = 100000}));
        EXPECT_EQ(response.Error, HttpErrorKind::TooLarge) << path << ": " << response.ErrorText;
        EXPECT_TRUE(response.Body.empty());
        const HttpResponse fits = RunToEnd(client, client.Send({.Url = server.Url(path)}));
        EXPECT_EQ(fits.Body.size(), 200000u) << path;
    }
}

TEST_F(CurlHttpClientTest, RequestsThatWouldSplitHeadersAreRefused) {
    for (HttpRequest request : {HttpRequest{.Url = ""}, HttpRequest{.Url = server.Url("/echo\r\nX: y")},
                                HttpRequest{.Url = server.Url("/echo"), .Headers = {{"X-Test", "a\r\nEvil: 1"}}},
                                HttpRequest{.Url = server.Url("/echo"), .Headers = {{"Bad:Name", "v"}}}}) {
        HttpRequestHandle handle = client.Send(request);
        EXPECT_TRUE(handle.IsDone());
        EXPECT_EQ(handle.Result().Error, HttpErrorKind::Other);
    }
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(CurlHttpClientLifetime, HandlesOutliveTheirClient) {
    LoopbackServer server;
    HttpRequestHandle handle;
    {
        CurlHttpClient client;
        handle = client.Send({.Url = server.Url("/slow")}, [](const HttpResponse&) { FAIL() << "no callback"; });
        client.Poll();
    }
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Result().Error, HttpErrorKind::Aborted);
    handle.Abort();
}

} // namespace
