// An elevator: a patch of the board whose cells hold boxes in layers along the depth axis. Only the top layer is in
// play; the layers beneath are kept as box snapshots. Once every box of the top layer (and every box a spawner put
// on its cells meanwhile) has been opened, the door opens and the next layer rises into the top layer's cells, the
// i-th stored box (x ascending, then y) into the i-th top cell. It rises once. The rise waits while another spawner
// holds or fills one of its cells or balls still roll out of them, and reserves all of them before any box is made.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "foundation/messaging/GameEvents.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/grid/BoxStack.h"
#include "gameplay/grid/GridKey.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/runtime/ComponentRoutines.h"

#include <cstdint>
#include <vector>

namespace mechanics {

class ElevatorComponent : public platform::Component,
                          public Kettlevane::Essentials::ICondition,
                          public Kettlevane::Essentials::IConditionCollectionListener,
                          public gameplay::IFirstLayerHost {
public:
    using BoxItemData = gameplay::BoxStack::BoxItemData;
    static constexpr float DoorSeconds = 0.2f;
    static constexpr float RiseDelaySeconds = 0.4f;
    static constexpr float RiseSeconds = 0.4f;
    static constexpr float BusyPollSeconds = 0.2f;

    struct PositionData {
        platform::Vector3 Position;
        bool OpenAtStart = false;
    };
    struct BoxesLayer {
        std::vector<BoxItemData> Boxes;
        std::vector<PositionData> Positions;
        std::vector<platform::Handle<gameplay::BoxComponent>> InstantiatedBoxes;
    };

    bool PreventControlsDuringAnimation = true;
    // Half the side of the square of cells the elevator covers, around its position.
    float HalfSize = 1.5f;
    platform::Handle<platform::SceneObject> TopDoor;

    // The grid key of a depth: z x 100, halves to the even neighbour.
    static std::int64_t DepthKey(float z);

    Kettlevane::Essentials::ConditionType ConditionType() const override {
        return Kettlevane::Essentials::ConditionType::Elevator;
    }
    Kettlevane::Essentials::ConditionState ConditionState() const override { return state_; }
    void Complete() override;
    void CompleteEarly() override { Complete(); }
    void Cleanup() override {}
    void OnConditionAdded(Kettlevane::Essentials::ICondition* condition) override;
    void OnConditionRemoved(Kettlevane::Essentials::ICondition* condition) override;

    void AddExtraBox(gameplay::BoxComponent* box) override;
    bool TryAddExtraBoxOnFirstLayerSpawnCell(gameplay::BoxComponent* box,
                                             platform::Vector3 spawnWorldPosition) override;
    bool TryAppendSpawnSlotKeysIfBoxCompletingFirstLayerActivatesElevator(const gameplay::BoxComponent* box,
                                                                          gameplay::GridKeySet& keys) const;
    std::vector<PositionData> GetSpawnPositions() const;
    bool IsEmpty() const { return _boxLayers.empty(); }
    bool IsDone() const { return _elevatorDone; }
    // Waiting for its cells to be free before it rises.
    bool IsWaitingToRise() const { return waiting_; }
    const std::vector<BoxesLayer>& Layers() const { return _boxLayers; }
    void SetShortFromCrate(bool isShort);
    bool IsShortFromCrate() const { return _isShortFromCrate; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CollectBoxes();
    void OnBoxOpened(const Kettlevane::Essentials::GameEvents::BoxOpened& message);
    // Once the game is won or lost a rise under way goes on, but no longer holds the taps (it would hold them on the
    // result screen); a revive lets later rises hold them again.
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&);
    void OnCompleted(const Kettlevane::Essentials::GameEvents::Completed&);
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&);
    platform::Routine Rise();
    // Every target cell of the layer is unreserved and holds no box that is not launching.
    bool CellsFree(const BoxesLayer& layer) const;
    // Loose balls still need the layer's cells: one rolls out of them, or they are the only way out of some.
    bool LooseBallInCells(const BoxesLayer& layer) const;
    void RefreshShort();

    std::vector<BoxesLayer> _boxLayers;
    std::vector<platform::Handle<gameplay::BoxComponent>> firstLayerBoxes_;
    bool _elevatorDone = false;
    bool waiting_ = false;
    bool _isShortFromCrate = false;
    bool gameEnded_ = false;
    int _pillarCoveredCount = 0;
    Kettlevane::Essentials::ConditionState state_ = Kettlevane::Essentials::ConditionState::Active;
    platform::Handle<gameplay::Controls> _controls;
    gameplay::HeldControlsDisable disable_;
    int rule_ = 0;
};

} // namespace mechanics
