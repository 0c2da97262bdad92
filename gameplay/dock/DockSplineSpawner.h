// Creates the dock loop a level asks for (its DockId) as a child of the dock, from the dock's list of loop
// templates. A DockId outside the list is a level-data error: it is reported with the level's name and loop 0 is
// used instead.
#pragma once

#include "levels/board/BoardComponents.h"

#include <string>
#include <vector>

namespace gameplay {

class DockSplineSpawner : public levels::board::DockSplineSpawnerBase {
public:
    // Template names (platform::Templates), one per dock loop.
    std::vector<std::string> DockSplines;

    void SpawnDockSpline(int index) override;
};

} // namespace gameplay
