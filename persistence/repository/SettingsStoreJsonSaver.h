// Keeps a repository record as one JSON text in the key-value settings store, under "Kettlevane_" + its file name.
#pragma once

#include "persistence/repository/IRepositoryService.h"
#include "platform/storage/SettingsStore.h"

#include <memory>
#include <string>

namespace persistence {

class SettingsStoreJsonSaver {
public:
    static constexpr const char* KeyPrefix = "Kettlevane_";

    // `store` null: the process-wide settings store.
    explicit SettingsStoreJsonSaver(platform::storage::SettingsStore* store = nullptr) : store_(store) {}

    static std::string GetSaveKey(const std::string& filename) { return KeyPrefix + filename; }

    // Stores the record's text and flushes the store; a failure is reported and thrown again.
    void Save(const ISaveable* data);
    std::shared_ptr<ISaveable> Load(const std::string& savename, RepositoryLoadStatus& status,
                                    const SaveableFactory& fresh);
    void Delete(const std::string& saveName);

private:
    platform::storage::SettingsStore& Store() const;
    platform::storage::SettingsStore* store_;
};

} // namespace persistence
