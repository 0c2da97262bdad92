// A picture level's palette holder: which item type each picture colour stands for, and whether the picture's exact
// colour is painted over that item's look. During play, with colour randomisation off, it installs the painted
// materials in the resource manager.
#pragma once

#include "levels/data/PictureColors.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

#include <vector>

namespace Dravelin::Common {
class ResourceManager;
}

namespace levels {

class LevelFromTexture : public platform::Component {
public:
    std::vector<ColorData> ColorDataList;

    // Container in the colour, inside darkened by 20, ball in the colour, for each entry marked to be painted; the
    // colour map is not shuffled (the picture's item types keep their own looks) even when nothing is painted.
    void ApplyPictureMaterials(Dravelin::Common::ResourceManager& resources) const;
};

} // namespace levels
