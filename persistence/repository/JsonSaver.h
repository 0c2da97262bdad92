// Reads and writes one record file in the data folder, in two generations (see platform/storage/Generations.h):
// "<name>.sav" and the generation it replaced, "<name>.sav.bak". A load that finds the main file missing or
// unreadable falls back to the backup; an unreadable file is kept aside as "<name>.sav.corrupt-<n>". A record
// with a member of the wrong type is unreadable; members out of range are clamped and reported.
#pragma once

#include "persistence/repository/IRepositoryService.h"
#include "platform/storage/DataFolder.h"

#include <memory>
#include <optional>
#include <string>

namespace persistence {

class JsonSaver {
public:
    // `folder` null: the process-wide data folder. A given folder must outlive the saver.
    explicit JsonSaver(platform::storage::DataFolder* folder = nullptr) : folder_(folder) {}

    // The record's file name inside the data folder: filename + ".sav".
    static std::string GetSaveFilename(const std::string& filename) { return filename + ".sav"; }

    // Writes the record, on the storage writer when it runs (its errors are then reported when they land); at
    // once otherwise, where an error that survives the second attempt is thrown.
    void Save(const ISaveable* data);
    // The record read from the file or, failing that, from its backup; nothing with `status` Nonexistent or Failed.
    std::shared_ptr<ISaveable> Load(const std::string& savename, RepositoryLoadStatus& status,
                                    const SaveableFactory& fresh);
    // The record in the file (a name relative to the data folder), or nothing; failures are reported.
    std::shared_ptr<ISaveable> TryReadFromFile(const std::string& name, const SaveableFactory& fresh);
    // Deletes the ".sav", ".bak" and ".tmp" files of the record (after the pending writes).
    void Delete(const std::string& saveName);

    // Tests shorten the pause before the second write attempt; the game keeps 50 ms.
    static void SetRetryPauseMs(int ms) { retryPauseMs_ = ms; }
    static int RetryPauseMs() { return retryPauseMs_; }

private:
    platform::storage::DataFolder& Folder() const;
    static void RecoverAfterFailure(platform::storage::IFileSystem& fs, const std::string& path);
    static void ReportFailedWrite(const std::string& name, const platform::storage::FsStatus& status);

    platform::storage::DataFolder* folder_;
    static inline int retryPauseMs_ = 50;
};

} // namespace persistence
