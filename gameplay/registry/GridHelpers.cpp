/*
 * Keeps the list of boxes and answers whether one of them can still be played, which also decides
 * whether a toggle box may close its own lid. The lid rule rests on a record of the toggles that
 * flipped in the current move; both calls that name a played box go through StartMoveRecord first,
 * so the record they use belongs to that move. All state is static and lasts until ResetStatics.
 */
#include "gameplay/registry/GridHelpers.h"

#include "foundation/conditions/ConditionType.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/registry/ToggleBoxLock.h"

#include <algorithm>

namespace gameplay {

using namespace Kettlevane::Essentials;

void GridHelpers::ResetStatics() {
    allBoxes_.clear();
    updatedTogglesFromLastMove_.clear();
    lastPlayedBox_ = nullptr;
    moveRecordStarted_ = false;
}

void GridHelpers::Register(BoxComponent* box) {
    if (!box || box->IsDestroyed()) return;
    platform::Handle<BoxComponent> h(box);
    if (std::find(allBoxes_.begin(), allBoxes_.end(), h) == allBoxes_.end()) allBoxes_.push_back(h);
}

void GridHelpers::Unregister(BoxComponent* box) {
    if (!box) return;
    platform::Handle<BoxComponent> h(box);
    allBoxes_.erase(std::remove(allBoxes_.begin(), allBoxes_.end(), h), allBoxes_.end());
}

void GridHelpers::CopyAllRegisteredBoxesTo(std::vector<BoxComponent*>* destination) {
    if (!destination) return;
    destination->clear();
    for (const auto& h : allBoxes_)
        if (BoxComponent* b = h.Get()) destination->push_back(b);
}

std::vector<BoxComponent*> GridHelpers::CopyAllRegisteredBoxesToNewArray() {
    std::vector<BoxComponent*> out;
    CopyAllRegisteredBoxesTo(&out);
    return out;
}

// Walks from the newest box to the oldest and stops at the first playable one. A box fails on a
// locking condition, a lock count of 1 or more, no balls, a launch under way, a closed toggle lid
// or CanClick being off.
bool GridHelpers::HasPlayableBox(const std::vector<BoxComponent*>* excludeBoxes) {
    for (auto it = allBoxes_.rbegin(); it != allBoxes_.rend(); ++it) {
        BoxComponent* box = it->Get();
        if (!box) continue;
        if (excludeBoxes && std::find(excludeBoxes->begin(), excludeBoxes->end(), box) != excludeBoxes->end()) continue;
        if (IConditionCollectionExtensions::HasConditionFromList(box, ConditionLocksBoxPlay::Types())) continue;
        if (box->IsLocked >= 1 || box->BallCount <= 0 || box->Launching) continue;
        if (IToggleBoxLock::IsLocked(box)) continue;
        if (box->CanClick) return true;
    }
    return false;
}

IToggleBoxLock* IToggleBoxLock::Of(BoxComponent* box) {
    if (!box) return nullptr;
    // A toggle condition that does not implement this interface is passed over and the search goes
    // on.
    for (ICondition* condition : box->Conditions())
        if (condition && condition->ConditionType() == ConditionType::ToggleBox && !condition->IsCompleted())
            if (auto* toggle = dynamic_cast<IToggleBoxLock*>(condition)) return toggle;
    return nullptr;
}

bool IToggleBoxLock::IsLocked(BoxComponent* box) {
    IToggleBoxLock* toggle = Of(box);
    return toggle && toggle->IsToggleLocked();
}

// Playing box A, then B, clears the record at B; further calls naming B add to the same record.
// The flag lets the very first call open a record even when it names no box. The stored box and
// toggles are only compared here, not dereferenced.
void GridHelpers::StartMoveRecord(BoxComponent* playedBox) {
    if (moveRecordStarted_ && playedBox == lastPlayedBox_) return;
    moveRecordStarted_ = true;
    updatedTogglesFromLastMove_.clear();
    lastPlayedBox_ = playedBox;
}

void GridHelpers::ToggleBoxUpdatedFromLastMove(IToggleBoxLock* toggle, BoxComponent* playedBox) {
    if (!toggle || !toggle->ToggleBox()) return;
    StartMoveRecord(playedBox);
    updatedTogglesFromLastMove_.push_back(toggle);
}

// Tries the cheap answers first and asks the prediction only when no other box is playable now.
bool GridHelpers::CanToggleBoxSelfLock(IToggleBoxLock* toggle, BoxComponent* playedBox) {
    if (!toggle || !toggle->ToggleBox()) return false;
    StartMoveRecord(playedBox);
    for (auto it = allBoxes_.rbegin(); it != allBoxes_.rend(); ++it) {
        IToggleBoxLock* other = IToggleBoxLock::Of(it->Get());
        // Only another toggle that is active and open counts; being open is not enough, it must
        // also have flipped in this move.
        if (!other || other == toggle || !other->IsMechanicActive() || other->IsToggleLocked()) continue;
        if (std::find(updatedTogglesFromLastMove_.begin(), updatedTogglesFromLastMove_.end(), other) !=
            updatedTogglesFromLastMove_.end())
            return true;
    }
    // The toggle's own box is left out because it is the one about to close.
    const std::vector<BoxComponent*> own{toggle->ToggleBox()};
    if (HasPlayableBox(&own)) return true;
    return Helpers::WillHavePlayableProgressAfterTargetBoxPlay(playedBox, toggle->ToggleBox(), false);
}

} // namespace gameplay
