// The remote-configuration records of the level overrides: a master switch and the override text (the seed-override
// map, the level-redirect list), each with its asset. The texts are parsed by the level layer's resolvers.
#pragma once

#include "persistence/remoteconfig/ARemoteConfig.h"

#include <string>

namespace persistence {

// A feature switched on remotely with its JSON text; both records below have this shape.
struct RemoteOverrideSwitch {
    bool Enabled = false;
    std::string LevelOverridesJson;
    template <class V> void Fields(V& v) {
        v("Enabled", Enabled);
        v("LevelOverridesJson", LevelOverridesJson);
    }
};

} // namespace persistence

namespace Kettlevane::Tessaloop::SeedSystem {

struct SeedOverrideTuneConfig : persistence::RemoteOverrideSwitch {};

class SeedOverrideData : public persistence::ARemoteConfigOf<SeedOverrideData, SeedOverrideTuneConfig> {};

} // namespace Kettlevane::Tessaloop::SeedSystem

namespace Kettlevane::Tessaloop::LevelOverrideSystem {

struct LevelOverrideConfig : persistence::RemoteOverrideSwitch {};

class LevelOverrideConfigData : public persistence::ARemoteConfigOf<LevelOverrideConfigData, LevelOverrideConfig> {};

} // namespace Kettlevane::Tessaloop::LevelOverrideSystem
