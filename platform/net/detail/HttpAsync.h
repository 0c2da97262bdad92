// Awaitable HTTP: sends through a client and completes when the client's Poll() delivers the answer. A cancelled
// token aborts the transfer and the task ends as cancelled; failures of the transfer itself are in the response.
#pragma once

#include "platform/net/IHttpClient.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace platform::net {

Task<HttpResponse> SendAsync(IHttpClient& client, HttpRequest request, CancellationToken token = {});

} // namespace platform::net
