#include "platform/storage/SettingsStore.h"

#include "platform/json/Convert.h"
#include "platform/storage/Generations.h"
#include "platform/storage/StorageWriter.h"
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
    if (*writeFailed_) {
        *writeFailed_ = false;
        dirty_ = true;
    }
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
    auto write = [fs = fs_, folder = folder_, path = FilePath(), text = platform::json::WriteCompact(document)] {
        FsStatus status = fs->Exists(folder) ? FsStatus{} : fs->CreateFolders(folder);
        if (status) status = WriteGeneration(*fs, path, text, IsJsonObject);
        return status;
    };
    dirty_ = false;
    if (StorageWriter::IsRunning()) {
        StorageWriter::Submit(FilePath(), std::move(write), [failed = writeFailed_](const FsStatus& status) {
            if (status) return;
            Report(ReportLevel::Error, "settings not saved: " + status.Error);
            *failed = true;
        });
        return true;
    }
    const FsStatus status = write();
    if (!status) {
        Report(ReportLevel::Error, "settings not saved: " + status.Error);
        dirty_ = true;
        return false;
    }
    return true;
}

std::optional<std::string> SettingsStore::GetPreviousString(const std::string& key) const {
    if (folder_.empty()) return std::nullopt;
    const std::string previous = PreviousGeneration(FilePath());
    std::string text;
    if (!fs_->Exists(previous) || !fs_->ReadAll(previous, text)) return std::nullopt;
    auto document = platform::json::TryParse(text);
    if (!document || !document->is_object()) return std::nullopt;
    auto found = document->find(key);
    if (found == document->end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

void SettingsStore::KeepCopyAside(const std::string& reason) {
    if (folder_.empty() || loadedText_.empty()) return;
    if (!storage::KeepCopyAside(*fs_, FilePath(), loadedText_, reason)) saveBlocked_ = true;
    loadedText_.clear();
}

void SettingsStore::Load() {
    GenerationRead read = ReadGenerations(*fs_, FilePath(), IsJsonObject);
    saveBlocked_ = read.AsideFailed;
    if (read.Damaged) Report(ReportLevel::Error, read.Text ? "settings file unreadable, the previous one is loaded"
                                                           : "settings file unreadable, starting empty");
    if (read.Text) LoadText(*read.Text);
    // What was loaded is now only in memory: the next save writes it as the current generation.
    if (read.FromPrevious) dirty_ = true;
}

void SettingsStore::LoadText(const std::string& text) {
    std::optional<Json> document = platform::json::TryParse(text);
    if (!document || !document->is_object()) return;
    bool dropped = false;
    for (const auto& [key, entry] : document->items()) {
        auto value = EntryValue(entry);
        if (value)
            values_[key] = std::move(*value);
        else
            Report(ReportLevel::Error, "settings entry \"" + key + "\" unreadable, dropped");
        dropped |= !value;
    }
    loadedText_ = text;
    if (dropped) KeepCopyAside("entries of a kind the store does not keep");
}

} // namespace platform::storage
