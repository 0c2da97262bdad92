/*
 * Decides which segment a player belongs to from the campaign that brought them in. The
 * attribution service captures the campaign name once, stores it and reports it to analytics. The
 * config data turns its remote JSON texts into an exact-name table and a list of key rules after
 * each successful remote load. The segmentation service joins the two, passing the captured name
 * through the rules on each request. Blended is the answer wherever the config is absent, inactive
 * or has no match.
 */
#include "services/ads/CampaignSegmentation.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/session/SessionInitializableOrderConsts.h"
#include "platform/core/Exceptions.h"
#include "platform/json/Record.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

#include <limits>

namespace services {

using Kettlevane::Essentials::LoggerUtils;
using platform::StringComparison;
namespace Strings = platform::Strings;

namespace {
constexpr const char* kConfigTag = "CampaignSegmentationConfigData";

// Returns null both without an initializer and when the initializer has no such config, so callers
// need a single check.
std::shared_ptr<CampaignSegmentationConfigData>
SegmentationAsset(const std::shared_ptr<persistence::RemoteConfigInitializer>& initializer) {
    return initializer ? initializer->GetConfig<CampaignSegmentationConfigData>() : nullptr;
}
} // namespace

// A value without a name is written as its number, so the logs still show what an unknown value
// was.
std::string ToString(SegmentType segment) {
    for (const auto& [value, name] : SegmentNames)
        if (value == segment) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(segment));
}

bool IsDefined(SegmentType segment) {
    for (const auto& [value, name] : SegmentNames)
        if (value == segment) return true;
    return false;
}

// Letter case is ignored. On failure out keeps its old value, so callers must look at the result
// first.
bool TryParseSegment(std::string_view text, SegmentType& out) {
    for (const auto& [value, name] : SegmentNames)
        if (Strings::Equals(text, name, StringComparison::OrdinalIgnoreCase)) {
            out = value;
            return true;
        }
    return false;
}

// Accepts a name or a whole number. A number needs no name to be accepted, so code that uses the
// value may have to call IsDefined, as GetSegment does for the organic segment.
bool FromJson(const platform::json::Json& j, SegmentType& out, platform::json::ReadContext& context) {
    if (j.is_string()) {
        if (TryParseSegment(j.get_ref<const std::string&>(), out)) return true;
        context.Problem("unknown segment \"" + j.get_ref<const std::string&>() + "\"");
        return false;
    }
    if (j.is_number_integer()) {
        const auto value = j.get<std::int64_t>();
        // Checked before the cast, because a larger number would be cut to 32 bits: 4294967296
        // would turn into 0 and pass as a valid value.
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            out = static_cast<SegmentType>(value);
            return true;
        }
    }
    // Reached by whole numbers outside 32 bits as well as by other JSON types.
    context.Problem("expected a segment name or number");
    return false;
}

// Writes the name when there is one and the number otherwise; FromJson reads both forms.
platform::json::Json ToJson(SegmentType value) {
    if (IsDefined(value)) return ToString(value);
    return static_cast<std::int32_t>(value);
}

// Names that differ only in case compare as equal: neither of "Summer" and "SUMMER" is less than
// the other, so a map with this order holds one entry for both.
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    return Strings::Compare(a, b, StringComparison::OrdinalIgnoreCase) < 0;
}

// Written from the same type that ParseKeys reads, so the text fits the parser.
std::string CampaignSegmentationConfig::DefaultCampaignKeysJson() {
    CampaignKeyMappingData data;
    data.Mappings = {
        {"ROAS-IAP", SegmentType::IAP}, {"ROAS-IAA", SegmentType::IAA}, {"ROAS-Hybrid", SegmentType::Blended}};
    return platform::json::WriteText(data);
}

// --- segment of a campaign ---

SegmentType CampaignSegmentationConfigData::GetSegment(const std::string& campaign) const {
    std::string reason;
    return GetSegment(campaign, reason);
}

