// The pooled visuals of a burst: one flying item, and the count text ("+25") shown at the spawn point.
#pragma once

#include "foundation/pooling/IPoolable.h"
#include "persistence/inventory/UIInventory.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace persistence {

class BurstItem : public platform::Component, public Kettlevane::Essentials::PoolableBase {
public:
    // Each spawn starts a new flight number: a flight of an earlier spawn never moves this item again.
    void OnSpawned() override {
        ++_flight;
        InFlight = false;
    }
    void OnDespawned() override { InFlight = false; }
    std::uint64_t Flight() const { return _flight; }
    void Despawn();

    // The item's courier is carrying it.
    bool InFlight = false;

private:
    std::uint64_t _flight = 0;
};

class BurstItemText : public platform::Component, public Kettlevane::Essentials::PoolableBase {
public:
    std::vector<std::shared_ptr<IAmountText>> texts;

    void SetText(const std::string& text) {
        for (const auto& t : texts)
            if (t) t->SetText(text);
    }
    void Despawn();
};

} // namespace persistence
