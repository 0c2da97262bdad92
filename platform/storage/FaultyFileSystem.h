// A file system for tests that fails a chosen step, or "crashes": from a chosen step on, nothing is performed any
// more, as if the process had died there. A write cut by the crash leaves the first half of its data behind.
// Steps are counted from 0 over every operation, reads included.
#pragma once

#include "platform/storage/detail/FileSystem.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::storage {

class FaultyFileSystem final : public IFileSystem {
public:
    explicit FaultyFileSystem(std::shared_ptr<IFileSystem> inner);

    // Step `step` fails without being performed; the steps after it work.
    void FailAt(int step) { failAt_ = step; }
    // Step `step` and every later one are not performed and fail.
    void CrashAt(int step) { crashAt_ = step; }
    void ClearFaults();

    int Steps() const { return steps_; }
    bool Crashed() const { return crashAt_ && steps_ > *crashAt_; }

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

private:
    enum class Fault { None, Fail, Crash };
    // Counts the step and tells whether it is to be refused.
    Fault Next();
    static FsStatus Refused(Fault fault);

    std::shared_ptr<IFileSystem> inner_;
    std::optional<int> failAt_;
    std::optional<int> crashAt_;
    int steps_ = 0;
};

} // namespace platform::storage
