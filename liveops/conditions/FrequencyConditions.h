// Show frequency and daily capping of a feature: counts the tries since the last show and the shows of the day.
#pragma once

#include "liveops/conditions/ICondition.h"

namespace liveops {

class FrequencyConditions final : public BaseCondition {
public:
    // capping: shows per day (0 or less: none); frequency: tries between shows (0 or less: none).
    FrequencyConditions(liveops::EntityType entity, int capping, int frequency);

    bool CanUse() override;
    void LinkToId(const std::string& id) override;
    void Reset() override;
    void OnStatusChanged(const std::string& status, IFeature& feature) override;

    void IncrementTries();
    void ResetTries();
    void IncrementTrigger();
    void ResetTriggerCount(const std::string& day);

    int TriedCount() const { return _triedCount; }
    int TriggerCount() const { return _triggerCount; }
    bool IsFrequencyReached() const { return frequency > 0 && _triedCount < frequency; }
    bool IsCappingReached() const { return capping > 0 && _triggerCount >= capping; }

    int capping;
    int frequency;

private:
    void RollOverDay();
    static std::string Today();

    bool _shownOnce = false;
    int _triedCount = 0;
    int _triggerCount = 0;
    std::string _lastResetDay;
    std::string triedKey_, triggerKey_, shownKey_, dayKey_;
};

} // namespace liveops
