/*
 * Tells which rectangle of cells a mechanic covers and at which depth it stands, by finding the
 * descriptor registered for its category and passing the question on. A category without a
 * descriptor counts as a single cell at its anchor with no depth. Crates, panels and chains have
 * fixed sizes, pins turn with their direction, and pillars also depend on the length stored in the
 * cell. CreateForRuntime fills the map that the lookups then read.
 */
#include "levels/data/MechanicDescriptorRegistry.h"

#include <cmath>
#include <limits>

namespace Tessaloop::LevelEditor::Data {

namespace {

// NaN compares unequal even to itself, so a result has to be tested with std::isnan; comparing it
// with NoDepth is false in every case.
constexpr float NoDepth = std::numeric_limits<float>::quiet_NaN();

// Up, Down and also None count as vertical.
bool Horizontal(Direction d) {
    return d == Direction::Left || d == Direction::Right;
}

// A mechanic with a fixed rectangle, origin (0, 0) and a fixed depth.
class FixedDescriptor final : public ICellMechanicDescriptor {
public:
    FixedDescriptor(CellCategory c, platform::Vector2Int span, float depth)
        : category_(c), span_(span), depth_(depth) {}
    CellCategory Category() const override { return category_; }
    platform::Vector2Int GetSpan(Direction, const CellData*) const override { return span_; }
    float GetLockZOffset(const CellData*) const override { return depth_; }

private:
    CellCategory category_;
    platform::Vector2Int span_;
    float depth_;
};

class PinDescriptor final : public ICellMechanicDescriptor {
public:
    CellCategory Category() const override { return CellCategory::Pin; }
    platform::Vector2Int GetSpan(Direction d, const CellData*) const override {
        return Horizontal(d) ? platform::Vector2Int{3, 1} : platform::Vector2Int{1, 3};
    }
    platform::Vector2Int GetSpanOrigin(Direction d, const CellData*) const override {
        // For Right and Down the anchor is the last cell of the pin, so the rectangle starts two
        // cells before it: a Right pin anchored at column 5 covers columns 3 to 5. For the other
        // directions the anchor is the first cell.
        if (d == Direction::Right) return {-2, 0};
        if (d == Direction::Down) return {0, -2};
        return {0, 0};
    }
    float GetLockZOffset(const CellData*) const override { return 0.0f; }
};

// Has no depth of its own: GetLockZOffset is left to the base class, which answers NaN.
class RemovablePillarDescriptor final : public ICellMechanicDescriptor {
public:
    CellCategory Category() const override { return CellCategory::RemovablePillar; }
    platform::Vector2Int GetSpan(Direction d, const CellData* cell) const override {
        const int l = MechanicDescriptorRegistry::PillarLength(cell);
        // The anchor cell is added to the length, so a length of 3 covers 4 cells and a length of
        // 0 covers just the anchor.
        return Horizontal(d) ? platform::Vector2Int{l + 1, 1} : platform::Vector2Int{1, l + 1};
    }
    platform::Vector2Int GetSpanOrigin(Direction d, const CellData* cell) const override {
        const int l = MechanicDescriptorRegistry::PillarLength(cell);
        // Here Up and Left are the directions that reach back from the anchor, unlike the pin's
        // Right and Down. An Up pillar of length 3 anchored at row 6 covers rows 3 to 6; a Down
        // pillar there covers rows 6 to 9.
        if (d == Direction::Up) return {0, -l};
        if (d == Direction::Left) return {-l, 0};
        return {0, 0};
    }
};

} // namespace

float ICellMechanicDescriptor::GetLockZOffset(const CellData*) const {
    return NoDepth;
}

std::shared_ptr<MechanicDescriptorRegistry> MechanicDescriptorRegistry::CreateForRuntime() {
    auto r = std::make_shared<MechanicDescriptorRegistry>();
    r->Register(std::make_shared<PinDescriptor>());
    r->Register(std::make_shared<FixedDescriptor>(CellCategory::Crate, platform::Vector2Int{2, 2}, NoDepth));
    r->Register(std::make_shared<FixedDescriptor>(CellCategory::Panel, platform::Vector2Int{3, 3}, 0.5f));
    r->Register(std::make_shared<FixedDescriptor>(CellCategory::LockedChainHorizontal, platform::Vector2Int{5, 1}, 0));
    r->Register(std::make_shared<FixedDescriptor>(CellCategory::LockedChainVertical, platform::Vector2Int{1, 5}, 0));
    r->Register(
        std::make_shared<FixedDescriptor>(CellCategory::LockedChainShortHorizontal, platform::Vector2Int{3, 1}, 0));
    r->Register(
        std::make_shared<FixedDescriptor>(CellCategory::LockedChainShortVertical, platform::Vector2Int{1, 3}, 0));
    r->Register(std::make_shared<RemovablePillarDescriptor>());
    return r;
}

void MechanicDescriptorRegistry::Register(std::shared_ptr<ICellMechanicDescriptor> descriptor) {
    // A null descriptor is ignored, and a second one for the same category replaces the first. The
    // key is read before the assignment empties the pointer, as std::move alone moves nothing.
    if (descriptor) descriptors_[descriptor->Category()] = std::move(descriptor);
}

// The map keeps ownership; the pointer is good only until that category is registered again or the
// registry goes away.
const ICellMechanicDescriptor* MechanicDescriptorRegistry::Find(CellCategory category) const {
    auto it = descriptors_.find(category);
    return it == descriptors_.end() ? nullptr : it->second.get();
}

platform::Vector2Int MechanicDescriptorRegistry::GetSpan(CellCategory category, Direction direction,
                                                         const CellData* cell) const {
    const auto* d = Find(category);
    return d ? d->GetSpan(direction, cell) : platform::Vector2Int{1, 1};
}

platform::Vector2Int MechanicDescriptorRegistry::GetSpanOrigin(CellCategory category, Direction direction,
                                                               const CellData* cell) const {
    const auto* d = Find(category);
    return d ? d->GetSpanOrigin(direction, cell) : platform::Vector2Int{0, 0};
}

float MechanicDescriptorRegistry::GetLockZOffset(const CellData* cell) const {
    const auto* d = cell ? Find(cell->Category) : nullptr;
    if (!d) return NoDepth;
    const float z = d->GetLockZOffset(cell);
    return std::isnan(z) ? NoDepth : z;
}

int MechanicDescriptorRegistry::PillarLength(const CellData* cell) {
    if (!cell) return 3;
    std::shared_ptr<RemovablePillarData> pillar;
    // The const is cast away just for the lookup call; this method itself writes nothing to the
    // cell.
    auto* collection = const_cast<CellData*>(cell);
    if (!Kettlevane::Essentials::IConditionDataCollectionExtensions::TryGetConditionData(collection, pillar)) return 3;
    return pillar->Size;
}

} // namespace Tessaloop::LevelEditor::Data
