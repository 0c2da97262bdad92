/*
 * Finds the target for a flying item and lends that target to the overlay while items arrive.
 * Choose asks the registered targets through IsTarget, which each subclass answers for its own
 * kind of item. MoveToDistributor and MoveBackToOriginals work as a pair around the flight and
 * share the remembered place.
 */
#include "persistence/flights/UIDistributableTarget.h"

#include "foundation/logging/DelegateExtentions.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace persistence {

using Registry = Kettlevane::Essentials::FindableService<UIDistributableTarget>;

void UIDistributableTarget::Register() {
    IFindable<UIDistributableTarget>::Register(this);
}

void UIDistributableTarget::Unregister() {
    IFindable<UIDistributableTarget>::Unregister(this);
}

void UIDistributableTarget::ResetRegistry() {
    Registry::Reset();
}

std::vector<UIDistributableTarget*> UIDistributableTarget::FindAll(const IDistributionItemArgs& args) {
    auto found = Registry::TryFindAll([&args](UIDistributableTarget* target) { return target->IsTarget(args); });
    return found ? *found : std::vector<UIDistributableTarget*>{};
}

UIDistributableTarget* UIDistributableTarget::Choose(const IDistributionItemArgs& args) {
    UIDistributableTarget* best = nullptr;
    for (auto* target : FindAll(args))
        if (!best || target->priority < best->priority) best = target;
    return best;
}

void UIDistributableTarget::OnReached() {
    onTargetReached.Invoke();
}

void UIDistributableTarget::MoveToDistributor(platform::Transform* content) {
    auto* t = transform();
    // A second move before the way back must not record `content` as the original place.
    if (!_originals)
        _originals =
            Original{platform::Handle<platform::Transform>(t->parent()), t->parent() != nullptr, t->GetSiblingIndex()};
    t->SetParent(content, true);
}

void UIDistributableTarget::MoveBackToOriginals() {
    if (!_originals) return;
    const Original original = *_originals;
    _originals.reset();
    auto* parent = original.parent.Get();
    // An empty handle alone is ambiguous: the target may have stood at the top level or its parent
    // may be gone. `hadParent` tells the two apart.
    if (parent || !original.hadParent) {
        transform()->SetParent(parent, true);
        // Set after the parent, because the index counts among that parent's children.
        transform()->SetSiblingIndex(original.siblingIndex);
    } else {
        // Its former place is gone with its parent: it follows it.
        platform::Object::Destroy(gameObject());
    }
}

bool UIDistributableTargetReward::IsTarget(const IDistributionItemArgs& args) const {
    auto* reward = dynamic_cast<const RewardDistributionItemArgs*>(&args);
    // An unset list accepts nothing, just like an empty one.
    if (!reward || !reward->Reward || !rewardsTypes) return false;
    return std::find(rewardsTypes->begin(), rewardsTypes->end(), reward->Reward->Type) != rewardsTypes->end();
}

bool UIDistributableTargetUniqueSO::IsTarget(const IDistributionItemArgs& args) const {
    auto* unique = dynamic_cast<const UniqueDistributionItemArgs*>(&args);
    // Items without an ID are turned away before the comparison, so they can't match an entry.
    if (!unique || !unique->UniqueSO || unique->UniqueSO->ID().empty() || !uniqueSOs) return false;
    return std::any_of(uniqueSOs->begin(), uniqueSOs->end(), [&](const auto& so) {
        return Kettlevane::Essentials::UniqueSO::Same(so.get(), unique->UniqueSO.get());
    });
}

} // namespace persistence
