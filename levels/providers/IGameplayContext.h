// Which level the player is on: the first registered override that gives a value (a level redirect), else the saved
// progression.
#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace levels {

using EffectiveLevelProvider = std::shared_ptr<std::function<std::optional<int>()>>;

class IGameplayContext {
public:
    virtual ~IGameplayContext() = default;
    virtual int CurrentLevelIndex() const = 0;
    virtual int PlayerProgressionSlot() const = 0;
    // A missing provider or one already registered is ignored.
    virtual void RegisterEffectiveLevelProvider(EffectiveLevelProvider provider) = 0;
    virtual void UnregisterEffectiveLevelProvider(const EffectiveLevelProvider& provider) = 0;
};

} // namespace levels
