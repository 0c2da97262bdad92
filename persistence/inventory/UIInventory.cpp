/*
 * Shows one item's amount in a set of texts while the component is enabled. Enabling reads the
 * current state and subscribes to real inventory changes and to fake amounts; disabling removes
 * both subscriptions by token.
 */
#include "persistence/inventory/UIInventory.h"

#include "persistence/inventory/InventoryEvents.h"
#include "platform/core/Handle.h"

namespace persistence {

std::shared_ptr<InventoryItemState> UIInventory::GetState() const {
    if (!item || !_inventory) return nullptr;
    return _inventory->GetState(item);
}

void UIInventory::Refresh() {
    // Without an item, service or state the texts keep what they last showed.
    if (auto state = GetState()) SetAmount(state->Amount);
}

void UIInventory::SetAmount(std::int32_t amount) {
    _amount = amount;
    const std::string text = GetText(amount);
    for (const auto& t : texts)
        if (t) t->SetText(text);
}

void UIInventory::OnEnable() {
    Refresh();
    // The handlers go through a handle: the event may outlive this component.
    platform::Handle<UIInventory> self(this);
    _changedToken = InventoryEvents::OnInventoryChanged.Subscribe([self](const TransactionReceipt& receipt) {
        // The handle gives null once the component is gone, and changes to other items are
        // filtered out next.
        UIInventory* counter = self.Get();
        if (counter && counter->item && receipt.Item && SameItem(counter->item, receipt.Item))
            counter->OnInventoryChangedInternal(receipt);
    });
    _fakeToken = RewardEvents::OnFakeAmountChanged.Subscribe([self](RewardType type, std::int32_t amount) {
        if (UIInventory* counter = self.Get()) counter->OnFakeAmountChanged(type, amount);
    });
}

void UIInventory::OnDisable() {
    InventoryEvents::OnInventoryChanged.Unsubscribe(_changedToken);
    RewardEvents::OnFakeAmountChanged.Unsubscribe(_fakeToken);
    // Cleared so that old tokens are not used again.
    _changedToken = _fakeToken = 0;
}

} // namespace persistence
