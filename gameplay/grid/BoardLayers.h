// The physics layers of the board's 3D queries. The scene's resource manager names them as masks; a scene without
// one (tools, tests), or a resource manager whose mask was never set (0), uses the defaults below: boxes on layer
// DefaultBoxLayer, and taps reaching the box layer.
#pragma once

namespace platform {
class BoxCollider;
class SceneObject;
} // namespace platform

namespace gameplay {

struct BoardLayers {
    // The layer box objects are put on when the scene names no box layer.
    static constexpr int DefaultBoxLayer = 8;

    // The resource manager's `BoxLayer` mask, else the mask of DefaultBoxLayer.
    static int BoxLayerMask();
    // The resource manager's `InteractableLayers` mask, else the box layer mask (boxes are what a tap reaches).
    static int InteractableLayerMask();
    // The layer a box object goes on: the highest layer of BoxLayerMask().
    static int BoxLayer();

    // Gives a box object its collider for the neighbour rays and taps: puts the object on the box layer and adds a
    // box collider the size of the box's square (a cube of 2 * BoxComponent::HalfExtent), or returns the one it
    // already has. Called where box templates are built.
    static platform::BoxCollider* AddBoxCollider(platform::SceneObject& box);
};

} // namespace gameplay
