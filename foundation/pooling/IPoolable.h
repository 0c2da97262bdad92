// A pooled scene component: it knows its pool and whether it rests there, and hears when it is handed out and back.
#pragma once

#include "foundation/Essentials.h"

#include <string>
#include <utility>

namespace Kettlevane::Essentials {

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual const std::string& PoolId() const = 0;
    virtual void SetPoolId(std::string value) = 0;
    virtual bool IsInPool() const = 0;
    virtual void SetIsInPool(bool value) = 0;
    virtual void OnSpawned() = 0;
    virtual void OnDespawned() = 0;
};

// The membership half of IPoolable kept in two fields, with hooks that do nothing unless overridden.
class PoolableBase : public IPoolable {
public:
    const std::string& PoolId() const override { return poolId_; }
    void SetPoolId(std::string value) override { poolId_ = std::move(value); }
    bool IsInPool() const override { return isInPool_; }
    void SetIsInPool(bool value) override { isInPool_ = value; }
    void OnSpawned() override {}
    void OnDespawned() override {}

private:
    std::string poolId_;
    bool isInPool_ = false;
};

} // namespace Kettlevane::Essentials
