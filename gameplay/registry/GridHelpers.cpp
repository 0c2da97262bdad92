#include "gameplay/registry/GridHelpers.h"

#include "foundation/conditions/ConditionType.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "gameplay/box/BoxComponent.h"

#include <algorithm>

namespace gameplay {

using namespace Kettlevane::Essentials;

void GridHelpers::ResetStatics() {
    allBoxes_.clear();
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

bool GridHelpers::HasPlayableBox(const std::vector<BoxComponent*>* excludeBoxes) {
    for (auto it = allBoxes_.rbegin(); it != allBoxes_.rend(); ++it) {
        BoxComponent* box = it->Get();
        if (!box) continue;
        if (excludeBoxes && std::find(excludeBoxes->begin(), excludeBoxes->end(), box) != excludeBoxes->end()) continue;
        if (IConditionCollectionExtensions::HasConditionFromList(box, ConditionLocksBoxPlay::Types())) continue;
        if (box->IsLocked >= 1 || box->BallCount <= 0 || box->Launching) continue;
        // The toggle box's own lock joins this test when that mechanic exists.
        if (box->CanClick) return true;
    }
    return false;
}

} // namespace gameplay
