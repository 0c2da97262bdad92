/*
 * Keeps one campaign's cooldown and its multi-step offers in progress in a cache file. The text is
 * parsed into memory on construction, and changes are made in memory first and then written out
 * whole. An offer's record enters the cache when a step is bought and leaves it when the offer is
 * completed.
 */
#include "liveops/campaigns/CampaignProgression.h"

#include "liveops/config/DocumentReading.h"
#include "liveops/features/NPO.h"
#include "liveops/storage/SafeFileName.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace liveops {

using platform::json::Json;

std::optional<CampaignCache> CampaignCache::FromText(std::string_view text, platform::json::ReadReport& report) {
    return document::ReadText(text, report, [](const document::Value& root, platform::json::ReadContext& context) {
        document::Object object(root, context);
        CampaignCache cache;
        object.Read("featuresId", cache._featuresId);
        object.Read("cooldownDuration", cache._cooldownDuration);
        if (cache._cooldownDuration < 0) {
            // Kept from a damaged file, a negative length would end the cooldown before it started.
            auto scope = object.Enter("cooldownDuration");
            context.Problem("a negative cooldown is refused; no cooldown is kept");
            cache._cooldownDuration = 0;
        }
        std::optional<platform::DateTime> start;
        object.Read("cooldownStartDate", start);
        // A missing start date becomes MinValue, so the field has a value in either case.
        cache._cooldownStartDate = start.value_or(platform::DateTime::MinValue());
        // Entries the converter returns null for are dropped, so the loaded list holds no null
        // records.
        object.EachOf("features", [&](const document::Value& entry) {
            if (auto record = FeatureConverter::ReadJson(entry, context)) cache._features.push_back(record);
        });
        return cache;
    });
}

// Each record is written from the source document it was read from, not rebuilt from its fields.
std::string CampaignCache::ToText() const {
    Json json = Json::object();
    json["featuresId"] = _featuresId;
    json["cooldownDuration"] = _cooldownDuration;
    json["cooldownStartDate"] = _cooldownStartDate.ToString("o");
    json["features"] = Json::array();
    for (const auto& record : _features)
        json["features"].push_back(record->source ? document::ToJson(record->source->Root()) : Json());
    return platform::json::WriteCompact(json);
}

CampaignProgression::CampaignProgression(const std::string& campaignName)
    : _cache(SafeFileName::ForCampaign(campaignName), "", [](const std::string& text, std::string& reason) {
          platform::json::ReadReport report;
          if (CampaignCache::FromText(text, report)) return true;
          reason = document::Refusal(report);
          return false;
      }) {
    LoadCache();
}

void CampaignProgression::LoadCache() {
    // Starting from empty data means that a missing or unreadable file leaves no cooldown and no
    // records, rather than those loaded earlier.
    _data = CampaignCache{};
    const std::string text = _cache.ReadCache();
    if (text.empty()) return;
    platform::json::ReadReport report;
    if (auto read = CampaignCache::FromText(text, report)) {
        _data = std::move(*read);
        document::LogProblems(_cache.fileName(), report.Problems);
        return;
    }
    platform::Log::Error("DadoriRora: the campaign cache " + _cache.fileName() +
                         " cannot be read: " + document::Refusal(report));
}

void CampaignProgression::ResetCache() {
    _cache.DeleteCache();
}

// A failed write is only logged: the change stays in memory and goes out with the next successful
// save.
void CampaignProgression::Save() {
    if (!_cache.UpdateCacheIfNeeded(_data.ToText()))
        platform::Log::Error("DadoriRora: the campaign cache " + _cache.fileName() + " could not be written");
}

void CampaignProgression::SetCooldown(std::int32_t duration, platform::DateTime start) {
    _data.SetCooldown(duration, start);
    Save();
}

void CampaignProgression::OnStatusChanged(const std::string& status, IFeature& feature) {
    auto* npo = dynamic_cast<NPO*>(&feature);
    if (!npo || !npo->serverNPO) return;
    auto& records = _data.GetFeatures();
    auto& ids = _data.FeaturesId();
    // Compares shared pointers, not ids: a feature matches only if it was built from the very
    // record object held here, such as one SyncServerFeaturesWithProgression handed out.
    const auto found = std::find(records.begin(), records.end(), npo->serverNPO);
    // In a three-step offer the first purchase adds and saves the record, the next two find it and
    // write nothing, and NPOCompleted removes it.
    if (status == ToString(FeatureSetStatus::SubFeaturePurchaseSuccess) && found == records.end()) {
        records.push_back(npo->serverNPO);
        ids.push_back(npo->serverNPO->id);
        Save();
    }
    if (status == ToString(NPOStatus::NPOCompleted) && found != records.end()) {
        records.erase(found);
        // The id list is kept in step with the records, since the campaign uses both to filter
        // fetched offers.
        if (auto id = std::find(ids.begin(), ids.end(), npo->serverNPO->id); id != ids.end()) ids.erase(id);
        Save();
    }
}

} // namespace liveops
