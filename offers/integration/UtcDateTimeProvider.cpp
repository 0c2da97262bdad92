/*
 * Supplies UTC now shifted by a debug offset that all instances share through static state. The
 * first constructor may load the offset from the settings store, SetDebugOffset and ResetOffset
 * change it in memory and in the store, and Now applies it.
 */
#include "offers/integration/UtcDateTimeProvider.h"

#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/SettingsStore.h"

#include <charconv>

namespace offers {

using platform::storage::SettingsStore;

UtcDateTimeProvider::UtcDateTimeProvider() {
    if (initialized_) return;
    // Set before the access check, so the load is tried once per process: access granted later
    // does not bring the stored offset back.
    initialized_ = true;
    // A shipped build must not run on a shifted clock: only testers with debug access get the stored offset back.
    if (!platform::sdk::TolmicBrask::IsDebugAccessGranted()) return;
    auto& store = SettingsStore::Instance();
    if (!StickyEnabled() || !store.HasKey(OffsetKey)) return;
    const std::string text = store.GetString(OffsetKey, "0");
    std::int64_t ticks = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be a number that fits; "12x", an empty text or an overflow leaves the
    // offset unchanged.
    if (error == std::errc() && end == text.data() + text.size()) debugOffset_ = platform::TimeSpan(ticks);
}

platform::DateTime UtcDateTimeProvider::Now() {
    const platform::DateTime now = platform::DateTime::UtcNow();
    // An offset beyond the calendar keeps the clock at its edge.
    std::int64_t ticks = 0;
    // On overflow the sum is unusable, so the offset's sign picks a value that the range checks
    // below turn into the right edge.
    if (__builtin_add_overflow(now.Ticks(), debugOffset_.Ticks(), &ticks))
        ticks = debugOffset_.Ticks() < 0 ? -1 : platform::DateTime::MaxTicks;
    if (ticks < 0) return platform::DateTime(0, platform::DateTimeKind::Utc);
    if (ticks > platform::DateTime::MaxTicks)
        return platform::DateTime(platform::DateTime::MaxTicks, platform::DateTimeKind::Utc);
    return platform::DateTime(ticks, platform::DateTimeKind::Utc);
}

bool UtcDateTimeProvider::StickyEnabled() {
    return SettingsStore::Instance().GetInt(StickyKey, 1) == 1;
}

void UtcDateTimeProvider::SetDebugOffset(platform::TimeSpan offset) {
    debugOffset_ = offset;
    // When not sticky, the offset lasts only for this process and the store is not touched.
    if (!StickyEnabled()) return;
    auto& store = SettingsStore::Instance();
    store.SetString(OffsetKey, std::to_string(offset.Ticks()));
    store.Save();
}

void UtcDateTimeProvider::ResetOffset() {
    debugOffset_ = platform::TimeSpan::Zero();
    auto& store = SettingsStore::Instance();
    store.DeleteKey(OffsetKey);
    store.Save();
}

} // namespace offers
