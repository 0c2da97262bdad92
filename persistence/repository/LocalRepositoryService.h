// The repository's local store: one JSON file per record in the data folder, each file guarded by its own
// one-slot gate so that two operations on one record never overlap while different records go on independently.
#pragma once

#include "persistence/repository/IRepositoryService.h"
#include "persistence/repository/JsonSaver.h"
#include "platform/tasks/AsyncGate.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace persistence {

class LocalRepositoryService : public IRepositoryService {
public:
    // `folder` null: the process-wide data folder.
    explicit LocalRepositoryService(platform::storage::DataFolder* folder = nullptr) : folder_(folder) {}
    ~LocalRepositoryService() override { Dispose(); }

    platform::Task<RepositoryLoadResult> LoadRecord(SaveableFactory fresh, platform::CancellationToken ctoken) override;
    platform::Task<void> SaveRecord(std::shared_ptr<ISaveable> data, platform::CancellationToken ctoken) override;
    virtual void Dispose();

    // Synchronous, without the file's gate: the stored record, or a fresh one.
    template <SaveableType T> std::shared_ptr<T> LoadSync() {
        auto fresh = std::make_shared<T>();
        auto loaded = LoadSyncRecord(FactoryOf<T>(), fresh->GetLocalFileName());
        auto typed = std::dynamic_pointer_cast<T>(loaded);
        return typed ? typed : fresh;
    }
    // Synchronous, without the gate: deletes the record's files.
    template <SaveableType T> void Delete() { DeleteFiles(T().GetLocalFileName()); }

    bool IsDisposed() const { return disposed_; }

private:
    std::shared_ptr<ISaveable> LoadSyncRecord(const SaveableFactory& fresh, const std::string& fileName);
    void DeleteFiles(const std::string& fileName);
    std::shared_ptr<platform::AsyncGate> GetLock(const std::string& fileName);
    void ThrowIfDisposed() const;
    JsonSaver& Saver();

    platform::storage::DataFolder* folder_;
    std::unique_ptr<JsonSaver> _jsonSave;
    std::mutex locksMutex_;
    std::map<std::string, std::shared_ptr<platform::AsyncGate>> _locks;
    bool disposed_ = false;
};

} // namespace persistence
