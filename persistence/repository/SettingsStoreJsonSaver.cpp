#include "persistence/repository/SettingsStoreJsonSaver.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"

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
    const std::string lead = "SettingsStoreJsonSaver::Load failed for settings key [" + key;
    status = RepositoryLoadStatus::Nonexistent;
    if (!Store().HasKey(key)) return nullptr;
    status = RepositoryLoadStatus::Failed;
    const std::string text = Store().GetString(key);
    if (text.empty()) {
        LoggerUtils::LogException(platform::Exception(lead + "]. string is null or empty."));
        return nullptr;
    }
    std::string parseError;
    auto json = platform::json::TryParse(text, &parseError);
    auto record = json ? fresh() : nullptr;
    if (!json || !record->ReadJson(*json).Usable()) {
        LoggerUtils::LogException(platform::FormatException(parseError.empty() ? "unreadable record" : parseError),
                                  lead + "]. Data may be corrupted.");
        return nullptr;
    }
    status = RepositoryLoadStatus::Success;
    return record;
}

void SettingsStoreJsonSaver::Delete(const std::string& saveName) {
    try {
        const std::string key = GetSaveKey(saveName);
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
