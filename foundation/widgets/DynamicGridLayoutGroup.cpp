/*
 * Places children in a grid in two passes: the horizontal one sets widths, the vertical one works
 * out the grid and sets both positions and sizes. ComputeGrid turns the constraint or the
 * available room into a line length and the columns and rows in use. The last line then gets a
 * start offset of its own, measured from the cells it holds.
 */
#include "foundation/widgets/DynamicGridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kettlevane::Essentials {

namespace {
// Dividing first avoids the overflow that adding b - 1 would cause when b is the largest int,
// which FlexibleCells can return.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : a / b + (a % b != 0 ? 1 : 0);
}
float Extent(int count, float cell, float space) {
    return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * space : 0.0f;
}
} // namespace

// A line of c cells has c - 1 gaps, so one gap is added to the room before dividing by cell plus
// gap. With size 320, padding 20, cell 90 and gap 15, 315.001 / 105 floors to 3. The 0.001 keeps
// rounding from costing an exact fit its last cell.
int DynamicGridLayoutGroup::FlexibleCells(float size, float pad, float cell, float space) const {
    float step = cell + space;
    if (!(step > 0)) return std::numeric_limits<int>::max();
    float cells = std::floor((size - pad + space + 0.001f) / step);
    if (!(cells >= 1)) return 1; // NaN and sizes below one cell give one
    // Converting a float beyond the int range is undefined, so it is capped first.
    return cells >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(cells);
}

// Needs n of at least 1, as the clamps use it as their upper bound.
DynamicGridLayoutGroup::Grid DynamicGridLayoutGroup::ComputeGrid(int n) const {
    int x = 1, y = 1;
    if (constraint == Constraint::FixedColumnCount) {
        x = constraintCount();
        y = n <= x ? 1 : CeilDiv(n, x);
    } else if (constraint == Constraint::FixedRowCount) {
        y = constraintCount();
        x = y >= n ? 1 : CeilDiv(n, y);
    } else {
        platform::Vector2 size = rectTransform()->rect().size();
        x = std::max(1, FlexibleCells(size.x, padding.horizontal(), cellSize.x, spacing.x));
        y = std::max(1, FlexibleCells(size.y, padding.vertical(), cellSize.y, spacing.y));
    }
    // Columns and rows are cut to those in use: five cells with three fixed columns give 3 per
    // line, 3 columns and 2 rows.
    if (startAxis == Axis::Horizontal) return {x, std::clamp(x, 1, n), std::clamp(y, 1, CeilDiv(n, x))};
    return {y, std::clamp(x, 1, CeilDiv(n, y)), std::clamp(y, 1, n)};
}

void DynamicGridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    if (axis == 0) {
        for (platform::ui::RectTransform* child : children)
            SetChildAlongAxis(child, 0, 0, cellSize.x);
        return;
    }
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Grid g = ComputeGrid(n);
    float ox = GetStartOffset(0, Extent(g.columns, cellSize.x, spacing.x));
    float oy = GetStartOffset(1, Extent(g.rows, cellSize.y, spacing.y));
    // A remainder of 0 means the last line is full: five cells in threes leave 2, six leave 3.
    int k = n % g.perLine == 0 ? g.perLine : n % g.perLine;
    bool horizontal = startAxis == Axis::Horizontal;
    // Just the offset along the line differs. With cell 90 and gap 15, two cells take 195 against
    // 300 for three, so a centred pair starts 52.5 further in.
    float lx = horizontal ? GetStartOffset(0, Extent(k, cellSize.x, spacing.x)) : ox;
    float ly = horizontal ? oy : GetStartOffset(1, Extent(k, cellSize.y, spacing.y));
    bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // In rows of three, cell 4 lands in column 1 of row 1; a vertical start axis swaps the
        // two.
        int px = horizontal ? i % g.perLine : i / g.perLine;
        int py = horizontal ? i / g.perLine : i % g.perLine;
        if (right) px = g.columns - 1 - px;
        if (lower) py = g.rows - 1 - py;
        bool lastLine = i >= n - k;
        auto* child = children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, (lastLine ? lx : ox) + (cellSize.x + spacing.x) * static_cast<float>(px),
                          cellSize.x);
        SetChildAlongAxis(child, 1, (lastLine ? ly : oy) + (cellSize.y + spacing.y) * static_cast<float>(py),
                          cellSize.y);
    }
}

} // namespace Kettlevane::Essentials
