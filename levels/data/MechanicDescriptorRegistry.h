// How many grid cells each multi-cell mechanic covers, where that rectangle starts relative to its anchor cell, and
// at which depth its object stands.
#pragma once

#include "levels/data/CellData.h"

#include <map>
#include <memory>

namespace Tessaloop::LevelEditor::Data {

class ICellMechanicDescriptor {
public:
    virtual ~ICellMechanicDescriptor() = default;
    virtual CellCategory Category() const = 0;
    // (width in columns, height in rows).
    virtual platform::Vector2Int GetSpan(Data::Direction direction, const CellData* cell) const = 0;
    // Offset from the anchor to the covered rectangle's top-left cell (rows count downwards).
    virtual platform::Vector2Int GetSpanOrigin(Data::Direction, const CellData*) const { return {0, 0}; }
    // NaN for no particular depth.
    virtual float GetLockZOffset(const CellData* cell) const;
};

class MechanicDescriptorRegistry {
public:
    // Pin, crate, panel, the four chains and the removable pillar, in that order.
    static std::shared_ptr<MechanicDescriptorRegistry> CreateForRuntime();

    void Register(std::shared_ptr<ICellMechanicDescriptor> descriptor);
    platform::Vector2Int GetSpan(CellCategory category, Direction direction, const CellData* cell) const;
    platform::Vector2Int GetSpanOrigin(CellCategory category, Direction direction, const CellData* cell) const;
    float GetLockZOffset(const CellData* cell) const;

    // The pillar's stalk length: its RemovablePillarData's Size, or 3.
    static int PillarLength(const CellData* cell);

private:
    const ICellMechanicDescriptor* Find(CellCategory category) const;
    std::map<CellCategory, std::shared_ptr<ICellMechanicDescriptor>> descriptors_;
};

} // namespace Tessaloop::LevelEditor::Data
