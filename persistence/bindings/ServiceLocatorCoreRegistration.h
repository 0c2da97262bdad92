// Copies the core services into the service locator when the container starts, for the static helpers that
// cannot be injected.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/locator/ServiceLocator.h"
#include "persistence/inventory/IInventoryService.h"
#include "persistence/items/InventoryItemCollection.h"
#include "persistence/repository/IRepositoryService.h"
#include "persistence/rewards/RewardContext.h"
#include "platform/di/Lifecycle.h"

#include <memory>

namespace Kettlevane::Essentials {

// Holds the four core objects from construction until the container calls Initialize, which
// publishes them in the static ServiceLocator. Code that reads them through the locator therefore
// depends on Initialize having run. The locator receives the same shared instances that were
// injected, so both routes reach the same state.
class ServiceLocatorCoreRegistration : public platform::di::IInitializable {
public:
    ServiceLocatorCoreRegistration(std::shared_ptr<persistence::IRepositoryService> repositoryService,
                                   std::shared_ptr<persistence::IInventoryService> inventoryService,
                                   std::shared_ptr<persistence::InventoryItemCollection> inventoryItemCollection,
                                   std::shared_ptr<persistence::RewardContext> rewardContext)
        : _repositoryService(std::move(repositoryService)), _inventoryService(std::move(inventoryService)),
          _inventoryItemCollection(std::move(inventoryItemCollection)), _rewardContext(std::move(rewardContext)) {}

    // Uses RegisterOrReplace, so a later container start puts its own services in place of those
    // registered earlier.
    void Initialize() override {
        // Registered under the interface type, so lookups must ask for IRepositoryService and not
        // for the concrete class.
        ServiceLocator::RegisterOrReplace<persistence::IRepositoryService>(_repositoryService);
        ServiceLocator::RegisterOrReplace<persistence::IInventoryService>(_inventoryService);
        ServiceLocator::RegisterOrReplace<persistence::InventoryItemCollection>(_inventoryItemCollection);
        ServiceLocator::RegisterOrReplace<persistence::RewardContext>(_rewardContext);
    }

private:
    // Shared ownership keeps the services alive at least as long as this object.
    std::shared_ptr<persistence::IRepositoryService> _repositoryService;
    std::shared_ptr<persistence::IInventoryService> _inventoryService;
    std::shared_ptr<persistence::InventoryItemCollection> _inventoryItemCollection;
    std::shared_ptr<persistence::RewardContext> _rewardContext;
};

} // namespace Kettlevane::Essentials
