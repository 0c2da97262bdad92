// Facts about the application and the device it runs on. Desktop values come from configuration; reachability can be
// switched so offline paths can be tried. The device identifier is made once and kept in the storage hook.
#pragma once

#include "platform/device/detail/KeyValueStorage.h"

#include <memory>
#include <string>

namespace platform::device {

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

// "None", "Mobile" or "WiFi".
const char* ConnectivityText(NetworkReachability reachability);
const char* DeviceTypeText(DeviceType type);

struct DeviceFacts {
    std::string appVersion = "0.1.0";
    int versionCode = 1;
    std::string applicationIdentifier = "com.tessaloop.game";
    std::string engineName = "Engine";
    std::string engineVersion = "1.0.0";
    std::string deviceModel = "Desktop";
    // Android form: the release, then "API-" and the level, then build details.
    std::string operatingSystem = "Android OS 14 / API-34 (desktop)";
    DeviceType deviceType = DeviceType::Handheld;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

class DeviceInfo {
public:
    static constexpr const char* DeviceIdKey = "device_unique_identifier";

    explicit DeviceInfo(DeviceFacts facts = {}, std::shared_ptr<IKeyValueStorage> storage = nullptr);

    const std::string& AppVersion() const { return facts_.appVersion; }
    int VersionCode() const { return facts_.versionCode; }
    const std::string& ApplicationIdentifier() const { return facts_.applicationIdentifier; }
    const std::string& EngineName() const { return facts_.engineName; }
    const std::string& EngineVersion() const { return facts_.engineVersion; }
    const std::string& DeviceModel() const { return facts_.deviceModel; }
    const std::string& OperatingSystem() const { return facts_.operatingSystem; }
    DeviceType Type() const { return facts_.deviceType; }
    NetworkReachability InternetReachability() const { return facts_.reachability; }
    void SetInternetReachability(NetworkReachability value) { facts_.reachability = value; }
    // Made on first use and stored (then saved) so it survives restarts.
    const std::string& DeviceUniqueIdentifier();

private:
    DeviceFacts facts_;
    std::shared_ptr<IKeyValueStorage> storage_;
    std::string deviceId_;
};

} // namespace platform::device
