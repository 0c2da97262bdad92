// Process-wide registry of board cells reserved by box spawners and of the spawns running per spawner kind, so
// that two spawners never fill the same cell and a gift box can wait for the others to finish.
#pragma once

#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/SpawnerType.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/RoutineRunner.h"

#include <cstdint>
#include <functional>

namespace gameplay {

class EmptyGridSlot;

class GridSlotManager {
public:
    static inline bool BlockBoostersDuringSpawn = false;

    // Resets and binds the level-end messages that reset again (once each, however often it runs); the gameplay
    // scene runs it when it is built.
    static void InitStatics();
    static void ResetAll();

    static void BeginSpawning(SpawnerType type);
    static void EndSpawning(SpawnerType type);
    static bool IsSpawnerActive(SpawnerType type);
    static bool IsAnySpawnerActiveExcept(SpawnerType excludeType);
    static bool IsAnySpawnerActive();
    // A routine (start it on its owner with platform::StartRoutine) that ends once no spawner of another kind is running, polling
    // every 0.15 s of scaled time; it also ends when cancelled or, with a warning, after `maxWaitSeconds`.
    static platform::Routine WaitUntilOtherSpawnersIdleAsync(SpawnerType ownSpawnerType,
                                                             platform::CancellationToken cancellation,
                                                             float maxWaitSeconds);

    static bool TryReserve(platform::Vector3 worldPosition);
    static bool TryReserve(EmptyGridSlot* slot);
    static void Release(platform::Vector3 worldPosition);
    static bool IsReserved(platform::Vector3 worldPosition);
    static void CopyReservedSlotKeysTo(GridKeySet* destination);
    static const GridKeySet& ReservedKeys() { return reservedKeys_; }
    // Reserves the unreserved empty cell nearest to `origin` (of those `allowed` accepts, when given).
    static EmptyGridSlot* FindAndReserveNearest(platform::Vector3 origin,
                                                const std::function<bool(const EmptyGridSlot&)>& allowed = {});
    // Fills an empty cell for good: releases it and removes its placeholder tile and its bomb helper box.
    static void Consume(EmptyGridSlot* slot);
    static std::int32_t CountUnreserved();

private:
    static std::int32_t* Counter(SpawnerType type);

    static inline GridKeySet reservedKeys_;
    static inline bool eventsBound_ = false;
    static inline std::int32_t activeGiftBoxCount_ = 0, activeCenterTunnelCount_ = 0, activeSideTunnelCount_ = 0,
                               activeElevatorCount_ = 0, discardCounter_ = 0;
};

} // namespace gameplay
