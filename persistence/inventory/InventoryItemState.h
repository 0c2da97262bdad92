// One item's saved state, shared by reference between the record, receipts and callers.
#pragma once

#include "platform/json/DateTimeJson.h"
#include "platform/text/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace persistence {

class InventoryItemState {
public:
    InventoryItemState() { Reset(); }
    explicit InventoryItemState(std::string key) : Key(std::move(key)) { Reset(); }
    InventoryItemState(const InventoryItemState&) = default;
    InventoryItemState& operator=(const InventoryItemState&) = default;

    std::string Key;
    std::int32_t Amount = 0;
    std::int32_t Cap = -1; // 0 or less: no bound
    bool IsPremium = false;
    platform::DateTime UnlimitedTill;       // the minimum: never
    platform::DateTime LastTimeRegenerated; // the minimum: never
    // The latest clock time unlimited use was counted at (the minimum: never). A clock found below it was set back:
    // unlimited use ends that much earlier, so that winding the clock back never lengthens it.
    platform::DateTime LatestClock;

    void Reset() {
        Amount = 0;
        Cap = -1;
        IsPremium = false;
        UnlimitedTill = platform::DateTime::MinValue();
        LastTimeRegenerated = platform::DateTime::MinValue();
        LatestClock = platform::DateTime::MinValue();
    }
    // The end of unlimited use, moved up to now (and stored) when it is not in the future.
    platform::DateTime GetUnlimitedTillClamped(platform::DateTime now);
    // Counts unlimited use at `now`: a clock set back since the last count shortens it by as much (never below now).
    // How much it was shortened by.
    platform::TimeSpan FollowClock(platform::DateTime now);

    template <class V> void Fields(V& v) {
        v("Key", Key);
        v("Amount", Amount);
        v("Cap", Cap);
        v("IsPremium", IsPremium);
        v("UnlimitedTill", UnlimitedTill);
        v("LastTimeRegenerated", LastTimeRegenerated);
        v("LatestClock", LatestClock);
    }
};

// JSON of the shared states of the record's map: filled in place when the state exists.
bool FromJson(const platform::json::Json& j, std::shared_ptr<InventoryItemState>& out,
              platform::json::ReadContext& context);
platform::json::Json ToJson(const std::shared_ptr<InventoryItemState>& value);

} // namespace persistence
