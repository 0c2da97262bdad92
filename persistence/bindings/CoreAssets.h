// The authored assets the core installer is given: the inventory's items and the migrator collection.
#pragma once

#include "persistence/items/InventoryItemCollection.h"
#include "persistence/migrations/RepositoryMigratorCollection.h"
#include "persistence/remoteconfig/RemoteConfigsContainer.h"

#include <memory>
#include <string>

namespace persistence {

// The migrators listed in the asset, by kind ("InventoryMigratorSO") and version; unknown kinds are reported and
// skipped. The inventory migrator reads the given items.
std::shared_ptr<RepositoryMigratorCollection>
LoadRepositoryMigratorCollection(std::shared_ptr<InventoryItemCollection> items,
                                 const std::string& path = "migrations/RepositoryMigratorCollection.json");

// Gives the container's first-launch coins asset the coin item whose default amount it sets.
void BindCoinItem(RemoteConfigsContainer& remote, const InventoryItemCollection& items);

} // namespace persistence
