// The real file system, through POSIX calls.
#pragma once

#include "platform/storage/detail/FileSystem.h"

#include <memory>

namespace platform::storage {

class PosixFileSystem final : public IFileSystem {
public:
    // One shared instance; the file system has no state of its own.
    static std::shared_ptr<IFileSystem> Shared();

    bool Exists(const std::string& path) override;
    FsStatus ReadAll(const std::string& path, std::string& content) override;
    FsStatus Open(const std::string& path, FileHandle& handle) override;
    FsStatus Write(FileHandle handle, std::string_view data) override;
    FsStatus Sync(FileHandle handle) override;
    FsStatus Close(FileHandle handle) override;
    FsStatus Rename(const std::string& from, const std::string& to, bool replace) override;
    FsStatus Remove(const std::string& path) override;
    FsStatus SyncFolder(const std::string& path) override;
    FsStatus CreateFolders(const std::string& path) override;
    FsStatus ListFiles(const std::string& path, std::vector<std::string>& names) override;
};

} // namespace platform::storage
