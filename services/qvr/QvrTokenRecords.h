// The facts the advertisement network's token is made of: one ad, revenue and click counters, impression ids, game
// counts, frame metrics and the attribution, with the token's key texts. Records stored in the settings store list
// their members once (written by field name, nulls written).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace services {

// The texts are the names that appear in the token itself, so editing one changes what a reader of
// the token has to look up, while the C++ names can be changed freely. They are separate from the
// names the records below use for storage: an ad's creative is "crea_id" here and "CreativeId" in
// Fields.
struct QvrTokenConstants {
    static constexpr int SESSION_CAPACITY = 20;
    // An int, so dividing whole milliseconds by it drops the remainder: 2500 gives 2, not 2.5.
    static constexpr int MILLIS_PER_SECOND = 1000;
    // The quoted T and Z are literal text. The Z converts nothing, so a time has to be in UTC
    // already for the result to be true. Case matters: MM is the month and mm the minutes. The
    // fraction has three digits, so 7 milliseconds reads .007.
    static constexpr const char* DateFormat = "yyyy-MM-dd'T'HH:mm:ss.fff'Z'";

    static constexpr const char* TbraskVersion = "tbrask_version";
    static constexpr const char* PluginVersion = "plugin_version";
    static constexpr const char* SessionId = "session_id";
    static constexpr const char* InstallDate = "install_date";
    static constexpr const char* SessionStartDate = "session_start_date";
    static constexpr const char* PrevSessionStartDate = "prev_session_start_date";
    static constexpr const char* AppOpenCount = "app_open_count_since_install";
    static constexpr const char* SessionCount = "session_count_since_install";
    static constexpr const char* TanUserId = "tan_user_id";
    static constexpr const char* MmpId = "mmp_id";
    static constexpr const char* GameCountSinceInstall = "game_count_since_install";
    static constexpr const char* GameCount = "game_count";
    static constexpr const char* PerfMetrics = "perf_metrics";
    static constexpr const char* BadFrames = "bad_frames";
    static constexpr const char* TerribleFrames = "terrible_frames";
    static constexpr const char* GameCountSuccess = "game_count_success";
    static constexpr const char* PlayTime = "play_time";
    static constexpr const char* TotalTime = "total_time";
    static constexpr const char* AppStoreId = "appstore_id";
    static constexpr const char* Attribution = "attribution";
    static constexpr const char* Network = "network";
    static constexpr const char* Campaign = "campaign";
    static constexpr const char* CostType = "cost_type";
    static constexpr const char* CostAmount = "cost_amount";
    static constexpr const char* CostCurrency = "cost_currency";
    static constexpr const char* FsLoadIndex = "fs_load_index";
    static constexpr const char* RvLoadIndex = "rv_load_index";
    static constexpr const char* FsCountSinceInstall = "fs_count_since_install";
    static constexpr const char* RvCountSinceInstall = "rv_count_since_install";
    static constexpr const char* FsClickCount = "fs_click_count_since_install";
    static constexpr const char* RvClickCount = "rv_click_count_since_install";
    static constexpr const char* RevGen = "rev_gen";
    static constexpr const char* RevGenSinceInstall = "rev_gen_since_install";
    static constexpr const char* Fs = "fs";
    static constexpr const char* Rv = "rv";
    static constexpr const char* TanImpressionId = "tan_impression_id";
    static constexpr const char* TanFsImpressionId = "tan_fs_impression_id";
    static constexpr const char* TanRvImpressionId = "tan_rv_impression_id";
    static constexpr const char* CountReq = "count_req";
    static constexpr const char* HasLastClick = "has_last_click";
    static constexpr const char* LastSessionDesc = "last_x_session_desc";
    static constexpr const char* PrevSessionDesc = "prev_x_session_desc";
    static constexpr const char* FirstSessionDesc = "first_x_session_desc";
    static constexpr const char* HasSkipPriorRv = "has_skip_prior_rv";
    static constexpr const char* AdsConsentGiven = "ads_consent_given";
    static constexpr const char* IdfaStatus = "idfa_authorization_status";
    static constexpr const char* PurchaseSinceInstall = "purchase_since_install";
    static constexpr const char* IsPremium = "is_premium";

