/*
 * Puts the remote and the local store behind one interface. A load asks the remote store first and
 * turns to the local one unless it gets a successful record; a save starts both writes and waits
 * for neither. Dispose closes the local store and makes later calls return a failed task.
 */
#include "persistence/repository/RepositoryService.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"

namespace persistence {

using Kettlevane::Essentials::LoggerUtils;

namespace {

// A free coroutine that takes both services by value, so its frame keeps them alive even if the
// RepositoryService is destroyed while a load is suspended.
platform::Task<RepositoryLoadResult> LoadThrough(std::shared_ptr<CloudRepositoryService> cloud,
                                                 std::shared_ptr<LocalRepositoryService> local, SaveableFactory fresh,
                                                 platform::CancellationToken ctoken) {
    try {
        RepositoryLoadResult remote = co_await cloud->LoadRecord(fresh, ctoken);
        if (remote.Record && remote.Status == RepositoryLoadStatus::Success) co_return remote;
        // Awaiting inside the try matters: returning the task unawaited would let a local
        // exception pass the handler below.
        co_return co_await local->LoadRecord(fresh, ctoken);
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "RepositoryService::Loading failed");
    }
    co_return RepositoryLoadResult{nullptr, RepositoryLoadStatus::Failed};
}

} // namespace

platform::Task<RepositoryLoadResult> RepositoryService::LoadRecord(SaveableFactory fresh,
                                                                   platform::CancellationToken ctoken) {
    if (_disposed)
        return platform::Task<RepositoryLoadResult>::FromException(
            std::make_exception_ptr(platform::ObjectDisposedException("RepositoryService")));
    return LoadThrough(_cloudService, _localService, std::move(fresh), std::move(ctoken));
}

platform::Task<void> RepositoryService::SaveRecord(std::shared_ptr<ISaveable> data,
                                                   platform::CancellationToken ctoken) {
    if (_disposed)
        return platform::Task<void>::FromException(
            std::make_exception_ptr(platform::ObjectDisposedException("RepositoryService")));
    // The local write is started first, and each call gets its own shared pointer to the record.
    platform::Forget(_localService->SaveRecord(data, ctoken));
    platform::Forget(_cloudService->SaveRecord(data, ctoken));
    return platform::CompletedTask();
}

void RepositoryService::Dispose() {
    if (_disposed) return;
    _localService->Dispose();
    _disposed = true;
}

} // namespace persistence
