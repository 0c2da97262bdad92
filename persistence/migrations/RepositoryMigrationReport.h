// What one migration pass did.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace persistence {

// Filled by RepositoryMigrationService::MigrateIfNeeded, which puts each attempted migrator in
// exactly one of the three other counts, so Attempted equals their sum.
struct RepositoryMigrationReport {
    std::int32_t Attempted = 0;
    std::int32_t Migrated = 0;
    std::int32_t SkippedAlreadyDone = 0;
    std::int32_t NoLegacy = 0;
    // One ModelKey per migrated model, in the order they were migrated.
    std::vector<std::string> ModelsMigrated;

    std::string ToString() const {
        std::string models;
        // Two models "a" and "b" print as "a|b", with no bar in front.
        for (std::size_t i = 0; i < ModelsMigrated.size(); ++i)
            models += (i ? "|" : "") + ModelsMigrated[i];
        return "RepositoryMigrationService :: Attempted[" + std::to_string(Attempted) + "] Migrated[" +
               std::to_string(Migrated) + "] SkippedAlreadyDone[" + std::to_string(SkippedAlreadyDone) + "] NoLegacy[" +
               std::to_string(NoLegacy) + "] Models:" + models;
    }
};

} // namespace persistence
