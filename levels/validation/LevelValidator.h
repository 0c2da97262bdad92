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
    // PlayedBoxMarks (and plain boxes in an elevator's stored layer), and the cell kinds IsPlayedCell accepts. The
    // mechanics add theirs as the board learns them.
    bool NormalBoxesOnly = false;
    static constexpr Data::CellModifiers PlayedBoxMarks =
        Data::CellModifiers::OpenAtStart | Data::CellModifiers::Hidden | Data::CellModifiers::SuperHidden |
        Data::CellModifiers::IceBox | Data::CellModifiers::ThreeColorBox | Data::CellModifiers::HasChainKey |
        Data::CellModifiers::HasCustomerKey | Data::CellModifiers::PrePlacedBalls;
    static bool IsPlayedCell(const Data::CellData& cell) {
        using Data::CellCategory;
        switch (cell.Category) {
        case CellCategory::Empty:
        case CellCategory::RemovablePillar:
            return cell.Layer == 0;
        // Group blockers lie over the boxes, on a layer of their own.
        case CellCategory::Pin:
        case CellCategory::Crate:
        case CellCategory::Panel:
        case CellCategory::LockedChainHorizontal:
        case CellCategory::LockedChainVertical:
        case CellCategory::LockedChainShortHorizontal:
        case CellCategory::LockedChainShortVertical:
            return true;
        // The box spawners and gates; the boxes they hold are plain.
        case CellCategory::Tunnel:
        case CellCategory::CenterTunnel:
        case CellCategory::GiftBox:
        case CellCategory::Gate:
        case CellCategory::Elevator:
            if (cell.Modifiers != Data::CellModifiers::None) return false;
            if (cell.Container)
                for (const auto& stored : cell.Container->StoredBoxes)
                    if (stored.Modifiers != Data::CellModifiers::None) return false;
            return true;
        case CellCategory::Box:
            // An elevator's stored layer lies on layer -2.
            if (cell.Layer == -2) return cell.Modifiers == Data::CellModifiers::None;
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
    // Bounds of what the board can play. A tunnel, centre tunnel or gift holds at most MaxStoredBoxes boxes; a gate
    // multiplies by 1 .. MaxGateMultiplier; the dock has DockPlaces places, and the locks no key of the level opens
    // leave at least MinFreeDockPlaces of them free (a box's balls).
    static constexpr int MaxStoredBoxes = 50;
    static constexpr int MaxGateMultiplier = 10;
    static constexpr int DockPlaces = 30;
    static constexpr int MinFreeDockPlaces = BallsPerBox;
    // A route or branch of scenery has at most this many knots.
    static constexpr int MaxScenePoints = 32;

    // Problems found, each naming the level and the cell or member; empty when the level is sound.
    static std::vector<std::string> Validate(const Data::LevelDataSO& level,
                                             const LevelValidationOptions& options = {});
    static LevelTotals Totals(const Data::LevelDataSO& level);
    // The counts beyond the bounds above, by cell: what the builder also refuses at load.
    static std::vector<std::string> BoundProblems(const Data::LevelDataSO& level);
};

} // namespace levels
