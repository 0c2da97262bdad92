// The token's facts kept in the settings store across runs (the first ads since install, the last run's ads, revenue,
// clicks, the session start date, the attribution) and the tester's stored switches. Readers never fail: an entry
// missing or unreadable gives its empty default, and a failure is written to the log as
// "QvrTokenHelper <operation> error: <message>".
#pragma once

#include "platform/json/Json.h"
#include "services/qvr/QvrTokenRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace services {

struct QvrTokenHelper {
    static constexpr const char* TAG = "QvrTokenHelper";

    static std::vector<QvrAdData> GetAdsSession(const std::string& key);
    // The list under `key` as ad descriptors.
    static platform::json::Json GetAdsSessionAsDictionary(const std::string& key);
    static QvrAdsAmount GetAdsRevenue(const std::string& key);
    static std::int32_t GetAdsCount(const std::string& key);
    static QvrAttributionData GetAttributionData(const std::string& key);
    // The date stored under `key` before this call, then `date` in its place; none when there was none.
    static std::optional<std::string> GetAndUpdateSessionDate(const std::string& key, const std::string& date);
    // One map per purchased product, the first 20 of the SDK's list: "id", "type", "price", "currency".
    static platform::json::Json GetUserPurchases();

    static void SaveAdsSession(const std::string& key, const std::vector<QvrAdData>& ads);
    static void SaveAdsRevenue(const std::string& key, const QvrAdsAmount& amount);
    static void SaveAdsCount(const std::string& key, std::int32_t count);
    static void SaveAttributionData(const std::string& key, const QvrAttributionData& data);

    // The token's form of one ad: "placement", then the texts, cpm, date and duration when present, "is_shown",
    // then "is_clicked" and "is_skipped" when known. The impression id is not part of it.
    static platform::json::Json ToDescriptor(const QvrAdData& ad);
    static platform::json::Json ToDictionaryList(const std::vector<QvrAdData>& ads);

    static void LogError(const std::string& operation, const std::string& message);
};

// The tester's switches of the ad network, integers 1 or 0 in the settings store (missing: off).
struct QvrPreferences {
    static constexpr const char* TEST_ADS_KEY = "qvr_test_ads_enabled";
    static constexpr const char* DEBUG_MODE_KEY = "qvr_debug_mode_enabled";

    static bool IsTestAdsEnabled() { return GetBool(TEST_ADS_KEY, false); }
    static void SetTestAdsEnabled(bool value) { SetBool(TEST_ADS_KEY, value); }
    static bool IsDebugModeEnabled() { return GetBool(DEBUG_MODE_KEY, false); }
    static void SetDebugModeEnabled(bool value) { SetBool(DEBUG_MODE_KEY, value); }

    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetBool(const std::string& key, bool value);
};

} // namespace services
