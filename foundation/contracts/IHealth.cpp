/*
 * Applies a health change within its limits and reports the result to the object.
 */
#include "foundation/contracts/IHealth.h"

#include <algorithm>
#include <limits>

namespace Kettlevane::Essentials {

void IHealthExtensions::UpdateHealth(IHealth* obj, std::int32_t amount) {
    if (!obj) return;
    const std::int64_t sum = std::int64_t{obj->Health()} + amount;
    // A negative MaxHealth counts as 0, keeping the clamp bounds in order. Health 2 of 5 with -3
    // gives 0: depleted.
    const std::int64_t upper = std::max<std::int64_t>(0, obj->MaxHealth());
    obj->SetHealth(static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, upper)));
    if (obj->Health() > 0)
        obj->OnHealthUpdated();
    else
        obj->OnHealthDepleted();
}

} // namespace Kettlevane::Essentials
