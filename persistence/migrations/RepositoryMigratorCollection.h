// The authored list of migrators, and the migrator in force for each model type (the last one listed).
#pragma once

#include "persistence/migrations/RepositoryMigratorSO.h"

#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

namespace persistence {

class RepositoryMigratorCollection {
public:
    std::vector<std::shared_ptr<RepositoryMigratorSO>> migrators;

    // Drops absent entries and keeps the last migrator of each type, in the order of each type's first appearance.
    void Rebuild();
    std::vector<std::shared_ptr<RepositoryMigratorSO>> GetAll();
    bool TryGet(std::type_index type, std::shared_ptr<RepositoryMigratorSO>& migrator);
    template <SaveableType T> bool TryGet(std::shared_ptr<RepositoryMigratorSOOf<T>>& migrator) {
        std::shared_ptr<RepositoryMigratorSO> found;
        migrator = TryGet(typeid(T), found) ? std::dynamic_pointer_cast<RepositoryMigratorSOOf<T>>(found) : nullptr;
        return migrator != nullptr;
    }

private:
    std::optional<std::vector<std::pair<std::type_index, std::shared_ptr<RepositoryMigratorSO>>>> _byType;
};

} // namespace persistence
