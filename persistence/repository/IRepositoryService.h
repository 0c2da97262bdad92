// The store of the game's larger save records. Load gives a record and a status that tells a fresh start from a
// damaged file; Save starts the write without the caller having to wait for it.
#pragma once

#include "persistence/repository/ISaveable.h"
#include "persistence/repository/RepositoryLoadStatus.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

#include <functional>
#include <memory>
#include <utility>

namespace persistence {

using SaveableFactory = std::function<std::shared_ptr<ISaveable>()>;

struct RepositoryLoadResult {
    std::shared_ptr<ISaveable> Record; // may be empty
    RepositoryLoadStatus Status = RepositoryLoadStatus::Failed;
};

template <typename T> struct RepositoryLoad {
    std::shared_ptr<T> Record; // may be empty
    RepositoryLoadStatus Status = RepositoryLoadStatus::Failed;
};

template <SaveableType T> SaveableFactory FactoryOf() {
    return [] { return std::static_pointer_cast<ISaveable>(std::make_shared<T>()); };
}

class IRepositoryService {
public:
    virtual ~IRepositoryService() = default;

    // Type-erased forms: `fresh` builds a new record of the wanted type.
    virtual platform::Task<RepositoryLoadResult> LoadRecord(SaveableFactory fresh,
                                                            platform::CancellationToken ctoken) = 0;
    virtual platform::Task<void> SaveRecord(std::shared_ptr<ISaveable> data, platform::CancellationToken ctoken) = 0;

    template <SaveableType T> platform::Task<RepositoryLoad<T>> Load(platform::CancellationToken ctoken = {}) {
        return Typed<T>(LoadRecord(FactoryOf<T>(), std::move(ctoken)));
    }
    template <SaveableType T>
    platform::Task<void> Save(std::shared_ptr<T> data, platform::CancellationToken ctoken = {}) {
        return SaveRecord(std::static_pointer_cast<ISaveable>(std::move(data)), std::move(ctoken));
    }

private:
    template <SaveableType T>
    static platform::Task<RepositoryLoad<T>> Typed(platform::Task<RepositoryLoadResult> load) {
        RepositoryLoadResult result = co_await load;
        co_return RepositoryLoad<T>{std::dynamic_pointer_cast<T>(result.Record), result.Status};
    }
};

} // namespace persistence
