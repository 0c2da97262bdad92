// The key-value settings store: integers, floats and strings by key, kept in one JSON file of the data folder.
// Writes stay in memory until Save(), which the app also calls at quit. A store file that cannot be read is kept
// aside as "settings.json.corrupt-<n>" and reported; it is never silently replaced.
#pragma once

#include "platform/storage/detail/FileSystem.h"

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace platform::storage {

class SettingsStore {
public:
    static constexpr const char* FileName = "settings.json";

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

    // Writes the unsaved changes; on failure (reported) they stay unsaved and the next Save tries again.
    bool Save();
    bool HasUnsavedChanges() const { return dirty_; }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void LoadText(const std::string& text);
    // Keeps the unreadable file (or a copy of it) under a new name; on failure saving is blocked.
    void KeepAside(const std::string& text, bool rename);
    std::string FilePath() const { return folder_ + "/" + FileName; }

    std::string folder_;
    std::shared_ptr<IFileSystem> fs_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool saveBlocked_ = false;
};

} // namespace platform::storage
