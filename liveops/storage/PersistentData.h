// The client's blackboard: the whole store in memory, loaded once from its file and saved after every change. At
// most one save runs and at most one waits behind it, so a burst of changes costs two writes at most.
#pragma once

#include "liveops/storage/FileIO.h"
#include "liveops/storage/IBlackboard.h"

#include <memory>

namespace liveops {

class PersistentData final : public IBlackboard {
public:
    explicit PersistentData(std::string contextName, bool isGlobal = false);

    bool HasKey(std::string_view key) const override;
    void SetJson(std::string_view key, const platform::json::Json& value) override;
    std::optional<std::string> GetText(std::string_view key) const override;
    std::map<std::string, std::string> GetAll() const override;
    void Remove(std::string_view key) override;
    // Deletes the file; the values in memory stay and the next save writes them back.
    void Clear() override;

    // The coalesced save (also started by every change).
    platform::Task<void> TrySave();
    bool IsSaving() const;

private:
    struct State {
        FileIO io;
        FileIO::Content data;
        bool isDirty = false;
        platform::Task<void> saveTask;
    };
    static platform::Task<void> SaveAfter(std::shared_ptr<State> state, platform::Task<void> running);
    void StartSave();

    std::shared_ptr<State> state_;
};

} // namespace liveops
