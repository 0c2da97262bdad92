/*
 * Turns a child count into a column count, a vertical offset and a square cell size. Refresh
 * counts the active children and passes the number to RefreshGrid, which sets the columns before
 * it calls PlaceAndSize, because that step reads them back from the grid.
 */
#include "foundation/widgets/GridLayoutGroupModifier.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace Kettlevane::Essentials {

namespace {
// The value of the last band whose threshold the count reaches; the first band's below every threshold.
template <typename BandT, typename Value> auto Walk(const std::vector<BandT>& bands, std::int32_t count, Value value)
    -> decltype(value(bands.front())) {
    // Needs at least one band, which RefreshGrid checks before both calls. With thresholds 1, 5
    // and 9, a count of 6 takes the second band.
    auto result = value(bands.front());
    for (const auto& band : bands) {
        if (count < band.Band) break;
        result = value(band);
    }
    return result;
}
} // namespace

void GridLayoutGroupModifier::Refresh() {
    // Forgetting the applied count lets the same number pass the equality test in RefreshGrid.
    _count = 0;
    auto* grid = gridLayout.Get();
    std::int32_t count = 0;
    if (grid)
        for (platform::Transform* child : grid->transform()->children())
            if (child->gameObject()->activeInHierarchy()) ++count;
    RefreshGrid(count);
}

void GridLayoutGroupModifier::RefreshGrid(std::int32_t count) {
    auto* grid = gridLayout.Get();
    if (count <= 0 || !grid || count == _count) return;
    if (!constraintBands.empty())
        grid->SetConstraintCount(Walk(constraintBands, count, [](const ConstraintBand& b) { return b.Constraint; }));
    float bandSize = sizeBands.empty() ? 0.0f : Walk(sizeBands, count, [](const SizeBand& b) { return b.MaxSize; });
    PlaceAndSize(count, bandSize);
    _count = count;
}

void GridLayoutGroupModifier::PlaceAndSize(std::int32_t count, float bandSize) {
    auto* grid = gridLayout.Get();
    auto* area = rect.Get();
    if (!area) return;
    // A band of 0 columns would leave no column to fill: it counts as one.
    std::int32_t k = std::max(1, grid->constraintCount());
    // Rows after the first: 7 children in 3 columns give 6 / 3 = 2, so the offset becomes
    // topOffset * (1 + 0.5 * 2), twice topOffset.
    float rowsBelow = static_cast<float>((count - 1) / k);
    area->SetAnchoredPosition({0, -(topOffset + topOffset * 0.5f * rowsBelow)});
    // This also switches the size bands off, since bandSize is used only further down.
    if (maxSize == -1) return;
    // Fewer children than columns share the width among themselves. Rows round up: 7 children in 3
    // columns need (7 + 2) / 3 = 3.
    std::int32_t c = std::min(k, count);
    std::int32_t r = (count + c - 1) / c;
    platform::Vector2 size = area->rect().size();
    float cw = std::min((size.x - grid->spacing.x * static_cast<float>(c)) / static_cast<float>(c), size.x);
    float ch = std::min((size.y - grid->spacing.y * static_cast<float>(r)) / static_cast<float>(r), size.y);
    float side = std::min(cw, ch);
    // A positive band size replaces maxSize as the cap; the two are not combined.
    if (bandSize > 0)
        side = std::min(side, bandSize);
    else if (maxSize > 0)
        side = std::min(side, maxSize);
    grid->cellSize = {side, side};
}

} // namespace Kettlevane::Essentials
