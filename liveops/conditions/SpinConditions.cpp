#include "liveops/conditions/SpinConditions.h"

#include "liveops/conditions/ConditionDates.h"
#include "liveops/core/TimeProvider.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"

namespace liveops {

void SpinConditions::LinkToId(const std::string& id) {
    key_ = Prefix() + "RerollLimitReachedDate" + id;
    if (!ConditionStore::HasKey(key_)) return;
    const std::string stored = ConditionStore::GetString(key_);
    _rerollLimitReachedDate = ConditionDates::Parse(stored);
    if (!_rerollLimitReachedDate)
        platform::Log::Error(platform::Format(
            "Failed to parse the stored reroll limit reached date: {0} with the following exception: {1}", stored,
            "the text is not a date"));
}

bool SpinConditions::CanUse() {
    if (!_rerollLimitReachedDate) return true;
    const platform::DateTime reached = ConditionDates::ToClockFrame(*_rerollLimitReachedDate);
    const platform::DateTime nextMidnight =
        ConditionDates::SafeAdd(reached.Date(), platform::TimeSpan(platform::TimeSpan::TicksPerDay));
    const platform::TimeSpan remaining = nextMidnight - TimeProvider::Now();
    if (remaining > platform::TimeSpan::Zero()) {
        _errorMessage = platform::Format("ReRoll limit reached. Still in cooldown for {0} hours", remaining);
        return false;
    }
    _errorMessage.clear();
    Reset();
    return true;
}

void SpinConditions::OnStatusChanged(const std::string& status, IFeature&) {
    if (EntityType() != liveops::EntityType::Feature) return;
    if (status == "SpinLimitedReached" && !_rerollLimitReachedDate) {
        SetLimitReached(ConditionDates::NowUtc());
    } else if (status == "Triggered") {
        CanUse();
    }
}

void SpinConditions::SetLimitReached(platform::DateTime utc) {
    _rerollLimitReachedDate = platform::DateTime::SpecifyKind(utc, platform::DateTimeKind::Utc);
    if (!key_.empty()) ConditionStore::SetString(key_, ConditionDates::Format(utc));
}

void SpinConditions::Reset() {
    _rerollLimitReachedDate.reset();
    if (!key_.empty()) ConditionStore::Delete(key_);
    cooldownOver.Raise();
}

} // namespace liveops
