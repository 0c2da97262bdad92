/*
 * Bridges a client's callback to a task: the answer or the cancellation, whichever settles `done`
 * first, decides the outcome.
 */
#include "platform/net/detail/HttpAsync.h"

#include "platform/tasks/TaskCompletionSource.h"

namespace platform::net {

Task<HttpResponse> SendAsync(IHttpClient& client, HttpRequest request, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    TaskCompletionSource<HttpResponse> done;
    HttpRequestHandle handle =
        client.Send(std::move(request), [done](const HttpResponse& r) mutable { done.TrySetResult(r); });
    // Abort leaves the callback for the next Poll, so the cancellation settles the task first.
    auto registration = token.Register([handle, done]() mutable {
        handle.Abort();
        done.TrySetCanceled();
    });
    co_return co_await done.Task();
}

} // namespace platform::net
