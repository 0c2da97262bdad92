// Converts legacy settings-store data into repository records, once per model type and migrator version. The
// flags live in the record "MigrationData"; the settings-store integer "TQ_HasMigrated" = 2 marks the whole pass.
// A session start-up service of order 50: after remote configuration, before the inventory.
#pragma once

#include "foundation/session/ISessionInitializable.h"
#include "foundation/session/SessionInitializableOrderConsts.h"
#include "persistence/migrations/RepositoryMigrationReport.h"
#include "persistence/migrations/RepositoryMigrationSavedData.h"
#include "persistence/migrations/RepositoryMigratorCollection.h"
#include "platform/di/Lifecycle.h"
#include "platform/tasks/AsyncGate.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace persistence {

class IRepositoryMigrationService {
public:
    virtual ~IRepositoryMigrationService() = default;
    // The implementation repeats the default because C++ takes it from the static type of the
    // call; the two must stay equal.
    virtual platform::Task<RepositoryMigrationReport> MigrateIfNeeded(platform::CancellationToken ct,
                                                                      bool markNoDataAsDone = true) = 0;
};

// Initialize is the guarded entry, which loads the flags and tests Key; MigrateIfNeeded goes by
// the flags alone and returns an empty report until they are loaded or when there is no
// collection.
class RepositoryMigrationService : public IRepositoryMigrationService,
                                   public Kettlevane::Essentials::ISessionInitializable,
                                   public platform::di::IDisposable {
public:
    static constexpr const char* Key = "TQ_HasMigrated";

    RepositoryMigrationService(std::shared_ptr<IRepositoryService> repositoryService,
                               std::shared_ptr<RepositoryMigratorCollection> collection);
    ~RepositoryMigrationService() override { Dispose(); }

    virtual std::string ToString() const { return "RepositoryMigrationService"; }
    platform::Task<RepositoryMigrationReport> MigrateIfNeeded(platform::CancellationToken ct,
                                                              bool markNoDataAsDone = true) override;
    int Order() const override {
        return Kettlevane::Essentials::SessionInitializableOrderConsts::REPOSITORY_MIGRATION_SERVICE;
    }
    platform::Task<void> Initialize(platform::CancellationToken ctoken) override;
    void Dispose() override;

    // False as long as the flags are not loaded, and for a flag key never stored.
    bool IsDone(const RepositoryMigratorSO& m) const;

private:
    // Leaves _cachedData non-null even when the load throws.
    platform::Task<std::shared_ptr<RepositoryMigrationSavedData>> LoadData(platform::CancellationToken ctoken);
    // Takes the migrator by value because the coroutine must own it across its waits. True only
    // when legacy data was saved in this call.
    platform::Task<bool> MigrateAssetIfNeeded(std::shared_ptr<RepositoryMigratorSO> m, platform::CancellationToken ct,
                                              bool markNoDataAsDone);
    void MarkDone(const RepositoryMigratorSO& m);
    void MarkAllDone();

    std::shared_ptr<RepositoryMigratorCollection> _collection;
    // MigrateIfNeeded puts in a gate for each model type before MigrateAssetIfNeeded looks it up;
    // a type without one would give a null gate there.
    std::map<std::type_index, std::shared_ptr<platform::AsyncGate>> _locks;
    std::shared_ptr<IRepositoryService> _repositoryService;
    std::shared_ptr<RepositoryMigrationSavedData> _cachedData;
    bool _disposed = false;
    // Set by a Failed status or an exception from the load; makes Initialize mark the migrators
    // done instead of running them.
    bool _repoFailed = false;
};

} // namespace persistence
