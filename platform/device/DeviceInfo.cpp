/*
 * Turns device enums into display text and supplies a device identifier that stays the same
 * between calls. The identifier comes from memory first, then from storage, and is generated only
 * when both are empty.
 */
#include "platform/device/DeviceInfo.h"

#include "platform/crypto/Guid.h"

namespace platform::device {

const char* ConnectivityText(NetworkReachability reachability) {
    switch (reachability) {
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        return "Mobile";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        return "WiFi";
    case NetworkReachability::NotReachable:
        break;
    }
    return "None";
}

const char* DeviceTypeText(DeviceType type) {
    switch (type) {
    case DeviceType::Handheld:
        return "Handheld";
    case DeviceType::Console:
        return "Console";
    case DeviceType::Desktop:
        return "Desktop";
    case DeviceType::Unknown:
        break;
    }
    return "Unknown";
}

// Without a storage the in-memory one is used, so a generated identifier then lasts only as long
// as that object.
DeviceInfo::DeviceInfo(DeviceFacts facts, std::shared_ptr<IKeyValueStorage> storage)
    : facts_(std::move(facts)), storage_(storage ? std::move(storage) : std::make_shared<InMemoryKeyValueStorage>()) {}

const std::string& DeviceInfo::DeviceUniqueIdentifier() {
    if (!deviceId_.empty()) return deviceId_;
    auto stored = storage_->GetString(DeviceIdKey);
    // An empty stored value counts as missing and is replaced below.
    if (stored && !stored->empty()) return deviceId_ = *stored;
    deviceId_ = platform::NewGuid();
    storage_->SetString(DeviceIdKey, deviceId_);
    storage_->Save();
    return deviceId_;
}

} // namespace platform::device
