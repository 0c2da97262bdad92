/*
 * Compares a placeholder's place with a world position through coordinates rounded to hundredths.
 */
#include "gameplay/grid/EmptyGridSlot.h"

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace gameplay {

namespace {
int Hundredths(float v) {
    return platform::Mathf::SaturateCast<int>(platform::Mathf::RoundHalfEven(static_cast<double>(v * 100.0f)));
}
} // namespace

platform::Vector3Int EmptyGridSlot::ConvertToGridPos(platform::Vector3 p) {
    return {Hundredths(p.x), Hundredths(p.y), Hundredths(p.z)};
}

bool EmptyGridSlot::IsInSamePosition(platform::Vector3 position) const {
    if (IsDestroyed() || !gameObject()) return false;
    auto a = ConvertToGridPos(transform()->position());
    auto b = ConvertToGridPos(position);
    // There is no tolerance beyond the rounding: 0.748 and 0.754 both become 75 and match, while
    // 0.754 and 0.756 become 75 and 76 and do not.
    return a.x == b.x && a.y == b.y;
}

} // namespace gameplay
