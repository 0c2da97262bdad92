/*
 * Reduces the authored list to one migrator per model type, kept in a list of pairs that GetAll
 * and TryGet build on first use. Listing A1, B1, A2 for the types A and B leaves A2, B1, in that
 * order. Later changes to the authored list take effect only after another Rebuild, unless the
 * built list was empty.
 */
#include "persistence/migrations/RepositoryMigratorCollection.h"

#include <algorithm>

namespace persistence {

void RepositoryMigratorCollection::Rebuild() {
    // The loop below dereferences each entry, so nulls must go first.
    std::erase(migrators, nullptr);
    _byType.emplace();
    for (const auto& m : migrators) {
        auto it =
            std::find_if(_byType->begin(), _byType->end(), [&](const auto& e) { return e.first == m->ModelType(); });
        if (it == _byType->end())
            _byType->emplace_back(m->ModelType(), m);
        else
            it->second = m;
    }
}

std::vector<std::shared_ptr<RepositoryMigratorSO>> RepositoryMigratorCollection::GetAll() {
    if (!_byType || _byType->empty()) Rebuild();
    std::vector<std::shared_ptr<RepositoryMigratorSO>> all;
    for (const auto& [type, m] : *_byType)
        all.push_back(m);
    return all;
}

bool RepositoryMigratorCollection::TryGet(std::type_index type, std::shared_ptr<RepositoryMigratorSO>& migrator) {
    if (!_byType || _byType->empty()) Rebuild();
    migrator = nullptr;
    for (const auto& [t, m] : *_byType)
        if (t == type) migrator = m;
    return migrator != nullptr;
}

} // namespace persistence
