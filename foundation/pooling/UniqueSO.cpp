/*
 * Hashes the id as unsigned bytes, so values above 127 do not sign-extend into the upper bits.
 */
#include "foundation/pooling/UniqueSO.h"

namespace Kettlevane::Essentials {

std::int32_t UniqueSO::GetHashCode() const {
    if (id.empty()) return 0;
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : id) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

} // namespace Kettlevane::Essentials
