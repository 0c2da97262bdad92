// The reroll cooldown of a spin: once its reroll limit is reached, it waits until the next midnight of the clock.
#pragma once

#include "liveops/conditions/ICondition.h"
#include "platform/core/Event.h"
#include "platform/text/DateTime.h"

#include <optional>

namespace liveops {

class SpinConditions final : public BaseCondition {
public:
    explicit SpinConditions(liveops::EntityType entity) : BaseCondition(entity) {}

    bool CanUse() override;
    void LinkToId(const std::string& id) override;
    void Reset() override;
    void OnStatusChanged(const std::string& status, IFeature& feature) override;
    void SetLimitReached(platform::DateTime utc);
    std::optional<platform::DateTime> LimitReachedDate() const { return _rerollLimitReachedDate; }

    platform::Event<> cooldownOver;

private:
    std::optional<platform::DateTime> _rerollLimitReachedDate; // UTC
    std::string key_;
};

} // namespace liveops
