/*
 * Holds callbacks that can replace the current level and falls back to the progression behind
 * Progressions::Get(), loaded anew on each such call.
 */
#include "levels/providers/GameplayContext.h"

#include "levels/providers/IProgressionAccess.h"

#include <algorithm>

namespace levels {

int GameplayContext::CurrentLevelIndex() const {
    for (const auto& provider : _providers)
        if (provider && *provider)
            if (auto value = (*provider)()) return *value;
    return PlayerProgressionSlot();
}

int GameplayContext::PlayerProgressionSlot() const {
    return Progressions::Get().Load().CurrentLevel;
}

void GameplayContext::RegisterEffectiveLevelProvider(EffectiveLevelProvider provider) {
    // Equality here is pointer identity, so two pointers wrapping the same lambda count as two
    // providers.
    if (!provider || std::find(_providers.begin(), _providers.end(), provider) != _providers.end()) return;
    _providers.push_back(std::move(provider));
}

void GameplayContext::UnregisterEffectiveLevelProvider(const EffectiveLevelProvider& provider) {
    _providers.erase(std::remove(_providers.begin(), _providers.end(), provider), _providers.end());
}

} // namespace levels
