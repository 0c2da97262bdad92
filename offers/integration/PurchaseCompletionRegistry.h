// Who presents the end of a purchase: handlers are asked by priority, highest first, and the first that accepts the
// outcome presents it (the game's default handler has priority 0 and accepts every outcome).
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace liveops {
class Transaction;
}

namespace offers {

class IPurchaseCompletionHandler {
public:
    virtual ~IPurchaseCompletionHandler() = default;
    virtual int Priority() const = 0;
    virtual bool ShouldHandleSuccess(liveops::Transaction* transaction) = 0;
    virtual bool ShouldHandleFailure(liveops::Transaction* transaction) = 0;
    // Each calls onConfirm once its presentation is over.
    virtual void HandleSuccess(std::function<void()> onConfirm) = 0;
    virtual void HandleFailure(std::function<void()> onConfirm) = 0;
};

class PurchaseCompletionRegistry {
public:
    // A missing handler or one already registered is ignored.
    void Register(std::shared_ptr<IPurchaseCompletionHandler> handler);
    std::shared_ptr<IPurchaseCompletionHandler> GetHandlerForSuccess(liveops::Transaction* transaction);
    std::shared_ptr<IPurchaseCompletionHandler> GetHandlerForFailure(liveops::Transaction* transaction);
    void Dispose();

private:
    void Sort();
    std::vector<std::shared_ptr<IPurchaseCompletionHandler>> handlers_;
    bool isSorted_ = true;
};

} // namespace offers
