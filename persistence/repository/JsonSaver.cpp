#include "persistence/repository/JsonSaver.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/storage/AtomicWrite.h"

#include <chrono>
#include <thread>

namespace persistence {

using Kettlevane::Essentials::LoggerUtils;
using platform::storage::FsStatus;

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

void Check(const FsStatus& status) {
    if (!status) throw platform::IOException(status.Error);
}

std::string Full(platform::storage::DataFolder& folder, const std::string& name) {
    auto path = folder.FullPath(name);
    if (!path) throw platform::ArgumentException("Invalid save file name: " + name);
    return *path;
}

} // namespace

platform::storage::DataFolder& JsonSaver::Folder() const {
    return folder_ ? *folder_ : platform::storage::DataFolder::Instance();
}

void JsonSaver::Save(const ISaveable* data) {
    if (data == nullptr) {
        LoggerUtils::LogException(platform::ArgumentNullException("data"), "LocalRepository");
        return;
    }
    const std::string name = data->GetLocalFileName();
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool io = false;
        std::exception_ptr error;
        try {
            WriteOnce(*data, name);
            return;
        } catch (const platform::IOException&) {
            io = true;
            error = std::current_exception();
        } catch (...) {
            error = std::current_exception();
        }
        if (io && attempt == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(retryPauseMs_));
            continue;
        }
        LoggerUtils::LogException(error, "JsonSaver::Save Error for " + name + " (Attempt " +
                                             std::to_string(attempt + 1) + ")");
        RecoverAfterFailure(name);
        if (attempt == 1) std::rethrow_exception(error);
    }
}

void JsonSaver::WriteOnce(const ISaveable& data, const std::string& name) {
    auto& folder = Folder();
    auto& fs = folder.FileSystem();
    const std::string path = Full(folder, GetSaveFilename(name));
    const std::string tmp = path + ".tmp";
    const std::string bak = path + ".bak";
    const std::string text = platform::json::WriteCompact(data.WriteJson());

    platform::storage::FileHandle handle = -1;
    Check(fs.Open(tmp, handle));
    FsStatus written = fs.Write(handle, text);
    if (written) written = fs.Sync(handle);
    const FsStatus closed = fs.Close(handle);
    Check(written);
    Check(closed);

    if (!fs.Exists(path)) {
        Check(fs.Rename(tmp, path, false));
    } else {
        if (fs.Exists(bak)) Check(fs.Remove(bak));
        Check(fs.Rename(path, bak, false));
        Check(fs.Rename(tmp, path, false));
        if (fs.Exists(bak)) Check(fs.Remove(bak));
    }
    // The new file is in place; a failed flush of the folder only risks it on a power loss.
    fs.SyncFolder(platform::storage::ParentFolder(path));
}

void JsonSaver::RecoverAfterFailure(const std::string& name) {
    try {
        auto& folder = Folder();
        auto& fs = folder.FileSystem();
        const std::string path = Full(folder, GetSaveFilename(name));
        if (fs.Exists(path + ".tmp")) fs.Remove(path + ".tmp");
        if (!fs.Exists(path) && fs.Exists(path + ".bak")) fs.Rename(path + ".bak", path, false);
    } catch (...) {
        // The clean-up is best effort: the next load still falls back to the backup.
    }
}

std::shared_ptr<ISaveable> JsonSaver::Load(const std::string& savename, RepositoryLoadStatus& status,
                                           const SaveableFactory& fresh) {
    status = RepositoryLoadStatus::Nonexistent;
    auto& folder = Folder();
    const std::string path = GetSaveFilename(savename);
    const std::string bak = path + ".bak";
    if (auto record = TryReadFromFile(path, fresh)) {
        status = RepositoryLoadStatus::Success;
        return record;
    }
    const bool hasBackup = folder.Exists(bak);
    if (hasBackup) {
        LoggerUtils::LogException(
            platform::Exception("Primary save " + savename + " corrupted. Attempting backup recovery."));
        if (auto record = TryReadFromFile(bak, fresh)) {
            status = RepositoryLoadStatus::Success;
            return record;
        }
    }
    if (hasBackup || folder.Exists(path)) status = RepositoryLoadStatus::Failed;
    return nullptr;
}

std::shared_ptr<ISaveable> JsonSaver::TryReadFromFile(const std::string& name, const SaveableFactory& fresh) {
    try {
        auto& folder = Folder();
        auto& fs = folder.FileSystem();
        const std::string path = Full(folder, name);
        if (!fs.Exists(path)) return nullptr;
        std::string text;
        Check(fs.ReadAll(path, text));
        if (text.starts_with(Bom)) text.erase(0, Bom.size());
        if (text.empty()) return nullptr;
        std::string parseError;
        auto json = platform::json::TryParse(text, &parseError);
        if (!json) throw platform::FormatException(parseError.empty() ? "unreadable JSON" : parseError);
        auto record = fresh();
        const auto report = record->ReadJson(*json);
        if (!report.Usable()) throw platform::FormatException(report.Summary());
        return record;
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(),
                                  "Failed to load file at " + name + ". File may be corrupted.");
        return nullptr;
    }
}

void JsonSaver::Delete(const std::string& saveName) {
    try {
        auto& folder = Folder();
        auto& fs = folder.FileSystem();
        const std::string path = Full(folder, GetSaveFilename(saveName));
        for (const std::string& file : {path, path + ".bak", path + ".tmp"})
            if (fs.Exists(file)) Check(fs.Remove(file));
        LoggerUtils::Log("Deleted all save data for: " + saveName);
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "Failed to fully delete save files for " + saveName);
    }
}

} // namespace persistence
