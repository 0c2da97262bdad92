// The renderer's materials for the resource manager's item visuals: one render material per resource material,
// shared by everything drawn with it, named and coloured like it.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "levels/resources/ResourceTypes.h"
#include "platform/math/Color.h"

#include <memory>

namespace platform::render {
class Material;
}

namespace gameplay {

class ItemMaterials {
public:
    // The shared render material of a resource material; null for none.
    static std::shared_ptr<platform::render::Material> ToRender(const Dravelin::Common::MaterialRef& material);
    // The visuals of a colour from the scene's resource manager; null without a manager or visuals.
    static Dravelin::Common::ItemDataRef VisualsOf(Dravelin::Common::ItemTypesEnum itemType);
    // The outline colour of a colour's visuals: its outline material's colour, opaque black without one.
    static platform::Color OutlineColorOf(const Dravelin::Common::ItemData* visuals);
    static void ResetStatics();
};

} // namespace gameplay
