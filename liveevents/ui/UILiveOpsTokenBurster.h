// Event tokens flying to the event's widget: at most `cap` of them pop up around the spawn points and fly to the
// burster, while "+<count>" lingers at the text point. A new burst cancels the one running. The widgets stagger
// their bursts with the shared incremental delay.
#pragma once

#include "persistence/flights/BurstItem.h"
#include "persistence/flights/Burster.h"
#include "persistence/flights/Courier.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveevents {

class UILiveOpsTokenBurster : public platform::Component {
public:
    static constexpr float IncrementalDelayStep = 0.125f;

    platform::Handle<platform::Transform> content;
    std::vector<platform::Handle<platform::Transform>> spawnPoints;
    platform::Handle<platform::Transform> textSpawnPoint;
    platform::Handle<persistence::BurstItem> itemTemplate;
    platform::Handle<persistence::BurstItemText> textTemplate;
    std::int32_t cap = 10;
    float radius = 2;
    float burstIntervals = 0.015f;
    float delayBeforeMove = 0.01f;
    std::shared_ptr<const persistence::Courier::Params> courierParams =
        std::make_shared<persistence::Courier::Params>();
    platform::Event<> onItemReached;

    // The burst's arguments for `count` tokens; none (with a warning) without a spawn point.
    std::optional<persistence::BurstArgs> MakeBurstArgs(const std::string& id, std::int32_t count);
    platform::Task<void> BurstAsync(std::string id, std::int32_t count, platform::CancellationToken ctoken);
    void Cancel();
    void OnItemReached(persistence::BurstItem& item);

    static void ResetIncrementalDelay() { delayIndex_ = 1; }
    static float GetIncrementalDelay() { return static_cast<float>(delayIndex_++) * IncrementalDelayStep; }
    static void ResetStatics() { delayIndex_ = 0; }

protected:
    void OnDisable() override { Cancel(); }

private:
    static platform::Task<void> Run(persistence::BurstArgs args, platform::CancellationToken burst,
                                    platform::CancellationToken caller);
    std::unique_ptr<platform::CancellationTokenSource> _cts;
    std::string _id;
    static inline int delayIndex_ = 0;
};

} // namespace liveevents
