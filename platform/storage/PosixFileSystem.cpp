/*
 * Carries out the storage file operations with POSIX calls and std::filesystem, and turns a failed
 * call into a status holding the step and the system's message. A durable write takes several
 * calls: Open, then Write, Sync and Close on the descriptor it gave, then Rename and SyncFolder
 * for the name. A read is one call that opens, checks, limits and closes by itself. The descriptor
 * belongs to the caller between Open and Close.
 */
#include "platform/storage/PosixFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform::storage {
namespace {

// Copies errno first, because building the text may change it. For the same reason it must be
// called before any clean-up such as close.
FsStatus Errno(const char* step, const std::string& path) {
    const int code = errno;
    return FsStatus::Failure(std::string(step) + " " + path + ": " + std::generic_category().message(code));
}

// Rename that refuses to overwrite; hard link and unlink where the file system has no such rename.
FsStatus RenameNoReplace(const std::string& from, const std::string& to) {
    // The kernel checks the target and renames in one step, so no other process can create the
    // target in between.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    // These two errors mean that the flag or the call is not supported; any other, such as EEXIST
    // for a taken name, is final.
    if (errno != EINVAL && errno != ENOSYS) return Errno("rename", from);
    // A hard link also refuses an existing target, so the fallback does not overwrite either. If
    // the unlink then fails, the file has both names and the call reports failure.
    if (::link(from.c_str(), to.c_str()) != 0) return Errno("link", from);
    if (::unlink(from.c_str()) != 0) return Errno("unlink", from);
    return {};
}

} // namespace

std::shared_ptr<IFileSystem> PosixFileSystem::Shared() {
    static const std::shared_ptr<IFileSystem> instance = std::make_shared<PosixFileSystem>();
    return instance;
}

bool PosixFileSystem::Exists(const std::string& path) {
    struct stat info {};
    // Links are not followed, so a link whose target is gone still counts as existing and its name
    // as taken.
    return ::lstat(path.c_str(), &info) == 0;
}

std::size_t PosixFileSystem::MaxReadBytes(const std::string& path) {
    constexpr std::size_t MiB = 1024 * 1024;
    const std::string name = std::filesystem::path(path).filename().string();
    // Matching a prefix and a part of the name gives the generations their file's limit:
    // "settings.json.bak" and "a.sav.corrupt-2" get 4 MiB, "data.json.bak" gets 32 MiB.
    if (name.starts_with("settings.json") || name.find(".sav") != std::string::npos) return 4 * MiB;
    return 32 * MiB;
}

FsStatus PosixFileSystem::ReadAll(const std::string& path, std::string& content) {
    content.clear();
    // Non-blocking open: a FIFO would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Errno("open", path);
    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks hold for the very file that is
    // read.
    if (::fstat(fd, &info) != 0) {
        FsStatus status = Errno("stat", path);
        ::close(fd);
        return status;
    }
    const std::size_t limit = MaxReadBytes(path);
    // A folder can be opened for reading and is turned away here. A file of exactly the limit
    // passes.
    if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > limit) {
        ::close(fd);
        return FsStatus::Failure(path + (S_ISREG(info.st_mode) ? " is larger than " + std::to_string(limit) + " bytes"
                                                               : " is not a regular file"));
    }
    char buffer[65536];
    for (;;) {
        // The file may grow after the size check, so the running total is tested too; content
        // exceeds the limit by at most one buffer before the read stops.
        if (content.size() > limit) {
            ::close(fd);
            content.clear();
            return FsStatus::Failure(path + " is larger than " + std::to_string(limit) + " bytes");
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            FsStatus status = Errno("read", path);
            ::close(fd);
            return status;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return {};
}

FsStatus PosixFileSystem::Open(const std::string& path, FileHandle& handle) {
    // An existing file is emptied at once, before any new data arrives, so a file worth keeping is
    // written under a temporary name and renamed.
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return handle < 0 ? Errno("open", path) : FsStatus{};
}

FsStatus PosixFileSystem::Write(FileHandle handle, std::string_view data) {
    while (!data.empty()) {
        const ssize_t done = ::write(handle, data.data(), data.size());
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) return Errno("write", "file");
        // A write may take only part of the data: if 4 of 10 bytes went out, the next round sends
        // the other 6. Empty data succeeds without a call.
        data.remove_prefix(static_cast<std::size_t>(done));
    }
    return {};
}

FsStatus PosixFileSystem::Sync(FileHandle handle) {
    return ::fsync(handle) == 0 ? FsStatus{} : Errno("fsync", "file");
}

FsStatus PosixFileSystem::Close(FileHandle handle) {
    return ::close(handle) == 0 ? FsStatus{} : Errno("close", "file");
}

FsStatus PosixFileSystem::Rename(const std::string& from, const std::string& to, bool replace) {
    if (!replace) return RenameNoReplace(from, to);
    return ::rename(from.c_str(), to.c_str()) == 0 ? FsStatus{} : Errno("rename", from);
}

FsStatus PosixFileSystem::Remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 ? FsStatus{} : Errno("delete", path);
}

// A rename changes the folder, not the file, so the folder itself has to be flushed for the new
// name to survive a power loss.
FsStatus PosixFileSystem::SyncFolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Errno("open folder", path);
    FsStatus status = ::fsync(fd) == 0 ? FsStatus{} : Errno("fsync folder", path);
    ::close(fd);
    return status;
}

FsStatus PosixFileSystem::CreateFolders(const std::string& path) {
    std::error_code error;
    // A folder that is already there is not an error.
    std::filesystem::create_directories(path, error);
    if (error) return FsStatus::Failure("create folder " + path + ": " + error.message());
    return {};
}

FsStatus PosixFileSystem::ListFiles(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    std::error_code error;
    std::filesystem::directory_iterator it(path, error), end;
    for (; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) names.push_back(it->path().filename().string());
    }
    if (error) return FsStatus::Failure("list " + path + ": " + error.message());
    // The system lists entries in no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return {};
}

} // namespace platform::storage
