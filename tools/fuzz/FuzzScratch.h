// Shared by the fuzz targets: no log output, and a scratch data folder of the target's own for whatever the reader
// under test loads from or writes to the data folder.
#pragma once

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PosixFileSystem.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzz {

// The real file system without its flushes: a fuzz target rewrites its files thousands of times a second, and a
// flush (which no crash of the fuzzer needs) would cost milliseconds each.
class UnflushedFileSystem final : public platform::storage::IFileSystem {
public:
    using FsStatus = platform::storage::FsStatus;
    using FileHandle = platform::storage::FileHandle;
    bool Exists(const std::string& path) override { return real_->Exists(path); }
    FsStatus ReadAll(const std::string& path, std::string& content) override { return real_->ReadAll(path, content); }
    FsStatus Open(const std::string& path, FileHandle& handle) override { return real_->Open(path, handle); }
    FsStatus Write(FileHandle handle, std::string_view data) override { return real_->Write(handle, data); }
    FsStatus Sync(FileHandle) override { return {}; }
    FsStatus Close(FileHandle handle) override { return real_->Close(handle); }
    FsStatus Rename(const std::string& from, const std::string& to, bool replace) override {
        return real_->Rename(from, to, replace);
    }
    FsStatus Remove(const std::string& path) override { return real_->Remove(path); }
    FsStatus SyncFolder(const std::string&) override { return {}; }
    FsStatus CreateFolders(const std::string& path) override { return real_->CreateFolders(path); }
    FsStatus ListFiles(const std::string& path, std::vector<std::string>& names) override {
        return real_->ListFiles(path, names);
    }

private:
    std::shared_ptr<platform::storage::IFileSystem> real_ = platform::storage::PosixFileSystem::Shared();
};

// Memory-backed when the system has such a folder: a disk file system may flush on every rename over a file.
inline std::filesystem::path ScratchRoot() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// The scratch folder, one per process (removed at exit; the log is silenced when it is made).
inline const std::filesystem::path& QuietScratchFolder(const std::string& name) {
    struct Scratch {
        std::filesystem::path path;
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Scratch folder{ScratchRoot() / (name + "-" + std::to_string(::getpid()))};
    static const bool ready = [&] {
        platform::Log::SetSink([](const platform::LogEntry&) {});
        std::filesystem::create_directories(folder.path);
        platform::storage::DataFolder::SetCurrent(folder.path.string(), std::make_shared<UnflushedFileSystem>());
        return true;
    }();
    (void)ready;
    return folder.path;
}

// The scratch folder emptied, for a target whose reader keeps damaged files aside (they would pile up otherwise).
inline const std::filesystem::path& EmptyScratchFolder(const std::string& name) {
    const auto& folder = QuietScratchFolder(name);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    return folder;
}

} // namespace fuzz
