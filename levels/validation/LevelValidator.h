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
    // Only what the board plays so far: plain boxes (no modifier but OpenAtStart) on layer 0, the box spawners and
    // gates (side and centre tunnels, gift boxes, elevators, multiplier gates) and the plain boxes they hold.
    bool NormalBoxesOnly = false;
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
