// A centre tunnel: a board cell holding a stack of boxes. Each time a box beside it is played, the tunnel throws its
// next box into the cell the played box vacates, one throw at a time, and counts down; when the last box is out it
// stays as an inactive tunnel (or disappears). A throw reserves its target cell and counts as a running
// CenterTunnel spawn.
#pragma once

#include "foundation/conditions/ICondition.h"
#include "foundation/messaging/GameEvents.h"
#include "gameplay/grid/BoxStack.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/runtime/ComponentRoutines.h"
#include "platform/tween/Tween.h"

#include <vector>

namespace platform::render {
class TextMesh;
}

namespace gameplay {

class BoxComponent;

class CenterTunnelComponent : public platform::Component,
                              public Kettlevane::Essentials::IConditionCollection,
                              public Kettlevane::Essentials::IConditionCollectionListener {
public:
    static constexpr float ThrowDelaySeconds = 0.2f;
    static constexpr float FlightSeconds = 0.25f;
    static constexpr float SettleSeconds = 0.3f;

    bool DontDestroyWhenEmpty = true;
    bool CheckDiagonals = true;
    platform::Handle<platform::SceneObject> GridBlocked;
    platform::Handle<platform::render::TextMesh> Txt;
    std::vector<platform::Handle<platform::SceneObject>> VisualsRoots;
    float _throwDelay = ThrowDelaySeconds;

    struct ActivatingEntry {
        platform::Handle<BoxComponent> Box;
        platform::Handle<platform::SceneObject> EmptyGO;
        bool IsReady = false;
        platform::Vector3 ActivatorCellWorldPosition;
        bool ActivatorCellCaptured = false;
        int ActivatorInstanceId = 0;
        bool OpenAtStartStored = false;
    };

    void ActivateTunnel(BoxComponent* box);
    void ForceActivateImmediately(BoxComponent* box);
    int GetBoxCount() const { return static_cast<int>(_boxes.size()); }
    bool IsEmpty() const { return _boxes.empty(); }
    bool IsActive() const;
    bool IsSpawning() const { return _processing; }
    void ResetProcessingState() { _processing = false; }
    // Whether `box` has an activation waiting here.
    bool HasEntryFor(const BoxComponent* box) const;
    const std::vector<BoxStack::BoxItemData>& StoredBoxes() const { return _boxes; }
    const std::vector<ActivatingEntry>& PendingEntries() const { return _activatingBoxes; }

    std::vector<Kettlevane::Essentials::ICondition*>& Conditions() override { return _conditions; }
    void OnConditionAdded(Kettlevane::Essentials::ICondition* condition) override;
    void OnConditionRemoved(Kettlevane::Essentials::ICondition* condition) override;

    // The centre tunnels around `box` that it activates when played: every one among its eight neighbours that holds
    // boxes and looks at diagonals, else every one among its four side neighbours that holds boxes.
    static std::vector<CenterTunnelComponent*> TunnelsActivatedBy(const BoxComponent& box);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnBoxOpened(const Kettlevane::Essentials::GameEvents::BoxOpened& message);
    void TryDispatchNext(const BoxComponent* preferred);
    platform::Routine InstantiateBoxAsync(ActivatingEntry entry);
    void RefreshCover();

    std::vector<BoxStack::BoxItemData> _boxes;
    std::vector<ActivatingEntry> _activatingBoxes;
    bool _processing = false;
    bool destroying_ = false;
    std::vector<Kettlevane::Essentials::ICondition*> _conditions;
    platform::Tween flight_;
    std::vector<int> rules_;
    int placeholderRule_ = 0;
};

} // namespace gameplay
