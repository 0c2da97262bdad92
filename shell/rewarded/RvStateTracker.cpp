/*
 * Counts the watches of each rewarded-video placement and works out when it may be used again.
 * InitRvState brings in the configured cap and cooldown, UpdateRvState counts a watch, and
 * ReArmIfDue refills a used-up cap. They all work on one cached record, which is null until
 * Initialize has loaded it; calls before that change nothing.
 */
#include "shell/rewarded/RvStateTracker.h"

#include "foundation/session/SessionInitializableOrderConsts.h"

namespace shell {

using platform::DateTime;
using platform::TimeSpan;

namespace {
// Remote configuration sets the minutes: a value past the calendar's ends stops at them instead of throwing.
DateTime AddMinutesClamped(const DateTime& from, double minutes) {
    // The end is worked out in double first, where huge minutes cannot overflow the tick count.
    const double ticks = static_cast<double>(from.Ticks()) + minutes * static_cast<double>(TimeSpan::TicksPerMinute);
    if (ticks >= static_cast<double>(DateTime::MaxTicks))
        return DateTime::SpecifyKind(DateTime::MaxValue(), from.Kind());
    if (ticks <= 0) return DateTime::SpecifyKind(DateTime(), from.Kind());
    return from.AddMinutes(minutes);
}
} // namespace

void RvState::RvWatched() {
    const DateTime now = DateTime::UtcNow();
    // Without a cap there is nothing to count: each watch simply starts the cooldown from now.
    if (DailyCap <= 0) {
        CooldownTime = AddMinutesClamped(now, CooldownMinutes);
        return;
    }
    // A full count marks the first watch of a window. A cooldown under a day runs from here, not
    // from the last watch: with cap 3 and 60 minutes, watches at 10:00, 10:20 and 10:50 free the
    // placement at 11:00.
    if (RemainingCount == DailyCap) WindowStartTime = now;
    RemainingCount -= 1;
    ResetCapAfterCooldown = true;
    if (RemainingCount > 0) return;
    if (CooldownMinutes >= OneDayMinutes) {
        // Whole days, rounded up and counted from today's UTC midnight: 1440 minutes give 1 day,
        // so the next midnight; 2000 give 2, the midnight after it.
        const std::int32_t days = (CooldownMinutes + OneDayMinutes - 1) / OneDayMinutes;
        CooldownTime = AddMinutesClamped(now.Date(), static_cast<double>(days) * OneDayMinutes);
    } else {
        CooldownTime = AddMinutesClamped(WindowStartTime, CooldownMinutes);
    }
}

void RvState::ResetRvState(bool force) {
    const DateTime now = DateTime::UtcNow();
    // An uncapped state never sets ResetCapAfterCooldown, so its running cooldown survives an
    // unforced call.
    if (!force && IsInitialized && !(ResetCapAfterCooldown && CooldownTime <= now)) return;
    CooldownTime = now;
    WindowStartTime = DateTime();
    ResetCapAfterCooldown = false;
    IsInitialized = true;
    RemainingCount = DailyCap;
}

bool RvState::IsDueForReArm() const {
    return DailyCap > 0 && RemainingCount <= 0 && ResetCapAfterCooldown && CooldownTime <= DateTime::UtcNow();
}

RvStateTracker::RvStateTracker(std::shared_ptr<persistence::IRepositoryService> repository)
    : _repository(std::move(repository)) {}

RvStateTracker::~RvStateTracker() {
    Dispose();
}

int RvStateTracker::Order() const {
    return Kettlevane::Essentials::SessionInitializableOrderConsts::RV_STATE_TRACKER;
}

platform::Task<void> RvStateTracker::Initialize(platform::CancellationToken token) {
    std::shared_ptr<RvStateData> loaded;
    if (_repository) loaded = (co_await _repository->Load<RvStateData>(token)).Record;
    cachedData = loaded ? loaded : std::make_shared<RvStateData>();
}

void RvStateTracker::Dispose() {
    if (disposed) return;
    // From here on SaveData writes nothing, and saves still under way see their token cancelled.
    disposed = true;
    ctoken.Cancel();
}

RvState* RvStateTracker::GetRvState(const std::string& placementId) {
    if (placementId.empty() || !cachedData) return nullptr;
    // The map creates a missing entry here. Its entries stay in place when others are added, so
    // the pointer remains good.
    return &cachedData->rvStates[placementId];
}

void RvStateTracker::InitRvState(const std::string& placementId, std::int32_t cooldownMinutes, std::int32_t dailyCap) {
    RvState* state = GetRvState(placementId);
    if (!state) return;
    const std::int32_t previousCap = state->DailyCap;
    state->CooldownMinutes = cooldownMinutes;
    state->DailyCap = dailyCap;
    // A changed cap forces a full count and ends a pending cooldown; a changed cooldown alone does
    // not.
    state->ResetRvState(dailyCap != previousCap);
    SaveData();
}

void RvStateTracker::UpdateRvState(const std::string& placementId) {
    RvState* state = GetRvState(placementId);
    if (!state) return;
    state->RvWatched();
    SaveData();
}

bool RvStateTracker::ReArmIfDue(const std::string& placementId) {
    if (placementId.empty() || !cachedData) return false;
    // Looked up with find, so asking about an unknown placement does not create a state for it.
    auto found = cachedData->rvStates.find(placementId);
    if (found == cachedData->rvStates.end() || !found->second.IsDueForReArm()) return false;
    found->second.ResetRvState(false);
    SaveData();
    return true;
}

std::map<std::string, RvState>* RvStateTracker::GetAllRvStates() {
    return cachedData ? &cachedData->rvStates : nullptr;
}

void RvStateTracker::SaveData() {
    if (!_repository || !cachedData || disposed) return;
    // Each save carries the states of its moment; the repository serialises the writes of the record.
    _repository->Save(std::make_shared<RvStateData>(*cachedData), ctoken.Token()).Forget();
}

} // namespace shell
