// The install campaign and the monetisation segment it gives. The campaign is captured once per installation from
// the SDK's first attribution notification and saved ("CampaignAttributionData"); the segment is worked out again at
// every request from remote rules: exact campaign names first, then key words inside the campaign name.
#pragma once

#include "foundation/session/ISessionInitializable.h"
#include "persistence/remoteconfig/ARemoteConfig.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "persistence/repository/IRepositoryService.h"
#include "persistence/repository/ISaveable.h"
#include "platform/core/Event.h"
#include "platform/json/Json.h"
#include "platform/json/ReadContext.h"
#include "platform/sdk/TolmicBrask.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

enum class SegmentType : std::int32_t { IAA = 0, Blended = 1, IAP = 2 };

inline constexpr std::pair<SegmentType, std::string_view> SegmentNames[] = {
    {SegmentType::IAA, "IAA"}, {SegmentType::Blended, "Blended"}, {SegmentType::IAP, "IAP"}};
// "IAA", "Blended", "IAP"; the number of a value that names no segment.
std::string ToString(SegmentType segment);
bool IsDefined(SegmentType segment);
// A segment name ignoring case.
bool TryParseSegment(std::string_view text, SegmentType& out);
// Records carry a segment as its name (any case) or its number.
bool FromJson(const platform::json::Json& j, SegmentType& out, platform::json::ReadContext& context);
platform::json::Json ToJson(SegmentType value);

// The value of the segment's own setting; any value that names no segment counts as Blended.
template <typename T> const T& ForSegment(SegmentType segment, const T& iaa, const T& blended, const T& iap) {
    if (segment == SegmentType::IAA) return iaa;
    if (segment == SegmentType::IAP) return iap;
    return blended;
}

class CampaignAttributionSaveData : public persistence::SaveableRecord<CampaignAttributionSaveData> {
public:
    std::string Campaign;
    bool IsCaptured = false;
    std::string GetLocalFileName() const override { return "CampaignAttributionData"; }
    template <class V> void Fields(V& v) {
        v("Campaign", Campaign);
        v("IsCaptured", IsCaptured);
    }
};

class ICampaignAttributionService {
public:
    virtual ~ICampaignAttributionService() = default;
    virtual std::string Campaign() const = 0;
    virtual bool IsCaptured() const = 0;
};

struct CampaignKeyMapping {
    std::string Key;
    SegmentType Segment = SegmentType::IAA;
    template <class V> void Fields(V& v) {
        v("Key", Key);
        v("Segment", Segment);
    }
};

struct CampaignKeyMappingData {
    std::vector<CampaignKeyMapping> Mappings;
    template <class V> void Fields(V& v) { v("Mappings", Mappings); }
};

struct CampaignSegmentationConfig {
    bool IsActive = false;
    std::string CampaignKeysJson = DefaultCampaignKeysJson();
    std::string CampaignMappingsJson;
    SegmentType OrganicSegment = SegmentType::Blended;

    static std::string DefaultCampaignKeysJson();
    template <class V> void Fields(V& v) {
        v("IsActive", IsActive);
        v("CampaignKeysJson", CampaignKeysJson);
        v("CampaignMappingsJson", CampaignMappingsJson);
        v("OrganicSegment", OrganicSegment);
    }
};

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class CampaignSegmentationConfigData
    : public persistence::ARemoteConfigOf<CampaignSegmentationConfigData, CampaignSegmentationConfig> {
public:
    static constexpr const char* OrganicCampaign = "organic";
    static constexpr const char* MatchReasonOrganic = "organic";
    static constexpr const char* MatchReasonExactMatch = "exact_match";
    static constexpr const char* MatchReasonKey = "key:";
    static constexpr const char* MatchReasonNoMatch = "no_match";

    std::map<std::string, SegmentType, CaseInsensitiveLess> CampaignMappings;
    std::optional<CampaignKeyMappingData> CampaignKeysData;

    SegmentType GetSegment(const std::string& campaign) const;
    SegmentType GetSegment(const std::string& campaign, std::string& reason) const;
    // The parsing that follows a remote apply; public so a tester's page and the tests can run it.
    void OnRemoteLoaded(bool success) override;

private:
    void ParseKeys(const CampaignSegmentationConfig& config);
    void ParseMappings(const CampaignSegmentationConfig& config);
};

class CampaignAttributionService final : public ICampaignAttributionService,
                                         public Kettlevane::Essentials::ISessionInitializable {
public:
    CampaignAttributionService(std::shared_ptr<persistence::IRepositoryService> repository,
                               std::shared_ptr<persistence::RemoteConfigInitializer> remoteConfigInitializer);
    ~CampaignAttributionService() override;

    virtual std::string ToString() const { return "CampaignAttributionService"; }
    std::string Campaign() const override { return _campaign; }
    bool IsCaptured() const override { return _isCaptured; }
    int Order() const override;
    platform::Task<void> Initialize(platform::CancellationToken ctoken) override;
    void OnAttributionChanged(const platform::sdk::AttributionInfo& info);
    platform::Task<void> SaveToPersistence();

private:
    void Unsubscribe();
    void TrackCapture(const std::string& campaign);

    std::shared_ptr<persistence::IRepositoryService> _repository;
    std::shared_ptr<persistence::RemoteConfigInitializer> _remoteConfigInitializer;
    std::shared_ptr<CampaignAttributionSaveData> cachedData;
    platform::CancellationToken token;
    std::string _campaign;
    bool _isCaptured = false;
    platform::EventToken subscription_ = 0;
    // The SDK subscribed to (tests replace it): the handler is removed from that one only.
    platform::sdk::SdkBackend* subscribedOn_ = nullptr;
};

// The player's monetisation segment, worked out at each call.
class ICampaignSegmentationService {
public:
    virtual ~ICampaignSegmentationService() = default;
    virtual SegmentType GetUserSegment() const = 0;
};

class CampaignSegmentationService final : public ICampaignSegmentationService,
                                          public Kettlevane::Essentials::ISessionInitializable {
public:
    CampaignSegmentationService(std::shared_ptr<ICampaignAttributionService> attributionService,
                                std::shared_ptr<persistence::RemoteConfigInitializer> remoteConfigInitializer);
    virtual std::string ToString() const { return "CampaignSegmentationService"; }
    SegmentType GetUserSegment() const override;
    int Order() const override;
    platform::Task<void> Initialize(platform::CancellationToken) override { co_return; }

private:
    std::shared_ptr<ICampaignAttributionService> _attribution;
    std::shared_ptr<persistence::RemoteConfigInitializer> _remoteConfigInitializer;
};

namespace CampaignSegmentationAnalytics {
void TrackCampaignCaptured(const std::string& campaign, SegmentType segment);
void TrackUnknownCampaign(const std::string& campaign, const std::string& reason);
} // namespace CampaignSegmentationAnalytics

} // namespace services
