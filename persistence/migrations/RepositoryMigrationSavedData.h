// The repository record "MigrationData": one flag per migrated model type and migrator version.
#pragma once

#include "persistence/repository/ISaveable.h"

#include <cstdint>
#include <map>
#include <string>

namespace persistence {

class RepositoryMigrationSavedData : public SaveableRecord<RepositoryMigrationSavedData> {
public:
    static constexpr const char* k_Name = "MigrationData";

    // Keyed by RepositoryMigratorSO::FlagKey, such as "migrated.playerdata.v1"; the migration
    // service takes a value above 0 as done. A new migrator version adds its own key and leaves
    // the older one in place.
    std::map<std::string, std::int32_t> Items;

    std::string GetLocalFileName() const override { return k_Name; }
    // An absent key gives the caller's default and is not added to the map.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const {
        auto it = Items.find(key);
        return it != Items.end() ? it->second : defaultValue;
    }
    void SetInt(const std::string& key, std::int32_t value) { Items[key] = value; }
    void Remove(const std::string& key) { Items.erase(key); }

    template <class V> void Fields(V& v) { v("Items", Items); }
};

} // namespace persistence
