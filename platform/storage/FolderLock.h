// The game's hold on its data folder: one running copy per folder. Two copies would write the same temporary
// files and each other's saves over; the second one is refused instead. The lock is an advisory lock on a small
// file in the folder, released by the system when the process ends, however it ends.
#pragma once

#include <string>

namespace platform::storage {

class FolderLock {
public:
    // Creates the folder when needed and takes the lock; Held() tells whether it was taken.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Why the lock is not held: another copy holds it, or the lock file cannot be opened.
    const std::string& Problem() const { return problem_; }

    static constexpr const char* FileName = ".tessaloop.lock";

private:
    int fd_ = -1;
    std::string problem_;
};

} // namespace platform::storage
