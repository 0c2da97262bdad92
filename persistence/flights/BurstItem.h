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

class BurstItem : public platform::Component, public Kettlevane::Essentials::IPoolable {
public:
    const std::string& PoolId() const override { return _poolId; }
    void SetPoolId(std::string value) override { _poolId = std::move(value); }
    bool IsInPool() const override { return _isInPool; }
    void SetIsInPool(bool value) override { _isInPool = value; }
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
    std::string _poolId;
    bool _isInPool = false;
    std::uint64_t _flight = 0;
};

class BurstItemText : public platform::Component, public Kettlevane::Essentials::IPoolable {
public:
    std::vector<std::shared_ptr<IAmountText>> texts;

    void SetText(const std::string& text) {
        for (const auto& t : texts)
            if (t) t->SetText(text);
    }
    const std::string& PoolId() const override { return _poolId; }
    void SetPoolId(std::string value) override { _poolId = std::move(value); }
    bool IsInPool() const override { return _isInPool; }
    void SetIsInPool(bool value) override { _isInPool = value; }
    void OnSpawned() override {}
    void OnDespawned() override {}
    void Despawn();

private:
    std::string _poolId;
    bool _isInPool = false;
};

} // namespace persistence
