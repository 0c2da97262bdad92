/*
 * Lays out children in equal cells. The two input passes turn the child count and constraint into
 * sizes, and the two layout passes place the children. The vertical input pass reads the
 * rectangle's width, so it depends on the horizontal layout being done first. Positions on both
 * axes are set in the vertical layout pass, when both sizes are known.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

bool GridLayoutGroup::LayoutFieldsChanged() {
    // Called before Seen and kept in a variable, so a change in the base does not short-circuit
    // the check of this class's fields.
    bool changed = LayoutGroup::LayoutFieldsChanged();
    return Seen(seen_, CurrentFields()) || changed;
}

namespace {
// Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}
// Spacing lies only between cells: 3 cells of 100 with spacing 10 take 320.
float Extent(int count, float cell, float space) {
    return count > 0 ? static_cast<float>(count) * cell + static_cast<float>(count - 1) * space : 0.0f;
}
} // namespace

int GridLayoutGroup::FittingCells(float size, float pad, float cell, float space) const {
    float step = cell + space;
    int n = static_cast<int>(rectChildren().size());
    // A zero, negative or NaN step cannot be divided by, so all children go in one line.
    if (!(step > 0)) return std::max(1, n);
    // One spacing is added because the last cell has none after it: (330 - 10 + 10) / 110 gives 3
    // cells. The 0.001 absorbs rounding error on an exact fit.
    float cells = (size - pad + space + 0.001f) / step;
    return cells >= 1 ? Mathf::FloorToInt(cells) : 1; // NaN and sizes below one cell give one
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        minColumns = preferredColumns = constraintCount_;
        break;
    case Constraint::FixedRowCount:
        minColumns = preferredColumns = CeilDiv(n, constraintCount_);
        break;
    case Constraint::Flexible:
        minColumns = n > 0 ? 1 : 0;
        // Aims at a roughly square grid: 10 children prefer 4 columns.
        preferredColumns = Mathf::CeilToInt(std::sqrt(static_cast<float>(n)));
        break;
    }
    SetLayoutInputForAxis(padding.horizontal() + Extent(minColumns, cellSize.x, spacing.x),
                          padding.horizontal() + Extent(preferredColumns, cellSize.x, spacing.x), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int rows = 0;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        rows = CeilDiv(n, constraintCount_);
        break;
    case Constraint::FixedRowCount:
        rows = constraintCount_;
        break;
    case Constraint::Flexible: {
        float width = rectTransform()->rect().width;
        rows = CeilDiv(n, FittingCells(width, padding.horizontal(), cellSize.x, spacing.x));
        break;
    }
    }
    float h = padding.vertical() + Extent(rows, cellSize.y, spacing.y);
    SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    if (axis == 0) {
        // Widths first so that children laid out inside cells see their final width.
        for (RectTransform* child : children)
            SetChildAlongAxis(child, 0, 0, cellSize.x);
        return;
    }
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Vector2 size = rectTransform()->rect().size();
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = CeilDiv(n, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = CeilDiv(n, cellsY);
    } else {
        cellsX = FittingCells(size.x, padding.horizontal(), cellSize.x, spacing.x);
        cellsY = FittingCells(size.y, padding.vertical(), cellSize.y, spacing.y);
    }
    // The corner value holds two bits: the low one means right, the high one lower, so LowerRight
    // (3) gives 1 and 1.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    // Lines actually needed: rows that do not fit are added rather than stacked on top of each other.
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Only columns in use count towards the extent: 2 children with room for 3 columns are
        // aligned as 2.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::max(1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::max(1, CeilDiv(n, perMainAxis));
    }
    float startX = GetStartOffset(0, Extent(actualX, cellSize.x, spacing.x));
    float startY = GetStartOffset(1, Extent(actualY, cellSize.y, spacing.y));
    for (int i = 0; i < n; ++i) {
        // The remainder runs along the start axis and the quotient across it: with 3 per row,
        // child 4 lands in column 1 of row 1.
        int px = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int py = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the used grid, so with 3 columns index 0 becomes 2 and a partly filled
        // line starts at the far side.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0,
                          startX + (cellSize.x + spacing.x) * static_cast<float>(px), cellSize.x);
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1,
                          startY + (cellSize.y + spacing.y) * static_cast<float>(py), cellSize.y);
    }
}

} // namespace platform::ui
