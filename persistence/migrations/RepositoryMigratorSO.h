// A migrator: knows how to read the legacy settings-store data of one repository record type. A new `version`
// gives a new flag key, so the record migrates again while the migration pass is pending.
#pragma once

#include "foundation/locator/TypeName.h"
#include "persistence/repository/IRepositoryService.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <typeindex>

namespace persistence {

class RepositoryMigratorSO {
public:
    virtual ~RepositoryMigratorSO() = default;

    std::int32_t version = 1;

    std::int32_t Version() const { return version; }
    // The short name of the model type in lower case.
    std::string ModelKey() const {
        std::string key = ModelName();
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        return key;
    }
    std::string FlagKey() const { return "migrated." + ModelKey() + ".v" + std::to_string(version); }

    virtual std::type_index ModelType() const = 0;
    // The record built from legacy data, when there is any.
    virtual bool TryReadLegacy(std::shared_ptr<ISaveable>& model) = 0;
    virtual platform::Task<void> SaveTyped(IRepositoryService& repo, std::shared_ptr<ISaveable> model,
                                           platform::CancellationToken ct) = 0;
    // True when the repository already holds a readable record of the model type: a migration must not
    // overwrite it.
    virtual platform::Task<bool> HasStoredRecord(IRepositoryService& repo, platform::CancellationToken ct) = 0;

protected:
    virtual std::string ModelName() const = 0;
};

template <SaveableType T> class RepositoryMigratorSOOf : public RepositoryMigratorSO {
public:
    std::type_index ModelType() const override { return typeid(T); }
    bool TryReadLegacy(std::shared_ptr<ISaveable>& model) override {
        std::shared_ptr<T> typed;
        const bool found = TryReadLegacyTyped(typed);
        model = typed;
        return found;
    }
    platform::Task<void> SaveTyped(IRepositoryService& repo, std::shared_ptr<ISaveable> model,
                                   platform::CancellationToken ct) override {
        auto typed = std::dynamic_pointer_cast<T>(model);
        if (!typed) throw platform::ArgumentException("InvalidCast: the model is not a " + ModelName());
        return repo.Save<T>(typed, ct);
    }
    platform::Task<bool> HasStoredRecord(IRepositoryService& repo, platform::CancellationToken ct) override {
        auto loaded = co_await repo.Load<T>(ct);
        co_return loaded.Record&& loaded.Status == RepositoryLoadStatus::Success;
    }

protected:
    std::string ModelName() const override { return Kettlevane::Essentials::ShortTypeName<T>(); }
    virtual bool TryReadLegacyTyped(std::shared_ptr<T>& model) = 0;
};

} // namespace persistence
