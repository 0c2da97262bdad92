// The HTTP client over libcurl's multi interface. No threads: Poll() advances every transfer a step on the
// calling thread. Certificates and host names are always verified; loopback addresses never go through a proxy.
#pragma once

#include "platform/net/detail/HttpClientBase.h"

#include <memory>
#include <unordered_map>

namespace platform::net {

class CurlHttpClient final : public HttpClientBase {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestHandle Send(HttpRequest request, HttpCallback onComplete = {}) override;
    void Poll() override;
    std::size_t PendingCount() const override { return transfers_.size(); }

    // Waits up to `maxMs` for network activity (tools and tests; the frame loop never waits).
    void WaitForActivity(int maxMs);

    struct Transfer;

private:
    void Complete(void* easy, int code);
    void AbortTransfer(void* easy);
    void Remove(void* easy);

    void* multi_ = nullptr;
    std::unordered_map<void*, std::unique_ptr<Transfer>> transfers_;
};

} // namespace platform::net
