// The remote-configuration records the level layer reads (the level track in force, seed overrides, level
// redirects) behind one seam. The default answers from the publisher SDK's remote configuration, keyed by record
// type name; a missing or unreadable record gives its constructor defaults.
#pragma once

#include <memory>
#include <string>

namespace levels {

struct LevelProgressionConfig {
    int LevelDataList = 0;
    int FreeBoostersAmount = 0;
};

struct SeedOverrideTuneConfig {
    bool Enabled = false;
    std::string LevelOverridesJson;
};

struct LevelOverrideConfig {
    bool Enabled = false;
    std::string LevelOverridesJson;
};

class ILevelRemoteConfig {
public:
    virtual ~ILevelRemoteConfig() = default;
    // The remote configuration has been initialised and can be read.
    virtual bool IsValid() const = 0;
    virtual LevelProgressionConfig LevelProgression() const = 0;
    virtual SeedOverrideTuneConfig SeedOverride() const = 0;
    virtual LevelOverrideConfig LevelOverride() const = 0;
};

class SdkLevelRemoteConfig final : public ILevelRemoteConfig {
public:
    bool IsValid() const override { return true; }
    LevelProgressionConfig LevelProgression() const override;
    SeedOverrideTuneConfig SeedOverride() const override;
    LevelOverrideConfig LevelOverride() const override;
};

class LevelRemoteConfig {
public:
    static const ILevelRemoteConfig& Get();
    static void Set(std::shared_ptr<ILevelRemoteConfig> config);
    static void Reset();
};

} // namespace levels
