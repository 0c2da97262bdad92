/*
 * Makes some of a box's slots hold blocker balls. Install registers a factory that turns a level's
 * blocker data into a BlockerBallsBox on the box; the two TryOverride methods then answer for one
 * slot at a time, true meaning that the slot has been dealt with here. Both rely on IsBlockerSlot,
 * so the look of a slot and the ball spawned for it agree.
 */
#include "mechanics/blockerballs/BlockerBalls.h"

#include "gameplay/box/BoxComponent.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/render/ItemMaterials.h"
#include "levels/data/CellData.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/MeshRenderer.h"

namespace mechanics::blockerballs {

using Dravelin::Common::ItemTypesEnum;
using gameplay::BallComponent;
using gameplay::BoxComponent;

BlockerBallsBox* BlockerBallsBox::Create(BoxComponent& box, int ballsAmount,
                                         std::shared_ptr<const BlockerBallsLocalSettings> settings) {
    auto* condition = box.gameObject()->AddComponent<BlockerBallsBox>();
    condition->box_ = platform::Handle<BoxComponent>(&box);
    // A negative amount counts as 0, which makes no slot a blocker.
    condition->ballsAmount_ = std::max(0, ballsAmount);
    condition->settings_ = settings ? std::move(settings) : std::make_shared<BlockerBallsLocalSettings>();
    return condition;
}

// With 9 balls and an amount of 3, slots 6 to 8 are blockers when counting from the end, otherwise
// slots 0 to 2. An amount above the ball count makes every slot a blocker.
bool BlockerBallsBox::IsBlockerSlot(int ballIndex) const {
    const BoxComponent* box = box_.Get();
    if (!box || ballIndex < 0) return false;
    if (settings_->FromLastIndexes) return ballIndex >= box->BallCount - ballsAmount_ && ballIndex < box->BallCount;
    return ballIndex < ballsAmount_;
}

bool BlockerBallsBox::TryOverrideBallSetup(int ballIndex) {
    BoxComponent* box = box_.Get();
    if (!box || !IsBlockerSlot(ballIndex)) return false;
    // A missing mesh or material leaves the slot's look as it was, but the slot still counts as
    // overridden.
    if (static_cast<std::size_t>(ballIndex) < box->SlotMeshes.size())
        if (platform::render::MeshRenderer* slot = box->SlotMeshes[static_cast<std::size_t>(ballIndex)].Get())
            if (auto visuals = gameplay::ItemMaterials::VisualsOf(ItemTypesEnum::BlockerBall);
                visuals && visuals->BallMat)
                slot->SetSharedMaterial(gameplay::ItemMaterials::ToRender(visuals->BallMat));
    return true;
}

bool BlockerBallsBox::TryOverrideBallSpawn(int ballIndex, BallComponent*& ball, platform::Vector3 position) {
    // Cleared first, so the caller holds no stale ball when the answer is false.
    ball = nullptr;
    if (!IsBlockerSlot(ballIndex)) return false;
    platform::SceneObject* object = nullptr;
    if (platform::Templates::Contains(settings_->BlockerBallPrefab))
        object = platform::Instantiate(settings_->BlockerBallPrefab, position, platform::Quaternion::Identity());
    BallComponent* created = object ? object->GetComponent<BallComponent>() : nullptr;
    if (!created) {
        // A template without a ball still gives the slot its blocker: a plain ball of the blocker's kind.
        if (object) platform::Object::DestroyImmediate(object);
        created = gameplay::BallFactory::CreateBall(position);
    }
    // Applies to template and plain balls alike; without a level the ball stays where it was
    // created.
    if (gameplay::LevelHandler* level = gameplay::LevelHandler::Instance())
        created->transform()->SetPosition(position + level->BallSpawnOffset());
    created->Init(ItemTypesEnum::BlockerBall);
    ball = created;
    return true;
}

void Install() {
    BoxComponent::SetConditionFactory(
        Kettlevane::Essentials::ConditionType::BlockerBalls,
        [](BoxComponent& box,
           const std::shared_ptr<Kettlevane::Essentials::ConditionData>& data) -> Kettlevane::Essentials::ICondition* {
            const auto* record = dynamic_cast<const Tessaloop::LevelEditor::Data::BlockerBallsData*>(data.get());
            // Data of another kind gives no condition, and the box is left without the component.
            if (!record) return nullptr;
            gameplay::LevelHandler* level = gameplay::LevelHandler::Instance();
            // Without a level the settings are null, and Create falls back to default ones.
            auto settings = level ? level->GetConditionSettings<BlockerBallsLocalSettings>() : nullptr;
            BlockerBallsBox* condition = BlockerBallsBox::Create(box, record->BallsAmount, std::move(settings));
            if (level) level->RegisterBlockerBallsCondition(&box, condition->BallsAmount());
            return condition;
        });
}

} // namespace mechanics::blockerballs
