// The saved base of every live event's state: its status, the start of the window it works in, two flags and how
// many times the player joined. Each event derives its own record from it (LiveOpsStateOf) and adds fields.
#pragma once

#include "persistence/repository/ISaveable.h"
#include "platform/text/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace liveevents {

enum class LiveOpsStatus : std::int32_t { None = 0, Waiting = 1, Joined = 2, Expired = 3 };
const char* ToString(LiveOpsStatus status);

class LiveOpsState : public persistence::ISaveable {
public:
    LiveOpsStatus Status = LiveOpsStatus::None;
    std::int64_t WindowStartDateTicks = 0; // 0: no window
    bool HasLevelLeftUnfinished = false;
    bool HasSeenInfoWindow = false;
    std::int32_t ParticipationCount = 0;

    std::optional<platform::DateTime> WindowStartDate() const;
    void SetWindowStartDate(std::optional<platform::DateTime> value);
    virtual void Reset() { HasLevelLeftUnfinished = false; }

    // A stored date: none for 0 (or ticks outside the calendar), else that UTC date-time; and back.
    static std::optional<platform::DateTime> DateFromTicks(std::int64_t ticks);
    static std::int64_t TicksOf(std::optional<platform::DateTime> value) { return value ? value->Ticks() : 0; }

    template <class V> void BaseFields(V& v) {
        v("Status", Status);
        v("WindowStartDateTicks", WindowStartDateTicks);
        v("HasLevelLeftUnfinished", HasLevelLeftUnfinished);
        v("HasSeenInfoWindow", HasSeenInfoWindow);
        v("ParticipationCount", ParticipationCount);
    }
    // A stored status outside the enumeration or a window start outside the calendar reads as none.
    void ClampToRange(std::vector<std::string>& clamped) override;
};

// `T` lists its fields in Fields(v), starting with BaseFields(v).
template <typename T> class LiveOpsStateOf : public LiveOpsState {
public:
    platform::json::Json WriteJson() const override { return platform::json::WriteValue(static_cast<const T&>(*this)); }
    platform::json::ReadReport ReadJson(const platform::json::Json& value) override {
        return platform::json::ReadJson(value, static_cast<T&>(*this));
    }
};

} // namespace liveevents
