/*
 * Maps relative names to paths under one root and passes the work to an IFileSystem. Operations on
 * a named file resolve it through FullPath first, so a refused name never reaches the file system.
 * Writes and moves then create the target's parent folder, and failed statuses go through one
 * helper that reports them. The process-wide instance lives in a single static slot that can be
 * replaced or emptied.
 */
#include "platform/storage/DataFolder.h"

#include "platform/storage/AtomicWrite.h"
#include "platform/storage/PosixFileSystem.h"
#include "platform/storage/Reporter.h"

namespace platform::storage {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// True means failure, the reverse of FsStatus itself, so callers return !Fails(...) and each
// failed status they pass is reported.
bool Fails(const FsStatus& status) {
    if (!status) Report(ReportLevel::Error, status.Error);
    return !status;
}

// A function-local static is built on first use, so it works even when called during other
// globals' initialisation.
std::unique_ptr<DataFolder>& CurrentSlot() {
    static std::unique_ptr<DataFolder> current;
    return current;
}

} // namespace

DataFolder::DataFolder(std::string root, std::shared_ptr<IFileSystem> fs)
    : root_(std::move(root)), fs_(fs ? std::move(fs) : PosixFileSystem::Shared()) {
    // "/data//" becomes "/data", but "/" keeps its one character: an empty root would mean that no
    // folder is set.
    while (root_.size() > 1 && root_.back() == '/')
        root_.pop_back();
}

DataFolder& DataFolder::Instance() {
    if (!CurrentSlot()) CurrentSlot() = std::make_unique<DataFolder>("");
    return *CurrentSlot();
}

void DataFolder::SetCurrent(std::string root, std::shared_ptr<IFileSystem> fs) {
    // Destroys the previous folder, so references obtained from Instance() before this call
    // dangle.
    CurrentSlot() = std::make_unique<DataFolder>(std::move(root), std::move(fs));
}

void DataFolder::ResetCurrent() {
    CurrentSlot().reset();
}

bool DataFolder::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "cache/" the second round starts at 6, the size,
    // finds an empty part and refuses the name. "cache/offers.json" ends with start at 18, past
    // its size of 17.
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> DataFolder::FullPath(std::string_view name) const {
    // With an empty root the joined path would be "/name", at the top of the file system.
    if (root_.empty()) {
        Report(ReportLevel::Error, "the data folder is not set; refused " + std::string(name));
        return std::nullopt;
    }
    if (!IsValidName(name)) {
        Report(ReportLevel::Error, "refused file name outside the data folder: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return root_ + "/" + std::string(name);
}

bool DataFolder::Exists(std::string_view name) const {
    auto path = FullPath(name);
    return path && fs_->Exists(*path);
}

bool DataFolder::Delete(std::string_view name) {
    auto path = FullPath(name);
    if (!path) return false;
    if (!fs_->Exists(*path)) return true;
    return !Fails(fs_->Remove(*path));
}

bool DataFolder::Move(std::string_view from, std::string_view to) {
    auto source = FullPath(from);
    auto target = FullPath(to);
    // Both names are resolved before this test, so two bad names give two reports.
    if (!source || !target || !EnsureParent(*target)) return false;
    return !Fails(fs_->Rename(*source, *target, false));
}

std::optional<std::string> DataFolder::ReadAllText(std::string_view name) const {
    auto path = FullPath(name);
    if (!path || !fs_->Exists(*path)) return std::nullopt;
    std::string content;
    if (Fails(fs_->ReadAll(*path, content))) return std::nullopt;
    if (content.starts_with(Bom)) content.erase(0, Bom.size());
    return content;
}

// Writes straight into the file; use AtomicReplace where a crash must not leave partial content.
bool DataFolder::WriteAllText(std::string_view name, std::string_view text) {
    auto path = FullPath(name);
    if (!path || !EnsureParent(*path)) return false;
    FileHandle handle = -1;
    if (Fails(fs_->Open(*path, handle))) return false;
    const FsStatus written = fs_->Write(handle, text);
    const FsStatus closed = fs_->Close(handle);
    // The handle is closed whatever the write returned. If both failed, only the write's error is
    // reported.
    return !Fails(written) && !Fails(closed);
}

bool DataFolder::AtomicReplace(std::string_view name, std::string_view text) {
    auto path = FullPath(name);
    if (!path || !EnsureParent(*path)) return false;
    return !Fails(WriteAtomically(*fs_, *path, text));
}

std::optional<std::string> DataFolder::ReadGeneration(std::string_view name, const TextCheck& check) const {
    auto path = FullPath(name);
    if (!path) return std::nullopt;
    GenerationRead read = ReadGenerations(*fs_, *path, check, false);
    // A returned text may have failed `check`: Unreadable is the fallback, so the caller must
    // still validate what it gets.
    return read.Text ? read.Text : read.Unreadable;
}

bool DataFolder::WriteGeneration(std::string_view name, std::string_view text, const TextCheck& check) {
    auto path = FullPath(name);
    if (!path || !EnsureParent(*path)) return false;
    return !Fails(storage::WriteGeneration(*fs_, *path, text, check));
}

std::vector<std::string> DataFolder::ListFiles(std::string_view subfolder) const {
    std::vector<std::string> names;
    // "" is not a valid name, so the folder itself bypasses FullPath; an unset root then gives an
    // empty list without a report.
    std::optional<std::string> path = subfolder.empty() ? std::optional<std::string>(root_) : FullPath(subfolder);
    if (!path || path->empty() || !fs_->Exists(*path)) return names;
    // Called just for its report; the result is whatever the listing put into `names`.
    Fails(fs_->ListFiles(*path, names));
    return names;
}

bool DataFolder::EnsureParent(const std::string& path) {
    const std::string parent = ParentFolder(path);
    if (fs_->Exists(parent)) return true;
    return !Fails(fs_->CreateFolders(parent));
}

} // namespace platform::storage
