#include "levels/data/CellData.h"

namespace Tessaloop::LevelEditor::Data {

platform::Vector2Int CellData::IndexToPosition(std::int32_t index, std::int32_t columns) {
    if (columns < 1) columns = 1;
    // Floor division keeps a negative index on the grid's row pattern rather than truncating towards zero.
    std::int32_t row = index / columns, col = index % columns;
    if (col < 0) {
        col += columns;
        --row;
    }
    return {col, row};
}

} // namespace Tessaloop::LevelEditor::Data
