/*
 * Builds the arguments of a token burst and runs it under a cancellation source owned by the
 * component. BurstAsync replaces that source on each call, and Run joins it with the caller's
 * token, so a newer burst, a disable or the caller can each end the flight. Items that arrive come
 * back through OnItemReached, which raises the component's event.
 */
#include "liveevents/ui/UILiveOpsTokenBurster.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/flights/ScreenPlacement.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace liveevents {

using Kettlevane::Essentials::LoggerUtils;

std::optional<persistence::BurstArgs> UILiveOpsTokenBurster::MakeBurstArgs(const std::string& id, std::int32_t count) {
    persistence::BurstArgs args;
    for (const auto& point : spawnPoints)
        if (auto* p = point.Get()) args.SpawnPositions.push_back(persistence::ScreenPointOf(*p));
    if (args.SpawnPositions.empty()) {
        LoggerUtils::LogWarning("[TokenBurster] no spawn positions assigned");
        return std::nullopt;
    }
    args.Id = id;
    args.ItemTemplate = itemTemplate.Get();
    args.TextTemplate = textTemplate.Get();
    // Only the number of flying items is bounded, the text keeps the full count: with cap 10, a
    // count of 25 sends 10 items under "+25", and a count of 0 still sends one under "+0".
    args.Count = count < 1 ? 1 : std::min(count, cap);
    args.CountText = "+" + std::to_string(count);
    args.CountTextSpawnPosition = persistence::ScreenPointOf(textSpawnPoint ? *textSpawnPoint.Get() : *transform());
    args.TargetPosition = persistence::ScreenPointOf(*transform());
    args.Radius = radius;
    args.BurstInterval = burstIntervals;
    args.DelayBeforeMove = delayBeforeMove;
    args.CourierParams = courierParams;
    args.Parent = content;
    // The burst may outlast the component, so the callback holds a handle and does nothing once
    // that is empty.
    args.OnItemReached = [handle = platform::Handle<UILiveOpsTokenBurster>(this)](persistence::BurstItem& item) {
        if (auto* burster = handle.Get()) burster->OnItemReached(item);
    };
    args.TextLingerDuration = 2;
    args.Timeout = 5;
    return args;
}

platform::Task<void> UILiveOpsTokenBurster::BurstAsync(std::string id, std::int32_t count,
                                                       platform::CancellationToken ctoken) {
    _id = id;
    // The running burst is stopped before the checks below, so it ends even when no new one can
    // start.
    Cancel();
    if (IsDestroyed()) return platform::CompletedTask();
    _cts = std::make_unique<platform::CancellationTokenSource>();
    auto args = MakeBurstArgs(id, count);
    if (!args) return platform::CompletedTask();
    return Run(std::move(*args), _cts->Token(), std::move(ctoken));
}

// Being static and taking its arguments by value, the coroutine does not touch the component after
// it suspends. The linked source is disposed on both ways out, and a failure or cancellation still
// reaches the awaiting caller.
platform::Task<void> UILiveOpsTokenBurster::Run(persistence::BurstArgs args, platform::CancellationToken burst,
                                                platform::CancellationToken caller) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(burst, caller);
    try {
        co_await persistence::Burster::Burst(std::move(args), linked->Token());
    } catch (...) {
        linked->Dispose();
        throw;
    }
    linked->Dispose();
}

void UILiveOpsTokenBurster::Cancel() {
    if (!_cts) return;
    _cts->Cancel();
    _cts->Dispose();
    _cts.reset();
}

void UILiveOpsTokenBurster::OnItemReached(persistence::BurstItem&) {
    try {
        // Exceptions from subscribers stop here and don't reach the burst: a cancellation is
        // dropped silently, anything else is logged with the burst's id.
        onItemReached.Raise();
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), _id + ":TokenBurster_OnItemReached");
    }
}

} // namespace liveevents
