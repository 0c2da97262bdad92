#include "platform/storage/SettingsStore.h"

#include "platform/json/Convert.h"
#include "platform/storage/AtomicWrite.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PosixFileSystem.h"
#include "platform/storage/Reporter.h"

#include <cmath>

namespace platform::storage {
namespace {

using platform::json::Json;

std::unique_ptr<SettingsStore>& InstanceSlot() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

template <class T>
T ValueOr(const std::map<std::string, std::variant<int, float, std::string>>& values, const std::string& key,
          const T& defaultValue) {
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

// An entry of the file, or nothing when it holds no value the store can give back.
std::optional<std::variant<int, float, std::string>> EntryValue(const Json& entry) {
    platform::json::ReadContext context;
    if (entry.is_string()) return entry.get<std::string>();
    if (entry.is_number_float()) {
        float value = 0;
        if (platform::json::ReadValue(entry, value, context)) return value;
    } else if (entry.is_number()) {
        int value = 0;
        if (platform::json::ReadValue(entry, value, context)) return value;
    }
    return std::nullopt;
}

Json EntryJson(const std::variant<int, float, std::string>& value) {
    if (const float* number = std::get_if<float>(&value)) return platform::json::WriteValue(*number);
    return std::visit([](const auto& v) { return Json(v); }, value);
}

} // namespace

SettingsStore::SettingsStore(std::string folder, std::shared_ptr<IFileSystem> fs)
    : folder_(std::move(folder)), fs_(fs ? std::move(fs) : PosixFileSystem::Shared()) {
    if (!folder_.empty()) Load();
}

SettingsStore& SettingsStore::Instance() {
    if (!InstanceSlot()) {
        const DataFolder& data = DataFolder::Instance();
        InstanceSlot() = std::make_unique<SettingsStore>(data.Root(), data.SharedFileSystem());
    }
    return *InstanceSlot();
}

void SettingsStore::OpenInstance(std::string folder, std::shared_ptr<IFileSystem> fs) {
    InstanceSlot() = std::make_unique<SettingsStore>(std::move(folder), std::move(fs));
}

void SettingsStore::ResetInstance() {
    InstanceSlot().reset();
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    return ValueOr(values_, key, defaultValue);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return ValueOr(values_, key, defaultValue);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return ValueOr(values_, key, defaultValue);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    dirty_ = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    // JSON has no form for these; stored, they would make the whole file unreadable at the next start.
    if (!std::isfinite(value)) {
        Report(ReportLevel::Error, "settings entry \"" + key + "\" not set: the value is not a finite number");
        return;
    }
    values_[key] = value;
    dirty_ = true;
}

void SettingsStore::SetString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    dirty_ = true;
}

bool SettingsStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void SettingsStore::DeleteKey(const std::string& key) {
    dirty_ |= values_.erase(key) != 0;
}

void SettingsStore::DeleteAll() {
    dirty_ |= !values_.empty();
    values_.clear();
}

bool SettingsStore::Save() {
    if (!dirty_) return true;
    if (folder_.empty()) {
        Report(ReportLevel::Error, "settings not saved: no data folder");
        return false;
    }
    if (saveBlocked_) {
        Report(ReportLevel::Error, "settings not saved: the unreadable settings file could not be kept aside");
        return false;
    }
    Json document = Json::object();
    for (const auto& [key, value] : values_)
        document[key] = EntryJson(value);
    FsStatus status = fs_->Exists(folder_) ? FsStatus{} : fs_->CreateFolders(folder_);
    if (status) status = WriteAtomically(*fs_, FilePath(), platform::json::WriteCompact(document));
    if (!status) {
        Report(ReportLevel::Error, "settings not saved: " + status.Error);
        return false;
    }
    dirty_ = false;
    return true;
}

void SettingsStore::Load() {
    const std::string path = FilePath();
    if (!fs_->Exists(path)) return;
    std::string text;
    FsStatus status = fs_->ReadAll(path, text);
    if (!status) {
        Report(ReportLevel::Error, "settings file unreadable: " + status.Error);
        KeepAside(text, true);
        return;
    }
    LoadText(text);
}

void SettingsStore::LoadText(const std::string& text) {
    std::string error;
    std::optional<Json> document = platform::json::TryParse(text, &error);
    if (!document || !document->is_object()) {
        Report(ReportLevel::Error, "settings file unreadable, starting empty: " + (document ? "not an object" : error));
        KeepAside(text, true);
        return;
    }
    bool dropped = false;
    for (const auto& [key, entry] : document->items()) {
        auto value = EntryValue(entry);
        if (value)
            values_[key] = std::move(*value);
        else
            Report(ReportLevel::Error, "settings entry \"" + key + "\" unreadable, dropped");
        dropped |= !value;
    }
    if (dropped) KeepAside(text, false);
}

void SettingsStore::KeepAside(const std::string& text, bool rename) {
    const std::string path = FilePath();
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        if (fs_->Exists(aside)) continue;
        FsStatus status = rename ? fs_->Rename(path, aside, false) : WriteAtomically(*fs_, aside, text);
        if (status) {
            Report(ReportLevel::Warning, "the unreadable settings file was kept as " + aside);
            return;
        }
        Report(ReportLevel::Error, "could not keep the unreadable settings file aside: " + status.Error);
        break;
    }
    saveBlocked_ = true;
}

} // namespace platform::storage
