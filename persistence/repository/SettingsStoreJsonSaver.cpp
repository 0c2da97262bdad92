/*
 * Stores records as compact JSON strings in a settings store, each under a prefixed key. Save sets
 * the string and flushes; Load parses it back and, when the text is damaged, tries the store's
 * previous generation. Save passes failures on to the caller, Delete logs its exceptions, and Load
 * explains an empty result through its status.
 */
#include "persistence/repository/SettingsStoreJsonSaver.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/storage/Reporter.h"

namespace persistence {

using Kettlevane::Essentials::LoggerUtils;

platform::storage::SettingsStore& SettingsStoreJsonSaver::Store() const {
    return store_ ? *store_ : platform::storage::SettingsStore::Instance();
}

void SettingsStoreJsonSaver::Save(const ISaveable* data) {
    if (data == nullptr) {
        LoggerUtils::LogException(platform::ArgumentNullException("data"), "SettingsStoreJsonSaver");
        return;
    }
    try {
        Store().SetString(GetSaveKey(data->GetLocalFileName()), platform::json::WriteCompact(data->WriteJson()));
        // A false result becomes an exception, so a failed flush takes the same path as a failed
        // serialization: logged below, then thrown again.
        if (!Store().Save()) throw platform::IOException("The settings store could not be written.");
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(),
                                  "SettingsStoreJsonSaver::Save failed for " + data->GetLocalFileName());
        throw;
    }
}

std::shared_ptr<ISaveable> SettingsStoreJsonSaver::Load(const std::string& savename, RepositoryLoadStatus& status,
                                                        const SaveableFactory& fresh) {
    const std::string key = GetSaveKey(savename);
    // The bracket stays open on purpose; each message built from this text closes it.
    const std::string lead = "SettingsStoreJsonSaver::Load failed for settings key [" + key;
    status = RepositoryLoadStatus::Nonexistent;
    if (!Store().HasKey(key)) return nullptr;
    // From here every early return means that the key exists but gave no record, so Failed is set
    // in advance and replaced just before the record is returned.
    status = RepositoryLoadStatus::Failed;
    const std::string text = Store().GetString(key);
    if (text.empty()) {
        LoggerUtils::LogException(platform::Exception(lead + "]. string is null or empty."));
        return nullptr;
    }
    auto record = fresh();
    std::string reason;
    std::vector<std::string> clamped;
    if (!ReadStoredRecord(text, *record, reason, clamped)) {
        LoggerUtils::LogException(platform::FormatException(reason), lead + "]. Data may be corrupted.");
        // The damaged text is kept in a copy of the store file; the store's previous generation may hold the
        // record as it was before.
        Store().KeepCopyAside("the record " + key + " is unreadable");
        // The failed read may have filled some members, so the second attempt starts from a new
        // record, and the clamp list is emptied so that warnings describe only the record
        // returned.
        record = fresh();
        clamped.clear();
        std::optional<std::string> previous = Store().GetPreviousString(key);
        // The tests run left to right: no previous text, a previous text equal to the one that
        // just failed, or one that cannot be read either. In each case the status stays Failed.
        if (!previous || *previous == text || !ReadStoredRecord(*previous, *record, reason, clamped)) return nullptr;
        LoggerUtils::LogException(platform::Exception(lead + "]. The previous generation is loaded."));
    }
    for (const std::string& change : clamped)
        platform::storage::Report(platform::storage::ReportLevel::Warning, key + ": " + change);
    status = RepositoryLoadStatus::Success;
    return record;
}

void SettingsStoreJsonSaver::Delete(const std::string& saveName) {
    try {
        const std::string key = GetSaveKey(saveName);
        // An absent key ends the call without a flush or a log entry.
        if (!Store().HasKey(key)) return;
        Store().DeleteKey(key);
        Store().Save();
        LoggerUtils::Log("Deleted save data for: " + saveName);
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "SettingsStoreJsonSaver::Delete failed to delete " +
                                                                saveName + " from the settings store");
    }
}

} // namespace persistence
