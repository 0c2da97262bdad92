/*
 * Dresses a picture box's slots in painted materials and, for a short window after that box is
 * tapped, repaints the balls that appear. AttachTo fills three lists that share one slot index;
 * Apply and RecolourNewBalls later read them by that index. The first late frame calls Apply, then
 * the component switches itself off. A BoxActivated message for its own box snapshots the slots
 * and the existing balls and switches it on again, and LateUpdate repaints newcomers until the
 * window runs out.
 */
#include "gameplay/picture/SingleBallColorRestorer.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "foundation/shared/GameUtils.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "levels/picture/PictureLevel.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

#include <limits>

namespace gameplay {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::GameUtils;
using Kettlevane::Essentials::MessageBusStatic;
using platform::render::MeshRenderer;

// The three lists grow together, one entry per pair of slot mesh and slot colour, so the shorter
// of the two sets the length: 9 meshes with 4 colours give 4 entries, and the other 5 slots keep
// their material.
SingleBallColorRestorer*
SingleBallColorRestorer::AttachTo(BoxComponent* box, const levels::PictureBox& block,
                                  const std::shared_ptr<platform::render::Material>& baseMaterial, bool hideBoxMesh,
                                  platform::Color edgeColor) {
    if (!box || box->SlotMeshes.empty() || !baseMaterial) return nullptr;
    auto* restorer = box->gameObject()->AddComponent<SingleBallColorRestorer>();
    restorer->HideEdgeAndTopMesh = hideBoxMesh;
    restorer->ApplyEdgeColor = !hideBoxMesh;
    restorer->EdgeColor = edgeColor;
    for (std::size_t i = 0; i < box->SlotMeshes.size() && i < block.SlotColors.size(); ++i) {
        // Each slot gets its own copy, because SetColor on a shared material would tint every slot
        // alike.
        auto painted = platform::render::Material::Instantiate(baseMaterial);
        painted->SetColor(block.SlotColors[i].ToColor());
        MeshRenderer* slot = box->SlotMeshes[i].Get();
        if (slot) slot->SetSharedMaterial(painted);
        restorer->SlotMaterials.push_back(painted);
        // A missing mesh still adds a zero position, which keeps later slots at their own index.
        restorer->SlotWorldPositions.push_back(slot ? slot->transform()->position() : platform::Vector3{});
        // Slots beyond the block's per-slot types fall back to the type of the whole block.
        restorer->SlotItemTypes.push_back(i < block.SlotItemTypes.size() ? block.SlotItemTypes[i] : block.ItemType);
    }
    return restorer;
}

void SingleBallColorRestorer::Awake() {
    MessageBusStatic::Bus().Bind<ge::BoxActivated>(this, &SingleBallColorRestorer::OnBoxActivated);
    bound_ = true;
}

void SingleBallColorRestorer::OnDestroy() {
    // Unbinds only what Awake bound; the binding otherwise lasts through the disabled periods,
    // since it is the activation message that wakes the component.
    if (bound_) MessageBusStatic::Bus().UnBind<ge::BoxActivated>(this, &SingleBallColorRestorer::OnBoxActivated);
    bound_ = false;
}

void SingleBallColorRestorer::LateUpdate() {
    if (!_applied) {
        // Set before the call, so Apply is tried once even when no box is found.
        _applied = true;
        Apply(gameObject()->GetComponent<BoxComponent>());
    }
    // No window is running, so the late frames stop until OnBoxActivated starts one.
    if (windowSeconds_ <= 0) {
        SetEnabled(false);
        return;
    }
    timer_ += platform::Time::deltaTime();
    if (timer_ >= windowSeconds_) {
        // Zeroing the length is what makes Recolouring() report false and lets the next activation
        // start afresh.
        windowSeconds_ = 0;
        SetEnabled(false);
        return;
    }
    RecolourNewBalls();
}

void SingleBallColorRestorer::Apply(BoxComponent* box) {
    if (!box || box->SlotMeshes.empty()) return;
    for (std::size_t i = 0; i < SlotMaterials.size() && i < box->SlotMeshes.size(); ++i)
        if (MeshRenderer* slot = box->SlotMeshes[i].Get()) slot->SetSharedMaterial(SlotMaterials[i]);
    for (MeshRenderer* mesh : {box->EdgeMesh.Get(), box->TopMesh.Get()}) {
        if (!mesh) continue;
        // Hiding wins over tinting; with both flags false the edge and top meshes are left alone.
        if (HideEdgeAndTopMesh) {
            mesh->SetEnabled(false);
        } else if (ApplyEdgeColor) {
            auto mats = mesh->sharedMaterials();
            for (auto& m : mats) {
                // Tinting a copy keeps the colour off other meshes that share the material; an
                // empty material slot gets a new material instead of a null access.
                m = m ? platform::render::Material::Instantiate(m) : std::make_shared<platform::render::Material>();
                m->SetColor(EdgeColor);
            }
            mesh->SetSharedMaterials(std::move(mats));
        }
    }
}

void SingleBallColorRestorer::OnBoxActivated(const ge::BoxActivated& message) {
    BoxComponent* box = message.Box;
    // The message is heard by every bound restorer, so each one reacts only to the box on its own
    // object.
    if (!box || box->IsDestroyed() || box->gameObject() != gameObject()) return;
    // Positions are captured at the tap, so balls are matched to where the slots stood then, even
    // if the slots move or vanish during the window. A second tap inside the window replaces the
    // snapshot and restarts the time.
    slotPositions_.clear();
    slotPresent_.clear();
    for (std::size_t i = 0; i < box->SlotMeshes.size() && i < SlotMaterials.size(); ++i) {
        MeshRenderer* slot = box->SlotMeshes[i].Get();
        slotPositions_.push_back(slot ? slot->transform()->position() : platform::Vector3{});
        slotPresent_.push_back(slot != nullptr);
    }
    // Balls already in the scene count as known and so keep their colour and type.
    knownBalls_.clear();
    for (BallComponent* ball : platform::FindObjectsOfType<BallComponent>())
        knownBalls_.insert(ball->InstanceId());
    timer_ = 0;
    // With 9 slots the window lasts 9 * 0.025 + 1 = 1.225 seconds.
    windowSeconds_ = static_cast<float>(slotPositions_.size()) * SecondsPerSlot + MarginSeconds;
    // The restorer idles disabled between activations; the window runs in its late frames.
    SetEnabled(true);
}

void SingleBallColorRestorer::RecolourNewBalls() {
    for (BallComponent* ball : platform::FindObjectsOfType<BallComponent>()) {
        if (knownBalls_.count(ball->InstanceId())) continue;
        const platform::Vector3 p = ball->transform()->position();
        int nearest = -1;
        float best = std::numeric_limits<float>::infinity();
        for (std::size_t i = 0; i < slotPositions_.size(); ++i) {
            // A missing slot holds only a placeholder position, which must not attract balls.
            if (!slotPresent_[i]) continue;
            const float d = platform::Vector3::Distance(p, slotPositions_[i]);
            // The strict comparison gives a tie to the lower slot index.
            if (d < best) best = d, nearest = static_cast<int>(i);
        }
        // When no slot was present the ball is not marked as known, so it is looked at again in
        // the next frame.
        if (nearest < 0 || nearest >= static_cast<int>(SlotMaterials.size())) continue;
        const auto& material = SlotMaterials[static_cast<std::size_t>(nearest)];
        if (auto* model = ball->gameObject()->GetComponentInChildren<MeshRenderer>(true)) model->SetMaterial(material);
        if (nearest < static_cast<int>(SlotItemTypes.size()))
            ball->ItemType = SlotItemTypes[static_cast<std::size_t>(nearest)];
        if (auto* outline = ball->gameObject()->GetComponentInChildren<platform::render::SpriteRenderer>(true))
            if (material) outline->color = GameUtils::DarkenColor(material->color(), 50);
        // Marked once painted: the ball moves on, and a later nearest-slot search could pick
        // another slot's colour.
        knownBalls_.insert(ball->InstanceId());
    }
}

} // namespace gameplay
