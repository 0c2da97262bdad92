// The support button: a click prepares an e-mail to the studio's support in the player's mail program, through a mail
// link with a subject and a body built from remote templates and, when asked, a block of device information. The
// remote record `SupportButtonTuneConfig` decides whether the button exists and holds the recipient, which must be
// one plain address. The work is split into an action and a formatter made by a strategy, so that another channel
// could be plugged in; the game has the e-mail one.
#pragma once

#include "persistence/remoteconfig/ARemoteConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Cancellation.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::device {
class DeviceInfo;
}
namespace platform::ui {
class Button;
}

namespace services {

struct SupportButtonTuneConfig {
    static constexpr const char* DefaultSubject = "Support Request - Tessaloop! [{OS}] [L{Level}] [{UserID}]";
    static constexpr const char* DefaultBody = "Is this a Bug, Payment Issue or general Feedback?\\n\\n\\n\\nWhat were "
                                               "you doing when this happened?\\n\\n\\n\\n"
                                               "How can we reproduce this on our side?\\n\\n\\n\\n";

    bool IsActive = false;
    // The studio's support address: product configuration, shipped empty (the button then reports it is not set up).
    std::string SupportEmail;
    std::string EmailSubject = DefaultSubject;
    bool CollectDeviceInfo = true;
    std::string EmailBodyTemplate = DefaultBody;
    template <class V> void Fields(V& v) {
        v("IsActive", IsActive);
        v("SupportEmail", SupportEmail);
        v("EmailSubject", EmailSubject);
        v("CollectDeviceInfo", CollectDeviceInfo);
        v("EmailBodyTemplate", EmailBodyTemplate);
    }
};
class SupportButtonData : public persistence::ARemoteConfigOf<SupportButtonData, SupportButtonTuneConfig> {};

struct DeviceInfo {
    std::string DeviceType, OSVersion, GameVersion, BuildNumber, EngineVersion, Connectivity, UserID;
    std::int32_t Level = 0;
    // The nine lines of the device block.
    std::string FormatForEmail() const;
};

// The device's identifier for support: made once (a random identifier, 36 lower-case characters) and kept in the
// settings store.
class DeviceGUID {
public:
    static constexpr const char* Key = "support_device_guid";
    static std::string Get();
};

class DeviceInfoCollector {
public:
    static constexpr const char* FallbackValue = "N/A";
    static constexpr const char* ConnectivityMobile = "Mobile";
    static constexpr const char* ConnectivityWifi = "WiFi";
    static constexpr const char* ConnectivityNone = "None";
    static constexpr const char* AndroidAPIMarker = "API-";

    // `device`: the platform's facts (defaults when none).
    explicit DeviceInfoCollector(std::shared_ptr<platform::device::DeviceInfo> device = nullptr);
    DeviceInfo CollectDeviceInfo() const;
    // The operating-system text up to the API marker, trimmed.
    static std::string ParseOSVersion(const std::string& text);

private:
    std::shared_ptr<platform::device::DeviceInfo> device_;
};

enum class SupportActionErrorCode : std::int32_t {
    None = 0,
    InvalidConfiguration = 1,
    PlatformError = 2,
    Cancelled = 3
};

struct SupportActionResult {
    bool Success = false;
    std::string ErrorMessage;
    SupportActionErrorCode ErrorCode = SupportActionErrorCode::None;
    bool ShouldTryFallback = false;
    static SupportActionResult CreateSuccess() { return {true, {}, SupportActionErrorCode::None, false}; }
    static SupportActionResult CreateFailure(std::string errorMessage, SupportActionErrorCode errorCode,
                                             bool shouldTryFallback) {
        return {false, std::move(errorMessage), errorCode, shouldTryFallback};
    }
};

struct SupportActionContext {
    std::shared_ptr<SupportButtonTuneConfig> Config;
    DeviceInfo Device;
    std::string Subject, Body, Recipient;
};

class ISupportAction {
public:
    virtual ~ISupportAction() = default;
    virtual SupportActionResult Execute(const SupportActionContext& context, platform::CancellationToken token) = 0;
};

class ISupportDataFormatter {
public:
    virtual ~ISupportDataFormatter() = default;
    virtual std::string FormatBody(const SupportButtonTuneConfig* config, const DeviceInfo* deviceInfo) = 0;
    virtual std::string FormatSubject(const std::string& subjectTemplate, const DeviceInfo* deviceInfo) = 0;
};

class EmailTemplateFormatter final : public ISupportDataFormatter {
public:
    std::string FormatBody(const SupportButtonTuneConfig* config, const DeviceInfo* deviceInfo) override;
    std::string FormatSubject(const std::string& subjectTemplate, const DeviceInfo* deviceInfo) override;
};

class EmailSupportAction final : public ISupportAction {
public:
    SupportActionResult Execute(const SupportActionContext& context, platform::CancellationToken token) override;
    // One mail-link parameter: UTF-8 percent-encoded, blanks as "%20", every line break as "%0D%0A".
    static std::string EncodeMailtoParameter(const std::string& text);
    // One plain address: a local part, "@" and a domain with a dot, nothing that could add headers or recipients.
    static bool IsPlainAddress(const std::string& recipient);
};

class SupportActionStrategy {
public:
    virtual ~SupportActionStrategy() = default;
    virtual std::shared_ptr<ISupportAction> CreateAction() = 0;
    virtual std::shared_ptr<ISupportDataFormatter> CreateFormatter() = 0;
};

class EmailSupportStrategy final : public SupportActionStrategy {
public:
    std::shared_ptr<ISupportAction> CreateAction() override { return std::make_shared<EmailSupportAction>(); }
    std::shared_ptr<ISupportDataFormatter> CreateFormatter() override {
        return std::make_shared<EmailTemplateFormatter>();
    }
};

// The button on the settings panel.
class SupportButton : public platform::Component {
public:
    platform::Handle<platform::ui::Button> supportButton;
    std::shared_ptr<SupportActionStrategy> strategy;
    // Raised when the feature is off as the button is enabled (its object is then switched off).
    platform::Event<> onDeactivate;

    // The platform's device facts for every support button (defaults when none is set).
    static void SetDevice(std::shared_ptr<platform::device::DeviceInfo> device);
    static std::shared_ptr<platform::device::DeviceInfo> Device();
    void OnSupportButtonClicked();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<ISupportAction> supportAction;
    std::shared_ptr<ISupportDataFormatter> formatter;
    std::shared_ptr<DeviceInfoCollector> deviceInfoCollector;
    std::shared_ptr<platform::CancellationTokenSource> cancellationTokenSource;
    platform::EventToken clickToken_ = 0;
};

} // namespace services
