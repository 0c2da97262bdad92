// A burst: items pop up one after another around spawn points, each flies by courier to the target position, and
// a count text lingers at the spawn point. The burst is over when every item has arrived, when its time-out
// passes, or when it is cancelled.
#pragma once

#include "persistence/flights/BurstItem.h"
#include "persistence/flights/Courier.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskCompletionSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace persistence {

struct BurstArgs {
    std::string Id; // the items' pool id; the count text uses Id + "_Text"
    const BurstItem* ItemTemplate = nullptr;
    const BurstItemText* TextTemplate = nullptr; // none: no text
    std::int32_t Count = 0;
    std::string CountText;                         // empty: no text
    std::vector<platform::Vector3> SpawnPositions; // item i spawns around entry i modulo the length
    std::optional<platform::Vector3> CountTextSpawnPosition;
    platform::Vector3 TargetPosition;
    float Radius = 0;
    float BurstInterval = 0;
    float DelayBeforeMove = 0;
    std::shared_ptr<const Courier::Params> CourierParams;
    platform::Handle<platform::Transform> Parent;
    std::function<void(BurstItem&)> OnItemReached;
    std::function<void()> OnFinished;
    float TextLingerDuration = 0;
    float Timeout = 0; // 0 or less waits without limit
};

class Burster {
public:
    class BurstState {
    public:
        explicit BurstState(std::int32_t count, std::function<void()> onFinished)
            : _remaining(count), _onFinished(std::move(onFinished)) {}
        platform::TaskCompletionSource<void> Tcs;
        void ItemCompleted();
        // Finishes without completing the task (the time-out).
        void ForceFinish();
        bool Finished() const { return _finished; }

    private:
        void RaiseFinished();
        std::int32_t _remaining;
        bool _finished = false;
        std::function<void()> _onFinished;
    };

    static platform::Task<void> Burst(BurstArgs args, platform::CancellationToken ctoken);

private:
    static platform::Task<void> StartDelayedMove(platform::Handle<BurstItem> instance, std::uint64_t flight,
                                                 std::shared_ptr<const BurstArgs> args,
                                                 std::shared_ptr<BurstState> state, platform::CancellationToken ct);
};

} // namespace persistence
