// The remote half of the repository. No remote store is connected: loads find nothing and saves do nothing.
#pragma once

#include "persistence/repository/IRepositoryService.h"

namespace persistence {

class CloudRepositoryService : public IRepositoryService {
public:
    platform::Task<RepositoryLoadResult> LoadRecord(SaveableFactory, platform::CancellationToken) override {
        return platform::FromResult(RepositoryLoadResult{nullptr, RepositoryLoadStatus::Nonexistent});
    }
    platform::Task<void> SaveRecord(std::shared_ptr<ISaveable>, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
};

} // namespace persistence
