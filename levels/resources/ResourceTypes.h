// The resource manager's data: a material as the board's look refers to it, the visuals of one item type, colour
// schemes and the zonings that pick a scheme by the level's place in the progression.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "platform/math/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dravelin::Common {

// A named material with its main colour. The renderer turns it into its own material when drawing.
struct Material {
    std::string name;
    platform::Color color = platform::Color::White();
};
using MaterialRef = std::shared_ptr<const Material>;

struct ItemData {
    ItemTypesEnum ItemType = ItemTypesEnum::Empty;
    MaterialRef ContainerMat;
    MaterialRef ContainerInsideMat;
    MaterialRef BallMat;
    MaterialRef OutlineMat;
};
using ItemDataRef = std::shared_ptr<const ItemData>;

struct ColorSchemeSO {
    std::string name;
    std::vector<ItemTypesEnum> ItemTypes;
};
using ColorSchemeRef = std::shared_ptr<const ColorSchemeSO>;

struct ZoningData {
    MaterialRef WallBoardMat, BoardEdgeMat, WallFloorMat, WallBackMat, Bumber1Mat, Bumber2Mat, Tile1, Tile2, Tile3,
        BoxTile, Spline, SplineArrow, Belt1, Belt2, BeltArrow, Slot1, Slot2, Elevator1, Elevator2, ElevatorBottom;
    std::vector<ColorSchemeRef> ColorSchemes;
    // The full core streak's tint over the board and its glow along the screen's lower edge.
    platform::Color CoreStreakPatternColor{1.0f, 0.62f, 0.2f, 0.08f};
    platform::Color CoreStreakGradientColor{1.0f, 0.45f, 0.1f, 0.12f};
};

class ZoningDataSO {
public:
    std::string name;
    int ZoneChangeLevels = 10;
    std::vector<ZoningData> Zonings;

    // The zone of a progression level: (level div ZoneChangeLevels) mod zone count, never negative. Nothing for an
    // empty zone list; zone 0 (reported) when ZoneChangeLevels is 0.
    const ZoningData* GetZoningData(int progressionLevel) const;
    // A scheme of the level's zone with exactly colorCount types (else more), drawn reproducibly per level.
    ColorSchemeRef GetRandomColorScheme(int colorCount, int progressionLevel) const;
};
using ZoningRef = std::shared_ptr<const ZoningDataSO>;

} // namespace Dravelin::Common
