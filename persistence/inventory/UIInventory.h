// The on-screen counter of one item: shows the item's amount and follows the inventory's change event. The text
// elements are reached through IAmountText so that the counter works before (and without) a canvas; derived
// counters (the coin counter) hold back amounts in flight through OnFakeAmountChanged.
#pragma once

#include "persistence/inventory/IInventoryService.h"
#include "persistence/rewards/RewardTypes.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace persistence {

class IAmountText {
public:
    virtual ~IAmountText() = default;
    virtual void SetText(const std::string& text) = 0;
};

class UIInventory : public platform::Component {
public:
    std::shared_ptr<InventoryItemSO> item;
    std::vector<std::shared_ptr<IAmountText>> texts;

    void Construct(std::shared_ptr<IInventoryService> inventoryService) { _inventory = std::move(inventoryService); }
    void Refresh();
    std::shared_ptr<InventoryItemState> GetState() const;
    std::int32_t Amount() const { return _amount; }

protected:
    void OnEnable() override;
    void Start() override { Refresh(); }
    void OnDisable() override;

    virtual void OnFakeAmountChanged(RewardType type, std::int32_t amount) {
        (void)type;
        (void)amount;
    }
    virtual void OnInventoryChangedInternal(const TransactionReceipt& transaction) {
        if (transaction.NewState) SetAmount(transaction.NewState->Amount);
    }
    virtual void SetAmount(std::int32_t amount);
    virtual std::string GetText(std::int32_t amount) const { return std::to_string(amount); }

private:
    std::shared_ptr<IInventoryService> _inventory;
    std::int32_t _amount = 0;
    platform::EventToken _changedToken = 0;
    platform::EventToken _fakeToken = 0;
};

} // namespace persistence
