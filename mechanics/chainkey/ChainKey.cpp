/*
 * A box's chain-key record is turned into a group number on the box, a key visual under it and,
 * where still needed, a claimed lock. Register gives the board a callback that passes a matching
 * record to Build, and Build calls WireDispensedLock only for a box that opens no lock yet.
 * Nothing is remembered here between calls: which locks are taken is read afresh from the boxes'
 * BoxLockOpener lists.
 */
#include "mechanics/chainkey/ChainKey.h"

#include "gameplay/box/BoxComponent.h"
#include "levels/builder/LevelBuilder.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"

#include <set>
#include <vector>

namespace mechanics {

using gameplay::BoxComponent;
using levels::board::BoxLockComponentBase;
using levels::board::ChainKeyConditionData;

void ChainKey::Register() {
    BoxComponent::SetConditionFactory(
        Kettlevane::Essentials::ConditionType::ChainKey,
        [](BoxComponent& box,
           const std::shared_ptr<Kettlevane::Essentials::ConditionData>& data) -> Kettlevane::Essentials::ICondition* {
            // A null record or one of another type fails the cast and leaves the box untouched.
            if (auto* record = dynamic_cast<const ChainKeyConditionData*>(data.get())) Build(*record, box);
            return nullptr;
        });
}

void ChainKey::Build(const ChainKeyConditionData& data, BoxComponent& box) {
    box.ChainGroupIndex = data.ChainGroupIndex;
    // A living key is kept, so a second Build stacks no second visual. Without a usable template
    // the box goes without a key but is still paired below.
    if (!box.KeyAnim.Alive())
        if (auto tmpl = levels::LevelBuilder::TryGetChainKeyPrefab(data.ChainGroupIndex);
            tmpl && platform::Templates::Contains(*tmpl))
            if (platform::SceneObject* key = platform::Instantiate(*tmpl, box.transform(), false)) {
                // The reset puts the key on the box's own origin, whatever placement the template
                // was saved with.
                key->transform()->SetLocalPosition({});
                key->transform()->SetLocalRotation(platform::Quaternion::Identity());
                key->transform()->SetLocalScale({1, 1, 1});
                // The key visual is the key's animated object: its animator's, else the key itself.
                auto* anim = key->GetComponentInChildren<platform::render::Animator>(true);
                box.KeyAnim = anim ? anim->gameObject()->GetHandle() : key->GetHandle();
            }
    // A box that already opens a lock keeps it: a key never claims a second lock.
    if (!box.TargetLockController.Alive() && box.BoxLockOpener.empty()) WireDispensedLock(box, data.ChainGroupIndex);
}

void ChainKey::WireDispensedLock(BoxComponent& box, int group) {
    // Handles whose lock is gone give null and claim nothing.
    std::set<const BoxLockComponentBase*> claimed;
    for (BoxComponent* other : platform::FindObjectsOfType<BoxComponent>())
        for (const auto& h : other->BoxLockOpener)
            if (BoxLockComponentBase* lock = h.Get()) claimed.insert(lock);
    const std::vector<BoxLockComponentBase*> candidates = platform::FindObjectsOfType<BoxLockComponentBase>();
    // A box that has not been placed yet measures from where it stands.
    const platform::Vector3 from =
        box.OriginalPosition.SqrMagnitude() > 1e-10f ? box.OriginalPosition : box.transform()->position();
    // The start point compares a squared length, so OriginalPosition counts as unset below about
    // 0.00001: (0, 0, 0) falls back to the transform, while (0, 2, 0), with 4, is used.
    levels::LevelBuilder::ClaimNearestLock(box, from, group, candidates, claimed);
}

} // namespace mechanics
