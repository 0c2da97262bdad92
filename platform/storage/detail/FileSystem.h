// The file operations storage is built from, one step at a time, so that a test file system can fail any single
// step or stop ("crash") between two of them. Paths are full paths; callers build them from the data folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

// Outcome of one step: success, or the error text.
struct FsStatus {
    bool Ok = true;
    std::string Error;

    static FsStatus Success() { return {}; }
    static FsStatus Failure(std::string error) { return {false, std::move(error)}; }
    explicit operator bool() const { return Ok; }
};

using FileHandle = int;

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual bool Exists(const std::string& path) = 0;
    virtual FsStatus ReadAll(const std::string& path, std::string& content) = 0;
    // Creates or truncates the file for writing.
    virtual FsStatus Open(const std::string& path, FileHandle& handle) = 0;
    virtual FsStatus Write(FileHandle handle, std::string_view data) = 0;
    // Flushes the file's data to the device.
    virtual FsStatus Sync(FileHandle handle) = 0;
    virtual FsStatus Close(FileHandle handle) = 0;
    // Atomic rename; without `replace` it fails when `to` exists.
    virtual FsStatus Rename(const std::string& from, const std::string& to, bool replace) = 0;
    virtual FsStatus Remove(const std::string& path) = 0;
    // Flushes the folder's entries (a rename inside it) to the device.
    virtual FsStatus SyncFolder(const std::string& path) = 0;
    virtual FsStatus CreateFolders(const std::string& path) = 0;
    // Names of the regular files directly in the folder, sorted.
    virtual FsStatus ListFiles(const std::string& path, std::vector<std::string>& names) = 0;
};

} // namespace platform::storage
