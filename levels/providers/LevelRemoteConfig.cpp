/*
 * Reads the level layer's remote records from JSON and serves them through one replaceable,
 * process-wide object. Each getter hands TolmicBrask::GetItem a small parser that fills a
 * default-constructed kind of record, and returns plain defaults when no item comes back. Parsing
 * is lenient per member: one bad member does not spoil the others.
 */
#include "levels/providers/LevelRemoteConfig.h"

#include "platform/sdk/TolmicBrask.h"

namespace levels {

namespace {

// The function-local static is built on first call, so use during static initialisation of another
// source file works.
std::shared_ptr<ILevelRemoteConfig>& Slot() {
    static std::shared_ptr<ILevelRemoteConfig> config;
    return config;
}

bool ReadBool(const nlohmann::json& j, const char* name, bool& out) {
    auto it = j.find(name);
    // A missing member or one of another type leaves out untouched, so the value it held before
    // stays.
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
    return true;
}
void ReadInt(const nlohmann::json& j, const char* name, int& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_number_integer()) {
        // The value is read wide and checked before narrowing: 3000000000 is ignored instead of
        // being cut down to some other int.
        const auto v = it->get<long long>();
        if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
    }
}
void ReadString(const nlohmann::json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

template <typename T> bool ReadToggleAndJson(const nlohmann::json& j, T& out) {
    // Only a non-object is refused; an object with neither member still counts as read.
    if (!j.is_object()) return false;
    ReadBool(j, "Enabled", out.Enabled);
    ReadString(j, "LevelOverridesJson", out.LevelOverridesJson);
    return true;
}

} // namespace

LevelProgressionConfig SdkLevelRemoteConfig::LevelProgression() const {
    auto item = platform::sdk::TolmicBrask::GetItem<LevelProgressionConfig>(
        [](const nlohmann::json& j, LevelProgressionConfig& out) {
            if (!j.is_object()) return false;
            ReadInt(j, "LevelDataList", out.LevelDataList);
            ReadInt(j, "FreeBoostersAmount", out.FreeBoostersAmount);
            return true;
        });
    return item.value_or(LevelProgressionConfig{});
}

SeedOverrideTuneConfig SdkLevelRemoteConfig::SeedOverride() const {
    auto item = platform::sdk::TolmicBrask::GetItem<SeedOverrideTuneConfig>(
        [](const nlohmann::json& j, SeedOverrideTuneConfig& out) { return ReadToggleAndJson(j, out); });
    return item.value_or(SeedOverrideTuneConfig{});
}

LevelOverrideConfig SdkLevelRemoteConfig::LevelOverride() const {
    auto item = platform::sdk::TolmicBrask::GetItem<LevelOverrideConfig>(
        [](const nlohmann::json& j, LevelOverrideConfig& out) { return ReadToggleAndJson(j, out); });
    return item.value_or(LevelOverrideConfig{});
}

const ILevelRemoteConfig& LevelRemoteConfig::Get() {
    // The default is created whenever the slot is empty, so Set with a null pointer acts like
    // Reset.
    if (!Slot()) Slot() = std::make_shared<SdkLevelRemoteConfig>();
    return *Slot();
}
void LevelRemoteConfig::Set(std::shared_ptr<ILevelRemoteConfig> config) {
    Slot() = std::move(config);
}
void LevelRemoteConfig::Reset() {
    // The slot gives up its ownership, so a reference obtained earlier from Get must not be used
    // after this unless something else still owns the object.
    Slot().reset();
}

} // namespace levels