// Tries the organic rule, then the exact names, then the key rules, and stops at the first that
// applies; reason is set on each path. With the default rules, "summer_roas-iaa_us" has no exact
// entry, does not contain "ROAS-IAP", but contains "ROAS-IAA" when case is ignored, so it gives
// IAA.
SegmentType CampaignSegmentationConfigData::GetSegment(const std::string& campaign, std::string& reason) const {
    // An empty name counts as organic. This comes before the tables, so an exact mapping for the
    // organic name has no effect.
    if (campaign.empty() || Strings::Equals(campaign, OrganicCampaign, StringComparison::OrdinalIgnoreCase)) {
        reason = MatchReasonOrganic;
        const auto data = GetData();
        if (!data) {
            LoggerUtils::LogWarning("[CampaignSegmentationConfigData] GetData is null, defaulting organic segment to "
                                    "Blended");
            return SegmentType::Blended;
        }
        // The JSON reader lets unnamed numbers through, so the value is checked here before it is
        // handed out.
        if (!IsDefined(data->OrganicSegment)) {
            LoggerUtils::LogWarning(platform::Format("[{0}] Invalid OrganicSegment value {1}, defaulting to Blended",
                                                     kConfigTag, static_cast<std::int32_t>(data->OrganicSegment)));
            return SegmentType::Blended;
        }
        LoggerUtils::Log(
            platform::Format("[{0}] Campaign is organic -> Segment: {1}", kConfigTag, ToString(data->OrganicSegment)));
        return data->OrganicSegment;
    }
    if (auto exact = CampaignMappings.find(campaign); exact != CampaignMappings.end()) {
        reason = MatchReasonExactMatch;
        LoggerUtils::Log(platform::Format("[{0}] Exact campaign match found for '{1}' -> Segment: {2}", kConfigTag,
                                          campaign, ToString(exact->second)));
        return exact->second;
    }
    // The first rule in list order wins, not the longest key. With "ROAS" listed before
    // "ROAS-IAP", the second would not be reached.
    if (CampaignKeysData)
        for (const CampaignKeyMapping& rule : CampaignKeysData->Mappings) {
            // An empty key is contained in any name and would catch every campaign that got this
            // far.
            if (rule.Key.empty() || !Strings::Contains(campaign, rule.Key, StringComparison::OrdinalIgnoreCase))
                continue;
            reason = std::string(MatchReasonKey) + rule.Key;
            LoggerUtils::Log(platform::Format("[{0}] Key match found for '{1}' with key '{2}' -> Segment: {3}",
                                              kConfigTag, campaign, rule.Key, ToString(rule.Segment)));
            return rule.Segment;
        }
    // TrackCapture compares the reason with this constant to decide whether to report an unknown
    // campaign.
    reason = MatchReasonNoMatch;
    LoggerUtils::Log(platform::Format("[{0}] No match found for campaign '{1}' -> Defaulting to Segment: {2}",
                                      kConfigTag, campaign, ToString(SegmentType::Blended)));
    return SegmentType::Blended;
}

// --- parsing after a remote apply ---

void CampaignSegmentationConfigData::OnRemoteLoaded(bool success) {
    // The base class goes first, so the data read below is in the state it leaves.
    ARemoteConfigOf::OnRemoteLoaded(success);
    // Without remote values nothing is parsed: only the organic rule and the no-match default apply.
    if (!success) return;
    const auto config = GetData();
    if (!config) {
        LoggerUtils::LogError("[CampaignSegmentationConfigData] Config initialization failed.");
        return;
    }
    // The two texts are parsed independently: unreadable keys do not stop the exact mappings from
    // loading.
    ParseKeys(*config);
    ParseMappings(*config);
    LoggerUtils::Log(platform::Format("[{0}] Config loaded - Active: {1}, Exact Mappings: {2}, Key Rules: {3}",
                                      kConfigTag, config->IsActive, static_cast<int>(CampaignMappings.size()),
                                      CampaignKeysData ? static_cast<int>(CampaignKeysData->Mappings.size()) : 0));
}

// The rules are replaced as a whole. Empty or unreadable text leaves CampaignKeysData unset, so
// rules from an earlier load do not linger.
void CampaignSegmentationConfigData::ParseKeys(const CampaignSegmentationConfig& config) {
    if (config.CampaignKeysJson.empty()) {
        CampaignKeysData.reset();
        LoggerUtils::Log("[CampaignSegmentationConfigData] No campaign keys JSON found (this is OK if using exact "
                         "mappings)");
        return;
    }
    // Parsed into a local object and moved in at the end, so a partly read list does not reach
    // GetSegment.
    CampaignKeyMappingData parsed;
    const platform::json::ReadReport report = platform::json::ReadText(config.CampaignKeysJson, parsed);
    // A rule whose key or segment cannot be read would otherwise count with a default segment.
    if (!report.Clean()) {
        LoggerUtils::LogException(platform::FormatException(report.Summary()),
                                  "[CampaignSegmentationConfigData] Failed to parse campaign keys JSON");
        CampaignKeysData.reset();
        return;
    }
    CampaignKeysData = std::move(parsed);
}

