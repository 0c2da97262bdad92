#include "platform/sdk/detail/MainThreadExecutor.h"

#include "platform/sdk/detail/SdkLog.h"

#include <exception>

namespace platform::sdk {

void MainThreadExecutor::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

size_t MainThreadExecutor::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            SdkLogWrite(SdkLogLevel::Error, std::string("MainThreadExecutor: ") + e.what());
        } catch (...) {
            SdkLogWrite(SdkLogLevel::Error, "MainThreadExecutor: unknown failure");
        }
    }
    return batch.size();
}

void MainThreadExecutor::DrainAll(int maxRounds) {
    for (int i = 0; i < maxRounds && Drain() > 0; ++i) {}
}

size_t MainThreadExecutor::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void MainThreadExecutor::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

} // namespace platform::sdk