    // The ad descriptor's keys.
    static constexpr const char* Placement = "placement";
    static constexpr const char* CreaId = "crea_id";
    static constexpr const char* ReviewCreaId = "review_crea_id";
    static constexpr const char* AdNetwork = "ad_network";
    static constexpr const char* Cpm = "cpm";
    static constexpr const char* Date = "date";
    static constexpr const char* Duration = "duration";
    static constexpr const char* IsShown = "is_shown";
    static constexpr const char* IsClicked = "is_clicked";
    static constexpr const char* IsSkipped = "is_skipped";
};

// One ad: "fs" for an interstitial, "rv" for a rewarded video. Empty texts stand for none.
struct QvrAdData {
    // Stored with the rest of the ad by Fields, although the token's descriptor leaves it out.
    std::string Id;
    std::string Placement;
    std::string AdNetwork;
    // None means the value is unknown, which differs from a known 0.0: the descriptor carries the
    // key only when there is a value.
    std::optional<double> Cpm;
    std::string CreativeId;
    std::string ReviewCreativeId;
    bool IsShown = false;
    // Three states: none while it is not known, then false or true. Code that tests only for
    // presence would take a known "not clicked" for a click.
    std::optional<bool> IsClicked;
    std::optional<std::int32_t> Duration;
    std::optional<bool> IsSkipped;
    std::string Date;

    // The same list serves reading and writing, so the members are passed by reference and the
    // method is not const. The quoted names are what the stored text holds: after a rename, lists
    // saved earlier no longer match that member. A member missing from this list does not survive
    // a save and a load.
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Placement", Placement);
        v("AdNetwork", AdNetwork);
        v("Cpm", Cpm);
        v("CreativeId", CreativeId);
        v("ReviewCreativeId", ReviewCreativeId);
        v("IsShown", IsShown);
        v("IsClicked", IsClicked);
        v("Duration", Duration);
        v("IsSkipped", IsSkipped);
        v("Date", Date);
    }
};

// Plain doubles, so sums carry binary rounding (0.1 + 0.2 is not exactly 0.3) and should not be
// compared for equality.
struct QvrAdsAmount {
    double FsAmount = 0.0;
    double RvAmount = 0.0;
    template <class V> void Fields(V& v) {
        v("FsAmount", FsAmount);
        v("RvAmount", RvAmount);
    }
};

// There is no Fields here, so the pair cannot be visited as a record; code that keeps the flags
// has to handle each by itself.
struct QvrAdsClick {
    bool IsRvClicked = false;
    bool IsFsClicked = false;
};

// SaveAdsCount takes one integer per key, so keeping both counts across runs takes two keys.
struct QvrAdsCount {
    std::int32_t FsCount = 0;
    std::int32_t RvCount = 0;
};

// Both start at 1, unlike the counts above, which start at 0: after two increments an index reads
// 3 where a count reads 2.
struct QvrAdsIndex {
    std::int32_t FsIndex = 1;
    std::int32_t RvIndex = 1;
};

// An empty text stands for no id yet.
struct QvrImpressionIds {
    std::string FsId;
    std::string RvId;
    std::string CurrentAdId;
};

struct QvrGameCount {
    std::int32_t TotalSinceInstall = 0;
    std::int32_t SessionCount = 0;
};

struct QvrPerfMetrics {
    std::int32_t BadFrames = 0;
    std::int32_t TerribleFrames = 0;
};

// A default-built record, with empty texts and no amount, is also what a failed read has to look
// like to the callers of GetAttributionData.
struct QvrAttributionData {
    std::string Network;
    std::string Campaign;
    std::string CostType;
    // None is kept apart from a cost of 0.0, and is stored as null so that the difference survives
    // a reload.
    std::optional<double> CostAmount;
    std::string CostCurrency;
    template <class V> void Fields(V& v) {
        v("Network", Network);
        v("Campaign", Campaign);
        v("CostType", CostType);
        v("CostAmount", CostAmount);
        v("CostCurrency", CostCurrency);
    }
};

} // namespace services
