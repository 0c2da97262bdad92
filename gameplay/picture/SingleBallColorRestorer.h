// Keeps the look of a picture box in single-ball mode, where every ball slot shows one pixel of the picture: puts
// the painted slot materials back once the box has set itself up, and paints each ball the tapped box sends out
// like the slot it came from, with that slot's item type, so that customers take it by the pixel's colour.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <set>
#include <vector>

namespace platform::render {
class Material;
}
namespace levels {
struct PictureBox;
}

namespace gameplay {

class BoxComponent;

class SingleBallColorRestorer : public platform::Component {
public:
    // Recolouring window after an activation: one slot every 0.025 s plus a second of margin.
    static constexpr float SecondsPerSlot = 0.025f;
    static constexpr float MarginSeconds = 1.0f;

    std::vector<std::shared_ptr<platform::render::Material>> SlotMaterials;
    std::vector<platform::Vector3> SlotWorldPositions;
    std::vector<Dravelin::Common::ItemTypesEnum> SlotItemTypes;
    bool HideEdgeAndTopMesh = true;
    bool ApplyEdgeColor = false;
    platform::Color EdgeColor = platform::Color::White();

    // Paints the slots of a box generated in single-ball mode from its picture block (slot 3 dy + dx from the
    // block's pixel (dx, dy)) on copies of `baseMaterial` and adds the restorer that keeps that look. None when
    // the box has no slot meshes or there is no base material.
    static SingleBallColorRestorer* AttachTo(BoxComponent* box, const levels::PictureBox& block,
                                             const std::shared_ptr<platform::render::Material>& baseMaterial,
                                             bool hideBoxMesh, platform::Color edgeColor);

    bool Applied() const { return _applied; }
    bool Recolouring() const { return windowSeconds_ > 0; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Apply(BoxComponent* box);
    void OnBoxActivated(const Kettlevane::Essentials::GameEvents::BoxActivated& message);
    void RecolourNewBalls();

    bool _applied = false;
    bool bound_ = false;
    // The running recolouring window: slot positions, balls already seen, elapsed and total seconds.
    std::vector<platform::Vector3> slotPositions_;
    std::vector<bool> slotPresent_;
    std::set<int> knownBalls_;
    float timer_ = 0, windowSeconds_ = 0;
};

} // namespace gameplay
