/*
 * Turns a tap on a button into a mail link with recipient, subject and body, and reports how that
 * went. The button creates its action, formatter and collector in Awake and subscribes to clicks
 * in OnEnable if the remote record is active. On a click the collector takes a snapshot of device
 * and player facts, the formatter fills the templates from it, and the action checks the finished
 * context, opens the link and returns a result that is logged. The device source is a static
 * shared by the buttons.
 */
#include "services/support/SupportEmail.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneObject.h"
#include "platform/crypto/Guid.h"
#include "platform/device/DeviceInfo.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "shell/menu/UIMainMenu.h"

namespace services {

// An empty stored string counts as missing. A new identifier is saved before it is returned, so
// later calls, even after a restart, read the same value.
std::string DeviceGUID::Get() {
    auto& store = platform::storage::SettingsStore::Instance();
    std::string guid = store.GetString(Key);
    if (!guid.empty()) return guid;
    guid = platform::NewGuid();
    store.SetString(Key, guid);
    store.Save();
    return guid;
}

namespace {
std::shared_ptr<platform::device::DeviceInfo>& SharedDevice() {
    static std::shared_ptr<platform::device::DeviceInfo> device;
    return device;
}

// Resumes the search behind the inserted text, so a replacement that contains the searched text is
// not expanded again. `from` must not be empty: an empty string is found at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

const char* ReasonOf(SupportActionErrorCode code) {
    switch (code) {
    case SupportActionErrorCode::InvalidConfiguration:
        return "invalid_configuration";
    case SupportActionErrorCode::PlatformError:
        return "platform_error";
    case SupportActionErrorCode::Cancelled:
        return "cancelled";
    default:
        return "unknown";
    }
}

const char* NameOf(SupportActionErrorCode code) {
    switch (code) {
    case SupportActionErrorCode::None:
        return "None";
    case SupportActionErrorCode::InvalidConfiguration:
        return "InvalidConfiguration";
    case SupportActionErrorCode::PlatformError:
        return "PlatformError";
    default:
        return "Cancelled";
    }
}
} // namespace

// --- device information ---

std::string DeviceInfo::FormatForEmail() const {
    return "User ID: " + UserID + "\nLevel: " + std::to_string(Level) + "\nDevice Type: " + DeviceType +
           "\nOS Version: " + OSVersion + "\nConnectivity: " + Connectivity + "\n" + std::string(32, '-') +
           "\nGame Version: " + GameVersion + "\nBuild: " + BuildNumber + "\nEngine Version: " + EngineVersion;
}

// Replaces a null device with a default one, so device_ is set from here on and CollectDeviceInfo
// can use it unchecked.
DeviceInfoCollector::DeviceInfoCollector(std::shared_ptr<platform::device::DeviceInfo> device)
    : device_(device ? std::move(device) : std::make_shared<platform::device::DeviceInfo>()) {}

// Cuts the text at the marker: "Android 13 API-33" gives "Android 13". Text without the marker
// comes back as it is, and so does "API-33", because nothing would remain before the marker.
std::string DeviceInfoCollector::ParseOSVersion(const std::string& text) {
    if (text.empty()) return FallbackValue;
    const auto marker = text.find(AndroidAPIMarker);
    if (marker == std::string::npos) return text;
    const std::string before = Trim(text.substr(0, marker));
    return before.empty() ? text : before;
}

DeviceInfo DeviceInfoCollector::CollectDeviceInfo() const {
    DeviceInfo info;
    info.DeviceType = platform::device::DeviceTypeText(device_->Type());
    info.OSVersion = ParseOSVersion(device_->OperatingSystem());
    info.GameVersion = device_->AppVersion().empty() ? FallbackValue : device_->AppVersion();
    info.BuildNumber = device_->VersionCode() < 0 ? FallbackValue : std::to_string(device_->VersionCode());
    info.EngineVersion = device_->EngineVersion().empty() ? FallbackValue : device_->EngineVersion();
    switch (device_->InternetReachability()) {
    case platform::device::NetworkReachability::ReachableViaLocalAreaNetwork:
        info.Connectivity = ConnectivityWifi;
        break;
    case platform::device::NetworkReachability::ReachableViaCarrierDataNetwork:
        info.Connectivity = ConnectivityMobile;
        break;
    default:
        info.Connectivity = ConnectivityNone;
        break;
    }
    const std::string userId = platform::sdk::TolmicBrask::AnalyticsUserId();
    info.UserID = userId.empty() ? FallbackValue : userId;
    // A stored 0 is reported as level 1. The click event sends the stored value unchanged, so the
    // two differ by one.
    info.Level = persistence::Progression::Load()->CurrentLevel + 1;
    return info;
}

// --- formatting ---

std::string EmailTemplateFormatter::FormatSubject(const std::string& subjectTemplate, const DeviceInfo* deviceInfo) {
    if (subjectTemplate.empty()) return "Support Request";
    // With level 12 and user "u1", "[{OS}] [L{Level}] [{UserID}]" becomes "[Android] [L12] [u1]".
    // Without device information the user and the level both read "N/A".
    std::string subject = subjectTemplate;
    ReplaceAll(subject, "{OS}", "Android");
    ReplaceAll(subject, "{UserID}",
               deviceInfo && !deviceInfo->UserID.empty() ? deviceInfo->UserID : DeviceInfoCollector::FallbackValue);
    ReplaceAll(subject, "{Level}", deviceInfo ? std::to_string(deviceInfo->Level) : DeviceInfoCollector::FallbackValue);
    return subject;
}

// A null config gives an empty body, which Execute then rejects. The device block needs both
// pointers and the config's switch.
std::string EmailTemplateFormatter::FormatBody(const SupportButtonTuneConfig* config, const DeviceInfo* deviceInfo) {
    std::string body = config ? config->EmailBodyTemplate : std::string();
    // A template may hold a line break as two characters, a backslash and an n, as the default
    // body does. They are converted before the device block is added, so device text stays
    // untouched.
    ReplaceAll(body, "\\n", "\n");
    if (deviceInfo && config && config->CollectDeviceInfo) return body + "\n\n" + deviceInfo->FormatForEmail();
    return body;
}

// --- the mail link ---

std::string EmailSupportAction::EncodeMailtoParameter(const std::string& text) {
    if (text.empty()) return {};
    std::string normalized = text;
    // Pairs go first: if single carriage returns were replaced before them, one Windows line break
    // would turn into two. After both steps a break is a lone "\n" and leaves the loop as one
    // "%0D%0A".
    ReplaceAll(normalized, "\r\n", "\n");
    ReplaceAll(normalized, "\r", "\n");
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Bytes are read as unsigned, because a negative char would break both isalnum and the index c
    // >> 4. An "&" (0x26) becomes "%26" and cannot start another parameter; "é" in UTF-8, bytes C3
    // A9, becomes "%c3%a9".
    for (unsigned char c : normalized) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*' || c == '!' || c == '(' || c == ')')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += "%20";
        else if (c == '\n')
            out += "%0D%0A";
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

bool EmailSupportAction::IsPlainAddress(const std::string& recipient) {
    const auto at = recipient.find('@');
    if (at == std::string::npos || at == 0 || recipient.find('@', at + 1) != std::string::npos) return false;
    if (recipient.size() > 254) return false;
    for (unsigned char c : recipient) {
        const bool allowed = std::isalnum(c) || c == '@' || c == '.' || c == '-' || c == '_' || c == '+';
        if (!allowed) return false; // no "?", "&", "%", ",", blanks, line breaks or anything else
    }
    const std::string domain = recipient.substr(at + 1);
    const auto dot = domain.find('.');
    return dot != std::string::npos && dot != 0 && domain.back() != '.' && domain.find("..") == std::string::npos;
}

// Keeps the first failure in the order of the checks and opens the link only when all have passed.
// The recipient goes into the link unencoded, which is why it must pass IsPlainAddress first.
// Cancellation is looked at once, just before opening. Success means that the opener returned
// true, not that a mail was sent.
SupportActionResult EmailSupportAction::Execute(const SupportActionContext& context,
                                                platform::CancellationToken token) {
    SupportActionResult result;
    if (context.Recipient.empty())
        result = SupportActionResult::CreateFailure("No recipient email address configured",
                                                    SupportActionErrorCode::InvalidConfiguration, false);
    else if (!IsPlainAddress(context.Recipient))
        result = SupportActionResult::CreateFailure("The recipient is not a single plain e-mail address",
                                                    SupportActionErrorCode::InvalidConfiguration, false);
    else if (context.Subject.empty() || context.Body.empty())
        result = SupportActionResult::CreateFailure("Subject or body is empty",
                                                    SupportActionErrorCode::InvalidConfiguration, false);
    else if (token.IsCancellationRequested())
        result =
            SupportActionResult::CreateFailure("Operation was cancelled", SupportActionErrorCode::Cancelled, false);
    else if (!shell::HyperLinkOpener::Open("mailto:" + context.Recipient +
                                           "?subject=" + EncodeMailtoParameter(context.Subject) +
                                           "&body=" + EncodeMailtoParameter(context.Body)))
        result = SupportActionResult::CreateFailure("The mail program could not be opened",
                                                    SupportActionErrorCode::PlatformError, false);
    else
        result = SupportActionResult::CreateSuccess();
    // Reached on every outcome, since the checks above fill in `result` instead of returning.
    platform::sdk::ContextMap event{{"success", result.Success}};
    if (!result.Success) event.Set("error_reason", ReasonOf(result.ErrorCode));
    platform::sdk::TolmicBrask::TrackCustomEventWithContext("support_email_generated", event);
    return result;
}

// --- the button ---

void SupportButton::SetDevice(std::shared_ptr<platform::device::DeviceInfo> device) {
    SharedDevice() = std::move(device);
}

std::shared_ptr<platform::device::DeviceInfo> SupportButton::Device() {
    return SharedDevice();
}

// Creates the parts without which the click handler does nothing. The collector keeps the device
// known at this moment, so SetDevice has to be called earlier; a later call does not reach this
// button.
void SupportButton::Awake() {
    if (!strategy) {
        platform::Log::Error("[SupportButton] No SupportActionStrategy assigned! Defaulting to EmailSupportStrategy.");
        strategy = std::make_shared<EmailSupportStrategy>();
    }
    supportAction = strategy->CreateAction();
    formatter = strategy->CreateFormatter();
    deviceInfoCollector = std::make_shared<DeviceInfoCollector>(SharedDevice());
    cancellationTokenSource = std::make_shared<platform::CancellationTokenSource>();
}

void SupportButton::OnEnable() {
    const auto config = persistence::RemoteConfigsExtensions::GetData<SupportButtonData, SupportButtonTuneConfig>();
    // Leaves before subscribing, so this call adds no click handler to a switched-off button.
    if (!config->IsActive) {
        onDeactivate.InvokeSafe("SupportButton.onDeactivate");
        gameObject()->SetActive(false);
        return;
    }
    // A token of 0 means not subscribed, which prevents a second handler. The lambda holds a
    // handle instead of `this` and does nothing once the component is gone.
    if (platform::ui::Button* b = supportButton.Get(); b && !clickToken_)
        clickToken_ = b->onClick.Subscribe([self = platform::Handle<SupportButton>(this)] {
            if (SupportButton* s = self.Get()) s->OnSupportButtonClicked();
        });
}

void SupportButton::OnDisable() {
    if (platform::ui::Button* b = supportButton.Get()) b->onClick.Unsubscribe(clickToken_);
    clickToken_ = 0;
}

void SupportButton::OnDestroy() {
    if (cancellationTokenSource) cancellationTokenSource->Cancel();
}

void SupportButton::OnSupportButtonClicked() {
    if (!supportAction || !formatter || !deviceInfoCollector) return;
    // Asked for again on each click instead of kept from OnEnable, so the mail uses what GetData
    // returns now.
    const auto config = persistence::RemoteConfigsExtensions::GetData<SupportButtonData, SupportButtonTuneConfig>();
    const DeviceInfo info = deviceInfoCollector->CollectDeviceInfo();
    // Tracked before the action runs, so a click counts even when the mail cannot be prepared.
    platform::sdk::TolmicBrask::TrackCustomEventWithContext(
        "support_button_clicked",
        {{"user_current_level", persistence::Progression::Load()->CurrentLevel},
         {"user_current_balance", persistence::InventoryServiceExtensions::GetCoinsAmount()}});
    SupportActionContext context;
    context.Config = config;
    context.Device = info;
    context.Subject = formatter->FormatSubject(config->EmailSubject, &info);
    context.Body = formatter->FormatBody(config.get(), &info);
    context.Recipient = config->SupportEmail;
    const SupportActionResult result = supportAction->Execute(context, cancellationTokenSource->Token());
    if (result.Success)
        platform::Log::Info("[SupportButton] Support action executed successfully");
    else
        platform::Log::Error(platform::Format("[SupportButton] Failed to execute support action: {0} (Code: {1})",
                                              result.ErrorMessage, NameOf(result.ErrorCode)));
}

} // namespace services
