// Places children in a grid of fixed-size cells: a flexible number of columns that fit the width, or a fixed
// number of columns or rows, filled from a start corner along a start axis.
#pragma once

#include "platform/ui/LayoutGroup.h"

#include <tuple>

namespace platform::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;

    int constraintCount() const { return constraintCount_; }
    // At least 1 (a count of 0 or less would leave no column or row to fill).
    void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    bool LayoutFieldsChanged() override;

private:
    using Fields = std::tuple<Vector2, Vector2, Corner, Axis, Constraint, int>;
    Fields CurrentFields() const { return {cellSize, spacing, startCorner, startAxis, constraint, constraintCount_}; }
    Fields seen_{};
    void SetCellsAlongAxis(int axis);
    // Cells that fit along an axis of the given size (at least 1).
    int FittingCells(float size, float padding, float cell, float space) const;
    int constraintCount_ = 2;
};

} // namespace platform::ui
