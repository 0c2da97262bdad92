// The effective current level: registered overrides first (in registration order), else the saved progression.
#pragma once

#include "levels/providers/IGameplayContext.h"

#include <vector>

namespace levels {

class GameplayContext final : public IGameplayContext {
public:
    int CurrentLevelIndex() const override;
    int PlayerProgressionSlot() const override;
    void RegisterEffectiveLevelProvider(EffectiveLevelProvider provider) override;
    void UnregisterEffectiveLevelProvider(const EffectiveLevelProvider& provider) override;

private:
    std::vector<EffectiveLevelProvider> _providers;
};

} // namespace levels
