// A campaign's cache file: the multi-step offers in progress (their document records, kept as the player first met
// them) and the campaign cooldown. Read with the offers document's readers; rewritten only when it changes.
#pragma once

#include "liveops/config/ServerFeatures.h"
#include "liveops/storage/CacheSystem.h"
#include "platform/json/Record.h"
#include "platform/text/DateTime.h"

#include <memory>
#include <string>
#include <vector>

namespace liveops {

class CampaignCache {
public:
    // Nothing, with the reason first in the report, when the text does not have the file's layout. Values refused
    // within a readable file (a negative cooldown) keep their defaults and are listed in the report's problems, as
    // are unknown members.
    static std::optional<CampaignCache> FromText(std::string_view text, platform::json::ReadReport& report);
    std::string ToText() const;

    std::vector<std::shared_ptr<IServerFeature>>& GetFeatures() { return _features; }
    std::vector<std::string>& FeaturesId() { return _featuresId; }
    std::int32_t GetCooldownDuration() const { return _cooldownDuration; }
    platform::DateTime GetCooldownStartDate() const { return _cooldownStartDate; }
    void SetCooldown(std::int32_t duration, platform::DateTime start) {
        _cooldownDuration = duration;
        _cooldownStartDate = start;
    }

private:
    std::vector<std::string> _featuresId;
    std::int32_t _cooldownDuration = 0;
    platform::DateTime _cooldownStartDate = platform::DateTime::MinValue();
    std::vector<std::shared_ptr<IServerFeature>> _features;
};

class CampaignProgression {
public:
    static constexpr const char* _cacheBaseFileName = "dadorirora_campaigns_cache_";
    static constexpr const char* _cacheFileExtension = ".json";

    explicit CampaignProgression(const std::string& campaignName);

    CampaignCache& GetCachedData() { return _data; }
    std::int32_t GetCachedCooldownDuration() const { return _data.GetCooldownDuration(); }
    platform::DateTime GetCachedCooldownStartDate() const { return _data.GetCooldownStartDate(); }
    void ResetCache();
    void LoadCache();
    void Save();
    void SetCooldown(std::int32_t duration, platform::DateTime start);
    // A chain's record is kept from its first bought step until it completes.
    void OnStatusChanged(const std::string& status, IFeature& feature);
    const std::string& fileName() const { return _cache.fileName(); }

private:
    CacheSystem _cache;
    CampaignCache _data;
};

} // namespace liveops
