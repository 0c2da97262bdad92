// Seed overrides from remote configuration: a map from level name to the seed a level is played with (and whether
// a looping play keeps the level's own colour count). Parsed once per process on the first lookup that finds the
// feature on; a text that fails to parse leaves every override off until the next start.
#pragma once

#include "persistence/remoteconfig/LevelRemoteConfigs.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kettlevane::Tessaloop::SeedSystem {

enum class SeedStrategyType : std::int32_t {
    PreDeterminedSeed = 0,
    LevelNumberAsSeed = 1,
    PreDeterminedThenLevelNumber = 2
};
const char* ToString(SeedStrategyType value);

struct SeedOverrideEntry {
    std::int32_t Seed = 0;
    bool DisableColorsOnLoop = false;
};
using SeedOverrideEntryRef = std::shared_ptr<SeedOverrideEntry>;
// Ordinal keys; a JSON null value is a key without an entry (null).
using SeedOverrideMap = std::map<std::string, SeedOverrideEntryRef>;

class SeedOverrideResolver {
public:
    static bool IsTTAuthoritative();
    // The override of a level by its name; true with a possibly null entry when the name is a key.
    static bool TryGetOverride(const std::string& resourcePath, SeedOverrideEntryRef& entry);
    static void ResetCache();
    // The feature's record in force (remote, the designer's copy, or the built-in defaults).
    static std::shared_ptr<SeedOverrideTuneConfig> Config();

private:
    static inline std::optional<SeedOverrideMap> _ttCache;
};

// The designers' editable list of seed overrides, exported to and imported from the remote JSON map.
class SeedOverrideConfigSO {
public:
    static constexpr const char* AssetSuffix = ".asset";

    struct SeedOverrideListEntry {
        std::string LevelResourcePath;
        SeedOverrideEntryRef Override;
    };
    std::vector<SeedOverrideListEntry> Entries;

    static std::string NormalizeLevelKey(const std::string& path);
    // A malformed text gives one warning and the empty map.
    static SeedOverrideMap FromJson(const std::string& json);
    // The pairs in text order (what FromJson keeps after normalising), for the import.
    static std::vector<std::pair<std::string, SeedOverrideEntryRef>> ParseOrdered(const std::string& json, bool& ok);

    int GetEntryCount() const { return static_cast<int>(Entries.size()); }
    bool TryGetOverride(const std::string& resourcePath, SeedOverrideEntryRef& entry) const;
    void AddEntry(const std::string& resourcePath, std::int32_t seed);
    std::string ToJson() const;
    void ImportFromDictionary(const std::vector<std::pair<std::string, SeedOverrideEntryRef>>& map);
};

} // namespace Kettlevane::Tessaloop::SeedSystem
