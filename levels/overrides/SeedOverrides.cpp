/*
 * Looks up a level's seed override in the remote JSON map, and converts the designers' list to and
 * from that map. A lookup passes the remote-config and enabled checks, then fills the shared cache
 * through FromJson, which runs ParseOrdered and strips the asset suffix from the names. Entries
 * travel as shared pointers, so a caller holds the same object as the cache or list it came from.
 * A null pointer is a legal value: the level is listed without an override.
 */
#include "levels/overrides/SeedOverrides.h"

#include "persistence/remoteconfig/LevelRemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace Kettlevane::Tessaloop::SeedSystem {

using platform::json::Json;

const char* ToString(SeedStrategyType value) {
    switch (value) {
    case SeedStrategyType::PreDeterminedSeed:
        return "PreDeterminedSeed";
    case SeedStrategyType::LevelNumberAsSeed:
        return "LevelNumberAsSeed";
    case SeedStrategyType::PreDeterminedThenLevelNumber:
        return "PreDeterminedThenLevelNumber";
    }
    return "";
}

std::shared_ptr<SeedOverrideTuneConfig> SeedOverrideResolver::Config() {
    return persistence::RemoteConfigsExtensions::GetData<SeedOverrideData, SeedOverrideTuneConfig>();
}

bool SeedOverrideResolver::IsTTAuthoritative() {
    return persistence::RemoteConfigsExtensions::IsValid() && Config()->Enabled;
}

// The out parameter is cleared before the first check, so a false result leaves no entry from an
// earlier call. The enabled check runs on each call, ahead of the cache, so a disabled record
// hides a map that was already parsed.
bool SeedOverrideResolver::TryGetOverride(const std::string& resourcePath, SeedOverrideEntryRef& entry) {
    entry = nullptr;
    if (resourcePath.empty() || !persistence::RemoteConfigsExtensions::IsValid()) return false;
    const auto config = Config();
    if (!config->Enabled || config->LevelOverridesJson.empty()) return false;
    // An empty map is cached too, so a malformed text is parsed and warned about once, not on each
    // lookup.
    if (!_ttCache) _ttCache = SeedOverrideConfigSO::FromJson(config->LevelOverridesJson);
    auto it = _ttCache->find(resourcePath);
    if (it == _ttCache->end()) return false;
    entry = it->second;
    return true;
}

void SeedOverrideResolver::ResetCache() {
    _ttCache.reset();
}

// Removes one trailing suffix, matched by exact case: "Forest_3.asset" becomes "Forest_3", while
// "Forest_3.ASSET" comes back as it is.
std::string SeedOverrideConfigSO::NormalizeLevelKey(const std::string& path) {
    const std::string suffix = AssetSuffix;
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return path.substr(0, path.size() - suffix.size());
    return path;
}

// All or nothing: the first bad entry discards the pairs gathered so far. An empty text or a JSON
// null gives an empty list with ok still true, so ok is what tells "no overrides" from a failed
// parse.
std::vector<std::pair<std::string, SeedOverrideEntryRef>> SeedOverrideConfigSO::ParseOrdered(const std::string& json,
                                                                                             bool& ok) {
    ok = true;
    std::vector<std::pair<std::string, SeedOverrideEntryRef>> out;
    if (json.empty()) return out;
    std::string error;
    auto parsed = platform::json::TryParse(json, &error);
    auto fail = [&](const std::string& why) {
        platform::Log::Warning("[SeedOverrideConfigSO] Failed to parse JSON: " + why);
        ok = false;
        out.clear();
        return out;
    };
    if (!parsed) return fail(error);
    if (parsed->is_null()) return out;
    if (!parsed->is_object()) return fail("expected an object of level names");
    for (const auto& [name, value] : parsed->items()) {
        if (value.is_null()) {
            out.emplace_back(name, nullptr);
            continue;
        }
        if (!value.is_object()) return fail("the entry of '" + name + "' is not an object");
        auto entry = std::make_shared<SeedOverrideEntry>();
        if (auto s = value.find("Seed"); s != value.end()) {
            // The value is read as long long so that the range test comes before the narrowing:
            // 2147483648 is refused, not wrapped.
            if (!s->is_number_integer() || s->get<long long>() < INT32_MIN || s->get<long long>() > INT32_MAX)
                return fail("the Seed of '" + name + "' is not a 32-bit integer");
            entry->Seed = static_cast<std::int32_t>(s->get<long long>());
        }
        if (auto d = value.find("DisableColorsOnLoop"); d != value.end()) {
            if (!d->is_boolean()) return fail("DisableColorsOnLoop of '" + name + "' is not a boolean");
            entry->DisableColorsOnLoop = d->get<bool>();
        }
        out.emplace_back(name, std::move(entry));
    }
    return out;
}

// Two names can meet in one key after normalising, as "A" and "A.asset" do; the pair that comes
// later wins.
SeedOverrideMap SeedOverrideConfigSO::FromJson(const std::string& json) {
    SeedOverrideMap map;
    bool ok = true;
    for (auto& [name, entry] : ParseOrdered(json, ok))
        map[NormalizeLevelKey(name)] = std::move(entry);
    return map;
}

bool SeedOverrideConfigSO::TryGetOverride(const std::string& resourcePath, SeedOverrideEntryRef& entry) const {
    entry = nullptr;
    if (resourcePath.empty()) return false;
    for (const auto& e : Entries)
        if (e.LevelResourcePath == resourcePath) {
            entry = e.Override;
            return true;
        }
    return false;
}

// A level already listed keeps its seed: adding "A.asset" with 7 while "A" holds 3 leaves 3.
void SeedOverrideConfigSO::AddEntry(const std::string& resourcePath, std::int32_t seed) {
    if (resourcePath.empty()) return;
    const std::string key = NormalizeLevelKey(resourcePath);
    for (const auto& e : Entries)
        if (e.LevelResourcePath == key) return;
    Entries.push_back({key, std::make_shared<SeedOverrideEntry>(SeedOverrideEntry{seed, false})});
}

std::string SeedOverrideConfigSO::ToJson() const {
    Json out = Json::object();
    for (const auto& e : Entries) {
        if (e.LevelResourcePath.empty()) continue;
        // A null override is written as JSON null, which ParseOrdered reads back as a null entry.
        out[e.LevelResourcePath] =
            e.Override ? Json{{"Seed", e.Override->Seed}, {"DisableColorsOnLoop", e.Override->DisableColorsOnLoop}}
                       : Json(nullptr);
    }
    return platform::json::WriteCompact(out);
}

// The pointers are copied, not the entries, so a later change to an Override also shows in the
// caller's pairs.
void SeedOverrideConfigSO::ImportFromDictionary(const std::vector<std::pair<std::string, SeedOverrideEntryRef>>& map) {
    Entries.clear();
    for (const auto& [name, entry] : map)
        Entries.push_back({name, entry});
}

} // namespace Kettlevane::Tessaloop::SeedSystem
