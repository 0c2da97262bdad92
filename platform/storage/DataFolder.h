// File operations inside the persistent data folder. Callers name files relative to the folder
// ("InventoryData.sav", "cache/offers.json"); absolute names and ".." are refused, reported, and do nothing.
// Text is UTF-8; a byte-order mark is skipped on reading and never written.
#pragma once

#include "platform/storage/Generations.h"
#include "platform/storage/detail/FileSystem.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

class DataFolder {
public:
    // `fs` defaults to the real file system.
    explicit DataFolder(std::string root, std::shared_ptr<IFileSystem> fs = nullptr);

    // The process-wide data folder; its root is empty (every operation fails) until the app sets it.
    static DataFolder& Instance();
    static void SetCurrent(std::string root, std::shared_ptr<IFileSystem> fs = nullptr);
    static void ResetCurrent();

    // A name relative to the folder, without empty, "." or ".." parts.
    static bool IsValidName(std::string_view name);

    const std::string& Root() const { return root_; }
    IFileSystem& FileSystem() const { return *fs_; }
    const std::shared_ptr<IFileSystem>& SharedFileSystem() const { return fs_; }
    // The full path of a name, or nothing (reported) when the name is refused.
    std::optional<std::string> FullPath(std::string_view name) const;

    bool Exists(std::string_view name) const;
    // True when the file is gone afterwards, also when it never existed.
    bool Delete(std::string_view name);
    // Renames; fails when `to` exists.
    bool Move(std::string_view from, std::string_view to);
    // Nothing when the file is missing (silently) or unreadable (reported).
    std::optional<std::string> ReadAllText(std::string_view name) const;
    // Creates or overwrites the file (and its sub-folders).
    bool WriteAllText(std::string_view name, std::string_view text);
    // Replaces the content so that a crash leaves the old or the new one; see WriteAtomically.
    bool AtomicReplace(std::string_view name, std::string_view text);
    // The text of the file's readable generation (see Generations.h): the file itself, else the generation kept
    // beside it (reported). When neither passes `check` (an empty file fails it), the file's own text for its
    // reader to report; the next write keeps such a file aside. Nothing when the file is missing.
    std::optional<std::string> ReadGeneration(std::string_view name, const TextCheck& check = {}) const;
    // Writes a new generation of the file, keeping the one it replaces (and its sub-folders).
    bool WriteGeneration(std::string_view name, std::string_view text, const TextCheck& check = {});
    // Names of the files directly in the sub-folder ("" for the folder itself), sorted.
    std::vector<std::string> ListFiles(std::string_view subfolder = "") const;

private:
    bool EnsureParent(const std::string& path);

    std::string root_;
    std::shared_ptr<IFileSystem> fs_;
};

} // namespace platform::storage
