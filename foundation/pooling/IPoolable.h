// A pooled scene component: it knows its pool and whether it rests there, and hears when it is handed out and back.
#pragma once

#include "foundation/Essentials.h"

#include <string>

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

} // namespace Kettlevane::Essentials
