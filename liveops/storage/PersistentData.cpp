/*
 * Serves reads from a map in memory and writes the whole map out after a change. TrySave starts a
 * save when none runs; otherwise it queues SaveAfter once behind the running one. The map, the
 * dirty flag and the running task sit in a shared State, so a queued save can finish after the
 * PersistentData object is gone.
 */
#include "liveops/storage/PersistentData.h"

#include "foundation/logging/LoggerUtils.h"

namespace liveops {

PersistentData::PersistentData(std::string contextName, bool isGlobal)
    : state_(std::make_shared<State>(State{FileIO(std::move(contextName), isGlobal), {}, false, {}})) {
    state_->data = state_->io.Read();
}

bool PersistentData::HasKey(std::string_view key) const {
    return state_->data.contains(NormalizeKey(key));
}

void PersistentData::SetJson(std::string_view key, const platform::json::Json& value) {
    if (value.is_null() || key.empty()) return;
    state_->data[NormalizeKey(key)] = platform::json::WriteCompact(value);
    StartSave();
}

std::optional<std::string> PersistentData::GetText(std::string_view key) const {
    if (key.empty()) return std::nullopt;
    const auto it = state_->data.find(NormalizeKey(key));
    if (it == state_->data.end()) return std::nullopt;
    return it->second;
}

std::map<std::string, std::string> PersistentData::GetAll() const {
    return state_->data;
}

void PersistentData::Remove(std::string_view key) {
    // Removing a key that is not there starts no save.
    if (state_->data.erase(NormalizeKey(key)) > 0) StartSave();
}

void PersistentData::Clear() {
    state_->io.Delete();
}

bool PersistentData::IsSaving() const {
    return state_->saveTask.IsValid() && !state_->saveTask.IsCompleted();
}

void PersistentData::StartSave() {
    TrySave().Forget();
}

platform::Task<void> PersistentData::TrySave() {
    State& state = *state_;
    // A save already waits and will take the map as it is when it starts. With changes A, B and C
    // in a burst, A starts a write, B queues the second and C returns here; the second write
    // carries B and C.
    if (state.isDirty) return platform::CompletedTask();
    if (!state.saveTask.IsValid() || state.saveTask.IsCompleted()) {
        state.saveTask = state.io.Save(state.data);
        return state.saveTask;
    }
    state.isDirty = true;
    return SaveAfter(state_, state.saveTask);
}

platform::Task<void> PersistentData::SaveAfter(std::shared_ptr<State> state, platform::Task<void> running) {
    try {
        co_await running;
    } catch (...) {
        // The failed save was reported by its own task; this one writes the latest values anyway.
    }
    // Cleared before the save starts, so a change made while it runs can queue another one; left
    // set, later changes would never be written.
    state->isDirty = false;
    state->saveTask = state->io.Save(state->data);
    co_await state->saveTask;
}

} // namespace liveops
