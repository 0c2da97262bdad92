// Hooks through which an obstacle on a box takes over how one of the box's balls looks or is created.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "platform/math/Vector3.h"

namespace gameplay {

class BallComponent;

class IBallSetupOverride {
public:
    virtual ~IBallSetupOverride() = default;
    virtual bool TryOverrideBallSetup(int ballIndex) = 0;
};

class IBallSpawnOverride {
public:
    virtual ~IBallSpawnOverride() = default;
    virtual bool TryOverrideBallSpawn(int ballIndex, BallComponent*& ball, platform::Vector3 position) = 0;
    // Whether the slot's ball will come from this override rather than in the box's colour.
    virtual bool OverridesBallSpawn(int ballIndex) const = 0;
};

class TessaloopConditionsExtensions {
public:
    // The first condition that is not Completed and claims the slot wins.
    static bool TryOverrideBallSetup(Kettlevane::Essentials::IConditionCollection* collection, int ballIndex);
    static bool TryOverrideBallSpawn(Kettlevane::Essentials::IConditionCollection* collection, int ballIndex,
                                     BallComponent*& ball, platform::Vector3 position);
    // Whether a live condition of the holder will make the slot's ball itself.
    static bool OverridesBallSpawn(Kettlevane::Essentials::IConditionCollection* collection, int ballIndex);
};

} // namespace gameplay
