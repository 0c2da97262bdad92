// Picks a grid's column count and a square cell size from the number of its visible children, by bands of child
// count thresholds, and moves the bounding rectangle down as rows are added.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace Kettlevane::Essentials {

struct ConstraintBand {
    std::int32_t Band = 0;
    std::int32_t Constraint = 0;
};

struct SizeBand {
    std::int32_t Band = 0;
    float MaxSize = 0;
};

class GridLayoutGroupModifier : public platform::Component {
public:
    platform::Handle<platform::ui::GridLayoutGroup> gridLayout;
    platform::Handle<platform::ui::RectTransform> rect;
    float topOffset = 0;
    float maxSize = -1;                          // -1: cells keep their size
    std::vector<ConstraintBand> constraintBands; // ascending by Band
    std::vector<SizeBand> sizeBands;             // ascending by Band

    // Recounts the grid's children active in the hierarchy and applies them, even when the count is unchanged.
    void Refresh();
    // Applies a child count; the same count as the last applied one changes nothing.
    void RefreshGrid(std::int32_t count);

private:
    void PlaceAndSize(std::int32_t count, float bandSize);
    std::int32_t _count = 0;
};

} // namespace Kettlevane::Essentials
