/*
 * Keeps settings as a map of ints, floats and strings in memory, backed by one JSON object on disk
 * with a previous generation. Construction loads the strings of the previous generation first,
 * then the current file, and repairs registered records from those strings, so records must be
 * registered before the store is built. Setters change the map and mark it dirty; Save turns the
 * map into text and writes it, on the writer thread if that runs, else at once. A failed
 * background write raises a shared flag that makes the next Save try again.
 */
#include "platform/storage/SettingsStore.h"

#include "platform/json/Convert.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Generations.h"
#include "platform/storage/PosixFileSystem.h"
#include "platform/storage/Reporter.h"
#include "platform/storage/StorageWriter.h"

#include <cmath>

namespace platform::storage {
namespace {

using platform::json::Json;

std::unique_ptr<SettingsStore>& InstanceSlot() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

template <class T> T ValueOr(const std::map<std::string, std::variant<int, float, std::string>>& values,
                             const std::string& key, const T& defaultValue) {
    auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // The stored type must match exactly, with no conversion: a key holding the int 3 gives
    // GetFloat its default.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

// An entry of the file, or nothing when it holds no value the store can give back.
std::optional<std::variant<int, float, std::string>> EntryValue(const Json& entry) {
    platform::json::ReadContext context;
    if (entry.is_string()) return entry.get<std::string>();
    // The form in the file decides the type: 3 becomes an int and 3.0 a float. Booleans, null,
    // arrays and objects fall through to nothing.
    if (entry.is_number_float()) {
        float value = 0;
        if (platform::json::ReadValue(entry, value, context)) return value;
    } else if (entry.is_number()) {
        int value = 0;
        if (platform::json::ReadValue(entry, value, context)) return value;
    }
    return std::nullopt;
}

// One table for the whole process, so registrations outlive any single store and ResetInstance.
std::map<std::string, SettingsStore::RecordCheck>& Records() {
    static std::map<std::string, SettingsStore::RecordCheck> records;
    return records;
}

// Why the registered record `key` cannot be used as `entry`; empty when it can.
std::string RecordProblem(const std::map<std::string, SettingsStore::RecordCheck>& records, const std::string& key,
                          const Json& entry) {
    auto check = records.find(key);
    // Keys without a registered check have no problem by definition; their type is judged by
    // EntryValue alone.
    if (check == records.end()) return {};
    if (!entry.is_string()) return "the record is not a text";
    std::string reason;
    if (check->second(entry.get<std::string>(), reason)) return {};
    return reason.empty() ? "the record cannot be read" : reason;
}

// A store file fit to become the previous generation: an object whose registered records all read.
bool IsSettingsDocument(const std::map<std::string, SettingsStore::RecordCheck>& records, const std::string& text,
                        std::string& reason) {
    std::optional<Json> document = platform::json::TryParse(text, &reason);
    if (!document || !document->is_object()) {
        if (document) reason = "not an object";
        if (reason.empty()) reason = "not JSON";
        return false;
    }
    // One bad record is enough to refuse the file. WriteGeneration then moves it aside and leaves
    // the previous generation alone, which may still hold a good copy of that record.
    for (const auto& [key, entry] : document->items()) {
        const std::string problem = RecordProblem(records, key, entry);
        if (problem.empty()) continue;
        reason = "the record " + key + " is unreadable: " + problem;
        return false;
    }
    return true;
}

Json EntryJson(const std::variant<int, float, std::string>& value) {
    if (const float* number = std::get_if<float>(&value)) return platform::json::WriteValue(*number);
    return std::visit([](const auto& v) { return Json(v); }, value);
}

} // namespace

SettingsStore::SettingsStore(std::string folder, std::shared_ptr<IFileSystem> fs)
    : folder_(std::move(folder)), fs_(fs ? std::move(fs) : PosixFileSystem::Shared()) {
    // With an empty folder name the store lives in memory only: nothing is loaded, and saving
    // changes is refused.
    if (!folder_.empty()) Load();
}

void SettingsStore::RegisterRecord(const std::string& key, RecordCheck check) {
    // A second registration of a key replaces the first. A store already loaded is not checked
    // again, but its next write uses the new check.
    Records()[key] = std::move(check);
}

SettingsStore& SettingsStore::Instance() {
    if (!InstanceSlot()) {
        const DataFolder& data = DataFolder::Instance();
        InstanceSlot() = std::make_unique<SettingsStore>(data.Root(), data.SharedFileSystem());
    }
    return *InstanceSlot();
}

void SettingsStore::OpenInstance(std::string folder, std::shared_ptr<IFileSystem> fs) {
    // Destroys the store held before, so references obtained earlier from Instance are no longer
    // valid.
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
    // Deleting an absent key leaves the flag as it was, so it causes no write.
    dirty_ |= values_.erase(key) != 0;
}

void SettingsStore::DeleteAll() {
    dirty_ |= !values_.empty();
    values_.clear();
}

bool SettingsStore::Save() {
    // The failed write had already cleared dirty_ when it was handed over. Setting it again gets
    // the map written even if nothing has changed since.
    if (*writeFailed_) {
        *writeFailed_ = false;
        dirty_ = true;
    }
    if (!dirty_) return true;
    // This refusal and the next leave dirty_ set, so the changes stay pending.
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
    // The closure owns copies of all it needs, text and checks included, because it may run on the
    // writer thread after the map has changed or the store is gone.
    auto write = [fs = fs_, folder = folder_, path = FilePath(), text = platform::json::WriteCompact(document),
                  records = Records()] {
        FsStatus status = fs->Exists(folder) ? FsStatus{} : fs->CreateFolders(folder);
        // Stricter than the check used for loading, which accepts any object because single
        // records can be repaired there. Here a file with an unreadable record must not replace
        // the previous generation.
        auto check = [&records](const std::string& current, std::string& reason) {
            return IsSettingsDocument(records, current, reason);
        };
        if (status) status = WriteGeneration(*fs, path, text, check);
        return status;
    };
    // Cleared before the write, so a change made while the writer is at work marks the store dirty
    // again.
    dirty_ = false;
    if (StorageWriter::IsRunning()) {
        // The callback captures the flag and not the store, so it can run after the store is
        // destroyed. Returning true below means the write was handed over, not that it reached the
        // disk.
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

// Answers from the strings read at load; saves made since then do not change it.
std::optional<std::string> SettingsStore::GetPreviousString(const std::string& key) const {
    auto found = previous_.find(key);
    if (found == previous_.end()) return std::nullopt;
    return found->second;
}

void SettingsStore::KeepCopyAside(const std::string& reason) {
    // Nothing was loaded, or the text was already kept: it is cleared below, so each loaded text
    // is copied at most once.
    if (folder_.empty() || loadedText_.empty()) return;
    // If the copy fails, the file on disk may be the last place holding the original entries, so
    // further saves are blocked.
    if (!storage::KeepCopyAside(*fs_, FilePath(), loadedText_, reason)) saveBlocked_ = true;
    loadedText_.clear();
}

void SettingsStore::Load() {
    // The previous generation is read before anything is written: the first save of this run turns the current
    // file into it.
    LoadPrevious();
    GenerationRead read = ReadGenerations(*fs_, FilePath(), IsJsonObject);
    // An unreadable file that could not be moved is still in its place, and a save would write
    // over it.
    saveBlocked_ = read.AsideFailed;
    if (read.Damaged)
        Report(ReportLevel::Error, read.Text ? "settings file unreadable, the previous one is loaded"
                                             : "settings file unreadable, starting empty");
    if (read.Text) LoadText(*read.Text);
    // What was loaded is now only in memory: the next save writes it as the current generation.
    if (read.FromPrevious) dirty_ = true;
}

// A best effort without reports: a missing, unreadable or non-object file just adds nothing. Only
// strings are taken, since a registered record has to be a text.
void SettingsStore::LoadPrevious() {
    if (folder_.empty()) return;
    const std::string previous = PreviousGeneration(FilePath());
    std::string text;
    if (!fs_->Exists(previous) || !fs_->ReadAll(previous, text)) return;
    auto document = platform::json::TryParse(text);
    if (!document || !document->is_object()) return;
    for (const auto& [key, entry] : document->items())
        if (entry.is_string()) previous_[key] = entry.get<std::string>();
}

void SettingsStore::LoadText(const std::string& text) {
    std::optional<Json> document = platform::json::TryParse(text);
    if (!document || !document->is_object()) return;
    bool dropped = false;
    std::map<std::string, std::string> unreadable;
    for (const auto& [key, entry] : document->items()) {
        if (std::string problem = RecordProblem(Records(), key, entry); !problem.empty())
            unreadable[key] = std::move(problem);
        // A record that is a text but fails its check still enters the map here; RecoverRecords
        // then replaces it if the previous generation has a readable copy.
        auto value = EntryValue(entry);
        // An unusable entry that is also a registered record is reported by RecoverRecords, so it
        // is not reported here as well.
        if (value)
            values_[key] = std::move(*value);
        else if (!unreadable.count(key))
            Report(ReportLevel::Error, "settings entry \"" + key + "\" unreadable, dropped");
        dropped |= !value;
    }
    // Must be set before KeepCopyAside below, which writes this text and does nothing when it is
    // empty.
    loadedText_ = text;
    const bool recovered = RecoverRecords(unreadable);
    // The map now differs from the file, and the next save would lose the original. For
    // {"a":1,"b":true}, a is loaded, b is dropped and the whole text is copied aside.
    if (dropped || recovered) KeepCopyAside("entries of a kind the store does not keep");
}

bool SettingsStore::RecoverRecords(const std::map<std::string, std::string>& unreadable) {
    bool recovered = false;
    for (const auto& [key, problem] : unreadable) {
        auto previous = previous_.find(key);
        std::string reason;
        // The key is certain to be there: RecordProblem finds problems only in registered records.
        const auto& check = Records().at(key);
        if (previous == previous_.end() || !check(previous->second, reason)) {
            Report(ReportLevel::Error, "settings record \"" + key + "\" unreadable (" + problem +
                                           ") and the previous generation holds no readable copy");
            // The map is left alone: an unreadable text stays as it was loaded, and an entry
            // without a usable value stays absent.
            lost_.insert(key);
            continue;
        }
        Report(ReportLevel::Error, "settings record \"" + key + "\" unreadable (" + problem +
                                       "); the previous generation's copy is loaded");
        values_[key] = previous->second;
        recovered = true;
        // The repaired value is only in memory until the next save writes it.
        dirty_ = true;
    }
    return recovered;
}

} // namespace platform::storage
