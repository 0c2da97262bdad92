// The advertisement network's token: one JSON object of facts about the application, this session and the
// player's ad history, handed to the network's plugin at start and again at every ad load request and every ad
// loaded. The facts arrive as the SDK's analytics notifications; what must outlive a run is kept in the settings
// store (QvrTokenHelper). No failure here reaches the game: it is logged and reported to the crash log.
#pragma once

#include "platform/json/Json.h"
#include "platform/sdk/AnalyticsNotifications.h"
#include "platform/text/DateTime.h"
#include "services/qvr/QvrTokenRecords.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace services {

// Application and session facts.
class QvrTokenAppInfo {
public:
    static constexpr const char* SESSION_START_DATE_KEY = "session_start_date_key";
    static constexpr const char* ATTRIBUTION_DATA_KEY = "attribution_data_key";

    QvrTokenAppInfo();

    std::string EngineName;
    std::string EngineVersion;
    std::string TbVersion;
    std::optional<std::string> FirstAppLaunchDate;
    std::string TanUserId;
    std::string SessionStartDate;
    std::optional<std::string> PreviousSessionStartDate;
    std::int32_t AppOpenCountSinceInstall = 0;
    std::optional<std::string> AppStoreId; // only on iOS builds
    std::int32_t PlayTime = 0;             // seconds of the games finished in this run
    std::int32_t GameWonCount = 0;
    std::string SessionId;
    std::int32_t SessionCount = 0;

    QvrGameCount GameCount() const;
    // Whole seconds since this object was made (0 when not positive).
    std::int64_t SecondsSinceStart() const;
    // Read from the SDK the first time it is not empty, then kept.
    const std::string& AttributionUserId();
    QvrPerfMetrics& PerfMetrics() { return _perfMetrics; }
    QvrAttributionData& AttributionData() { return _attributionData; }

private:
    platform::DateTime _startTime;
    QvrPerfMetrics _perfMetrics;
    QvrAttributionData _attributionData;
    std::string _attributionUserId;
    std::int32_t _initialGameCount = 0;
};

// Advertisement facts.
class QvrTokenAdsInfo {
public:
    static constexpr const char* FIRST_SESSION_ADS_KEY = "first_ad_sessions_key";
    static constexpr const char* PREV_SESSION_ADS_KEY = "prev_ad_session_key";
    static constexpr const char* TOTAL_ADS_REVENUE_KEY = "total_ads_revenue_key";
    static constexpr const char* FS_CLICK_COUNT_KEY = "fs_click_count_key";
    static constexpr const char* RV_CLICK_COUNT_KEY = "rv_click_count_key";

    QvrTokenAdsInfo();

    std::int32_t LoadRequestCount = 0;
    QvrAdsIndex AdLoadedIndex;
    QvrImpressionIds AdImpressionIds;

    void OnLoadRequest(const std::string& placement, const platform::sdk::AdEventInfo& info);
    void OnLoaded(const std::string& placement, const platform::sdk::AdEventInfo& info);
    void OnImpression(const platform::sdk::AdEventInfo& info);
    void OnShown(const std::string& placement);
    void OnClicked(const std::string& placement);
    void OnReview(const std::string& placement, const platform::sdk::AdEventInfo& info);
    void OnClosed(const std::string& placement, const platform::sdk::AdEventInfo& info);
    // Premium and the player's purchases, read on the main thread.
    void RefreshPurchases();

    // The token's members of this part, in the token's order (keys 20 to 40 but 37 and 38).
    void AppendLoadFacts(platform::json::Json& token) const;
    void AppendAdFacts(platform::json::Json& token) const;
    void AppendPurchaseFacts(platform::json::Json& token) const;
    bool IsRvSkipped() const { return _isRvSkipped; }

    // For tests and the debugger.
    const std::deque<QvrAdData>& ActiveSessionAds() const { return _activeSessionAdsQueue; }
    const std::vector<QvrAdData>& FirstSessionAds() const { return _firstSessionAdsList; }

private:
    void MergeActive(const QvrAdData& ad);
    void MergeFirst(const QvrAdData& ad);
    void QueuePurchaseRefresh();

    std::vector<QvrAdData> _firstSessionAdsList;
    std::deque<QvrAdData> _activeSessionAdsQueue;
    platform::json::Json _prevSessionAdsList = platform::json::Json::array();
    mutable std::mutex _syncRoot;
    std::string _fsReviewCreativeId;
    std::string _rvReviewCreativeId;
    bool _isRvSkipped = false;
    bool _isPremiumUser = false;
    std::optional<platform::json::Json> _userPurchase;
    QvrAdsClick _adClick;
    QvrAdsCount _adClickCount;
    QvrAdsAmount _sessionRevenue;
    QvrAdsAmount _totalRevenue;
    QvrAdsAmount _lastCpm;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class QvrTokenGenerator {
public:
    static constexpr const char* TAG = "QvrTokenGenerator";

    QvrTokenGenerator() = default;
    QvrTokenGenerator(const QvrTokenGenerator&) = delete;
    QvrTokenGenerator& operator=(const QvrTokenGenerator&) = delete;

    // Gathers the facts, listens to the SDK's notifications and sends the first token.
    void Start();
    // The token as it stands (the map written to the plugin).
    platform::json::Json BuildToken();
    // Builds the token and hands it to the plugin; a failure keeps the plugin's previous token.
    void SendSdkExtrasParameters();

    QvrTokenAppInfo* AppInfo() { return _appInfo.get(); }
    QvrTokenAdsInfo* AdsInfo() { return _adsInfo.get(); }

    // The process's builder, made by the first start of the ad network (none before).
    static QvrTokenGenerator* Current();
    // Sets the network's start to make the process's builder and apply the stored switches.
    static void InstallStartHook();

private:
    void Subscribe();

    std::unique_ptr<QvrTokenAppInfo> _appInfo;
    std::unique_ptr<QvrTokenAdsInfo> _adsInfo;
    // Handlers hold this weakly, so a builder that goes (tests) is never called.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// "yyyy-MM-ddTHH:mm:ss.fffZ" of a UTC time.
std::string QvrTokenDate(const platform::DateTime& time);

} // namespace services
