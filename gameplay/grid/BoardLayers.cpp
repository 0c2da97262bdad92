/*
 * Turns the resource manager's layer masks into the masks for board queries and the single layer a
 * box object is put on. The masks are read again on every call, so a scene's own values apply as
 * soon as its manager is there.
 */
#include "gameplay/grid/BoardLayers.h"

#include "gameplay/box/BoxComponent.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"

#include <bit>
#include <cstdint>

namespace gameplay {

namespace {
using Dravelin::Common::ResourceManager;
}

int BoardLayers::BoxLayerMask() {
    const ResourceManager* resources = ResourceManager::Instance();
    if (resources && resources->BoxLayer != 0) return resources->BoxLayer;
    return platform::physics::MaskOf(DefaultBoxLayer);
}

int BoardLayers::InteractableLayerMask() {
    const ResourceManager* resources = ResourceManager::Instance();
    if (resources && resources->InteractableLayers != 0) return resources->InteractableLayers;
    return BoxLayerMask();
}

int BoardLayers::BoxLayer() {
    // A mask of 256 has a bit width of 9 and so gives layer 8. The cast is needed because
    // bit_width takes unsigned types only, and the mask of layer 31 is negative as an int.
    return static_cast<int>(std::bit_width(static_cast<std::uint32_t>(BoxLayerMask()))) - 1;
}

platform::BoxCollider* BoardLayers::AddBoxCollider(platform::SceneObject& box) {
    box.SetLayer(BoxLayer());
    auto* collider = box.GetComponent<platform::BoxCollider>();
    if (!collider) collider = box.AddComponent<platform::BoxCollider>();
    const float side = 2.0f * BoxComponent::HalfExtent;
    collider->SetSize({side, side, side});
    return collider;
}

} // namespace gameplay
