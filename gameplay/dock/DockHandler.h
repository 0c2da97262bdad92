// The conveyor dock below the board: balls from boxes roll into its entry trigger and wait there, are admitted onto
// the loop one every 0.05 s while it holds fewer than MaxBallsInDock, and ride it past the front of every customer
// lane. The leading ball rides one of the moving dock places, every other ball follows the ball ahead at a fixed
// spacing. Balls on the loop sit on DockBallLayer; the free-place and touching tests are circle overlaps on it.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "foundation/messaging/GameEvents.h"
#include "gameplay/board/BoardLayers.h"
#include "gameplay/core/DelayList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/core/SingleInstance.h"

#include <string>
#include <vector>

namespace platform {
class Collider2D;
class SceneObject;
} // namespace platform

namespace gameplay {

class BallComponent;
class DockLoop;
class LevelHandler;
class LightweightSplineFollower;

class DockHandler : public platform::Component, public platform::SingleInstance<DockHandler> {
public:
    platform::Event<BallComponent*> BallEnteredDock;

    // Template (platform::Templates) of one dock place; none: the dock has no places and admits nothing.
    std::string DockSpotPrefab;
    float DockSpotSpeed = 5;
    float DockSpotSpeedOverrideMultiplier = 1.2f;
    float DockSpotBallFastSpeedAddition = 0;
    bool EnableSpeedOverrideImmediatelyWhenNoBoxes = false;
    float OverrideTimeScale = 1.2f;
    bool NonStopMode = false;
    // The barrier at the entry, shown exactly while the dock admits nothing (full, or no free place); may be none.
    platform::Handle<platform::SceneObject> BallBlocker;
    bool blocked = false;
    int MaxBallsInDock = 30;
    float BallSpeed = 5;
    float BallMaxSpeed = 0.3f;
    double MinimumBallOffset = 0.0275;
    float AddBallDelay = 0.05f;
    // Where launched balls arrive, relative to the loop's start (world units).
    platform::Vector3 EntryOffset{0, 1.2f, 0};
    // The entry trigger's size, centred on EntryPosition().
    platform::Vector2 EntrySize{1.4f, 1.0f};
    // Physics layer of the balls on the loop.
    int DockBallLayer = BoardLayers::DockBall;

    // Instance(): the scene's dock (the first created that still exists), found without a scene search.
    int MaxBalls() const { return MaxBallsInDock; }
    std::vector<BallComponent*> GetBalls() const;
    // The same into `out`, whose storage is reused: for callers that read the balls every step.
    void GetBalls(std::vector<BallComponent*>& out) const;
    // The balls on the dock, in order, without a copy; `fn` must not change the dock.
    template <typename Fn> void ForEachBall(Fn fn) const {
        for (const auto& h : balls_)
            if (BallComponent* b = h.Get()) fn(b);
    }
    int GetBallsCount() const { return static_cast<int>(balls_.size()); }
    std::vector<BallComponent*> GetPendingBalls() const;
    void RemovePendingBall(BallComponent* ball);
    void SetRunning(bool running) { isRunning_ = running; }
    bool IsRunning() const { return isRunning_; }
    bool BallBlockerShown() const { return ballBlockerShown_; }
    bool SpeedOverrideEnabled() const { return speedOverrideEnabled_; }
    platform::Vector3 EntryPosition() const;
    DockLoop* Loop() const;
    bool IsPending(const BallComponent* ball) const;
    // Creates or moves the entry trigger to EntryPosition() (done on the dock's first frame).
    void PlaceEntryTrigger();
    platform::SceneObject* EntryTrigger() const;
    // Reports of the entry trigger: a loose ball entering or staying is added to the pending balls, one leaving is
    // removed from them.
    void OnEntryEnter(platform::Collider2D* other);
    void OnEntryExit(platform::Collider2D* other);

    void AddToDock(BallComponent* ball);
    bool TryEnqueueLooseBallForDock(BallComponent* ball);
    // Puts a ball a rule could not place (no customer took it) back into play as a loose ball at the dock's entry,
    // queued at once when the dock has room: it must not stay frozen off the dock.
    void ReturnLooseBall(BallComponent* ball);
    void ProcessPendingBall(BallComponent* ball);
    void AddPrePlacedBallToDock(BallComponent* ball, int index, bool last = false);
    void AddLockedSpots(int count);
    std::vector<platform::SceneObject*> RemoveLockedSpots(int count);
    void RemoveFromDock(BallComponent* ball);
    void ReOrderList(bool backwards);
    void SetLeadingBall(int newLeadingIndex);
    LightweightSplineFollower* FindNearestSpot(double percent) const;
    // Debug switch: does nothing unless debug access is granted.
    void SetSpeedOverride(bool enabled);
    const std::vector<platform::Handle<LightweightSplineFollower>>& Spots() const { return spots_; }

    static double CalculateForwardDistance(double a, double b) { return a <= b ? b - a : b + 1 - a; }
    static double CalculateBackwardDistance(double a, double b) { return a >= b ? a - b : a + 1 - b; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnLevelInitialized(const Kettlevane::Essentials::GameEvents::LevelInitialized&);
    void AddDockSpots();
    void Admit();
    bool FindFreeSpot();
    void MoveLeader(BallComponent* ball, float dt);
    void MoveFollower(BallComponent* ball, BallComponent* ahead, float dt);
    void CheckAndEnableSpeedOverride(float dt);
    void SetBlocker(bool shown);
    // Whether a ball on the loop (one that arrived on it, its collider on) lies within the overlap reach of a point;
    // the dock answers from its own list, as its balls are not in the physics world.
    bool LoopBallNear(platform::Vector3 position) const;
    // Whether this one ball on the loop reaches `position`.
    static bool LoopBallNear(platform::Vector3 position, const BallComponent* ball);

    std::vector<platform::Handle<BallComponent>> balls_;
    std::vector<platform::Handle<BallComponent>> pendingBalls_;
    std::vector<platform::Handle<LightweightSplineFollower>> spots_;
    std::vector<platform::Handle<platform::SceneObject>> lockedSpots_;
    platform::Handle<LightweightSplineFollower> spotLock_, freeSpot_;
    platform::Handle<LevelHandler> level_;
    platform::Handle<platform::SceneObject> entryTrigger_;
    DelayList delays_;
    int leadingBallIndex_ = 0;
    float addBallTimer_ = 0;
    float speedUpTimer_ = 0;
    float tmpOrgSpeed_ = 0;
    bool speedOverrideEnabled_ = false;
    bool timescaleOverrideEnabled_ = false;
    bool isRunning_ = false;
    bool dockDestroyed_ = false;
    bool ballBlockerShown_ = false;
    bool levelBound_ = false;
};

} // namespace gameplay
