// The board's 2D collision geometry and the steering of loose balls through it.
//
// Geometry: every registered blocking box gets a static box collider of its cell (off while the box is launching or
// is a bomb helper box, gone with the box), the board gets walls left and right of its cells, and a funnel leads
// from below the board to the dock's entry trigger. It is built when `LevelInitialized` arrives, or on demand.
//
// Steering: balls flow through free cells in any direction, so each loose ball (not on the dock, not in a customer,
// not on the magnet's path) is driven every physics step toward the next cell of a breadth-first path of free cells
// from its cell to the board's outlet (the row under the board), then through the funnel into the dock entry. A ball
// that makes no progress for a while is pushed harder, and one that still cannot make its way (or has no way at all)
// rolls as a ghost that touches nothing but the dock entry, so every ball arrives.
//
// Cell arithmetic goes through GridKeys only: the board's origin and the direction its rows grow in are read from it.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform {
class BoxCollider2D;
class EdgeCollider2D;
} // namespace platform

namespace gameplay {

class BallComponent;
class BoxComponent;

class BoardCollision : public platform::Component {
public:
    static constexpr float CellSize = 1.5f;
    // Steering speed of a loose ball (world units per second) and how fast its velocity turns to it (per second).
    static constexpr float RollSpeed = 7.0f;
    static constexpr float SteerRate = 10.0f;
    // Clear height of the channel under the board, so that balls never wedge between the boxes and the funnel.
    static constexpr float ChannelHeight = 0.9f;
    // Half-width of the funnel's mouth at the dock entry and the depth of its floor under the entry point.
    static constexpr float MouthHalfWidth = 0.7f;
    static constexpr float FloorBelowEntry = 0.45f;
    // Seconds without progress before a ball is pushed harder, and before it rolls as a ghost.
    static constexpr float BoostAfterSeconds = 1.0f;
    static constexpr float GhostAfterSeconds = 2.5f;
    // The least gain in remaining distance that counts as progress.
    static constexpr float ProgressEpsilon = 0.05f;

    // Creates the scene's board collision object; the scene has at most one (a second call answers the first).
    static BoardCollision* Install();
    static BoardCollision* Instance() { return current_.Get(); }

    // Reads the board's cells from the registered boxes and the dock's entry, and (re)builds walls, funnel and box
    // colliders. Without boxes or without a dock nothing is built.
    void Rebuild();
    bool Built() const { return built_; }

    // Free-cell steps from the cell to the outlet row: 0 in the outlet row, -1 when the cell is blocked, outside the
    // board or has no way out.
    int FlowDistance(int column, int row);
    // Where a loose ball at `position` is steered to now; `reachable` is false when it has no way to the dock.
    platform::Vector2 SteerTarget(platform::Vector2 position, bool& reachable);
    // The walls and funnel as one chain of world points, left wall top first.
    const std::vector<platform::Vector2>& ChainPoints() const { return chain_; }
    // The box collider of a box's cell, null when it has none.
    platform::BoxCollider2D* CellColliderOf(const BoxComponent* box) const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    struct Grid {
        int colMin = 0, colMax = -1, rowMin = 0, rowMax = -1;
        int outletRow = 0;
        int downStep = -1; // the row step that goes down in the world
        int Width() const { return colMax - colMin + 1; }
        int Height() const { return rowMax - rowMin + 1; }
        bool Contains(int c, int r) const { return c >= colMin && c <= colMax && r >= rowMin && r <= rowMax; }
        int Index(int c, int r) const { return (r - rowMin) * Width() + (c - colMin); }
    };

    void OnLevelInitialized(const Kettlevane::Essentials::GameEvents::LevelInitialized&);
    void SyncBoxColliders();
    void RefreshFlow();
    bool InOutlet(int row) const;
    void Steer(BallComponent* ball, float dt);

    static inline platform::Handle<BoardCollision> current_;
    bool built_ = false;
    bool bound_ = false;
    Grid grid_;
    platform::Vector2 entry_;
    std::vector<platform::Vector2> chain_;
    platform::Handle<platform::EdgeCollider2D> walls_;
    std::unordered_map<std::uint64_t, platform::Handle<platform::BoxCollider2D>> cellColliders_;
    // Per cell: blocked by a box, and the flow distance (-1 none); reused every step.
    std::vector<std::uint8_t> blocked_, lastBlocked_;
    std::vector<int> distance_;
    std::vector<int> queue_;
    std::vector<BoxComponent*> boxes_;
};

} // namespace gameplay
