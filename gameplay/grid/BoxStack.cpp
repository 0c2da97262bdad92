/*
 * Turns boxes stacked beneath a spawner's cell into snapshots and later builds live boxes from
 * them. TakeStackedBoxes empties the stack once; for each snapshot InstantiateStoredBox then makes
 * the object and SetUp starts it on its cell, in that order. The loose-ball tests tell a spawner
 * whether the cell is still in use. No state is kept here, so the caller owns the snapshots.
 */
#include "gameplay/grid/BoxStack.h"

#include "foundation/logging/LoggerUtils.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallManager.h"
#include "gameplay/registry/GridHelpers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace gameplay {

using Kettlevane::Essentials::LoggerUtils;

std::vector<BoxStack::BoxItemData> BoxStack::TakeStackedBoxes(platform::Vector3 position) {
    std::vector<BoxComponent*> stacked;
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        if (box->IsDestroyed() || box->ItemType == ItemTypesEnum::Magnet) continue;
        const platform::Vector3 p = box->transform()->position();
        // Further into the board means a smaller z. From a position at z 0, a box at z -0.6 is
        // taken and one at -0.4 is not, which keeps a box on the position's own level out of the
        // stack.
        if (std::abs(p.x - position.x) < 0.1f && std::abs(p.y - position.y) < 0.1f && p.z < position.z - 0.5f)
            stacked.push_back(box);
    }
    std::stable_sort(stacked.begin(), stacked.end(), [](const BoxComponent* a, const BoxComponent* b) {
        return a->DispensingIndex < b->DispensingIndex;
    });
    std::vector<BoxItemData> out;
    for (BoxComponent* box : stacked) {
        // The snapshot has to be read before the box is unregistered, deactivated and destroyed;
        // afterwards it is all that remains of the box.
        out.push_back(Helpers::CreateBoxItemDataFromBox(box));
        // Gone at once for every look-up of this frame (rays, the box registry), destroyed at its end.
        GridHelpers::Unregister(box);
        box->gameObject()->SetActive(false);
        platform::Object::Destroy(box->gameObject());
    }
    return out;
}

BoxComponent* BoxStack::InstantiateStoredBox(const BoxItemData& data, platform::Vector3 at) {
    const std::string* prefab = Helpers::GetBoxPrefab(Dravelin::Common::ResourceManager::Instance(), data.BoxType);
    if (!prefab || prefab->empty() || !platform::Templates::Contains(*prefab)) {
        LoggerUtils::LogError(platform::Format("Prefab is null for box type: {0}", static_cast<int>(data.BoxType)));
        return nullptr;
    }
    platform::Transform* parent = nullptr;
    if (LevelHandler* level = LevelHandler::Instance()) parent = level->BoxesParent.Get();
    platform::SceneObject* object = platform::Instantiate(*prefab, at, platform::Quaternion::Identity(), parent);
    auto* box = object ? object->GetComponent<BoxComponent>() : nullptr;
    if (!box) {
        // An instance without a BoxComponent is destroyed again, so a failed call leaves no stray
        // object under the level's boxes.
        if (object) platform::Object::Destroy(object);
        return nullptr;
    }
    box->SetSpawning(true);
    box->ItemType = data.ItemType;
    box->SortOrder = data.SortOrder;
    Helpers::ApplyBoxItemDataMultiColorToSpawnedBox(box, data);
    Helpers::ApplyBoxItemDataConditionsToSpawnedBox(box, data);
    return box;
}

void BoxStack::SetUp(BoxComponent& box, const BoxItemData& data, platform::Vector3 cell, bool openAtStart,
                     bool autoreveal, bool disableOpeningAnim) {
    // Both fields are written before Init so that they already hold this cell's values while it
    // runs.
    box.OpenAtStart = openAtStart;
    box.OriginalPosition = cell;
    box.Init(data.ItemType, cell, autoreveal, BoxComponent::MaxSlots, disableOpeningAnim);
}

void BoxStack::ScaleTo(platform::Transform& target, platform::Vector3 to, float seconds) {
    // The tween can outlive the object, so it holds a handle instead of the reference: the setter
    // skips a dead transform and the link ends the tween. The start scale is captured once, so
    // scale changes made by other code meanwhile are overwritten.
    platform::Handle<platform::Transform> handle(&target);
    const platform::Vector3 from = target.localScale();
    platform::Tweens::To<platform::Vector3>([from]() { return from; },
                                            [handle](platform::Vector3 s) {
                                                if (platform::Transform* t = handle.Get()) t->SetLocalScale(s);
                                            },
                                            to, std::max(0.0f, seconds))
        .SetEase(platform::Ease::OutQuad)
        .SetLink([handle]() { return handle.Alive(); });
}

bool BoxStack::CellHoldsLooseBall(platform::Vector3 cell) {
    BallManager* balls = BallManager::Instance();
    if (!balls) return false;
    // Half of the 1.5 cell plus the ball's radius. The test is made on each axis separately, so a
    // ball near a corner counts even when its circle misses the square; a ball exactly at the
    // reach does not count.
    constexpr float reach = 0.75f + BallComponent::Radius;
    for (BallComponent* ball : balls->AllBalls()) {
        if (!ball || ball->IsDestroyed() || !ball->IsLoose() || !ball->gameObject()->activeInHierarchy()) continue;
        const platform::Vector3 p = ball->transform()->position();
        if (std::abs(p.x - cell.x) < reach && std::abs(p.y - cell.y) < reach) return true;
    }
    return false;
}

bool BoxStack::CellNeededByLooseBalls(platform::Vector3 cell) {
    // The overlap test goes first; the shut-in search runs only when no ball lies on the cell.
    return CellHoldsLooseBall(cell) || Helpers::WouldShutInLooseBalls({cell});
}

void BoxStack::FireTrigger(platform::SceneObject* object, const std::string& name) {
    if (!object) return;
    if (auto* animator = object->GetComponent<platform::render::Animator>(); animator && animator->HasParameter(name))
        animator->SetTrigger(name);
}

} // namespace gameplay
