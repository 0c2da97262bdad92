// The core installer: the bindings every feature relies on (repository, inventory and its items, migrations,
// rewards) and the registration that copies the core services into the service locator when the container starts.
#pragma once

#include "foundation/Essentials.h"
#include "persistence/items/InventoryItemCollection.h"
#include "persistence/migrations/RepositoryMigratorCollection.h"
#include "platform/di/DiContainer.h"

#include <memory>

namespace Kettlevane::Essentials {

class InstallerCore : public platform::di::IInstaller {
public:
    InstallerCore() = default;
    InstallerCore(std::shared_ptr<persistence::InventoryItemCollection> inventory,
                  std::shared_ptr<persistence::RepositoryMigratorCollection> migrators)
        : inventoryCollection(std::move(inventory)), migratorCollection(std::move(migrators)) {}

    // The designer-set assets; the migrator collection may be left empty.
    std::shared_ptr<persistence::InventoryItemCollection> inventoryCollection;
    std::shared_ptr<persistence::RepositoryMigratorCollection> migratorCollection;

    void InstallBindings(platform::di::DiContainer& container) override;
};

} // namespace Kettlevane::Essentials
