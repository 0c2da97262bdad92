#include "platform/sdk/detail/SdkBackend.h"

#include "platform/sdk/detail/QvrSdk.h"
#include "platform/sdk/detail/SdkLog.h"

namespace platform::sdk {

void SdkConfig::ApplyCommandLine(int argc, const char* const* argv) {
    const std::string campaignOption = "--campaign=";
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        std::string arg = argv[i];
        if (arg == "--dev-tools")
            debugAccess = true;
        else if (arg.rfind(campaignOption, 0) == 0)
            campaign = arg.substr(campaignOption.size());
    }
}

SdkBackend::SdkBackend(SdkConfig config, std::shared_ptr<device::IKeyValueStorage> storage)
    : config_(std::move(config)),
      storage_(storage ? std::move(storage) : std::make_shared<device::InMemoryKeyValueStorage>()), counts_(storage_),
      store_(executor_, storage_), ads_(executor_, notifications_, [this] { return IsPremium(); }), init_(executor_),
      attribution_(executor_) {
    analytics_.SetJsonLinesPath(config_.analyticsFilePath);
    store_.SetNotifications(&notifications_);
    counts_.OnLaunch();
    ads_.OnAdShown.Subscribe([this](AdKind kind, const std::string&) {
        if (kind == AdKind::Interstitial)
            counts_.CountInterstitial();
        else
            counts_.CountRewardedVideo();
    });
}

void SdkBackend::Start() {
    if (!config_.remoteConfigPath.empty()) remote_.LoadFromFile(config_.remoteConfigPath);
    if (!config_.productCataloguePath.empty()) store_.LoadCatalogueFromFile(config_.productCataloguePath);
    if (initPosted_) return;
    initPosted_ = true;
    executor_.Post([this] { CompleteInit(); });
}

void SdkBackend::CompleteInit() {
    initPosted_ = true;
    if (IsInitFinished()) return;
    StartMediation();
    init_.Publish({config_.countryCode, privacy_.AdsConsentGranted(), privacy_.AnalyticsConsentGranted()});
    AttributionInfo attribution;
    attribution.Campaign = config_.campaign.value_or("");
    // The stand-in's attribution provider knows the install by the analytics user id.
    attribution.UserId = counts_.UserId();
    attribution_.Publish(attribution);
}

// The ad network starts in this order: enforcement off, consent, do-not-sell, then the network itself.
void SdkBackend::StartMediation() {
    bool consent = privacy_.AdsConsentGranted();
    QvrSdk::SetExtraParameter("ads_enforcement", "false");
    QvrSdk::SetHasUserConsent(consent);
    QvrSdk::SetDoNotSell(privacy_.DoNotSellApplies() && !consent);
    QvrSdk::Initialize();
}

void SdkBackend::OnGameStarted(const GameStartedParameters& parameters) {
    gameStart_ = std::chrono::steady_clock::now();
    counts_.CountGame();
    analytics_.OnGameStarted(parameters);
}

void SdkBackend::OnGameFinished(const GameFinishedParameters& parameters) {
    analytics_.OnGameFinished(parameters);
    GameFinishedInfo info;
    info.Won = parameters.status;
    if (gameStart_ != std::chrono::steady_clock::time_point{}) {
        auto elapsed = std::chrono::steady_clock::now() - gameStart_;
        info.DurationMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    }
    notifications_.OnGameFinished.Raise(info);
}

void SdkBackend::EnablePremium() {
    storage_->SetInt(PremiumKey, 1);
    storage_->Save();
}

bool SdkBackend::IsPremium() const {
    return storage_->GetInt(PremiumKey).value_or(0) == 1;
}

void SdkBackend::TrackAttributionEvent(const std::string& token) {
    if (token.empty()) return;
    nlohmann::ordered_json data;
    data["token"] = token;
    analytics_.Record("attribution_token", token, std::move(data));
}

void SdkBackend::OpenStore() {
    ++openStoreCalls_;
    analytics_.Record("open_store", config_.storePageUrl, nlohmann::ordered_json::object());
    if (config_.storePageUrl.empty() || !urlOpener_) return;
    if (!urlOpener_->OpenURL(config_.storePageUrl)) SdkLogWrite(SdkLogLevel::Warning, "AppInfo: store page refused");
}

} // namespace platform::sdk
