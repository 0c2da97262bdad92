/*
 * Stores each save record as compact JSON and reads it back, turning to the kept generation when
 * the current file is unusable. Save builds the text on the calling thread and hands a
 * self-contained job to the storage writer, or runs the job itself when no writer is running. Load
 * lets a callback judge each candidate text and keep the record built from it, then reports the
 * outcome through a status. Delete has to flush waiting writes before it removes files.
 */
#include "persistence/repository/JsonSaver.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/storage/Generations.h"
#include "platform/storage/Reporter.h"
#include "platform/storage/StorageWriter.h"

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

// Throws on a name the folder refuses. Load, TryReadFromFile and Delete catch that themselves; in
// Save it reaches the caller.
std::string Full(platform::storage::DataFolder& folder, const std::string& name) {
    auto path = folder.FullPath(name);
    if (!path) throw platform::ArgumentException("Invalid save file name: " + name);
    return *path;
}

} // namespace

// A folder given to this saver takes precedence over the shared instance.
platform::storage::DataFolder& JsonSaver::Folder() const {
    return folder_ ? *folder_ : platform::storage::DataFolder::Instance();
}

void JsonSaver::Save(const ISaveable* data) {
    if (data == nullptr) {
        LoggerUtils::LogException(platform::ArgumentNullException("data"), "LocalRepository");
        return;
    }
    const std::string name = data->GetLocalFileName();
    auto& folder = Folder();
    const std::string path = Full(folder, GetSaveFilename(name));
    // Shared ownership keeps the file system alive for a job that may run after Save has returned.
    std::shared_ptr<platform::storage::IFileSystem> fs = folder.SharedFileSystem();
    std::string text = platform::json::WriteCompact(data->WriteJson());
    // The text is built here; the durable write runs on the storage writer when it is running.
    const int pause = retryPauseMs_;
    // Captures by value only, so later changes to the record cannot alter what is written. A
    // failed write is tried once more after the pause, which blocks the thread running the job;
    // recovery follows only when both attempts fail.
    auto write = [fs, path, text = std::move(text), pause]() -> FsStatus {
        FsStatus status = platform::storage::WriteGeneration(*fs, path, text);
        if (status) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        status = platform::storage::WriteGeneration(*fs, path, text);
        if (!status) RecoverAfterFailure(*fs, path);
        return status;
    };
    // On this path the caller learns nothing of a failed write, which is only logged. The direct
    // path below logs it and throws as well.
    if (platform::storage::StorageWriter::IsRunning()) {
        platform::storage::StorageWriter::Submit(path, std::move(write), [name](const FsStatus& status) {
            if (!status) ReportFailedWrite(name, status);
        });
        return;
    }
    const FsStatus status = write();
    if (!status) {
        ReportFailedWrite(name, status);
        throw platform::IOException(status.Error);
    }
}

void JsonSaver::ReportFailedWrite(const std::string& name, const FsStatus& status) {
    // The attempt number is fixed because a failure is reported only after the retry.
    LoggerUtils::LogException(platform::IOException(status.Error),
                              "JsonSaver::Save Error for " + name + " (Attempt 2)");
}

void JsonSaver::RecoverAfterFailure(platform::storage::IFileSystem& fs, const std::string& path) {
    // Best effort: the next load still falls back to the kept generation.
    if (fs.Exists(path + ".tmp")) fs.Remove(path + ".tmp");
    // The kept generation is moved back only when the main file is missing, so an existing main
    // file is not replaced.
    const std::string previous = platform::storage::PreviousGeneration(path);
    if (!fs.Exists(path) && fs.Exists(previous)) fs.Rename(previous, path, false);
}

// Gives a record only together with Success. Without usable text the result is null, with Failed
// if the read found damage and Nonexistent otherwise; an exception also ends as Failed.
std::shared_ptr<ISaveable> JsonSaver::Load(const std::string& savename, RepositoryLoadStatus& status,
                                           const SaveableFactory& fresh) {
    status = RepositoryLoadStatus::Nonexistent;
    std::shared_ptr<ISaveable> record;
    std::vector<std::string> clamped;
    platform::storage::GenerationRead read;
    std::string name = GetSaveFilename(savename);
    try {
        auto& folder = Folder();
        const std::string path = Full(folder, name);
        auto check = [&](const std::string& text, std::string& reason) {
            // Each text gets a new candidate, because a refused read may have filled some members
            // already. The outer record and clamp list are set only on acceptance.
            auto candidate = fresh();
            std::vector<std::string> changes;
            if (!ReadStoredRecord(text, *candidate, reason, changes)) {
                LoggerUtils::LogException(platform::FormatException(reason),
                                          "Failed to load file at " + name + ". File may be corrupted.");
                // Changes the name used in later log messages, so that a second refusal is
                // reported against the backup.
                name = GetSaveFilename(savename) + ".bak";
                return false;
            }
            record = std::move(candidate);
            clamped = std::move(changes);
            return true;
        };
        read = platform::storage::ReadGenerations(folder.FileSystem(), path, check);
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(),
                                  "Failed to load file at " + name + ". File may be corrupted.");
        status = RepositoryLoadStatus::Failed;
        return nullptr;
    }
    if (read.PreviousExists)
        LoggerUtils::LogException(
            platform::Exception("Primary save " + savename + " corrupted. Attempting backup recovery."));
    if (!read.Text) {
        if (read.Damaged) status = RepositoryLoadStatus::Failed;
        return nullptr;
    }
    // Clamping does not reject a record: each change is a warning and the load still succeeds.
    for (const std::string& change : clamped)
        platform::storage::Report(platform::storage::ReportLevel::Warning, GetSaveFilename(savename) + ": " + change);
    status = RepositoryLoadStatus::Success;
    return record;
}

std::shared_ptr<ISaveable> JsonSaver::TryReadFromFile(const std::string& name, const SaveableFactory& fresh) {
    try {
        auto& folder = Folder();
        auto& fs = folder.FileSystem();
        const std::string path = Full(folder, name);
        if (!fs.Exists(path)) return nullptr;
        std::string text;
        Check(fs.ReadAll(path, text));
        // Strips the mark before the empty test, so a file holding just those three bytes counts
        // as empty and gives null without an error.
        if (text.starts_with(Bom)) text.erase(0, Bom.size());
        if (text.empty()) return nullptr;
        auto record = fresh();
        std::string reason;
        std::vector<std::string> clamped;
        // Thrown to reach the catch below, so a refused record is logged like a failed read.
        if (!ReadStoredRecord(text, *record, reason, clamped)) throw platform::FormatException(reason);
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
        // A write still waiting would bring the record back.
        platform::storage::StorageWriter::Flush();
        // The backup has to go too, or a later Load could restore the deleted record from it. The
        // first failed removal throws, which skips the remaining files and is logged below.
        for (const std::string& file : {path, path + ".bak", path + ".tmp"})
            if (fs.Exists(file)) Check(fs.Remove(file));
        LoggerUtils::Log("Deleted all save data for: " + saveName);
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "Failed to fully delete save files for " + saveName);
    }
}

} // namespace persistence
