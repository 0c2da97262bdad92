// The repository bound for the game: the local files first, behind a remote store that holds nothing. Failures
// are reported and turned into a status; only use after Dispose fails the returned task.
#pragma once

#include "persistence/repository/CloudRepositoryService.h"
#include "persistence/repository/LocalRepositoryService.h"
#include "platform/di/Lifecycle.h"

#include <memory>

namespace persistence {

class RepositoryService : public IRepositoryService, public platform::di::IDisposable {
public:
    explicit RepositoryService(platform::storage::DataFolder* folder = nullptr)
        : _localService(std::make_shared<LocalRepositoryService>(folder)),
          _cloudService(std::make_shared<CloudRepositoryService>()) {}
    ~RepositoryService() override { Dispose(); }

    platform::Task<RepositoryLoadResult> LoadRecord(SaveableFactory fresh, platform::CancellationToken ctoken) override;
    // Starts the local and the remote write and completes at once; with the file free the local write is done.
    platform::Task<void> SaveRecord(std::shared_ptr<ISaveable> data, platform::CancellationToken ctoken) override;
    void Dispose() override;

private:
    std::shared_ptr<LocalRepositoryService> _localService;
    std::shared_ptr<CloudRepositoryService> _cloudService;
    bool _disposed = false;
};

} // namespace persistence
