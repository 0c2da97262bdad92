/*
 * Sets up which 2D layers may touch and settles the layer that box objects live on. The mask
 * lookups fall back in a chain, from the interactable mask to the box mask to the default layer,
 * so a caller gets a usable mask even without a resource manager. The index used to tag a box is
 * derived from that same mask, which keeps tagged boxes visible to rays cast with it.
 */
#include "gameplay/board/BoardLayers.h"

#include "gameplay/box/BoxComponent.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/LayerMask.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"

#include <bit>
#include <cstdint>

namespace gameplay {

void BoardLayers::Configure() {
    using platform::Physics2D;
    platform::LayerMask::SetLayerName(Ball, "Ball");
    platform::LayerMask::SetLayerName(DockBall, "DockBall");
    platform::LayerMask::SetLayerName(BoardCollider, "BoardCollider");
    platform::LayerMask::SetLayerName(DockEntry, "DockEntry");
    platform::LayerMask::SetLayerName(Box, "Box");
    platform::LayerMask::SetLayerName(AlwaysOnTop, "AlwaysOnTop");
    // The third argument means ignore, so DockBall keeps contact only with Default and DockEntry
    // only with Ball. Both rows write the DockBall/DockEntry pair, and both ignore it.
    for (int layer = 0; layer < platform::physics::MaxLayers; ++layer) {
        Physics2D::IgnoreLayerCollision(DockBall, layer, layer != Default);
        Physics2D::IgnoreLayerCollision(DockEntry, layer, layer != Ball);
    }
}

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
    // For layer 13 alone the mask is 8192, whose bit width is 14, giving 13.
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
