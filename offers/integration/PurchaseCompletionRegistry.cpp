/*
 * Keeps the handlers in a list that is sorted only when a handler is asked for, and returns the
 * first that accepts the outcome, or null when none does. Registering a handler marks the list
 * unsorted again.
 */
#include "offers/integration/PurchaseCompletionRegistry.h"

#include <algorithm>

namespace offers {

void PurchaseCompletionRegistry::Register(std::shared_ptr<IPurchaseCompletionHandler> handler) {
    if (!handler || std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end()) return;
    handlers_.push_back(std::move(handler));
    isSorted_ = false;
}

void PurchaseCompletionRegistry::Sort() {
    if (isSorted_) return;
    // The stable sort keeps handlers of equal priority in registration order: 0, 10, 0 becomes 10,
    // the first 0, the second 0.
    std::stable_sort(handlers_.begin(), handlers_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
    isSorted_ = true;
}

std::shared_ptr<IPurchaseCompletionHandler> PurchaseCompletionRegistry::GetHandlerForSuccess(liveops::Transaction* t) {
    Sort();
    for (const auto& handler : handlers_)
        if (handler->ShouldHandleSuccess(t)) return handler;
    return nullptr;
}

std::shared_ptr<IPurchaseCompletionHandler> PurchaseCompletionRegistry::GetHandlerForFailure(liveops::Transaction* t) {
    Sort();
    for (const auto& handler : handlers_)
        if (handler->ShouldHandleFailure(t)) return handler;
    return nullptr;
}

void PurchaseCompletionRegistry::Dispose() {
    handlers_.clear();
    isSorted_ = true;
}

} // namespace offers
