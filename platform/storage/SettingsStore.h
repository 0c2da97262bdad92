// The key-value settings store: integers, floats and strings by key, kept in one JSON file of the data folder.
// Writes stay in memory until Save(), which the app also calls at quit and on pause. The file is kept in two
// generations (settings.json and settings.json.bak, see Generations.h): a store file that cannot be read is kept
// aside as "settings.json.corrupt-<n>", reported, and the previous generation is loaded; it is never silently
// replaced. Saves go through the storage writer.
#pragma once

#include "platform/storage/detail/FileSystem.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace platform::storage {

class SettingsStore {
public:
    static constexpr const char* FileName = "settings.json";

    // Tells whether a record's stored text can be read whole; false gives the reason.
    using RecordCheck = std::function<bool(const std::string& text, std::string& reason)>;
    // Records kept under `key` are checked when the file is loaded and before the file on disk becomes the
    // previous generation: a current file holding an unreadable record is kept aside instead, so the last good
    // generation survives; at load the record is taken from that generation.
    static void RegisterRecord(const std::string& key, RecordCheck check);

    // Loads the store file of `folder` (an empty folder gives a store that cannot be saved).
    explicit SettingsStore(std::string folder, std::shared_ptr<IFileSystem> fs = nullptr);

    // The process-wide store, opened on first use in the current data folder (in memory only while that is
    // not set); OpenInstance reopens it elsewhere.
    static SettingsStore& Instance();
    static void OpenInstance(std::string folder, std::shared_ptr<IFileSystem> fs = nullptr);
    static void ResetInstance();

    // A key holding another kind of value answers the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    // Infinities and NaN are refused (reported) and leave the entry as it was.
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the unsaved changes; on failure (reported) they stay unsaved and the next Save tries again. With the
    // storage writer running the write is queued (true) and a failure is seen when it lands.
    bool Save();
    bool HasUnsavedChanges() const { return dirty_ || *writeFailed_; }

    // The entry as the previous generation of the file held it when the store was loaded (read before anything
    // was written): for a record found unreadable in the current one.
    std::optional<std::string> GetPreviousString(const std::string& key) const;
    // Keeps a copy of the current file aside (reported), for an entry found unreadable by its reader.
    void KeepCopyAside(const std::string& reason);
    // The registered record `key` was in the file at load but neither it nor the previous generation's copy could
    // be read: what it held is lost, which is not the same as never having had it.
    bool RecordLost(const std::string& key) const { return lost_.count(key) != 0; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void LoadText(const std::string& text);
    void LoadPrevious();
    // Registered records unreadable in the current file are taken from the previous generation.
    bool RecoverRecords(const std::map<std::string, std::string>& unreadable);
    // Keeps the unreadable file (or a copy of it) under a new name; on failure saving is blocked.
    std::string FilePath() const { return folder_ + "/" + FileName; }

    std::string folder_;
    std::shared_ptr<IFileSystem> fs_;
    std::map<std::string, Value> values_;
    std::string loadedText_;
    // The previous generation's string entries as they stood at load.
    std::map<std::string, std::string> previous_;
    std::set<std::string> lost_;
    bool dirty_ = false;
    std::shared_ptr<bool> writeFailed_ = std::make_shared<bool>(false);
    bool saveBlocked_ = false;
};

} // namespace platform::storage
