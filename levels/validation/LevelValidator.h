// Checks a level beyond what the file reader checks: cells, walls and multi-cell spans inside the grid and not
// overlapping, anchors and connection indices that point where they should, colour numbers in range, and balls
// that balance customers (every box holds BallsPerBox balls and a customer takes CustomerCapacity).
#pragma once

#include "levels/data/LevelDataSO.h"
#include "levels/data/MechanicDescriptorRegistry.h"

#include <string>
#include <vector>

namespace levels {

namespace Data = Tessaloop::LevelEditor::Data;

struct LevelValidationOptions {
    // Only what the board plays, as the shipped track must: boxes on layer 0 whose marks are all among
    // PlayedBoxMarks, and cells of the kinds in PlayedCellKinds. The mechanics add theirs as the board learns them.
    bool NormalBoxesOnly = false;
    static constexpr Data::CellModifiers PlayedBoxMarks =
        Data::CellModifiers::OpenAtStart | Data::CellModifiers::Hidden | Data::CellModifiers::SuperHidden |
        Data::CellModifiers::IceBox | Data::CellModifiers::ThreeColorBox | Data::CellModifiers::HasChainKey |
        Data::CellModifiers::HasCustomerKey;
    static bool IsPlayedCell(const Data::CellData& cell) {
        using Data::CellCategory;
        switch (cell.Category) {
        case CellCategory::Empty:
        case CellCategory::RemovablePillar:
            return cell.Layer == 0;
        // Group blockers lie over the boxes, on a layer of their own.
        case CellCategory::Pin:
        case CellCategory::Crate:
        case CellCategory::LockedChainHorizontal:
        case CellCategory::LockedChainVertical:
        case CellCategory::LockedChainShortHorizontal:
        case CellCategory::LockedChainShortVertical:
            return true;
        case CellCategory::Box:
            return cell.Layer == 0 &&
                   (static_cast<std::int32_t>(cell.Modifiers) & ~static_cast<std::int32_t>(PlayedBoxMarks)) == 0;
        default:
            return false;
        }
    }
};

struct LevelTotals {
    int Boxes = 0;
    int Balls = 0;
    int Customers = 0;
};

class LevelValidator {
public:
    static constexpr int BallsPerBox = 9;
    static constexpr int CustomerCapacity = 3;
    static constexpr int GridRows = 7;

    // Problems found, each naming the level and the cell or member; empty when the level is sound.
    static std::vector<std::string> Validate(const Data::LevelDataSO& level,
                                             const LevelValidationOptions& options = {});
    static LevelTotals Totals(const Data::LevelDataSO& level);
};

} // namespace levels
