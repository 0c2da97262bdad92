/*
 * Keeps spawners from claiming the same empty cell and records which kinds of spawner are busy.
 * The state is static and shared: a set of reserved position keys and one session counter per
 * spawner type. A cell is reserved first, then either consumed when a box takes it or released
 * when the claim is given up. Each BeginSpawning needs its EndSpawning, or waiting spawners are
 * held until their time limit. InitStatics binds the level's end events, which clear all of it.
 */
#include "gameplay/grid/GridSlotManager.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/grid/EmptyGridSlot.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/LevelHandler.h"
#include "platform/core/Find.h"
#include "platform/text/Format.h"

#include <string>

namespace gameplay {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;

namespace {
const char* SpawnerTypeName(SpawnerType type) {
    switch (type) {
    case SpawnerType::GiftBox:
        return "GiftBox";
    case SpawnerType::CenterTunnel:
        return "CenterTunnel";
    case SpawnerType::SideTunnel:
        return "SideTunnel";
    case SpawnerType::Elevator:
        return "Elevator";
    }
    return "Unknown";
}

void OnCompleted(const ge::Completed&) {
    GridSlotManager::ResetAll();
}
void OnFailConfirmed(const ge::FailConfirmed&) {
    GridSlotManager::ResetAll();
}
} // namespace

void GridSlotManager::InitStatics() {
    ResetAll();
    // Binding again after unbinding keeps one binding each, also when the bus was replaced meanwhile.
    auto& bus = MessageBusStatic::Bus();
    auto completed = Kettlevane::Essentials::MessageHandler<ge::Completed>::Of(&OnCompleted);
    auto failConfirmed = Kettlevane::Essentials::MessageHandler<ge::FailConfirmed>::Of(&OnFailConfirmed);
    bus.UnBind<ge::Completed>(completed);
    bus.UnBind<ge::FailConfirmed>(failConfirmed);
    bus.Bind<ge::Completed>(completed);
    bus.Bind<ge::FailConfirmed>(failConfirmed);
    eventsBound_ = true;
}

// Drops every reservation and session at once, whoever holds them. The event bindings stay in
// place.
void GridSlotManager::ResetAll() {
    reservedKeys_.clear();
    activeGiftBoxCount_ = activeCenterTunnelCount_ = activeSideTunnelCount_ = activeElevatorCount_ = 0;
    discardCounter_ = 0;
}

std::int32_t* GridSlotManager::Counter(SpawnerType type) {
    switch (type) {
    case SpawnerType::GiftBox:
        return &activeGiftBoxCount_;
    case SpawnerType::CenterTunnel:
        return &activeCenterTunnelCount_;
    case SpawnerType::SideTunnel:
        return &activeSideTunnelCount_;
    case SpawnerType::Elevator:
        return &activeElevatorCount_;
    }
    LoggerUtils::LogWarning("Unknown SpawnerType: " + std::to_string(static_cast<int>(type)));
    // An unknown type gets a scratch counter, so callers can use the pointer without a null check.
    // It is zeroed at each hand-out and so carries nothing from one call to the next.
    discardCounter_ = 0;
    return &discardCounter_;
}

void GridSlotManager::BeginSpawning(SpawnerType type) {
    std::int32_t* c = Counter(type);
    // Stops at the top of the range, as signed overflow would be undefined.
    if (*c < INT32_MAX) ++*c;
    discardCounter_ = 0;
}

void GridSlotManager::EndSpawning(SpawnerType type) {
    std::int32_t* c = Counter(type);
    // An end without a matching begin leaves the counter at zero, so it cannot cancel out a later
    // begin.
    if (*c > 0) --*c;
}

bool GridSlotManager::IsSpawnerActive(SpawnerType type) {
    // The address check keeps an unknown type from ever being reported as active, whatever the
    // scratch counter holds.
    return *Counter(type) > 0 && Counter(type) != &discardCounter_;
}

bool GridSlotManager::IsAnySpawnerActiveExcept(SpawnerType excludeType) {
    for (SpawnerType t :
         {SpawnerType::GiftBox, SpawnerType::CenterTunnel, SpawnerType::SideTunnel, SpawnerType::Elevator})
        if (t != excludeType && IsSpawnerActive(t)) return true;
    return false;
}

bool GridSlotManager::IsAnySpawnerActive() {
    // With BlockBoostersDuringSpawn off this is false even while spawners run.
    // IsAnySpawnerActiveExcept ignores that switch, so spawners still wait for one another.
    return BlockBoostersDuringSpawn && (activeGiftBoxCount_ > 0 || activeCenterTunnelCount_ > 0 ||
                                        activeSideTunnelCount_ > 0 || activeElevatorCount_ > 0);
}

platform::Routine GridSlotManager::WaitUntilOtherSpawnersIdleAsync(SpawnerType ownSpawnerType,
                                                                   platform::CancellationToken cancellation,
                                                                   float maxWaitSeconds) {
    constexpr float kPoll = 0.15f;
    float waited = 0;
    // Ends at once when the others are idle. The wait adds up nominal polls, not measured time: a
    // limit of 1 s is noticed after seven polls, at 1.05. Idle, timed out and cancelled all end
    // the routine the same way, so a caller that cares has to check its token itself.
    while (IsAnySpawnerActiveExcept(ownSpawnerType)) {
        if (waited >= maxWaitSeconds) {
            LoggerUtils::LogWarning(platform::Format(
                "GridSlotManager: WaitUntilOtherSpawnersIdleAsync exceeded max wait ({0}s) for ownSpawnerType={1}. "
                "Another spawner may have leaked an active session; proceeding anyway.",
                maxWaitSeconds, SpawnerTypeName(ownSpawnerType)));
            co_return;
        }
        co_yield platform::RoutineWait::Seconds(kPoll);
        if (cancellation.IsCancellationRequested()) co_return;
        waited += kPoll;
    }
}

bool GridSlotManager::TryReserve(platform::Vector3 worldPosition) {
    // The insert tests and claims in one step: false means the key was already reserved, even by
    // the same caller.
    return reservedKeys_.insert(GridKeys::GetPositionKey(worldPosition)).second;
}

bool GridSlotManager::TryReserve(EmptyGridSlot* slot) {
    if (!slot || slot->IsDestroyed()) return false;
    return TryReserve(slot->transform()->position());
}

void GridSlotManager::Release(platform::Vector3 worldPosition) {
    reservedKeys_.erase(GridKeys::GetPositionKey(worldPosition));
}

bool GridSlotManager::IsReserved(platform::Vector3 worldPosition) {
    return reservedKeys_.count(GridKeys::GetPositionKey(worldPosition)) > 0;
}

void GridSlotManager::CopyReservedSlotKeysTo(GridKeySet* destination) {
    if (!destination) return;
    // Merges into the destination; keys already in it are kept.
    destination->insert(reservedKeys_.begin(), reservedKeys_.end());
}

// Returns the nearest free slot already reserved, so the caller must later Consume or Release it;
// null means none qualified and nothing was reserved. Distance includes z, and of equally near
// slots the first found wins.
EmptyGridSlot* GridSlotManager::FindAndReserveNearest(platform::Vector3 origin,
                                                      const std::function<bool(const EmptyGridSlot&)>& allowed) {
    EmptyGridSlot* best = nullptr;
    float bestDistance = 0;
    for (EmptyGridSlot* slot : platform::FindObjectsOfType<EmptyGridSlot>()) {
        if (!slot || slot->IsDestroyed() || IsReserved(slot->transform()->position())) continue;
        float d = platform::Vector3::Distance(origin, slot->transform()->position());
        // The filter is asked only about slots nearer than the best so far, so it must not count
        // on seeing each one.
        if ((!best || d < bestDistance) && (!allowed || allowed(*slot))) {
            best = slot;
            bestDistance = d;
        }
    }
    if (best) TryReserve(best);
    return best;
}

void GridSlotManager::Consume(EmptyGridSlot* slot) {
    if (!slot || slot->IsDestroyed()) return;
    // The position is copied first because the slot is removed before the helper box is looked up
    // by it.
    const platform::Vector3 position = slot->transform()->position();
    Release(position);
    Helpers::RemoveEmptyPlacelholderTile(LevelHandler::Instance(), slot);
    Helpers::RemoveEmptyHelperBox(position);
}

// Counts placeholders, not cells: two on the same cell count twice, and one reservation hides
// both.
std::int32_t GridSlotManager::CountUnreserved() {
    std::int32_t n = 0;
    for (EmptyGridSlot* slot : platform::FindObjectsOfType<EmptyGridSlot>())
        if (slot && !slot->IsDestroyed() && !IsReserved(slot->transform()->position())) ++n;
    return n;
}

} // namespace gameplay
