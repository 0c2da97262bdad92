/*
 * Plays a burst of pooled items that fly from spawn points to a target. Burst spawns them one by
 * one and launches StartDelayedMove for each without awaiting it; there a courier makes the flight
 * and the item copies its position. Flights report to a shared BurstState, whose count releases
 * the waiting Burst when it runs out. A time-out or cancellation can end the wait sooner, so
 * flights check that they still own their item before touching it.
 */
#include "persistence/flights/Burster.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/flights/CourierExtentions.h"
#include "persistence/flights/FlightPool.h"
#include "persistence/flights/ScreenPlacement.h"
#include "platform/random/Random.h"
#include "platform/tasks/Combinators.h"
#include "platform/tasks/Waits.h"
#include "platform/time/Time.h"

namespace persistence {

namespace {

void RaiseSafe(const std::function<void()>& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (...) {
        Kettlevane::Essentials::LoggerUtils::LogException(std::current_exception());
    }
}

// The flight of `flight` still owns the item: it was not despawned and taken again since.
bool Owns(const platform::Handle<BurstItem>& item, std::uint64_t flight) {
    // If an item spawned as flight 4 is pooled and taken again, it becomes flight 5, and callbacks
    // still holding 4 leave it alone.
    BurstItem* b = item.Get();
    return b && !b->IsInPool() && b->Flight() == flight;
}

struct Spawned {
    std::vector<platform::Handle<BurstItem>> items;
    platform::Handle<BurstItemText> text;

