// The physics layers of the board and which of them touch. Loose balls roll on `Ball`, collide with each other and
// with the board's geometry (`BoardCollider`: box cells, walls, funnel) and enter the dock's entry trigger
// (`DockEntry`). Balls on the dock loop sit on `DockBall`, which only the dock's own queries and trigger areas on
// `Default` see. A ball that could not make its way for a while rolls on `GhostBall`, which touches nothing but the
// dock entry, so it always arrives.
#pragma once

namespace gameplay {

struct BoardLayers {
    static constexpr int Default = 0;
    static constexpr int Ball = 8;
    static constexpr int DockBall = 9;
    static constexpr int BoardCollider = 10;
    static constexpr int DockEntry = 11;
    static constexpr int GhostBall = 12;

    // Names the layers and sets the collision matrix of the running 2D world; cheap and idempotent, so every
    // component that depends on it calls it when created (the world is made anew for every engine).
    static void Configure();
};

} // namespace gameplay