void CampaignSegmentationConfigData::ParseMappings(const CampaignSegmentationConfig& config) {
    // Cleared before any check, so empty or unreadable text leaves no mappings instead of the
    // previous ones.
    CampaignMappings.clear();
    if (config.CampaignMappingsJson.empty()) return;
    std::string error;
    const std::optional<platform::json::Json> document = platform::json::TryParse(config.CampaignMappingsJson, &error);
    // The shape is checked in full before anything is inserted. Of three members, one holding the
    // number 5 causes all three to be rejected, while one holding an unknown segment name is
    // skipped alone further down.
    bool readable = document && document->is_object();
    if (readable)
        for (const auto& [name, value] : document->items())
            readable = readable && value.is_string();
    if (!readable) {
        LoggerUtils::LogException(
            platform::FormatException(error.empty() ? "the mappings are not an object of segment names" : error),
            "[CampaignSegmentationConfigData] Failed to parse campaign mappings JSON");
        return;
    }
    for (const auto& [name, value] : document->items()) {
        // The check above has shown that each value is a string, which get_ref requires.
        const std::string& text = value.get_ref<const std::string&>();
        SegmentType segment{};
        if (!TryParseSegment(text, segment)) {
            LoggerUtils::LogWarning("[CampaignSegmentationConfigData] Invalid segment '" + text + "' for campaign '" +
                                    name + "' in mappings. Skipping.");
            continue;
        }
        // Equal names ignoring case: the later member wins.
        CampaignMappings.insert_or_assign(name, segment);
    }
    LoggerUtils::Log(platform::Format("[{0}] Loaded {1} exact campaign mappings", kConfigTag,
                                      static_cast<int>(CampaignMappings.size())));
}

// --- attribution ---

CampaignAttributionService::CampaignAttributionService(
    std::shared_ptr<persistence::IRepositoryService> repository,
    std::shared_ptr<persistence::RemoteConfigInitializer> remoteConfigInitializer)
    : _repository(std::move(repository)), _remoteConfigInitializer(std::move(remoteConfigInitializer)) {}

// The subscription's callback holds this object's address, so it must be removed before the object
// goes away.
CampaignAttributionService::~CampaignAttributionService() {
    Unsubscribe();
}

int CampaignAttributionService::Order() const {
    return Kettlevane::Essentials::SessionInitializableOrderConsts::CAMPAIGN_ATTRIBUTION_SERVICE;
}

// Restores the stored campaign and subscribes only if none was captured before. Without a
// repository, or without a stored record, it starts from a new record and the campaign lives in
// memory until a save succeeds.
platform::Task<void> CampaignAttributionService::Initialize(platform::CancellationToken ctoken) {
    std::shared_ptr<CampaignAttributionSaveData> loaded;
    if (_repository) loaded = (co_await _repository->Load<CampaignAttributionSaveData>(ctoken)).Record;
    // The same record is later changed by OnAttributionChanged and written by SaveToPersistence.
    cachedData = loaded ? loaded : std::make_shared<CampaignAttributionSaveData>();
    _campaign = cachedData->Campaign;
    _isCaptured = cachedData->IsCaptured;
    if (_isCaptured) {
        LoggerUtils::Log("[CampaignAttributionService] Campaign already captured: " + _campaign);
        co_return;
    }
    // The backend is remembered because the current one may be another by the time of
    // unsubscribing.
    subscribedOn_ = &platform::sdk::TolmicBrask::Backend();
    subscription_ = subscribedOn_->SubscribeOnAttributionChanged(
        [this](const platform::sdk::AttributionInfo& info) { OnAttributionChanged(info); });
    LoggerUtils::Log("[CampaignAttributionService] Subscribed to attribution events");
}

// The remembered backend is only compared, and is called just when it is still the current one,
// since a replaced backend may no longer exist. Clearing both fields makes a second call do
// nothing, which happens when the destructor runs after a capture.
void CampaignAttributionService::Unsubscribe() {
    if (subscribedOn_ && subscribedOn_ == &platform::sdk::TolmicBrask::Backend())
        subscribedOn_->UnSubscribeOnAttributionChanged(subscription_);
    subscribedOn_ = nullptr;
    subscription_ = 0;
}

