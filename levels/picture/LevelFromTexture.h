// A picture level's palette holder: which item type each picture colour stands for, and whether the picture's exact
// colour is painted over that item's look. During play, with colour randomisation off, it installs the painted
// materials in the resource manager.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <vector>

namespace Dravelin::Common {
class ResourceManager;
}

namespace levels {

struct ColorData {
    platform::Color32 Color{};
    Dravelin::Common::ItemTypesEnum ItemType = Dravelin::Common::ItemTypesEnum::Empty;
    bool CreateMaterialFromColor = false;
};

class LevelFromTexture : public platform::Component {
public:
    std::vector<ColorData> ColorDataList;

    // Container in the colour, inside darkened by 20, ball in the colour, for each entry marked to be painted.
    void ApplyPictureMaterials(Dravelin::Common::ResourceManager& resources) const;
};

} // namespace levels
