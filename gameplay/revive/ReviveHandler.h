// The board side of a revive: every ball still on its way to the dock, plus up to ReviveDockBallCount balls taken off
// the dock, is packed by colour into revive boxes of at most nine balls on the scene's free revive spots. A revive box
// is an ordinary playable box marked ReviveBox. Balls that find no spot go straight to customers of their colour; a
// ball no customer takes goes back to the dock, and only a ball whose colour no customer has any more is destroyed.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "gameplay/revive/ReviveBuckets.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/runtime/ComponentRoutines.h"
#include "platform/core/SingleInstance.h"

#include <cstdint>
#include <vector>

namespace platform {
class SceneObject;
}

namespace gameplay {

class BallManager;
class DockHandler;

class ReviveHandler : public platform::Component, public platform::SingleInstance<ReviveHandler> {
public:
    using BallHandles = std::vector<platform::Handle<BallComponent>>;

    // A spot is free while it has no child.
    std::vector<platform::Handle<platform::SceneObject>> BoxReviveSpots;
    float ReviveBoxScaleMultiplier = 0.75f;
    bool TestMaxSlotsLimit = false;
    std::int32_t TestMaxSlots = 2;
    // The lose flow's remote switch for the soft revive, read when the handler is created (the scene sets it).
    bool SoftReviveEnabled = false;

    void Revive();
    void BoxesRevive(int reviveBallCount);
    bool TryHandleSoftRevive();
    void SoftBoxesRevive();
    void CollectSoftReviveBalls();
    int FillIncompleteReviveBoxesFromDock(ReviveBuckets::Balls& availableDockBalls, int reviveBallCount,
                                          int takenFromDock);
    void TakeRemainingBallsForReviveFromDock(ReviveBuckets::Balls& availableDockBalls, int reviveBallCount,
                                             int takenFromDock);
    void CreateSoftReviveBuckets(int maxPerBucket = ReviveBuckets::MaxPerBucket);
    void SetSoftReviveBallsHighlighted(bool highlighted);
    void ClearSoftReviveBallTypeLists();
    void MapSoftReviveBallsToType(const ReviveBuckets::Balls& balls);

    static void FreezeBall(BallComponent* ball);
    static void DetachBallFromDock(BallComponent* ball, DockHandler* dockHandler);
    static bool TryGetDockHandler(DockHandler*& dockHandler);
    static bool TryGetBallManager(BallManager*& ballManager);
    // The spots a revive box may take now, free ones moved onto the board's free cells.
    std::vector<platform::SceneObject*> PlaceFreeSpots();

    // The balls the box revive would take now, packed into buckets (the revive itself and its tests).
    static std::vector<ReviveBuckets::Balls> ChooseBoxReviveBuckets(DockHandler& dock, int reviveBallCount);
    // The buckets of the last revive, as handles (tests and tools).
    const std::vector<BallHandles>& LastBuckets() const { return lastBuckets_; }
    bool Running() const { return platform::RunningRoutineCount(this) > 0; }
    const std::vector<std::pair<ItemTypesEnum, BallHandles>>& SoftReviveBallsByType() const {
        return _softReviveBallsByType;
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartPlacing(const std::vector<ReviveBuckets::Balls>& buckets);
    platform::Routine BoxesReviveCO(std::vector<BallHandles> buckets);
    platform::Routine DeliverToCustomers(BallHandles balls);
    void DeliverOne(BallComponent* ball);
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&);
    ReviveBuckets::ColourLists SoftListsAsPointers() const;

    std::vector<std::pair<ItemTypesEnum, BallHandles>> _softReviveBallsByType;
    std::vector<ReviveBuckets::Balls> _softReviveBuckets;
    std::vector<BallHandles> lastBuckets_;
    bool softBound_ = false;
};

} // namespace gameplay
