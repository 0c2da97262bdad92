// Something on the board with a health counter that gives way when the counter reaches zero.
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>

namespace Kettlevane::Essentials {

class IHealth {
public:
    virtual ~IHealth() = default;
    virtual std::int32_t Health() const = 0;
    virtual void SetHealth(std::int32_t value) = 0;
    virtual std::int32_t MaxHealth() const = 0;
    virtual void SetMaxHealth(std::int32_t value) = 0;
    virtual void OnHealthDepleted() = 0;
    virtual void OnHealthUpdated() = 0;
};

class IHealthExtensions {
public:
    // Changes health by `amount` (a hit passes -1), clamped to 0 .. MaxHealth, then tells the object whether it is
    // still standing (OnHealthUpdated) or depleted (OnHealthDepleted). The sum saturates instead of overflowing.
    static void UpdateHealth(IHealth* obj, std::int32_t amount);
};

} // namespace Kettlevane::Essentials