    // Items still carried by their flight are left to despawn on arrival, so no flight moves a pooled item.
    void Cleanup(bool includeInFlight) {
        for (const auto& handle : items)
            if (BurstItem* item = handle.Get(); item && (includeInFlight || !item->InFlight)) item->Despawn();
        if (BurstItemText* t = text.Get()) t->Despawn();
    }
};

} // namespace

void BurstItem::Despawn() {
    FlightPool<BurstItem>::Despawn(this);
}

void BurstItemText::Despawn() {
    FlightPool<BurstItemText>::Despawn(this);
}

void Burster::BurstState::RaiseFinished() {
    // Emptying the member first means the handler runs at most once, even if it leads back here.
    auto handler = std::move(_onFinished);
    _onFinished = nullptr;
    RaiseSafe(handler);
}

void Burster::BurstState::ItemCompleted() {
    if (_finished) return;
    // With three items the first two reports leave 2 and 1 and return; the third reaches 0 and
    // finishes the burst.
    if (--_remaining > 0) return;
    _finished = true;
    Tcs.TrySetResult();
    RaiseFinished();
}

// Leaves Tcs unset, since the timed-out Burst returns without awaiting it. Later reports from
// flights stop at the _finished check, so OnFinished is not raised twice.
void Burster::BurstState::ForceFinish() {
    if (_finished) return;
    _finished = true;
    RaiseFinished();
}

platform::Task<void> Burster::Burst(BurstArgs burst, platform::CancellationToken ctoken) {
    if (burst.Id.empty() || !burst.ItemTemplate || !burst.Parent || !burst.CourierParams || burst.Count < 1 ||
        burst.SpawnPositions.empty()) {
        // A burst that cannot run still raises OnFinished, so callers waiting for it are not left
        // hanging.
        RaiseSafe(burst.OnFinished);
        co_return;
    }
    // Shared because flights can outlast this coroutine after a time-out. The parameter is moved
    // from here, so read args from now on.
    auto args = std::make_shared<const BurstArgs>(std::move(burst));
    auto state = std::make_shared<BurstState>(args->Count, args->OnFinished);
    Spawned spawned;
    spawned.items.reserve(static_cast<std::size_t>(args->Count));
    double textSpawnTime = 0;
    try {
        if (args->TextTemplate && !args->CountText.empty()) {
            BurstItemText* text =
                FlightPool<BurstItemText>::Get(args->Id + "_Text", args->TextTemplate, args->Parent.Get());
            if (text) {
                FollowOnScreen(*text->gameObject());
                text->transform()->SetPosition(args->CountTextSpawnPosition.value_or(args->SpawnPositions[0]));
                text->transform()->SetLocalScale(platform::Vector3::One());
                text->SetText(args->CountText);
                spawned.text = platform::Handle<BurstItemText>(text);
                textSpawnTime = platform::Time::unscaledTime();
            }
        }
        for (std::int32_t i = 0; i < args->Count; ++i) {
            // The first item appears without delay; the interval applies only between items.
            if (i >= 1 && args->BurstInterval > 0) co_await platform::DelayUnscaled(args->BurstInterval, ctoken);
            const platform::Vector2 r = platform::Random::Cosmetic().insideUnitCircle();
            // Spawn points are used in turn: five items over two points take 0, 1, 0, 1, 0.
            const auto& base = args->SpawnPositions[static_cast<std::size_t>(i) % args->SpawnPositions.size()];
            BurstItem* item = FlightPool<BurstItem>::Get(args->Id, args->ItemTemplate, nullptr);
            if (!item) {
                // A missing item counts as done, or the count would never reach zero.
                state->ItemCompleted();
                continue;
            }
            FollowOnScreen(*item->gameObject());
            item->transform()->SetPosition(base + platform::Vector3{r.x * args->Radius, r.y * args->Radius, 0});
            item->transform()->SetLocalScale(platform::Vector3::One());
            spawned.items.emplace_back(item);
            // The flight number is taken at spawn, so the move can tell later whether the item has
            // been reused.
            platform::Forget(StartDelayedMove(platform::Handle<BurstItem>(item), item->Flight(), args, state, ctoken));
        }
        if (args->Timeout > 0) {
            std::vector<platform::Task<void>> arrivals;
            arrivals.push_back(state->Tcs.Task());
            // The time-out starts after the last spawn, so the intervals between items do not use
            // it up.
            auto arrivedOrTimedOut = platform::WhenAny(arrivals, args->Timeout, true);
            const int first = co_await platform::WithCancellation(arrivedOrTimedOut, ctoken);
            if (first < 0) {
                // Finishing comes before the cleanup. Items still waiting to move then fail their
                // ownership check and never fly, while those in flight are despawned by OnEnded.
                state->ForceFinish();
                spawned.Cleanup(false);
                co_return;
            }
        } else {
            co_await platform::WithCancellation(state->Tcs.Task(), ctoken);
        }
        if (spawned.text && args->TextLingerDuration > 0) {
            // Linger is measured from the text's appearance, not from the last arrival: with a
            // linger of 2 and 1.5 already passed, it waits 0.5 more.
            const double remaining = args->TextLingerDuration - (platform::Time::unscaledTime() - textSpawnTime);
            if (remaining > 0) co_await platform::DelayUnscaled(remaining, ctoken);
        }
        if (BurstItemText* t = spawned.text.Get()) t->Despawn();
    } catch (const platform::OperationCanceledException&) {
        // Cancellation takes back items in flight too; their callbacks then fail the ownership
        // check. The rethrow lets the awaiting caller see the cancellation.
        spawned.Cleanup(true);
        throw;
    }
}

platform::Task<void> Burster::StartDelayedMove(platform::Handle<BurstItem> instance, std::uint64_t flight,
                                               std::shared_ptr<const BurstArgs> args, std::shared_ptr<BurstState> state,
                                               platform::CancellationToken ct) {
    if (!Owns(instance, flight)) {
        state->ItemCompleted();
        co_return;
    }
    if (args->DelayBeforeMove > 0) co_await platform::DelayUnscaled(args->DelayBeforeMove, ct);
    // Despawned at the time-out while it waited: it never flies.
    if (!Owns(instance, flight)) co_return;
    BurstItem* item = instance.Get();
    const platform::Vector3 start = item->transform()->position();
    Courier* courier = CourierExtentions::GetCourier(args->Parent.Get());
    if (!courier) {
        state->ItemCompleted();
        co_return;
    }
    courier->transform()->SetPosition(start);
    courier->transform()->SetLocalScale(platform::Vector3::One());
    item->transform()->SetParent(args->Parent.Get(), true);
    // Set again after the change of parent, so the item starts exactly where the courier does.
    item->transform()->SetPosition(start);
    item->transform()->SetLocalRotation(platform::Quaternion::Identity());
    item->transform()->SetLocalScale(platform::Vector3::One());
    // Must be set before the move starts, because the time-out cleanup uses it to spare carried
    // items.
    item->InFlight = true;

    Courier::Args move;
    move.StartPosition = start;
    move.EndPosition = args->TargetPosition;
    move.Parent = args->Parent;
    move.Parameters = args->CourierParams;
    move.CancellationToken = ct;
    auto follow = [instance, flight](Courier& c) {
        if (Owns(instance, flight)) instance.Get()->transform()->SetPosition(c.transform()->position());
    };
    move.OnStarted = follow;
    move.OnUpdate = follow;
    move.OnEnded = [instance, flight, args, state](Courier&) {
        if (Owns(instance, flight)) {
            BurstItem* arrived = instance.Get();
            arrived->InFlight = false;
            // The callback runs before the despawn, so it receives the item while still in use.
            // The handle is read again afterwards because the callback may have destroyed the
            // item.
            if (args->OnItemReached) {
                try {
                    args->OnItemReached(*arrived);
                } catch (...) {
                    Kettlevane::Essentials::LoggerUtils::LogException(std::current_exception());
                }
            }
            if (BurstItem* still = instance.Get()) still->Despawn();
        }
        // Outside the ownership check, so a flight that lost its item still counts towards the end
        // of the burst.
        state->ItemCompleted();
    };
    courier->Move(move);
}

} // namespace persistence
