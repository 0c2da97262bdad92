/*
 * Keeps an item's unlimited period in step with a clock that may be set back, and reads and writes
 * shared item states as JSON.
 */
#include "persistence/inventory/InventoryItemState.h"

namespace persistence {

platform::DateTime InventoryItemState::GetUnlimitedTillClamped(platform::DateTime now) {
    // An expired end is moved up to `now` in the state itself, so the time left is never negative.
    if ((UnlimitedTill - now).Ticks() <= 0) UnlimitedTill = now;
    return UnlimitedTill;
}

platform::TimeSpan InventoryItemState::FollowClock(platform::DateTime now) {
    platform::TimeSpan shortened;
    if (LatestClock > now && UnlimitedTill > now) {
        // With the clock set back from 12:00 to 11:00 and an end of 12:30, one hour is cut: the
        // end becomes 11:30 and 30 minutes remain, as before.
        const platform::TimeSpan back = LatestClock - now;
        const platform::TimeSpan left = UnlimitedTill - now;
        shortened = back < left ? back : left;
        UnlimitedTill = UnlimitedTill - shortened;
    }
    // Also moves backwards, so the same step back is not deducted twice.
    LatestClock = now;
    return shortened;
}

bool FromJson(const platform::json::Json& j, std::shared_ptr<InventoryItemState>& out,
              platform::json::ReadContext& context) {
    auto state = out ? out : std::make_shared<InventoryItemState>();
    if (!platform::json::ReadValue(j, *state, context)) return false;
    out = state;
    return true;
}

platform::json::Json ToJson(const std::shared_ptr<InventoryItemState>& value) {
    return value ? platform::json::WriteValue(*value) : platform::json::Json(nullptr);
}

} // namespace persistence
