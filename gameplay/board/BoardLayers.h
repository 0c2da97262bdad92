// The physics layers of the board and which of them touch. Loose balls roll on `Ball`, collide with each other and
// with the board's geometry (`BoardCollider`: box cells, walls, funnel) and enter the dock's entry trigger
// (`DockEntry`). Balls on the dock loop sit on `DockBall`, which only the dock's own queries and trigger areas on
// `Default` see.
//
// Boxes themselves are found by 3D rays (neighbours, taps) on the box layer. The scene's resource manager names it
// as a mask; a scene without one (tools, tests), or a resource manager whose mask was never set (0), puts boxes on
// `Box` and lets taps reach the box layer.
#pragma once

namespace platform {
class BoxCollider;
class SceneObject;
} // namespace platform

namespace gameplay {

struct BoardLayers {
    static constexpr int Default = 0;
    static constexpr int Ball = 8;
    static constexpr int DockBall = 9;
    static constexpr int BoardCollider = 10;
    static constexpr int DockEntry = 11;
    static constexpr int Box = 13;
    // A layer only drawing reads: models put on it are drawn over the rest of the board (highlighted balls).
    static constexpr int AlwaysOnTop = 14;
    // The layer box objects are put on when the scene names no box layer.
    static constexpr int DefaultBoxLayer = Box;

    // Names the layers and sets the collision matrix of the running 2D world; cheap and idempotent, so every
    // component that depends on it calls it when created (the world is made anew for every engine).
    static void Configure();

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
