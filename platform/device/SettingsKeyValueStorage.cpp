/*
 * Forwards each call to the one shared settings store, so separate instances see the same keys.
 * The setters do not call Save; the caller does that when its changes are complete.
 */
#include "platform/device/SettingsKeyValueStorage.h"

#include "platform/storage/SettingsStore.h"

namespace platform::device {

using storage::SettingsStore;

std::optional<std::string> SettingsKeyValueStorage::GetString(const std::string& key) const {
    auto& store = SettingsStore::Instance();
    // Checked first so that a missing key comes back as no value, distinct from a stored empty
    // string.
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetString(key);
}

void SettingsKeyValueStorage::SetString(const std::string& key, const std::string& value) {
    SettingsStore::Instance().SetString(key, value);
}

std::optional<int> SettingsKeyValueStorage::GetInt(const std::string& key) const {
    auto& store = SettingsStore::Instance();
    // Likewise keeps a missing number apart from a stored 0.
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetInt(key);
}

void SettingsKeyValueStorage::SetInt(const std::string& key, int value) {
    SettingsStore::Instance().SetInt(key, value);
}

void SettingsKeyValueStorage::DeleteKey(const std::string& key) {
    SettingsStore::Instance().DeleteKey(key);
}

void SettingsKeyValueStorage::Save() {
    SettingsStore::Instance().Save();
}

} // namespace platform::device
