// The board's 2D collision geometry and what drives loose balls through it.
//
// Where balls may roll: through the cells of the reachability flood (Helpers::WalkableKeys): empty cells (empty
// slots, placeholder tiles) and pass-through boxes (launching boxes, bomb helper boxes); never through a blocking
// box, a wall tile or a cell of the board's rectangle that holds no empty slot. Every such closed cell carries a
// static square collider, switched as the board changes; walls on the inner edges of the drawn side walls and an
// edge over the top row close the board, and under its bottom row a channel, floored above the dock's loop, runs
// to the dock's entry trigger. Balls leave the board down through the bottom row's open cells, where the open
// entries are.
//
// What drives them: steering along the flood, not a downward pull. A box opens when the flood reaches it, round
// corners and upwards as often as down, so its balls must often go sideways or up before they can go down; a pull
// would press them against the closed cell above every bend, and they would heap there. Instead each loose ball is
// driven every physics step toward the centre of the next cell of a breadth-first path of open cells from its cell
// down to the channel, and in the channel toward the dock's entry. Balls touch nothing but the geometry, each other
// and the entry, and nothing lets a ball through a closed cell: the geometry itself gets every ball home.
//
// Jams: a ball is created in its box's slot but waits there, kinematic and touching nothing, until no rolling ball
// is within a ball's width of it, so the launch is metered and balls never spawn into one another; a ball that
// makes no progress for a while is pushed harder along its path. Contacts have no friction, so balls never spin
// (they keep one size and look), and any spin left is taken off every step.
//
// Cell arithmetic goes through GridKeys only: the board's origin and the direction its rows grow in are read from it.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "gameplay/grid/GridKey.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/core/SingleInstance.h"

#include <cstdint>
#include <vector>

namespace platform {
class BoxCollider2D;
class EdgeCollider2D;
} // namespace platform

namespace gameplay {

class BallComponent;
class BoxComponent;

class BoardCollision : public platform::Component, public platform::SingleInstance<BoardCollision> {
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
    // Seconds without progress before a ball is pushed harder.
    static constexpr float BoostAfterSeconds = 1.0f;
    // Balls stuck this long let go for the first part of every cycle of game time (the same part for all): one wedged
    // above the channel's ceiling drops to the floor while the balls under and behind it back away, the others stop
    // pressing.
    static constexpr float UnwedgeAfterSeconds = 1.5f;
    static constexpr float UnwedgeCycleSeconds = 1.0f;
    static constexpr float UnwedgeUpSeconds = 0.3f;
    // Balls this near a wedged one let go with it, stuck or not.
    static constexpr float LetGoRadius = 2.5f;
    // The least gain in remaining distance that counts as progress.
    static constexpr float ProgressEpsilon = 0.05f;
    // Progress is that gain within this long; a slower gain is a creep and leaves the ball stuck.
    static constexpr float ProgressWindowSeconds = 0.5f;
    // A waiting ball is let go once no rolling ball's centre is nearer than this.
    static constexpr float SpawnClearance = 0.62f;

    // Creates the scene's board collision object; the scene has at most one (a second call answers the first).
    static BoardCollision* Install();

    // Reads the board's rectangle from the level grid, the registered boxes and the empty slots, and the dock's
    // entry, and (re)builds walls, channel and cell colliders. Without boxes or without a dock nothing is built.
    void Rebuild();
    bool Built() const { return built_; }

    // Open-cell steps from the cell to the channel (the outlet row under the board): 0 in the outlet row, -1 when the
    // cell is closed, outside the board or has no way out.
    int FlowDistance(int column, int row);
    // Where a loose ball at `position` is steered to now; `reachable` is false when it has no way to the dock.
    platform::Vector2 SteerTarget(platform::Vector2 position, bool& reachable);
    // The walls and channel as one closed chain of world points, left wall top first.
    const std::vector<platform::Vector2>& ChainPoints() const { return chain_; }
    // The collider of a box's cell (enabled while the cell is closed), null off the board.
    platform::BoxCollider2D* CellColliderOf(const BoxComponent* box) const;
    platform::BoxCollider2D* CellCollider(int column, int row) const;
    // Whether balls may roll through the cell now (as of the last physics step or Rebuild).
    bool IsOpenCell(int column, int row) const;
    // Where `count` boxes may stand off the board: in a row in the channel under the board, centred under it, so
    // that they shut no cell of the board in (balls roll past them, in front). Their balls are made in the channel above them (ChannelSpawnPoint) and
    // roll along its floor to the dock's entry. Empty before the geometry is built.
    std::vector<platform::Vector3> OffBoardSpots(int count) const;
    // The point in the channel above `near` (its x kept inside the channel's walls) where a ball made for a box
    // standing off the board starts rolling.
    platform::Vector3 ChannelSpawnPoint(platform::Vector3 near) const;
    static constexpr float OffBoardSpotSpacing = 1.3f;
    // The board's rectangle of cells, and the channel's floor height.
    void Bounds(int& colMin, int& colMax, int& rowMin, int& rowMax) const;
    float ChannelFloor() const { return floorY_; }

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
    void SyncCells();
    void RefreshFlow();
    void Meter(const std::vector<BallComponent*>& loose);
    bool InOutlet(int row) const;
    // Where the channel leads a ball in it: along the floor, and in the entry's mouth to the entry.
    platform::Vector2 ChannelTarget(platform::Vector2 position) const;
    void Steer(BallComponent* ball, float dt);
    // In the channel higher than its ceiling, where a ball can wedge against the next closed cell's corner.
    bool Wedged(const BallComponent* ball) const;

    bool built_ = false;
    bool bound_ = false;
    Grid grid_;
    platform::Vector2 entry_;
    std::vector<platform::Vector2> chain_;
    platform::Handle<platform::EdgeCollider2D> walls_;
    float floorY_ = 0;
    // One collider per cell of the rectangle (outlet row excluded), index as Grid::Index.
    std::vector<platform::Handle<platform::BoxCollider2D>> cellColliders_;
    // Per cell: closed to balls, and the flow distance (-1 none); reused every step.
    std::vector<std::uint8_t> blocked_, lastBlocked_;
    std::vector<int> distance_;
    std::vector<int> queue_;
    std::vector<BoxComponent*> boxes_;
    std::vector<BallComponent*> released_;
    std::vector<BallComponent*> rolling_;
    std::vector<platform::Vector2> wedged_;
    std::uint64_t syncedSignature_ = 0;
    // What the cells depend on, in one number: the registered boxes, their cells and launches, reservations, tiles.
    std::uint64_t BoardSignature();
    // The grid key of a box or slot, worked out again only when its transform chain changed (most never move).
    GridKey PlacedKey(const platform::Component* c, std::size_t index);
    struct PlacedKeyEntry {
        const platform::Component* component = nullptr;
        std::uint64_t at = 0;
        GridKey key;
    };
    std::vector<PlacedKeyEntry> placedKeys_;
};

} // namespace gameplay
