/*
 * Runs record operations against one lazily built JsonSaver and turns its errors into log entries
 * and a status. The asynchronous load and save fetch the file's gate from GetLock, wait for it,
 * then call the saver while a guard holds the slot; the synchronous paths go straight to the
 * saver. After Dispose, asking for a gate or taking a synchronous path throws.
 */
#include "persistence/repository/LocalRepositoryService.h"

#include "foundation/locator/TypeName.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"

namespace persistence {

using Kettlevane::Essentials::LoggerUtils;

namespace {

std::string RecordTypeName(const ISaveable& record) {
    return Kettlevane::Essentials::ShortTypeName(typeid(record));
}

} // namespace

JsonSaver& LocalRepositoryService::Saver() {
    if (!_jsonSave) _jsonSave = std::make_unique<JsonSaver>(folder_);
    return *_jsonSave;
}

void LocalRepositoryService::ThrowIfDisposed() const {
    if (!disposed_) return;
    platform::ObjectDisposedException error("LocalRepositoryService");
    LoggerUtils::LogException(error);
    throw error;
}

// The map's first lookup of a name creates a null entry, which is filled here, so later calls for
// that name share one gate. The mutex covers just the map, not the file work. Callers hold a
// shared pointer, which keeps their gate object alive when Dispose clears the map.
std::shared_ptr<platform::AsyncGate> LocalRepositoryService::GetLock(const std::string& fileName) {
    ThrowIfDisposed();
    std::lock_guard guard(locksMutex_);
    auto& gate = _locks[fileName];
    if (!gate) gate = std::make_shared<platform::AsyncGate>();
    return gate;
}

platform::Task<RepositoryLoadResult> LocalRepositoryService::LoadRecord(SaveableFactory fresh,
                                                                        platform::CancellationToken ctoken) {
    // This instance supplies the file name and is also the fallback record, so a Nonexistent or
    // Failed result still carries a usable default.
    auto instance = fresh();
    const std::string fileName = instance->GetLocalFileName();
    auto gate = GetLock(fileName);
    // The wait stands before the guard: if it throws, no slot is released that was never taken,
    // and the exception leaves through the task instead of becoming Failed.
    co_await gate->WaitAsync(ctoken);
    platform::AsyncGateRelease release{gate};
    try {
        ctoken.ThrowIfCancellationRequested();
        RepositoryLoadStatus status = RepositoryLoadStatus::Nonexistent;
        auto record = Saver().Load(fileName, status, fresh);
        if (status == RepositoryLoadStatus::Success && record) co_return RepositoryLoadResult{record, status};
        co_return RepositoryLoadResult{instance, status};
    } catch (const platform::OperationCanceledException&) {
        LoggerUtils::LogException(std::current_exception(),
                                  "LocalRepository::Loading canceled " + RecordTypeName(*instance));
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(),
                                  "LocalRepository::Critical error loading " + RecordTypeName(*instance));
    }
    co_return RepositoryLoadResult{instance, RepositoryLoadStatus::Failed};
}

platform::Task<void> LocalRepositoryService::SaveRecord(std::shared_ptr<ISaveable> data,
                                                        platform::CancellationToken ctoken) {
    if (!data) {
        LoggerUtils::LogException(platform::ArgumentNullException("data"), "LocalRepository");
        co_return;
    }
    auto gate = GetLock(data->GetLocalFileName());
    co_await gate->WaitAsync(ctoken);
    platform::AsyncGateRelease release{gate};
    // Cancellation is dropped silently and other errors are logged, so neither reaches the
    // awaiting caller. Completion does not prove the bytes are on disk, since the saver may hand
    // them to the storage writer.
    try {
        ctoken.ThrowIfCancellationRequested();
        Saver().Save(data.get());
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(),
                                  "LocalRepository::Critical error saving " + RecordTypeName(*data));
    }
}

std::shared_ptr<ISaveable> LocalRepositoryService::LoadSyncRecord(const SaveableFactory& fresh,
                                                                  const std::string& fileName) {
    ThrowIfDisposed();
    RepositoryLoadStatus status = RepositoryLoadStatus::Nonexistent;
    auto record = Saver().Load(fileName, status, fresh);
    return status == RepositoryLoadStatus::Success ? record : nullptr;
}

void LocalRepositoryService::DeleteFiles(const std::string& fileName) {
    ThrowIfDisposed();
    Saver().Delete(fileName);
}

void LocalRepositoryService::Dispose() {
    if (disposed_) return;
    std::lock_guard guard(locksMutex_);
    // Each gate has its own try, so one failure does not keep the rest from being disposed.
    for (auto& [name, gate] : _locks) {
        try {
            gate->Dispose();
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(),
                                      "LocalRepositoryService::Dispose failed to dispose the lock of " + name);
        }
    }
    _locks.clear();
    disposed_ = true;
}

} // namespace persistence
