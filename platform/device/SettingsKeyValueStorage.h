// The device and SDK stand-ins' key-value hook over the process-wide settings store, so their facts (device id,
// premium switch, counters) persist with the rest of the settings.
#pragma once

#include "platform/device/detail/KeyValueStorage.h"

namespace platform::device {

class SettingsKeyValueStorage final : public IKeyValueStorage {
public:
    std::optional<std::string> GetString(const std::string& key) const override;
    void SetString(const std::string& key, const std::string& value) override;
    std::optional<int> GetInt(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    void DeleteKey(const std::string& key) override;
    void Save() override;
};

} // namespace platform::device
