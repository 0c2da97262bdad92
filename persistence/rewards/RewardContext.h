// What granting needs: the inventory and the publisher SDK bridge (for the no-ads switch).
#pragma once

#include "foundation/logging/ITolmicBridge.h"
#include "persistence/inventory/IInventoryService.h"

#include <memory>

namespace persistence {

// Bundles the two services a grant works with, shared with whoever else holds them. Both pointers
// may be null; granting code asks IsValid first, which demands both, so even a plain coin grant is
// refused without the bridge.
class RewardContext {
public:
    RewardContext(std::shared_ptr<IInventoryService> inventory,
                  std::shared_ptr<Kettlevane::Essentials::ITolmicBridge> tolmic)
        : inventory_(std::move(inventory)), tolmic_(std::move(tolmic)) {}

    const std::shared_ptr<IInventoryService>& Inventory() const { return inventory_; }
    const std::shared_ptr<Kettlevane::Essentials::ITolmicBridge>& Tolmic() const { return tolmic_; }
    bool IsValid() const { return inventory_ && tolmic_; }
    // GrantMany calls this once per batch, after the last grant.
    void SaveAll() {
        if (inventory_) inventory_->SaveAll();
    }

private:
    std::shared_ptr<IInventoryService> inventory_;
    std::shared_ptr<Kettlevane::Essentials::ITolmicBridge> tolmic_;
};

} // namespace persistence
