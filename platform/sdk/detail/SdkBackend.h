// The publisher SDK stand-in behind the TolmicBrask facade: one object holding every part (init, ads, analytics,
// crash reports, remote configuration, store, premium, privacy, attribution, debug access, executor). State lives in
// memory; what must survive a restart goes through the storage hook. Tests build one and script it.
#pragma once

#include "platform/device/detail/KeyValueStorage.h"
#include "platform/device/detail/UrlOpener.h"
#include "platform/sdk/detail/Ads.h"
#include "platform/sdk/detail/AnalyticsRecorder.h"
#include "platform/sdk/detail/AnalyticsStorage.h"
#include "platform/sdk/detail/CrashReporter.h"
#include "platform/sdk/detail/MainThreadExecutor.h"
#include "platform/sdk/detail/Privacy.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/detail/Replayed.h"
#include "platform/sdk/detail/Store.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace platform::sdk {

struct InitFinishedResult {
    std::string CountryCode;
    bool AdsConsentGranted = false;
    bool AnalyticsConsentGranted = false;
};

struct AttributionInfo {
    std::string Network;
    std::string Campaign; // empty: organic
    std::string CostType;
    double CostAmount = 0.0;
    std::string CostCurrency;
    std::string UserId; // the attribution provider's id of this install
};

struct SdkConfig {
    std::string countryCode = "US";
    std::string analyticsFilePath;    // JSON lines; empty keeps analytics in memory only
    std::string remoteConfigPath;     // remote_config.json; empty: every item missing
    std::string productCataloguePath; // empty: no products
    std::optional<std::string> campaign;
    bool debugAccess = false; // set from --dev-tools
    std::string storePageUrl; // AppInfo.OpenStore opens it when set (https only)
    std::string sdkVersion = "1.0.0";

    // Options the app passes on: --dev-tools grants debug access, --campaign=<name> sets the attribution campaign.
    void ApplyCommandLine(int argc, const char* const* argv);
};

class SdkBackend {
public:
    static constexpr const char* PremiumKey = "sdk_is_premium";

    explicit SdkBackend(SdkConfig config = {}, std::shared_ptr<device::IKeyValueStorage> storage = nullptr);
    SdkBackend(const SdkBackend&) = delete;
    SdkBackend& operator=(const SdkBackend&) = delete;

    // Loads the configured files and finishes initialisation at the next Drain().
    void Start();
    // Finishes initialisation now: mediation set-up, then the init result (and the attribution) to subscribers.
    void CompleteInit();
    bool IsInitFinished() const { return init_.Latest().has_value(); }

    EventToken SubscribeOnInitFinishedEvent(std::function<void(const InitFinishedResult&)> callback) {
        return init_.Subscribe(std::move(callback));
    }
    void UnSubscribeOnInitFinishedEvent(EventToken token) { init_.Unsubscribe(token); }
    void OnGameInteractable() { ++gameInteractableCalls_; }
    int GameInteractableCalls() const { return gameInteractableCalls_; }

    void EnablePremium();
    bool IsPremium() const;

    // Attribution wrapper: conversion tokens and the attribution-changed notification (late subscribers included).
    void TrackAttributionEvent(const std::string& token);
    EventToken SubscribeOnAttributionChanged(std::function<void(const AttributionInfo&)> callback) {
        return attribution_.Subscribe(std::move(callback));
    }
    void UnSubscribeOnAttributionChanged(EventToken token) { attribution_.Unsubscribe(token); }
    void PublishAttribution(const AttributionInfo& info) { attribution_.Publish(info); }

    std::string AnalyticsUserId() { return counts_.UserId(); }
    // The attribution provider's id of this install; empty until the attribution is known.
    std::string AttributionUserId() const { return attribution_.Latest() ? attribution_.Latest()->UserId : ""; }
    bool IsDebugAccessGranted() const { return config_.debugAccess; }
    void SetDebugAccessGranted(bool granted) { config_.debugAccess = granted; }
    // Records the request and opens the configured store page, if any, through the URL opener.
    void OpenStore();
    int OpenStoreCalls() const { return openStoreCalls_; }
    void SetUrlOpener(std::shared_ptr<device::IUrlOpener> opener) { urlOpener_ = std::move(opener); }
    const SdkConfig& Config() const { return config_; }

    MainThreadExecutor& Executor() { return executor_; }
    AnalyticsRecorder& Analytics() { return analytics_; }
    AnalyticsNotifications& Notifications() { return notifications_; }
    // Level analytics: recorded, counted, and the finished game raised with its duration since the start.
    void OnGameStarted(const GameStartedParameters& parameters);
    void OnGameFinished(const GameFinishedParameters& parameters);
    AnalyticsStorage& Counts() { return counts_; }
    CrashReporter& Crash() { return crash_; }
    RemoteConfig& Remote() { return remote_; }
    Store& GetStore() { return store_; }
    Ads& GetAds() { return ads_; }
    Privacy& GetPrivacy() { return privacy_; }
    device::IKeyValueStorage& Storage() { return *storage_; }

private:
    void StartMediation();

    SdkConfig config_;
    std::shared_ptr<device::IKeyValueStorage> storage_;
    MainThreadExecutor executor_;
    AnalyticsNotifications notifications_;
    AnalyticsRecorder analytics_;
    AnalyticsStorage counts_;
    CrashReporter crash_;
    RemoteConfig remote_;
    Privacy privacy_;
    Store store_;
    Ads ads_;
    Replayed<InitFinishedResult> init_;
    Replayed<AttributionInfo> attribution_;
    std::shared_ptr<device::IUrlOpener> urlOpener_;
    std::chrono::steady_clock::time_point gameStart_{};
    int gameInteractableCalls_ = 0;
    int openStoreCalls_ = 0;
    bool initPosted_ = false;
};

} // namespace platform::sdk
