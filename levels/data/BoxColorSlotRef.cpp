/*
 * Hashes and prints a slot reference from the same four fields its equality compares, so equal
 * references hash alike.
 */
#include "levels/data/BoxColorSlotRef.h"

namespace Tessaloop::LevelEditor::Data {

std::int32_t BoxColorSlotRef::GetHashCode() const {
    // Mixing runs on unsigned values because they wrap on overflow, which is undefined for signed
    // ones; negative coordinates convert modulo 2^32.
    auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    std::uint32_t h = u(static_cast<std::int32_t>(Kind)) * 397u ^ u(Layer);
    h = h * 397u ^ (u(Position.x) * 73856093u ^ u(Position.y) * 83492791u);
    h = h * 397u ^ u(StoredBoxIndex);
    return static_cast<std::int32_t>(h);
}

std::string BoxColorSlotRef::ToString() const {
    return std::string(Data::ToString(Kind)) + " L" + std::to_string(Layer) + " (" + std::to_string(Position.x) + "," +
           std::to_string(Position.y) + ")[" + std::to_string(StoredBoxIndex) + "]";
}

} // namespace Tessaloop::LevelEditor::Data
