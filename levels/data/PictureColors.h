// The colours a picture level carries in its level file: the palette (which item type each picture colour stands
// for, and whether that colour is painted over the item's look) and, in single-ball mode, the colour of each ball slot.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "platform/math/Color.h"

namespace levels {

struct ColorData {
    platform::Color32 Color{};
    Dravelin::Common::ItemTypesEnum ItemType = Dravelin::Common::ItemTypesEnum::Empty;
    bool CreateMaterialFromColor = false;
};

// One ball slot of a single-ball box: the pixel's colour and the item type customers take it as.
struct SingleBallSlot {
    platform::Color32 Color{};
    Dravelin::Common::ItemTypesEnum ItemType = Dravelin::Common::ItemTypesEnum::Empty;
};

} // namespace levels
