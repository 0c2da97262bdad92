// Process-wide registry of board cells reserved by box spawners and of the spawns running per spawner kind, so
// that two spawners never fill the same cell and a gift box can wait for the others to finish.
#pragma once

#include "gameplay/grid/GridKey.h"
#include "gameplay/grid/SpawnerType.h"

#include <cstdint>

namespace gameplay {

class EmptyGridSlot;

class GridSlotManager {
public:
    static inline bool BlockBoostersDuringSpawn = false;

    // Resets and, the first time, binds the level-end messages that reset again.
    static void InitStatics();
    static void ResetAll();

    static void BeginSpawning(SpawnerType type);
    static void EndSpawning(SpawnerType type);
    static bool IsSpawnerActive(SpawnerType type);
    static bool IsAnySpawnerActiveExcept(SpawnerType excludeType);
    static bool IsAnySpawnerActive();

    static bool TryReserve(platform::Vector3 worldPosition);
    static bool TryReserve(EmptyGridSlot* slot);
    static void Release(platform::Vector3 worldPosition);
    static bool IsReserved(platform::Vector3 worldPosition);
    static void CopyReservedSlotKeysTo(GridKeySet* destination);
    static const GridKeySet& ReservedKeys() { return reservedKeys_; }
    static EmptyGridSlot* FindAndReserveNearest(platform::Vector3 origin);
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
