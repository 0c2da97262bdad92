/*
 * Holds an advisory flock on a small file in the data folder while the object lives: the
 * constructor stores the locked descriptor or a problem text, and the destructor closes the
 * descriptor, which releases the lock.
 */
#include "platform/storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace platform::storage {

FolderLock::FolderLock(const std::string& folder) {
    std::error_code ec;
    // The error is not looked at: without a folder, the open below fails and gives the reason.
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + FileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        problem_ = "the lock file cannot be opened: " + std::string(std::strerror(errno));
        return;
    }
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        problem_ = errno == EWOULDBLOCK ? "another copy of the game is using it"
                                        : "the lock cannot be taken: " + std::string(std::strerror(errno));
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace platform::storage
