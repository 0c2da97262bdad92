/*
 * Connects the process-wide progression access to the saved Progression record, copying four
 * fields each way. Get creates this access when none is installed, and Set or Reset changes what
 * later calls receive.
 */
#include "levels/providers/SavedProgressionAccess.h"

#include "persistence/settings/Progression.h"

namespace levels {

namespace {

std::shared_ptr<IProgressionAccess>& Slot() {
    static std::shared_ptr<IProgressionAccess> access;
    return access;
}

} // namespace

IProgressionAccess& Progressions::Get() {
    if (!Slot()) Slot() = std::make_shared<SavedProgressionAccess>();
    return *Slot();
}
void Progressions::Set(std::shared_ptr<IProgressionAccess> access) {
    // A null pointer empties the slot, and the next Get installs the default again.
    Slot() = std::move(access);
}
void Progressions::Reset() {
    Slot().reset();
}

ProgressionView SavedProgressionAccess::Load() {
    auto record = persistence::Progression::Load();
    ProgressionView view;
    view.CurrentLevelInList = record->CurrentLevelInList;
    view.CurrentLevel = record->CurrentLevel;
    view.TutorialDone = record->TutorialDone;
    view.LastActivity = record->LastActivity;
    return view;
}

void SavedProgressionAccess::Save(const ProgressionView& view) {
    // Loads the record before writing so that the fields ProgressionView lacks go back with their
    // loaded values.
    auto record = persistence::Progression::Load();
    record->CurrentLevelInList = view.CurrentLevelInList;
    record->CurrentLevel = view.CurrentLevel;
    record->TutorialDone = view.TutorialDone;
    record->LastActivity = view.LastActivity;
    persistence::Progression::Save(record);
}

} // namespace levels
