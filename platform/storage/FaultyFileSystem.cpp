/*
 * Wraps another file system and makes chosen calls fail. Each operation takes exactly one step
 * from a shared counter, Exists included, and is forwarded only if that step has no fault. Adding
 * or reordering file operations in the calling code therefore shifts which one a given step number
 * hits.
 */
#include "platform/storage/FaultyFileSystem.h"

namespace platform::storage {

FaultyFileSystem::FaultyFileSystem(std::shared_ptr<IFileSystem> inner) : inner_(std::move(inner)) {}

// The step counter keeps running; only the planned faults are dropped.
void FaultyFileSystem::ClearFaults() {
    failAt_.reset();
    crashAt_.reset();
}

// Steps count from 0. With failAt_ = 2 the third call fails and the fourth works again; with
// crashAt_ = 2 the third and all later calls are refused. A crash wins over a failure at the same
// step.
FaultyFileSystem::Fault FaultyFileSystem::Next() {
    const int step = steps_++;
    if (crashAt_ && step >= *crashAt_) return Fault::Crash;
    if (failAt_ && step == *failAt_) return Fault::Fail;
    return Fault::None;
}

FsStatus FaultyFileSystem::Refused(Fault fault) {
    return FsStatus::Failure(fault == Fault::Crash ? "process stopped (injected crash)" : "injected failure");
}

// There is no status to return, so a fault reads as "not there"; DataFolder::Delete would then
// report success.
bool FaultyFileSystem::Exists(const std::string& path) {
    return Next() == Fault::None && inner_->Exists(path);
}

FsStatus FaultyFileSystem::ReadAll(const std::string& path, std::string& content) {
    const Fault fault = Next();
    return fault == Fault::None ? inner_->ReadAll(path, content) : Refused(fault);
}

FsStatus FaultyFileSystem::Open(const std::string& path, FileHandle& handle) {
    const Fault fault = Next();
    return fault == Fault::None ? inner_->Open(path, handle) : Refused(fault);
}

FsStatus FaultyFileSystem::Write(FileHandle handle, std::string_view data) {
    // Must be read before Next() advances the counter. A crash on this very write lets the first
    // half through, 5 of 11 bytes, as a torn write; a plain failure writes nothing. In
    // WriteAtomically, where the write is step 1 after Open, this leaves half the text in the .tmp
    // file, since the later Remove is refused too.
    const bool cutHere = crashAt_ && steps_ == *crashAt_;
    const Fault fault = Next();
    if (cutHere) inner_->Write(handle, data.substr(0, data.size() / 2));
    return fault == Fault::None ? inner_->Write(handle, data) : Refused(fault);
}

FsStatus FaultyFileSystem::Sync(FileHandle handle) {
    const Fault fault = Next();
    return fault == Fault::None ? inner_->Sync(handle) : Refused(fault);
}

FsStatus FaultyFileSystem::Close(FileHandle handle) {
    const Fault fault = Next();
    // A failed close still releases the descriptor, and a dead process has its descriptors closed by the system.
    if (fault != Fault::None) inner_->Close(handle);
    return fault == Fault::None ? inner_->Close(handle) : Refused(fault);
}

FsStatus FaultyFileSystem::Rename(const std::string& from, const std::string& to, bool replace) {
    const Fault fault = Next();
    return fault == Fault::None ? inner_->Rename(from, to, replace) : Refused(fault);
}

FsStatus FaultyFileSystem::Remove(const std::string& path) {
    const Fault fault = Next();
    return fault == Fault::None ? inner_->Remove(path) : Refused(fault);
}

// In WriteAtomically this comes after the rename, so a fault here returns failure although the new
// content is already in place.
FsStatus FaultyFileSystem::SyncFolder(const std::string& path) {
    const Fault fault = Next();
    return fault == Fault::None ? inner_->SyncFolder(path) : Refused(fault);
}

FsStatus FaultyFileSystem::CreateFolders(const std::string& path) {
    const Fault fault = Next();
    return fault == Fault::None ? inner_->CreateFolders(path) : Refused(fault);
}

// On a fault `names` is left as the caller passed it.
FsStatus FaultyFileSystem::ListFiles(const std::string& path, std::vector<std::string>& names) {
    const Fault fault = Next();
    return fault == Fault::None ? inner_->ListFiles(path, names) : Refused(fault);
}

} // namespace platform::storage
