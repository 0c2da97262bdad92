/*
 * Runs HTTP requests over one curl multi handle. Send checks a request, moves it into a Transfer
 * and gives curl an easy handle, which is also the key in transfers_. While Poll lets curl work,
 * OnHeader and OnBody fill the Transfer's response, and Complete then turns curl's result code
 * into the final answer. Callbacks to the caller run last, through NotifyFinished, when curl is no
 * longer busy. Completion, abort and shutdown all release a transfer through Remove.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>
#include <mutex>

namespace platform::net {

// Curl keeps raw pointers to this object, its request body, header list and error buffer. It must
// therefore stay at one address until the easy handle is cleaned up, which the unique_ptr in
// transfers_ ensures.
struct CurlHttpClient::Transfer {
    std::shared_ptr<detail::HttpTransferState> State;
    HttpRequest Request; // keeps the body alive while curl sends it
    HttpResponse Response;
    curl_slist* HeaderList = nullptr;
    bool TooLarge = false;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

using Transfer = CurlHttpClient::Transfer;

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// With signals allowed, curl ignores SIGPIPE while it works, so a peer closing a TLS connection cannot kill the
// process. Without an asynchronous resolver, curl would time name look-ups out with alarm signals instead, which
// is unsafe here: then signals are switched off.
bool SignalsAreUnsafe() {
    static const bool unsafe = (curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS) == 0;
    return unsafe;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The stored body never exceeds the limit, so the subtraction cannot wrap. With a limit of 10
    // and 8 bytes stored, a chunk of 2 fits and a chunk of 3 ends the transfer.
    if (bytes > transfer->Request.MaxResponseBytes - transfer->Response.Body.size()) {
        transfer->TooLarge = true;
        return 0; // makes curl stop the transfer
    }
    transfer->Response.Body.append(data, bytes);
    return bytes;
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Curl passes one header line per call, line ending included. The split is at the first colon, so
// "X-Time: 10:30" gives "X-Time" and "10:30". The blank line that ends the block has no colon and
// is skipped.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        transfer->Response.Headers.clear(); // a new answer (after "100 Continue" for example)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        transfer->Response.Headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

void SetMethod(CURL* easy, Transfer& transfer) {
    const HttpRequest& request = transfer.Request;
    if (request.Method == HttpMethod::Get) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    // This option changes just the method word; CURLOPT_POST below is what makes curl send the
    // body, for Put and for a Delete that has one.
    if (request.Method != HttpMethod::Post) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, ToString(request.Method));
    if (request.Method == HttpMethod::Delete && request.Body.empty()) return;
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Curl does not copy this data, so the body must outlive the transfer. The explicit size lets
    // it contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.Body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
}

void SetHeaders(CURL* easy, Transfer& transfer) {
    for (const auto& [name, value] : transfer.Request.Headers) {
        // Curl takes "name:" as an order to drop that header, while "name;" sends it with an empty
        // value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer.HeaderList = curl_slist_append(transfer.HeaderList, line.c_str());
    }
    // Send bodies at once instead of waiting for "100 Continue".
    transfer.HeaderList = curl_slist_append(transfer.HeaderList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.HeaderList);
}

void Configure(CURL* easy, Transfer& transfer) {
    const HttpRequest& request = transfer.Request;
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, SignalsAreUnsafe() ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TimeoutMs));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.ConnectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.MaxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.ErrorBuffer);
    SetMethod(easy, transfer);
    SetHeaders(easy, transfer);
}

// The flag is checked first because a stop from OnBody arrives as a write error, which would
// otherwise map to Other. None means that an answer arrived, whatever its status: a 404 also gives
// None.
HttpErrorKind KindOf(CURLcode code, bool tooLarge) {
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return HttpErrorKind::TooLarge;
    switch (code) {
    case CURLE_OK:
        return HttpErrorKind::None;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpErrorKind::Timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpErrorKind::ConnectionFailed;
    default:
        return HttpErrorKind::Other;
    }
}

} // namespace

CurlHttpClient::CurlHttpClient() {
    InitialiseCurlOnce();
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    while (!transfers_.empty()) {
        // Hold the state, as Remove destroys the Transfer that refers to it. The result is set
        // here without Finish, which would queue a callback that no later Poll runs.
        auto state = transfers_.begin()->second->State;
        Remove(transfers_.begin()->first);
        // The function captures this client, so it must not live on in a state that a handle still
        // shares.
        state->Abort = nullptr;
        state->OnComplete = nullptr;
        state->Done = true;
        state->Result = HttpResponse::Failure(HttpErrorKind::Aborted, "the HTTP client was shut down");
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpRequestHandle CurlHttpClient::Send(HttpRequest request, HttpCallback onComplete) {
    auto state = NewState(std::move(onComplete));
    const std::string problem = RequestProblem(request);
    CURL* easy = problem.empty() && multi_ ? curl_easy_init() : nullptr;
    // A rejected request or a missing curl handle still yields a finished request, and its
    // callback waits for the next Poll like any other.
    if (easy == nullptr) {
        Finish(state, HttpResponse::Failure(HttpErrorKind::Other, problem.empty() ? "curl unavailable" : problem));
        return HttpRequestHandle(state);
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->State = state;
    transfer->Request = Normalized(std::move(request));
    Configure(easy, *transfer);
    transfers_.emplace(easy, std::move(transfer));
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    state->Abort = [this, easy] { AbortTransfer(easy); };
    return HttpRequestHandle(state);
}

void CurlHttpClient::Poll() {
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
            if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
        }
    }
    // Runs even without transfers, since rejected and aborted requests may have queued callbacks.
    NotifyFinished();
}

void CurlHttpClient::WaitForActivity(int maxMs) {
    // With no transfers curl would sleep for the whole time, so return at once.
    if (!transfers_.empty()) curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMs, nullptr);
}

void CurlHttpClient::Complete(void* easy, int code) {
    auto found = transfers_.find(easy);
    if (found == transfers_.end()) return;
    Transfer& transfer = *found->second;
    HttpResponse response = std::move(transfer.Response);
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_RESPONSE_CODE, &response.StatusCode);
    response.Error = KindOf(static_cast<CURLcode>(code), transfer.TooLarge);
    if (response.Error == HttpErrorKind::TooLarge) {
        response.Body.clear();
        response.ErrorText = "answer larger than " + std::to_string(transfer.Request.MaxResponseBytes) + " bytes";
    } else if (response.Error != HttpErrorKind::None) {
        // Body and headers received before such an error stay in the response. The buffer is empty
        // when curl gave no detail; the general text for the code is used then.
        response.ErrorText = transfer.ErrorBuffer[0] ? transfer.ErrorBuffer : curl_easy_strerror(CURLcode(code));
    }
    auto state = transfer.State;
    Remove(easy);
    Finish(state, std::move(response));
}

void CurlHttpClient::AbortTransfer(void* easy) {
    auto found = transfers_.find(easy);
    if (found == transfers_.end()) return;
    auto state = found->second->State;
    Remove(easy);
    Finish(state, HttpResponse::Failure(HttpErrorKind::Aborted, "aborted"));
}

void CurlHttpClient::Remove(void* easy) {
    auto found = transfers_.find(easy);
    if (found == transfers_.end()) return;
    // Order matters: detach from the multi handle, clean up the easy handle, and only then free
    // the header list and the Transfer that curl pointed into.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    curl_slist_free_all(found->second->HeaderList);
    transfers_.erase(found);
}

} // namespace platform::net