void CampaignAttributionService::OnAttributionChanged(const platform::sdk::AttributionInfo& info) {
    // Covers notifications that arrive before the subscription is removed. The flag is set below
    // before saving and tracking, so one raised during those steps is ignored too.
    if (_isCaptured) return;
    // An attribution without a campaign is stored under the organic name, so it counts as captured
    // and is not asked for again.
    const std::string campaign =
        info.Campaign.empty() ? std::string(CampaignSegmentationConfigData::OrganicCampaign) : info.Campaign;
    if (!cachedData) cachedData = std::make_shared<CampaignAttributionSaveData>();
    _campaign = cachedData->Campaign = campaign;
    _isCaptured = cachedData->IsCaptured = true;
    // Nothing waits for the save, so SaveToPersistence handles its own failures.
    SaveToPersistence().Forget();
    // A failure in analytics must not reach the notifying backend or skip the unsubscribing below;
    // the campaign is already recorded.
    try {
        TrackCapture(campaign);
    } catch (...) {
        LoggerUtils::LogWarning("[CampaignAttributionService] Analytics tracking failed after campaign capture");
        LoggerUtils::LogException(std::current_exception(), "");
    }
    // Only the first notification after installation counts.
    Unsubscribe();
}

// Sends events only with an active config, since the segment in them would otherwise be just the
// fallback.
void CampaignAttributionService::TrackCapture(const std::string& campaign) {
    LoggerUtils::Log("[CampaignAttributionService] :: Campaign captured: " + campaign);
    const auto asset = SegmentationAsset(_remoteConfigInitializer);
    const auto config = asset ? asset->GetData() : nullptr;
    if (!config) {
        LoggerUtils::LogWarning("[CampaignAttributionService] Config not available, skipping segment analytics");
        return;
    }
    if (!config->IsActive) {
        LoggerUtils::Log("[CampaignAttributionService] Config not active, skipping segment analytics");
        return;
    }
    std::string reason;
    const SegmentType segment = asset->GetSegment(campaign, reason);
    CampaignSegmentationAnalytics::TrackCampaignCaptured(campaign, segment);
    // A campaign without a match sends two events: the captured one with Blended as its segment,
    // then the unknown one.
    if (reason == CampaignSegmentationConfigData::MatchReasonNoMatch)
        CampaignSegmentationAnalytics::TrackUnknownCampaign(campaign, reason);
}

platform::Task<void> CampaignAttributionService::SaveToPersistence() {
    if (!cachedData || !_repository) co_return;
    try {
        co_await _repository->Save(cachedData, token);
    } catch (...) {
        LoggerUtils::LogWarning("[CampaignAttributionService] Failed to persist campaign data");
        LoggerUtils::LogException(std::current_exception(), "");
    }
}

// --- segment of the player ---

CampaignSegmentationService::CampaignSegmentationService(
    std::shared_ptr<ICampaignAttributionService> attributionService,
    std::shared_ptr<persistence::RemoteConfigInitializer> remoteConfigInitializer)
    : _attribution(std::move(attributionService)), _remoteConfigInitializer(std::move(remoteConfigInitializer)) {
    // Checked once here so that GetUserSegment can use _attribution without a check.
    if (!_attribution) throw platform::ArgumentNullException("attributionService");
    if (!_remoteConfigInitializer) throw platform::ArgumentNullException("remoteConfigInitializer");
}

int CampaignSegmentationService::Order() const {
    return Kettlevane::Essentials::SessionInitializableOrderConsts::CAMPAIGN_SEGMENTATION_SERVICE;
}

// Nothing is cached, so a newly captured campaign or a new config takes effect on the next call.
SegmentType CampaignSegmentationService::GetUserSegment() const {
    const auto asset = SegmentationAsset(_remoteConfigInitializer);
    if (!asset) {
        LoggerUtils::LogWarning("[CampaignSegmentationService] Config not found, defaulting to Blended");
        return SegmentType::Blended;
    }
    const auto config = asset->GetData();
    // An inactive config gives Blended even to organic players; OrganicSegment counts only when it
    // is active.
    if (!config || !config->IsActive) return SegmentType::Blended;
    // While no campaign is known the name is empty, and GetSegment applies the organic rule.
    return asset->GetSegment(_attribution->Campaign());
}

// --- analytics ---

void CampaignSegmentationAnalytics::TrackCampaignCaptured(const std::string& campaign, SegmentType segment) {
    platform::sdk::TolmicBrask::TrackCustomEventWithContext("campaign_captured",
                                                            {{"campaign", campaign}, {"segment", ToString(segment)}});
}

void CampaignSegmentationAnalytics::TrackUnknownCampaign(const std::string& campaign, const std::string& reason) {
    platform::sdk::TolmicBrask::TrackCustomEventWithContext("campaign_unknown",
                                                            {{"campaign", campaign}, {"reason", reason}});
}

} // namespace services
