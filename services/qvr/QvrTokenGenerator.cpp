/*
 * Keeps running facts about the application, the session and the ads, and turns them into the JSON
 * token given to the network's plugin. The start hook makes one builder; its Start gathers the
 * facts, subscribes to the notifications and sends the first token. From then on a handler updates
 * the application or ad facts, and a load request or a loaded ad also sends a rebuilt token; other
 * changes wait for the next send. Ad facts are merged by impression id into this session's queue
 * and the list of first ads, both saved as they change so that a later run can read them.
 */
#include "services/qvr/QvrTokenGenerator.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/device/DeviceInfo.h"
#include "platform/sdk/QvrSdk.h"
#include "platform/sdk/TolmicBrask.h"
#include "services/qvr/QvrTokenHelper.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

namespace services {

using platform::DateTime;
using platform::json::Json;
using platform::sdk::AdEventInfo;
using platform::sdk::TolmicBrask;
using C = QvrTokenConstants;

namespace {

// An empty text adds no member, so a fact that is not known is absent from the token instead of
// being an empty string.
void PutText(Json& map, const char* key, const std::string& value) {
    if (!value.empty()) map[key] = value;
}
void PutText(Json& map, const char* key, const std::optional<std::string>& value) {
    if (value && !value->empty()) map[key] = *value;
}

Json FsRv(double fs, double rv) {
    Json pair = Json::object();
    pair[C::Fs] = fs;
    pair[C::Rv] = rv;
    return pair;
}

void Report(const char* what, const std::exception& error) {
    Kettlevane::Essentials::LoggerUtils::LogError(std::string(QvrTokenGenerator::TAG) + ": " + what + error.what());
    TolmicBrask::LogException(error);
}

// Keeps the stored value of each member that has one and takes the new one otherwise; the date and the shown flag
// always take the new values.
void MergeInto(QvrAdData& entry, const QvrAdData& ad) {
    // An ad that is loaded and then closed arrives twice under one id. The load leaves the click,
    // skip and duration unset, so the close fills them in, while a network or creative id stored
    // at the load stays.
    if (entry.AdNetwork.empty()) entry.AdNetwork = ad.AdNetwork;
    if (!entry.Cpm) entry.Cpm = ad.Cpm;
    if (entry.CreativeId.empty()) entry.CreativeId = ad.CreativeId;
    if (entry.ReviewCreativeId.empty()) entry.ReviewCreativeId = ad.ReviewCreativeId;
    if (!entry.IsClicked) entry.IsClicked = ad.IsClicked;
    if (!entry.Duration) entry.Duration = ad.Duration;
    if (!entry.IsSkipped) entry.IsSkipped = ad.IsSkipped;
    // The shown flag is false at the load and true at the close, so these two must be overwritten
    // for the entry to end as a shown ad dated by its close.
    entry.Date = ad.Date;
    entry.IsShown = ad.IsShown;
}

// Null when no entry has the id. The pointer leads into the list itself, so use it before anything
// is added or removed.
template <class List> QvrAdData* FindById(List& list, const std::string& id) {
    auto found = std::find_if(list.begin(), list.end(), [&](const QvrAdData& entry) { return entry.Id == id; });
    return found == list.end() ? nullptr : &*found;
}

// Rewrites the stored date in the token's own format. The exact pattern is tried first and the
// round-trip parse only when that fails; a text neither can read is passed on unchanged, and an
// empty one gives no date.
std::optional<std::string> FirstLaunchDate(const std::string& stored) {
    if (stored.empty()) return std::nullopt;
    DateTime parsed;
    if (DateTime::TryParseExact(stored, "yyyy-MM-dd'T'HH:mm:ss'Z'", parsed) ||
        DateTime::TryParse(stored, parsed, platform::DateTimeStyles::RoundtripKind))
        return QvrTokenDate(parsed);
    return stored;
}

const char* AuthorizationName(platform::sdk::AdvertisingIdAuthorizationStatus status) {
    switch (status) {
    case platform::sdk::AdvertisingIdAuthorizationStatus::Restricted:
        return "Restricted";
    case platform::sdk::AdvertisingIdAuthorizationStatus::Denied:
        return "Denied";
    case platform::sdk::AdvertisingIdAuthorizationStatus::Authorized:
        return "Authorized";
    default:
        return "NotDetermined";
    }
}

// Integer division drops the part of a second. The clamp comes before the cast: a negative
// duration gives 0 and one beyond the 32-bit range gives INT32_MAX instead of wrapping.
std::int32_t WholeSeconds(long long milliseconds) {
    const long long seconds = milliseconds / C::MILLIS_PER_SECOND;
    return static_cast<std::int32_t>(std::clamp<long long>(seconds, 0, INT32_MAX));
}

} // namespace

std::string QvrTokenDate(const DateTime& time) {
    return time.ToString(C::DateFormat);
}

// --- application facts ---

QvrTokenAppInfo::QvrTokenAppInfo() : _startTime(DateTime::UtcNow()) {
    auto& backend = TolmicBrask::Backend();
    auto& storage = backend.Counts();
    _attributionData = QvrTokenHelper::GetAttributionData(ATTRIBUTION_DATA_KEY);
    FirstAppLaunchDate = FirstLaunchDate(storage.FirstAppLaunchDate());
    SessionStartDate = QvrTokenDate(_startTime);
    try {
        // Reads the previous run's date and stores this one in the same call, so SessionStartDate
        // has to be set first. If it throws, only the previous date is lost and the remaining
        // facts are still gathered.
        PreviousSessionStartDate = QvrTokenHelper::GetAndUpdateSessionDate(SESSION_START_DATE_KEY, SessionStartDate);
    } catch (const std::exception& error) {
        QvrTokenHelper::LogError("GetAndUpdateSessionDate", error.what());
    }
    AppOpenCountSinceInstall = storage.AppLaunchCount();
    // The baseline for this session's games: with 120 counted here and 123 later, GameCount()
    // gives a session count of 3.
    _initialGameCount = storage.GameCount();
    const platform::device::DeviceInfo device;
    EngineName = device.EngineName();
    EngineVersion = device.EngineVersion();
    TbVersion = backend.Config().sdkVersion;
    TanUserId = backend.AnalyticsUserId();
    SessionId = storage.SessionId();
    SessionCount = storage.SessionCount();
}

QvrGameCount QvrTokenAppInfo::GameCount() const {
    QvrGameCount count;
    count.TotalSinceInstall = TolmicBrask::Backend().Counts().GameCount();
    count.SessionCount = count.TotalSinceInstall - _initialGameCount;
    return count;
}

std::int64_t QvrTokenAppInfo::SecondsSinceStart() const {
    const double seconds = (DateTime::UtcNow() - _startTime).TotalSeconds();
    // UtcNow is a wall clock that can be set back while the game runs; the elapsed time would then
    // be negative and is told as 0.
    return seconds > 0 ? static_cast<std::int64_t>(seconds) : 0;
}

const std::string& QvrTokenAppInfo::AttributionUserId() {
    if (_attributionUserId.empty()) _attributionUserId = TolmicBrask::AttributionUserId();
    return _attributionUserId;
}

// --- advertisement facts ---

QvrTokenAdsInfo::QvrTokenAdsInfo() {
    {
        std::lock_guard lock(_syncRoot);
        _firstSessionAdsList = QvrTokenHelper::GetAdsSession(FIRST_SESSION_ADS_KEY);
        // A stored list longer than the capacity is cut at the end, which keeps its oldest ads.
        if (_firstSessionAdsList.size() > static_cast<std::size_t>(C::SESSION_CAPACITY))
            _firstSessionAdsList.resize(C::SESSION_CAPACITY);
        // The key holds the last run's ads only until MergeActive first writes this run's queue to
        // it, so it must be read here, before the notifications are subscribed.
        _prevSessionAdsList = QvrTokenHelper::GetAdsSessionAsDictionary(PREV_SESSION_ADS_KEY);
        _totalRevenue = QvrTokenHelper::GetAdsRevenue(TOTAL_ADS_REVENUE_KEY);
        _adClickCount.FsCount = QvrTokenHelper::GetAdsCount(FS_CLICK_COUNT_KEY);
        _adClickCount.RvCount = QvrTokenHelper::GetAdsCount(RV_CLICK_COUNT_KEY);
    }
    QueuePurchaseRefresh();
}

void QvrTokenAdsInfo::QueuePurchaseRefresh() {
    // The weak reference is tested before `this` is touched, so a task still queued when the
    // object is gone does nothing.
    TolmicBrask::MainThread().Post([weak = std::weak_ptr<bool>(_alive), this] {
        if (weak.lock()) RefreshPurchases();
    });
}

// GetUserPurchases answers a failure with an empty array, so after the first completed refresh
// `_userPurchase` has a value, even for a player without purchases.
void QvrTokenAdsInfo::RefreshPurchases() {
    _isPremiumUser = TolmicBrask::IsPremium();
    _userPurchase = QvrTokenHelper::GetUserPurchases();
}

// Any placement other than C::Fs is handled as a rewarded video, here and in the methods below.
// CurrentAdId follows the latest request of either kind, while FsId and RvId keep the latest of
// their own.
void QvrTokenAdsInfo::OnLoadRequest(const std::string& placement, const AdEventInfo& info) {
    ++LoadRequestCount;
    AdImpressionIds.CurrentAdId = info.ImpressionId;
    (placement == C::Fs ? AdImpressionIds.FsId : AdImpressionIds.RvId) = info.ImpressionId;
}

// Makes a not yet shown entry. Duration, IsClicked and IsSkipped stay unset so that MergeInto can
// take them from the close.
void QvrTokenAdsInfo::OnLoaded(const std::string& placement, const AdEventInfo& info) {
    QvrAdData ad;
    ad.Id = info.ImpressionId;
    ad.Placement = placement;
    ad.AdNetwork = info.AdNetwork;
    ad.CreativeId = info.CreativeId;
    ad.IsShown = false;
    ad.Date = QvrTokenDate(DateTime::UtcNow());
    ad.Cpm = placement == C::Fs ? info.InterstitialCpm : info.RewardedVideoCpm;
    ++(placement == C::Fs ? AdLoadedIndex.FsIndex : AdLoadedIndex.RvIndex);
    std::lock_guard lock(_syncRoot);
    MergeActive(ad);
    MergeFirst(ad);
}

// Keeps the revenue for OnClosed, which passes it on as the ad's Cpm and adds it to the totals. A
// revenue of 0 leaves the last amount in place, and a format other than these two is ignored.
void QvrTokenAdsInfo::OnImpression(const AdEventInfo& info) {
    if (info.Revenue == 0.0) return;
    if (info.AdFormat == "interstitial")
        _lastCpm.FsAmount = info.Revenue;
    else if (info.AdFormat == "rewarded_video")
        _lastCpm.RvAmount = info.Revenue;
}

// Clears what the previous ad of this kind left behind. Nothing here is cleared at the close, so
// until the next ad is shown the token still tells whether the last one was clicked.
void QvrTokenAdsInfo::OnShown(const std::string& placement) {
    if (placement == C::Fs) {
        _adClick.IsFsClicked = false;
        _fsReviewCreativeId.clear();
    } else {
        _adClick.IsRvClicked = false;
        _isRvSkipped = false;
        _rvReviewCreativeId.clear();
    }
}

// The flag describes the ad on screen and goes back to false at the next show; the count keeps
// growing and is written to the store by OnClosed.
void QvrTokenAdsInfo::OnClicked(const std::string& placement) {
    if (placement == C::Fs) {
        _adClick.IsFsClicked = true;
        ++_adClickCount.FsCount;
    } else {
        _adClick.IsRvClicked = true;
        ++_adClickCount.RvCount;
    }
}

// Held per kind until the close copies it into the ad's record; it has to arrive after OnShown,
// which empties it.
void QvrTokenAdsInfo::OnReview(const std::string& placement, const AdEventInfo& info) {
    (placement == C::Fs ? _fsReviewCreativeId : _rvReviewCreativeId) = info.ReviewCreativeId;
}

// Gathers what the earlier handlers left for this kind (click, revenue, review id) into one
// closed-ad record and merges it into both lists. An entry made at the load may already have a
// network and a Cpm, and MergeInto keeps those.
void QvrTokenAdsInfo::OnClosed(const std::string& placement, const AdEventInfo& info) {
    // Both kinds: a close that does not say its reward was granted counts as skipped.
    _isRvSkipped = !info.RewardGranted.value_or(false);
    QvrAdData ad;
    ad.Id = info.ImpressionId;
    ad.Placement = placement;
    ad.AdNetwork = info.AdNetwork;
    ad.CreativeId = info.CreativeId;
    ad.IsShown = true;
    ad.Duration = WholeSeconds(info.AdDurationMilliseconds);
    ad.Date = QvrTokenDate(DateTime::UtcNow());
    const bool fs = placement == C::Fs;
    if (fs) {
        // An interstitial is recorded as not skipped whatever the flag above says.
        ad.IsSkipped = false;
        ad.IsClicked = _adClick.IsFsClicked;
        ad.Cpm = _lastCpm.FsAmount;
        ad.ReviewCreativeId = _fsReviewCreativeId;
        _totalRevenue.FsAmount += _lastCpm.FsAmount;
        _sessionRevenue.FsAmount += _lastCpm.FsAmount;
    } else {
        ad.IsSkipped = _isRvSkipped;
        ad.IsClicked = _adClick.IsRvClicked;
        ad.Cpm = _lastCpm.RvAmount;
        ad.ReviewCreativeId = _rvReviewCreativeId;
        _totalRevenue.RvAmount += _lastCpm.RvAmount;
        _sessionRevenue.RvAmount += _lastCpm.RvAmount;
    }
    {
        std::lock_guard lock(_syncRoot);
        MergeActive(ad);
        MergeFirst(ad);
        QvrTokenHelper::SaveAdsRevenue(TOTAL_ADS_REVENUE_KEY, _totalRevenue);
        if (fs)
            QvrTokenHelper::SaveAdsCount(FS_CLICK_COUNT_KEY, _adClickCount.FsCount);
        else
            QvrTokenHelper::SaveAdsCount(RV_CLICK_COUNT_KEY, _adClickCount.RvCount);
    }
    QueuePurchaseRefresh();
}

// The caller holds `_syncRoot`. A full queue drops its oldest ad for the new one. An ad closed
// after it was dropped is no longer found and comes back as a new entry with the close's facts
// only.
void QvrTokenAdsInfo::MergeActive(const QvrAdData& ad) {
    if (QvrAdData* entry = FindById(_activeSessionAdsQueue, ad.Id)) {
        MergeInto(*entry, ad);
    } else {
        if (_activeSessionAdsQueue.size() >= static_cast<std::size_t>(C::SESSION_CAPACITY))
            _activeSessionAdsQueue.pop_front();
        _activeSessionAdsQueue.push_back(ad);
    }
    // The whole queue goes under the previous-session key at each change, so whatever was written
    // last before the process ends is what the next run reads as its previous session.
    QvrTokenHelper::SaveAdsSession(
        PREV_SESSION_ADS_KEY, std::vector<QvrAdData>(_activeSessionAdsQueue.begin(), _activeSessionAdsQueue.end()));
}

// The caller holds `_syncRoot`. An ad already in the list is still updated and saved when the list
// is full; just new ids are turned away.
void QvrTokenAdsInfo::MergeFirst(const QvrAdData& ad) {
    if (QvrAdData* entry = FindById(_firstSessionAdsList, ad.Id)) {
        MergeInto(*entry, ad);
    } else {
        // The first ads since install only: a full list stays as it is and is not written again.
        if (_firstSessionAdsList.size() >= static_cast<std::size_t>(C::SESSION_CAPACITY)) return;
        _firstSessionAdsList.push_back(ad);
    }
    QvrTokenHelper::SaveAdsSession(FIRST_SESSION_ADS_KEY, _firstSessionAdsList);
}

void QvrTokenAdsInfo::AppendLoadFacts(Json& token) const {
    auto& storage = TolmicBrask::Backend().Counts();
    token[C::FsLoadIndex] = AdLoadedIndex.FsIndex;
    token[C::RvLoadIndex] = AdLoadedIndex.RvIndex;
    token[C::FsCountSinceInstall] = storage.ShownInterstitialCount();
    token[C::RvCountSinceInstall] = storage.ShownRewardedVideoCount();
    token[C::FsClickCount] = _adClickCount.FsCount;
    token[C::RvClickCount] = _adClickCount.RvCount;
    token[C::RevGen] = FsRv(_sessionRevenue.FsAmount, _sessionRevenue.RvAmount);
    token[C::RevGenSinceInstall] = FsRv(_totalRevenue.FsAmount, _totalRevenue.RvAmount);
    PutText(token, C::TanImpressionId, AdImpressionIds.CurrentAdId);
    PutText(token, C::TanFsImpressionId, AdImpressionIds.FsId);
    PutText(token, C::TanRvImpressionId, AdImpressionIds.RvId);
    token[C::CountReq] = LoadRequestCount;
    Json clicks = Json::object();
    clicks[C::Fs] = _adClick.IsFsClicked ? 1 : 0;
    clicks[C::Rv] = _adClick.IsRvClicked ? 1 : 0;
    token[C::HasLastClick] = std::move(clicks);
}

void QvrTokenAdsInfo::AppendAdFacts(Json& token) const {
    token[C::LastSessionDesc] = QvrTokenHelper::ToDictionaryList(
        std::vector<QvrAdData>(_activeSessionAdsQueue.begin(), _activeSessionAdsQueue.end()));
    token[C::PrevSessionDesc] = _prevSessionAdsList;
    token[C::FirstSessionDesc] = QvrTokenHelper::ToDictionaryList(_firstSessionAdsList);
    token[C::HasSkipPriorRv] = _isRvSkipped ? 1 : 0;
}

void QvrTokenAdsInfo::AppendPurchaseFacts(Json& token) const {
    // No member at all before the first refresh; an empty list afterwards means that no purchases
    // were found or that the read failed.
    if (_userPurchase) token[C::PurchaseSinceInstall] = *_userPurchase;
    token[C::IsPremium] = _isPremiumUser ? 1 : 0;
}

// --- the builder ---

namespace {
QvrTokenGenerator*& CurrentSlot() {
    static QvrTokenGenerator* current = nullptr;
    return current;
}
} // namespace

QvrTokenGenerator* QvrTokenGenerator::Current() {
    return CurrentSlot();
}

// Only registers the hook; the builder is made when the network starts. A second start finds the
// slot filled and just applies the switches again.
void QvrTokenGenerator::InstallStartHook() {
    platform::sdk::QvrSdk::SetStartHook([] {
        // One builder per process, listening until the process ends; never destroyed, so no handler outlives it.
        if (!CurrentSlot()) {
            auto* generator = new QvrTokenGenerator();
            CurrentSlot() = generator;
            generator->Start();
        }
        platform::sdk::QvrSdk::SetTestAdsEnabled(QvrPreferences::IsTestAdsEnabled());
        platform::sdk::QvrSdk::SetDebugModeEnabled(QvrPreferences::IsDebugModeEnabled());
    });
}

// The handlers use both fact objects without a null check, so these must exist before Subscribe.
// If either constructor throws, nothing is subscribed and BuildToken returns an empty object.
void QvrTokenGenerator::Start() {
    try {
        _appInfo = std::make_unique<QvrTokenAppInfo>();
        _adsInfo = std::make_unique<QvrTokenAdsInfo>();
        Subscribe();
        SendSdkExtrasParameters();
    } catch (const std::exception& error) {
        Report("QvrAnalyticsProvider initialization error: ", error);
    }
}

void QvrTokenGenerator::Subscribe() {
    auto& notes = TolmicBrask::Backend().Notifications();
    const std::weak_ptr<bool> weak = _alive;
    // Each handler runs only while the builder lives and keeps its failures to itself.
    auto guard = [weak, this](auto action) {
        return [weak, this, action](const auto& value) {
            if (!weak.lock()) return;
            try {
                action(*this, value);
            } catch (const std::exception& error) {
                Report("QvrAnalyticsProvider SetExtrasParameters error: ", error);
            }
        };
    };
    notes.OnGameFinished += guard([](QvrTokenGenerator& self, const platform::sdk::GameFinishedInfo& game) {
        if (game.Won) ++self._appInfo->GameWonCount;
        self._appInfo->PlayTime += WholeSeconds(game.DurationMilliseconds);
    });
    notes.OnImpressionTracked +=
        guard([](QvrTokenGenerator& self, const AdEventInfo& info) { self._adsInfo->OnImpression(info); });
    notes.OnInterstitialLoadRequest += guard([](QvrTokenGenerator& self, const AdEventInfo& info) {
        self._adsInfo->OnLoadRequest(C::Fs, info);
        self.SendSdkExtrasParameters();
    });
    notes.OnInterstitialLoaded += guard([](QvrTokenGenerator& self, const AdEventInfo& info) {
        self._adsInfo->OnLoaded(C::Fs, info);
        self.SendSdkExtrasParameters();
    });
    notes.OnInterstitialShown +=
        guard([](QvrTokenGenerator& self, const AdEventInfo&) { self._adsInfo->OnShown(C::Fs); });
    notes.OnInterstitialClicked +=
        guard([](QvrTokenGenerator& self, const AdEventInfo&) { self._adsInfo->OnClicked(C::Fs); });
    notes.OnInterstitialDismissed +=
        guard([](QvrTokenGenerator& self, const AdEventInfo& info) { self._adsInfo->OnClosed(C::Fs, info); });
    notes.OnRewardedVideoShown +=
        guard([](QvrTokenGenerator& self, const AdEventInfo&) { self._adsInfo->OnShown(C::Rv); });
    notes.OnRewardedVideoClicked +=
        guard([](QvrTokenGenerator& self, const AdEventInfo&) { self._adsInfo->OnClicked(C::Rv); });
    notes.OnRewardedVideoClosed +=
        guard([](QvrTokenGenerator& self, const AdEventInfo& info) { self._adsInfo->OnClosed(C::Rv, info); });
    notes.OnPerformanceMetrics += guard([](QvrTokenGenerator& self, const platform::sdk::PerformanceMetrics& m) {
        self._appInfo->PerfMetrics().BadFrames = m.BadFrames;
        self._appInfo->PerfMetrics().TerribleFrames = m.TerribleFrames;
    });
    notes.OnRewardedVideoLoadRequest += guard([](QvrTokenGenerator& self, const AdEventInfo& info) {
        self._adsInfo->OnLoadRequest(C::Rv, info);
        self.SendSdkExtrasParameters();
    });
    notes.OnRewardedVideoLoaded += guard([](QvrTokenGenerator& self, const AdEventInfo& info) {
        self._adsInfo->OnLoaded(C::Rv, info);
        self.SendSdkExtrasParameters();
    });
    TolmicBrask::SubscribeOnAttributionChanged(
        guard([](QvrTokenGenerator& self, const platform::sdk::AttributionInfo& info) {
            QvrAttributionData& data = self._appInfo->AttributionData();
            data.Network = info.Network;
            data.Campaign = info.Campaign;
            data.CostType = info.CostType;
            // The stand-in's record has no empty cost: a cost is known when it has a type or an amount.
            data.CostAmount =
                info.CostType.empty() && info.CostAmount == 0.0 ? std::nullopt : std::optional<double>(info.CostAmount);
            data.CostCurrency = info.CostCurrency;
            // Inside the capture `data` is a copy, not the reference, so the queued save needs
            // neither the builder nor its facts to be alive.
            TolmicBrask::MainThread().Post(
                [data] { QvrTokenHelper::SaveAttributionData(QvrTokenAppInfo::ATTRIBUTION_DATA_KEY, data); });
        }));
    notes.OnInterstitialAdReview +=
        guard([](QvrTokenGenerator& self, const AdEventInfo& info) { self._adsInfo->OnReview(C::Fs, info); });
    notes.OnRewardedVideoAdReview +=
        guard([](QvrTokenGenerator& self, const AdEventInfo& info) { self._adsInfo->OnReview(C::Rv, info); });
}

Json QvrTokenGenerator::BuildToken() {
    Json token = Json::object();
    if (!_appInfo || !_adsInfo) return token;
    QvrTokenAppInfo& app = *_appInfo;
    // An engine named Abc gives the key abc_version. The unsigned char matters: tolower is
    // undefined for negative values other than EOF.
    std::string engine = app.EngineName;
    std::transform(engine.begin(), engine.end(), engine.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    PutText(token, (engine + "_version").c_str(), app.EngineVersion);
    PutText(token, C::TbraskVersion, app.TbVersion);
    token[C::PluginVersion] = platform::sdk::QvrSdk::PluginVersion;
    PutText(token, C::SessionId, app.SessionId);
    PutText(token, C::InstallDate, app.FirstAppLaunchDate);
    PutText(token, C::SessionStartDate, app.SessionStartDate);
    PutText(token, C::PrevSessionStartDate, app.PreviousSessionStartDate);
    token[C::AppOpenCount] = app.AppOpenCountSinceInstall;
    token[C::SessionCount] = app.SessionCount;
    PutText(token, C::TanUserId, app.TanUserId);
    PutText(token, C::MmpId, app.AttributionUserId());
    const QvrGameCount games = app.GameCount();
    token[C::GameCountSinceInstall] = games.TotalSinceInstall;
    token[C::GameCount] = games.SessionCount;
    Json perf = Json::object();
    perf[C::BadFrames] = app.PerfMetrics().BadFrames;
    perf[C::TerribleFrames] = app.PerfMetrics().TerribleFrames;
    token[C::PerfMetrics] = std::move(perf);
    token[C::GameCountSuccess] = app.GameWonCount;
    token[C::PlayTime] = app.PlayTime;
    token[C::TotalTime] = app.SecondsSinceStart();
    PutText(token, C::AppStoreId, app.AppStoreId);
    const QvrAttributionData& source = app.AttributionData();
    Json attribution = Json::object();
    PutText(attribution, C::Network, source.Network);
    PutText(attribution, C::Campaign, source.Campaign);
    PutText(attribution, C::CostType, source.CostType);
    // A cost of 0 that came with a cost type is written; an unknown one leaves the member out.
    if (source.CostAmount) attribution[C::CostAmount] = *source.CostAmount;
    PutText(attribution, C::CostCurrency, source.CostCurrency);
    token[C::Attribution] = std::move(attribution);
    _adsInfo->AppendLoadFacts(token);
    _adsInfo->AppendAdFacts(token);
    // Consent and tracking status are read anew for each token, so a change shows in the next one
    // sent.
    const auto& privacy = TolmicBrask::Backend().GetPrivacy();
    token[C::AdsConsentGiven] = privacy.AdsConsentGranted() ? 1 : 0;
    token[C::IdfaStatus] = AuthorizationName(privacy.AuthorizationStatus());
    _adsInfo->AppendPurchaseFacts(token);
    return token;
}

void QvrTokenGenerator::SendSdkExtrasParameters() {
    try {
        platform::sdk::QvrSdk::SetExtraParameters(platform::json::WriteCompact(BuildToken()));
    } catch (const std::exception& error) {
        Report("QvrAnalyticsProvider SetExtrasParameters error: ", error);
    }
}

} // namespace services
