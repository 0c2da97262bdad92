// The real file system, through POSIX calls. Reads take regular files only (a FIFO, a device or a link to one is
// refused without waiting on it) and refuse a file larger than the limit for its kind, so that a planted file can
// neither hang nor exhaust the game:
//   settings.json and its generations               4 MiB
//   record saves (*.sav and their generations)      4 MiB
//   anything else (caches, documents, catalogues)  32 MiB
#pragma once

#include "platform/storage/detail/FileSystem.h"

#include <cstddef>
#include <memory>

namespace platform::storage {

class PosixFileSystem final : public IFileSystem {
public:
    // One shared instance; the file system has no state of its own.
    static std::shared_ptr<IFileSystem> Shared();
    // The largest file ReadAll takes at `path`, by its kind (see above).
    static std::size_t MaxReadBytes(const std::string& path);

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
