/*
 * Describes to the container how the core services are built and which interfaces they answer to.
 * The two authored assets go in as ready instances, while the services are bound as singles with
 * their constructor dependencies listed by type. Those types tie the bindings together: the
 * repository feeds inventory and migrations, and inventory feeds the reward context.
 */
#include "persistence/bindings/InstallerCore.h"

#include "foundation/logging/ITolmicBridge.h"
#include "foundation/session/SessionInitializer.h"
#include "persistence/bindings/ServiceLocatorCoreRegistration.h"
#include "persistence/inventory/InventoryService.h"
#include "persistence/migrations/RepositoryMigrationService.h"
#include "persistence/repository/RepositoryService.h"
#include "persistence/rewards/RewardContext.h"

namespace Kettlevane::Essentials {

using namespace persistence;
using platform::di::Optional;

void InstallerCore::InstallBindings(platform::di::DiContainer& container) {
    // With no migrator collection nothing is bound for this type, which is why the migration
    // service below takes it as Optional.
    if (migratorCollection) container.BindInstance<RepositoryMigratorCollection>(migratorCollection);
    // Bound even without an authored asset, so that the inventory always has a collection to ask.
    container.BindInstance<InventoryItemCollection>(inventoryCollection ? inventoryCollection
                                                                        : std::make_shared<InventoryItemCollection>());
    container.BindInterfacesAndSelfTo<RepositoryService, IRepositoryService, platform::di::IDisposable>().AsSingle();
    container.BindInterfacesAndSelfTo<InventoryService, IInventoryService, ISessionInitializable>()
        .AsSingle()
        .WithArgs<IRepositoryService, InventoryItemCollection>();
    container
        .BindInterfacesAndSelfTo<RepositoryMigrationService, IRepositoryMigrationService, ISessionInitializable,
                                 platform::di::IDisposable>()
        .AsSingle()
        .WithArgs<IRepositoryService, Optional<RepositoryMigratorCollection>>();
    // The bridge is Optional because this installer does not bind it.
    container.Bind<RewardContext>().AsSingle().WithArgs<IInventoryService, Optional<ITolmicBridge>>();
    // The session starter and initializer, fed with every startable and start-up service of every installer.
    SessionInitializer::Bind(container);
    // The argument types follow the order of the registration's constructor parameters; change
    // both together.
    container.BindInterfacesAndSelfTo<ServiceLocatorCoreRegistration, platform::di::IInitializable>()
        .AsSingle()
        .WithArgs<IRepositoryService, IInventoryService, InventoryItemCollection, RewardContext>();
}

} // namespace Kettlevane::Essentials
