// One level as designers author it: difficulty marks, dock, colours and their draw, seeds, customer lanes, the grid
// of cells and the walls. Read from a level file (see levels/io/LevelFileReader.h); the name is its identity.
#pragma once

#include "levels/data/CellData.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/text/DateTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravelin::Common {
struct ColorSchemeSO;
}

namespace Tessaloop::LevelEditor::Data {

// Moving parts of a level. A moving group: the boxes of one box group slide by Movement (world x and y) each time
// one of them has sent its last ball. A moving line: whenever a box opens, every box above it in its column slides
// by Movement along the world up axis.
struct MovingGroupData {
    std::int32_t BoxGroupIndex = 0;
    platform::Vector3 Movement{0, -1.5f, 0};
};
struct MovingLineData {
    float Movement = -1.5f;
};

// A piece of scenery a level holds, placed in grid units (x along the columns, y along the rows; fractions and
// places off the board allowed). A rope hangs between From and To (from the boxes there, when there are any, and
// goes with the first of them); a bendy bar spans From to To, bent by Bend, with its label Text; a route switch is a
// rider on the road Route that leaves it at the knot Junction for the road Branch (which starts at that knot).
enum class SceneComponentKind : std::int32_t { Rope = 0, BendyBar = 1, RouteSwitch = 2 };
struct SceneComponentData {
    SceneComponentKind Type = SceneComponentKind::Rope;
    platform::Vector2 From{}, To{};
    // The item type whose colour the rope or the bar takes (0: the piece's own colour).
    std::int32_t Color = 0;
    std::string Text;
    float Bend = 0.5f;
    std::vector<platform::Vector2> Route, Branch;
    std::int32_t Junction = 1;
    // The rider's speed in grid units per second.
    float Speed = 1.5f;
};

struct CustomerLaneData {
    float HiddenPercentage = 0.0f;
    std::vector<std::int32_t> LockedCustomer;
    std::vector<std::int32_t> ConnectedCustomer;
    std::vector<std::int32_t> CrateCustomer;
    std::vector<std::int32_t> IceCustomer;
};

class LevelDataSO {
public:
    std::string name;

    bool _hardLevel = false;
    bool _veryHardLevel = false;
    std::int32_t _dockId = 0;
    std::int32_t _lockedSpots = 0;
    Data::TutorialType _tutorialType = Data::TutorialType::None;
    std::shared_ptr<const Dravelin::Common::ColorSchemeSO> _colorScheme;
    std::int32_t _colors = 5;
    std::int32_t _colorsForLoop = 10;
    std::vector<std::int32_t> _randColorList;
    std::vector<std::int32_t> _seeds{100};
    std::int32_t _activeSeedIndex = 0;
    std::int32_t _seedStrategy = 0;
    bool _evenDistribution = true;
    bool _disableColorRandomizationForUATesting = false;
    bool _excludeSwapsFromCustomers = false;
    std::vector<CustomerLaneData> _customerLaneDatas{4};
    std::vector<CellData> _cells;
    std::vector<platform::Vector2Int> _walls;
    platform::Vector3 _boxesParentLocalPosition{};
    std::int32_t _gridColumns = 7;
    float _prefabRootXOffset = 0.0f;
    std::optional<std::string> _parentLevelId;
    std::int32_t _levelDataVersion = 1;
    bool _isMigratedLevel = false;
    std::vector<std::int32_t> _preAssignedColorOrder;
    std::vector<std::int32_t> _customerColorOrder;
    std::optional<std::string> _lastSavedUtc;
    // A picture level's palette; empty for other levels.
    std::vector<levels::ColorData> _pictureColors;
    std::vector<MovingGroupData> _movingGroups;
    std::vector<MovingLineData> _movingLines;
    std::vector<SceneComponentData> _sceneComponents;

    bool HardLevel() const { return _hardLevel; }
    bool VeryHardLevel() const { return _veryHardLevel; }
    std::int32_t DockId() const { return _dockId; }
    std::int32_t LockedSpots() const { return _lockedSpots; }
    Data::TutorialType TutorialType() const { return _tutorialType; }
    bool HasTutorial() const { return _tutorialType != TutorialType::None; }
    const std::shared_ptr<const Dravelin::Common::ColorSchemeSO>& ColorScheme() const { return _colorScheme; }
    std::int32_t Colors() const { return _colors; }
    std::int32_t ColorsForLoop() const { return _colorsForLoop; }
    const std::vector<std::int32_t>& RandColorList() const { return _randColorList; }
    const std::vector<std::int32_t>& Seeds() const { return _seeds; }
    // The stored index clamped to 0 .. max(0, seed count - 1).
    std::int32_t ActiveSeedIndex() const;
    std::int32_t SeedStrategyValue() const { return _seedStrategy; }
    bool EvenDistribution() const { return _evenDistribution; }
    bool DisableColorRandomizationForUATesting() const { return _disableColorRandomizationForUATesting; }
    bool ExcludeSwapsFromCustomers() const { return _excludeSwapsFromCustomers; }
    const std::vector<CustomerLaneData>& CustomerLaneDatas() const { return _customerLaneDatas; }
    std::vector<CellData>& Cells() { return _cells; }
    const std::vector<CellData>& Cells() const { return _cells; }
    std::vector<platform::Vector2Int>& Walls() { return _walls; }
    const std::vector<platform::Vector2Int>& Walls() const { return _walls; }
    platform::Vector3 BoxesParentLocalPosition() const { return _boxesParentLocalPosition; }
    // The widest board the builder and the validator accept.
    static constexpr std::int32_t MaxGridColumns = 12;
    // The stored value, or 7 when it is 0 or negative.
    std::int32_t GridColumns() const { return _gridColumns > 0 ? _gridColumns : 7; }
    const std::optional<std::string>& ParentLevelId() const { return _parentLevelId; }
    std::int32_t LevelDataVersion() const { return _levelDataVersion; }
    bool IsMigratedLevel() const { return _isMigratedLevel; }
    const std::vector<std::int32_t>& PreAssignedColorOrder() const { return _preAssignedColorOrder; }
    const std::vector<std::int32_t>& CustomerColorOrder() const { return _customerColorOrder; }
    const std::vector<levels::ColorData>& PictureColors() const { return _pictureColors; }
    bool IsPictureLevel() const { return !_pictureColors.empty(); }

    // The stored save time in UTC; nothing for an empty, missing or unreadable text.
    std::optional<platform::DateTime> LastSavedUtc() const;
    void SetLastSavedNow();

    // The seed at the active index, or nothing without seeds.
    std::optional<std::int32_t> ActiveSeed() const;
};

using LevelRef = std::shared_ptr<const LevelDataSO>;

} // namespace Tessaloop::LevelEditor::Data
