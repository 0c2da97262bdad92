#include "persistence/flights/UIDistributableTarget.h"

#include "foundation/logging/DelegateExtentions.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace persistence {

namespace {
std::vector<platform::Handle<UIDistributableTarget>>& Registry() {
    static std::vector<platform::Handle<UIDistributableTarget>> registry;
    return registry;
}
} // namespace

void UIDistributableTarget::Register() {
    auto& registry = Registry();
    platform::Handle<UIDistributableTarget> self(this);
    if (std::find(registry.begin(), registry.end(), self) == registry.end()) registry.push_back(self);
}

void UIDistributableTarget::Unregister() {
    platform::Handle<UIDistributableTarget> self(this);
    std::erase(Registry(), self);
}

void UIDistributableTarget::ResetRegistry() {
    Registry().clear();
}

std::vector<UIDistributableTarget*> UIDistributableTarget::FindAll(const IDistributionItemArgs& args) {
    auto& registry = Registry();
    std::erase_if(registry, [](const auto& h) { return !h.Alive(); });
    std::vector<UIDistributableTarget*> found;
    for (const auto& handle : std::vector<platform::Handle<UIDistributableTarget>>(registry))
        if (auto* target = handle.Get(); target && target->IsTarget(args)) found.push_back(target);
    return found;
}

UIDistributableTarget* UIDistributableTarget::Choose(const IDistributionItemArgs& args) {
    UIDistributableTarget* best = nullptr;
    for (auto* target : FindAll(args))
        if (!best || target->priority < best->priority) best = target;
    return best;
}

void UIDistributableTarget::OnReached() {
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(onTargetReached);
}

void UIDistributableTarget::MoveToDistributor(platform::Transform* content) {
    auto* t = transform();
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
    if (parent || !original.hadParent) {
        transform()->SetParent(parent, true);
        transform()->SetSiblingIndex(original.siblingIndex);
    } else {
        // Its former place is gone with its parent: it follows it.
        platform::Object::Destroy(gameObject());
    }
}

bool UIDistributableTargetReward::IsTarget(const IDistributionItemArgs& args) const {
    auto* reward = dynamic_cast<const RewardDistributionItemArgs*>(&args);
    if (!reward || !reward->Reward || !rewardsTypes) return false;
    return std::find(rewardsTypes->begin(), rewardsTypes->end(), reward->Reward->Type) != rewardsTypes->end();
}

bool UIDistributableTargetUniqueSO::IsTarget(const IDistributionItemArgs& args) const {
    auto* unique = dynamic_cast<const UniqueDistributionItemArgs*>(&args);
    if (!unique || unique->UniqueSOId.empty() || !uniqueSOs) return false;
    return std::find(uniqueSOs->begin(), uniqueSOs->end(), unique->UniqueSOId) != uniqueSOs->end();
}

} // namespace persistence
