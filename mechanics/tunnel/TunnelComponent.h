// A side tunnel: it stands beside a board cell with its stack of stored boxes and feeds that cell. The box standing in
// the fed cell knows the tunnel as a feeder; each time that box is played, the tunnel's next stored box comes out
// into the cell (scaled up from the tunnel's mouth) and is fed by the same tunnels in turn. The tunnel counts what is
// left and hides while a grid-covering obstacle lies over it.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/grid/BoxStack.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/runtime/ComponentRoutines.h"

#include <optional>
#include <vector>

namespace platform::render {
class TextMesh;
}

namespace mechanics {

class GateComponent;

class TunnelComponent : public platform::Component,
                        public gameplay::ISideTunnelFeeder,
                        public Kettlevane::Essentials::IConditionCollection,
                        public Kettlevane::Essentials::IConditionCollectionListener {
public:
    using BoxItemData = gameplay::BoxStack::BoxItemData;
    static constexpr float OuterSpawnDelaySeconds = 0.5f;
    static constexpr float GrowSeconds = 0.3f;
    static constexpr float ArrivalSeconds = 0.4f;
    static constexpr float ArrivalLimitSeconds = 0.75f;
    // How far from the tunnel the fed cell is looked for, along the tunnel's facing.
    static constexpr float ReferenceReach = 2.0f;

    platform::Handle<platform::render::TextMesh> BoxCountTxt;
    platform::Handle<platform::SceneObject> VisualsRoot;

    // Removes and answers the first stored box (the count text follows); an empty stack answers an Empty/Normal box.
    BoxItemData GetBoxData();
    bool IsLastBox() const { return _boxes.size() == 1; }
    bool IsEmpty() const override { return _boxes.empty(); }
    bool IsActive() const;
    bool IsSpawning() const { return false; }
    std::optional<platform::Vector3> GetTargetSlotPosition();
    // The first gate of the scene whose tunnels hold this one.
    GateComponent* HasGate() const;
    gameplay::BoxComponent* ReferenceBox() const { return referenceBox_.Get(); }
    const std::vector<BoxItemData>& StoredBoxes() const { return _boxes; }
    // The world direction the tunnel faces: its fed cell lies one cell along it.
    platform::Vector3 Facing() const;

    void DispenseInto(gameplay::BoxComponent& box) override;

    std::vector<Kettlevane::Essentials::ICondition*>& Conditions() override { return _conditions; }
    void OnConditionAdded(Kettlevane::Essentials::ICondition* condition) override;
    void OnConditionRemoved(Kettlevane::Essentials::ICondition* condition) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine SpawnIntoCell(platform::Vector3 cell, bool openAtStart,
                                    gameplay::BoxComponent::FeederList feeders);
    bool Covered();

    std::vector<BoxItemData> _boxes;
    platform::Handle<gameplay::BoxComponent> referenceBox_;
    bool _targetSlotQueried = false;
    std::optional<platform::Vector3> _cachedTargetSlotPosition;
    std::vector<Kettlevane::Essentials::ICondition*> _conditions;
    std::vector<int> rules_;
    int placeholderRule_ = 0;
};

} // namespace mechanics
