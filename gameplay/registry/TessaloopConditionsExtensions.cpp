/*
 * Asks the conditions of a box, in their order, whether one of them takes over a ball slot. Each
 * query skips null and completed conditions, finds the matching hook by dynamic_cast and stops at
 * the first that claims the slot. OverridesBallSpawn only asks, while TryOverrideBallSpawn also
 * hands back the ball.
 */
#include "gameplay/registry/TessaloopConditionsExtensions.h"

namespace gameplay {

using Kettlevane::Essentials::ConditionState;

bool TessaloopConditionsExtensions::TryOverrideBallSetup(Kettlevane::Essentials::IConditionCollection* collection,
                                                         int ballIndex) {
    if (!collection) return false;
    for (auto* condition : collection->Conditions()) {
        if (!condition || condition->ConditionState() == ConditionState::Completed) continue;
        if (auto* o = dynamic_cast<IBallSetupOverride*>(condition); o && o->TryOverrideBallSetup(ballIndex))
            return true;
    }
    return false;
}

bool TessaloopConditionsExtensions::TryOverrideBallSpawn(Kettlevane::Essentials::IConditionCollection* collection,
                                                         int ballIndex, BallComponent*& ball,
                                                         platform::Vector3 position) {
    // Cleared before the first return, so the caller does not read an old pointer when there is no
    // collection.
    ball = nullptr;
    if (!collection) return false;
    for (auto* condition : collection->Conditions()) {
        if (!condition || condition->ConditionState() == ConditionState::Completed) continue;
        if (auto* o = dynamic_cast<IBallSpawnOverride*>(condition);
            o && o->TryOverrideBallSpawn(ballIndex, ball, position))
            return true;
    }
    // An override that refused may still have written to the reference; a false answer therefore
    // comes with a null ball.
    ball = nullptr;
    return false;
}

bool TessaloopConditionsExtensions::OverridesBallSpawn(Kettlevane::Essentials::IConditionCollection* collection,
                                                       int ballIndex) {
    if (!collection) return false;
    for (auto* condition : collection->Conditions()) {
        if (!condition || condition->ConditionState() == ConditionState::Completed) continue;
        if (auto* o = dynamic_cast<IBallSpawnOverride*>(condition); o && o->OverridesBallSpawn(ballIndex)) return true;
    }
    return false;
}

} // namespace gameplay
