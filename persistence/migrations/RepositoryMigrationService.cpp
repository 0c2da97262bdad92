/*
 * Moves legacy settings-store data into repository records at session start. Initialize loads the
 * flag record, then either marks everything done when that load failed, or runs one pass while the
 * settings-store integer is below 2. The pass takes the migrators one after another, and for each
 * it checks the flag, then the repository, then the legacy data. Flags are changed in the shared
 * _cachedData and saved from there, so LoadData must come before anything that reads or marks
 * them.
 */
#include "persistence/migrations/RepositoryMigrationService.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tasks/Waits.h"

namespace persistence {

using Kettlevane::Essentials::LoggerUtils;

namespace {

platform::storage::SettingsStore& Store() {
    return platform::storage::SettingsStore::Instance();
}

void Report(const std::string& message) {
    LoggerUtils::LogException(platform::Exception(message));
}

} // namespace

RepositoryMigrationService::RepositoryMigrationService(std::shared_ptr<IRepositoryService> repositoryService,
                                                       std::shared_ptr<RepositoryMigratorCollection> collection)
    : _collection(std::move(collection)), _repositoryService(std::move(repositoryService)) {}

platform::Task<void> RepositoryMigrationService::Initialize(platform::CancellationToken ctoken) {
    co_await platform::NextFrame(ctoken);
    co_await LoadData(ctoken);
    if (!_collection) {
        Report("RepositoryMigrationService::Collection is null");
        co_return;
    }
    // Tested before the store integer: without readable flags no legacy data is converted, and
    // both the flags and the integer are set so that later start-ups skip the pass.
    if (_repoFailed) {
        Report("RepositoryMigrationService::Repo.Load failed (potentially corrupted file). MarkAllDone()");
        MarkAllDone();
        co_return;
    }
    // 0 and 1 run the pass, 2 skips it. The integer is written only after the pass returns, so an
    // exception leaves the pass to the next start-up.
    if (Store().GetInt(Key, 0) < 2) {
        RepositoryMigrationReport report = co_await MigrateIfNeeded(ctoken, true);
        LoggerUtils::Log(report.ToString());
        Store().SetInt(Key, 2);
        Store().Save();
    }
}

platform::Task<std::shared_ptr<RepositoryMigrationSavedData>>
RepositoryMigrationService::LoadData(platform::CancellationToken ctoken) {
    try {
        auto loaded = co_await _repositoryService->Load<RepositoryMigrationSavedData>(ctoken);
        _repoFailed = loaded.Status == RepositoryLoadStatus::Failed;
        _cachedData = loaded.Record;
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(),
                                  "RepositoryMigrationService:: Couldnt load [RepositoryMigrationSavedData]");
        _repoFailed = true;
    }
    // Gives IsDone and MarkDone a record to work on when nothing was stored or the load failed.
    if (!_cachedData) _cachedData = std::make_shared<RepositoryMigrationSavedData>();
    co_return _cachedData;
}

bool RepositoryMigrationService::IsDone(const RepositoryMigratorSO& m) const {
    return _cachedData && _cachedData->GetInt(m.FlagKey(), 0) > 0;
}

void RepositoryMigrationService::MarkDone(const RepositoryMigratorSO& m) {
    if (!_cachedData) return;
    _cachedData->SetInt(m.FlagKey(), 1);
    // The save is not awaited; the flag already counts in memory, so IsDone is true as soon as
    // MarkDone returns.
    platform::Forget(_repositoryService->Save(_cachedData));
}

void RepositoryMigrationService::MarkAllDone() {
    for (const auto& m : _collection->GetAll())
        MarkDone(*m);
    Store().SetInt(Key, 2);
    Store().Save();
}

platform::Task<RepositoryMigrationReport> RepositoryMigrationService::MigrateIfNeeded(platform::CancellationToken ct,
                                                                                      bool markNoDataAsDone) {
    RepositoryMigrationReport report;
    if (!_collection || !_cachedData) co_return report;
    // GetAll rebuilds by itself only while its list is empty, so without this call migrators added
    // later would be missed.
    _collection->Rebuild();
    const auto all = _collection->GetAll();
    for (const auto& m : all)
        _locks[m->ModelType()] = std::make_shared<platform::AsyncGate>();
    for (const auto& m : all) {
        ++report.Attempted;
        const bool migrated = co_await MigrateAssetIfNeeded(m, ct, markNoDataAsDone);
        if (migrated) {
            ++report.Migrated;
            report.ModelsMigrated.push_back(m->ModelKey());
        } else if (IsDone(*m)) {
            ++report.SkippedAlreadyDone;
        } else {
            ++report.NoLegacy;
        }
    }
    co_return report;
}

platform::Task<bool> RepositoryMigrationService::MigrateAssetIfNeeded(std::shared_ptr<RepositoryMigratorSO> m,
                                                                      platform::CancellationToken ct,
                                                                      bool markNoDataAsDone) {
    if (IsDone(*m)) co_return false;
    auto gate = _locks[m->ModelType()];
    co_await gate->WaitAsync(ct);
    platform::AsyncGateRelease release{gate};
    // Asked again because the previous holder of the gate may have set the flag during the wait.
    if (IsDone(*m)) co_return false;
    // A lost migration record must not bring the legacy data back over a record the player has now.
    if (co_await m->HasStoredRecord(*_repositoryService, ct)) {
        MarkDone(*m);
        co_return false;
    }
    std::shared_ptr<ISaveable> model;
    if (m->TryReadLegacy(model) && model) {
        // Saved before it is marked: if SaveTyped throws, the flag stays unset and the model can
        // be tried again.
        co_await m->SaveTyped(*_repositoryService, model, ct);
        MarkDone(*m);
        co_return true;
    }
    // With false, the flag stays unset and a later pass looks for legacy data again.
    if (markNoDataAsDone) MarkDone(*m);
    co_return false;
}

void RepositoryMigrationService::Dispose() {
    if (_disposed) return;
    for (auto& [type, gate] : _locks) {
        // Caught per gate so that one failure does not keep the others from being disposed, and
        // because the destructor calls this and must not throw.
        try {
            gate->Dispose();
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(),
                                      "RepositoryMigrationService::Dispose failed to dispose a lock");
        }
    }
    _locks.clear();
    _disposed = true;
}

} // namespace persistence
