// A grid layout whose incomplete last line (row or column, by start axis) is aligned on its own instead of
// sticking to the grid of the full lines: five cells in rows of three show as three and a centred two.
#pragma once

#include "foundation/Essentials.h"
#include "platform/ui/GridLayoutGroup.h"

namespace Kettlevane::Essentials {

class DynamicGridLayoutGroup : public platform::ui::GridLayoutGroup {
public:
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    struct Grid {
        int perLine = 1, columns = 1, rows = 1;
    };
    void SetCellsAlongAxis(int axis);
    Grid ComputeGrid(int n) const;
    // Cells along an axis for a flexible grid; the largest int when cells take no room.
    int FlexibleCells(float size, float padding, float cell, float space) const;
};

} // namespace Kettlevane::Essentials
