/*
 * Limits how often an entity is used, with a daily cap on triggers and a number of attempts
 * required between two showings. Status changes move the counters, and CanUse reads them after
 * rolling over to the current day. LinkToId connects the counters to the settings store; until
 * then they live in memory only.
 */
#include "liveops/conditions/FrequencyConditions.h"

#include "liveops/conditions/ConditionDates.h"
#include "liveops/core/TimeProvider.h"
#include "platform/text/Format.h"

namespace liveops {

FrequencyConditions::FrequencyConditions(liveops::EntityType entity, int cappingValue, int frequencyValue)
    : BaseCondition(entity), capping(cappingValue), frequency(frequencyValue) {}

std::string FrequencyConditions::Today() {
    return TimeProvider::Now().ToString("yyyy-MM-dd");
}

void FrequencyConditions::LinkToId(const std::string& id) {
    triedKey_ = Prefix() + "triedCountKey" + id;
    triggerKey_ = Prefix() + "TriggerCountKey" + id;
    shownKey_ = Prefix() + "showOnceKey" + id;
    dayKey_ = Prefix() + "lastResetDayKey" + id;
    // A key missing from the store leaves the current value in place.
    if (ConditionStore::HasKey(triedKey_)) _triedCount = ConditionStore::GetInt(triedKey_);
    if (ConditionStore::HasKey(triggerKey_)) _triggerCount = ConditionStore::GetInt(triggerKey_);
    if (ConditionStore::HasKey(shownKey_)) _shownOnce = ConditionStore::GetInt(shownKey_) == 1;
    if (ConditionStore::HasKey(dayKey_)) _lastResetDay = ConditionStore::GetString(dayKey_);
}

void FrequencyConditions::RollOverDay() {
    const std::string today = Today();
    // The first check on a new day in the clock's frame clears the trigger count. The attempts and
    // the shown mark carry over.
    if (today != _lastResetDay) ResetTriggerCount(today);
}

bool FrequencyConditions::CanUse() {
    RollOverDay();
    _errorMessage.clear();
    if (IsCappingReached()) {
        _errorMessage = platform::Format("Capping reached - triggers/max : {0} / {1}", _triggerCount, capping);
        return false;
    }
    // Before the first showing the frequency does not hold anything back. With frequency 3, a
    // shown feature is refused at 0, 1 and 2 attempts and allowed again at 3.
    if (!_shownOnce || frequency <= 0 || _triedCount >= frequency) return true;
    _errorMessage = platform::Format("Frequency reached - Attempt / frequency : {0} / {1}", _triedCount, frequency - 1);
    return false;
}

void FrequencyConditions::OnStatusChanged(const std::string& status, IFeature&) {
    // Conditions of campaigns and other owners do not count from feature statuses.
    if (EntityType() != liveops::EntityType::Feature) return;
    if (status == "TryTrigger") {
        IncrementTries();
    } else if (status == "Shown") {
        // Each showing restarts the wait, so the attempts counted so far do not help towards the
        // next one.
        ResetTries();
        _shownOnce = true;
        if (!shownKey_.empty()) ConditionStore::SetInt(shownKey_, 1);
        IncrementTrigger();
    }
}

void FrequencyConditions::IncrementTries() {
    _triedCount = Increment(_triedCount);
    if (!triedKey_.empty()) ConditionStore::SetInt(triedKey_, _triedCount);
}

void FrequencyConditions::ResetTries() {
    _triedCount = 0;
    if (!triedKey_.empty()) ConditionStore::SetInt(triedKey_, 0);
}

void FrequencyConditions::IncrementTrigger() {
    _triggerCount = Increment(_triggerCount);
    if (!triggerKey_.empty()) ConditionStore::SetInt(triggerKey_, _triggerCount);
}

void FrequencyConditions::ResetTriggerCount(const std::string& day) {
    _lastResetDay = day;
    _triggerCount = 0;
    // LinkToId sets the keys together, so an empty day key means the trigger key is empty too and
    // nothing can be stored.
    if (dayKey_.empty()) return;
    ConditionStore::SetString(dayKey_, day);
    ConditionStore::SetInt(triggerKey_, 0);
}

void FrequencyConditions::Reset() {
    _shownOnce = false;
    if (!shownKey_.empty()) ConditionStore::SetInt(shownKey_, 0);
    ResetTries();
    // Recording today as the reset day keeps the next CanUse from resetting again on the same day.
    ResetTriggerCount(Today());
}

} // namespace liveops
