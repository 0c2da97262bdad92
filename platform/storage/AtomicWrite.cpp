#include "platform/storage/AtomicWrite.h"

namespace platform::storage {
namespace {

FsStatus WriteAndSync(IFileSystem& fs, FileHandle handle, std::string_view text) {
    FsStatus status = fs.Write(handle, text);
    if (status) status = fs.Sync(handle);
    FsStatus closed = fs.Close(handle);
    return status ? closed : status;
}

} // namespace

std::string ParentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

FsStatus WriteAtomically(IFileSystem& fs, const std::string& path, std::string_view text) {
    const std::string temporary = path + ".tmp";
    FileHandle handle = -1;
    FsStatus status = fs.Open(temporary, handle);
    if (!status) return status;
    status = WriteAndSync(fs, handle, text);
    if (status) status = fs.Rename(temporary, path, true);
    if (!status) {
        fs.Remove(temporary);
        return status;
    }
    // The new content is in place; a failed folder flush only means it might not survive a power loss.
    return fs.SyncFolder(ParentFolder(path));
}

} // namespace platform::storage
