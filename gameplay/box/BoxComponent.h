// The tappable box of the board: up to nine balls of one colour on one grid cell. It opens (is revealed) at the
// board's entries or when a neighbour is played, and once played launches its balls one by one onto the dock and is
// removed. Obstacles on it are conditions in its own list; box variants override the virtual hooks.
#pragma once

#include "foundation/conditions/ConditionData.h"
#include "foundation/conditions/ICondition.h"
#include "foundation/contracts/IInteractable.h"
#include "foundation/kinds/BoxTypeEnum.h"
#include "foundation/kinds/ItemTypesEnum.h"
#include "gameplay/core/DelayList.h"
#include "levels/board/BoardComponents.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::render {
class MeshRenderer;
}

namespace gameplay {

using Dravelin::Common::ItemTypesEnum;
class BallComponent;
class EmptyGridSlot;
class LevelHandler;

// The builder's fields (colour, marks, links, sort order, condition data) live in the level layer's base.
class BoxComponent : public levels::board::BoxComponentBase,
                     public Kettlevane::Essentials::IInteractable,
                     public Kettlevane::Essentials::IConditionCollection {
public:
    static constexpr int MaxSlots = 9;
    static constexpr float HalfExtent = 0.7f;
    static constexpr float NeighborRevealRaycastDistance = 1.5f;
    static constexpr float BallInterval = 0.025f;
    static constexpr float SlotSlideSeconds = 0.1f;
    static constexpr float DestroyDelaySeconds = 0.3f;
    static constexpr float PartnerDelaySeconds = 0.2f;

    // The partner this box starts 0.2 s after itself, and the box that starts this one.
    BoxComponent* Partner() const;
    BoxComponent* PartnerFrom() const;
    // The look's parts: the container (edge mesh: slot 0 container, slot 1 inside), its lid, the nine ball meshes,
    // and the marker shown while the magnet booster offers the box (optional).
    platform::Handle<platform::render::MeshRenderer> EdgeMesh, TopMesh;
    platform::Handle<platform::SceneObject> MagnetIndicator;
    // The object holding every part of the look (a crate hides it while it covers the box).
    platform::Handle<platform::SceneObject> VisualsRoot;
    std::vector<platform::Handle<platform::render::MeshRenderer>> SlotMeshes;

    // Run-time state.
    float revealDelay = 0.5f;
    std::int32_t BallCount = 0;
    bool Launching = false;
    bool InteractionStartedFromMagnetPowerUp = false;
    bool IsSpawning = false;
    bool CanClick = false;
    float Direction = 0;
    bool RequiresUnlock = false;
    std::int32_t IsLocked = 0;
    bool CanRevealWhenUnlocked = false;
    // Pins this box holds down: each completes when the box starts launching (by tap or by the magnet).
    std::vector<platform::Handle<platform::Component>> BlockingPins;
    platform::Vector3 OriginalPosition;
    platform::Event<> OnBoxRevealedAfterDelay, OnBoxUnrevealed;
    // What the box shows: slot meshes still holding a ball, outline, the last animator trigger fired.
    std::array<bool, MaxSlots> SlotVisible{};
    bool OutlineEnabled = false;
    std::string LastTrigger;

    // IInteractable / IConditionCollection.
    std::vector<Kettlevane::Essentials::IInteractableOverride*>& InteractableOverrides() override {
        return interactableOverrides_;
    }
    void Interact(const platform::Vector3& inputWorldPosition) override;
    std::vector<Kettlevane::Essentials::ICondition*>& Conditions() override { return conditions_; }

    // Colour hooks.
    virtual ItemTypesEnum GetItemTypeForSlotIndex(int slotIndex) const;
    virtual std::vector<ItemTypesEnum> GetItemTypesForCustomerSlots(int slotCount) const;
    virtual bool CountsAsActualBox() const;
    virtual bool NeedsTypes(int& typesAmount) const;
    virtual void ApplyTypes(std::vector<ItemTypesEnum>& types);
    // Called after every box took its colours from the pool, for boxes still needing colours (multi-colour boxes).
    virtual void FillEmptySlotsFromPalette(const std::vector<ItemTypesEnum>&) {}
    void Init(ItemTypesEnum itemType, platform::Vector3 boxPosition, bool autoreveal, int ballCount,
              bool disableOpeningAnim) override;
    virtual void CustomInitialization() {}
    virtual void SetMaterials(ItemTypesEnum itemType);
    virtual void ApplyEdgeAndTopMeshMaterials(ItemTypesEnum itemType);
    virtual ItemTypesEnum GetOutlineItemTypeForMaterials(ItemTypesEnum itemType) const { return itemType; }
    virtual void ApplyOutlineColor(ItemTypesEnum itemType);
    // The kind a snapshot records: the box variants answer their own kind; a plain box is a customer-key box when
    // it carries a customer key.
    virtual Dravelin::Common::BoxTypeEnum GetBoxType() const;
    // Multi-colour boxes: the copy of their slot colours and the restoring of a stored copy.
    virtual bool IsMultiColorBox() const { return false; }
    virtual std::vector<ItemTypesEnum> GetItemTypesSnapshot() const { return {}; }
    virtual void ApplyStoredItemTypes(const std::vector<ItemTypesEnum>&) {}
    // The outline shown while the box is open (its OutlineRenderer, when the template has one).
    virtual void EnableOutlines();
    virtual void DisableOutlines();
    // The magnet booster offers the box (opened at once, forced) and withdraws it again.
    virtual void OnMagnetEnabled();
    virtual void OnMagnetDisabled();
    virtual void OnUnRevealed();
    virtual void OnRevealAfterDelay();
    virtual float PreSendBallsDelaySeconds() const { return 0; }
    virtual void OnLockApplied() {}
    virtual void OnAllLocksRemoved();

    // Reveal.
    bool TryReveal(float delay, bool forceReveal, bool disableOpeningAnim, int direction);
    bool ShouldReveal(int direction, bool forceReveal) const;
    void UnRevealBox();
    bool CanRevealFromDirection(int direction) const {
        return !HasDirection || static_cast<int>(Direction) == direction;
    }
    bool IsRevealed() const { return revealed_; }
    // The direction marker shows on a closed directional box whose markers no condition hides; answers whether it
    // shows. The key visuals show while no condition hides them and no lock holds the box.
    bool RefreshDirectionMarker();
    void RefreshKeyVisibility();
    bool IsRevealing() const { return revealTween_ != 0 && delays_.IsPending(revealTween_); }
    void RevealUnlocked(int direction, float delay, bool forceReveal);

    // The live condition a board mechanic builds for a box: from a condition record that builds nothing itself,
    // or with no record for the box's ice (HasIce). The mechanics register theirs when they load; the box calls
    // them once, in its first Init.
    using ConditionFactory = std::function<Kettlevane::Essentials::ICondition*(
        BoxComponent& box, const std::shared_ptr<Kettlevane::Essentials::ConditionData>& data)>;
    static void SetConditionFactory(Kettlevane::Essentials::ConditionType type, ConditionFactory factory);

    // Locks.
    void ApplyLock(Kettlevane::Essentials::ICondition* condition);
    void RemoveLock(Kettlevane::Essentials::ICondition* condition);

    void CantClick(bool maxBalls) { FireTrigger(maxBalls ? "CantClickMaxBalls" : "CantClick"); }
    void DisableClick() { CanClick = false; }
    void SetSpawning(bool spawning) { IsSpawning = spawning; }
    void RefreshMaterials() { SetMaterials(ItemType); }

    // Play and removal.
    void LaunchBallsFromBox(std::function<void()> shootCompleted);
    // Opens every lock this box is the key of and completes every pin it holds, in list order (both launch paths).
    void OpenBlockers();
    bool RevealNearBoxes();
    void DestroyBox(float delay, bool boxFromTunnelAdded);
    // The box's customer key comes loose (world position kept) and starts its flight.
    void ReleaseCustomerKey();
    static platform::Vector3 SlotLocalPosition(int slot);
    // Shows or hides the ball mesh of a slot (an empty slot is invisible) and records it in SlotVisible.
    void ShowSlot(int index, bool shown);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Remembers the trigger and fires it on the box's animator, when the box has one.
    void FireTrigger(const std::string& name);

private:
    bool RevealInternal(int direction, float delay, bool disableOpeningAnim);
    void RevealAfterDelay(int direction, bool disableOpeningAnim);
    void StartLaunchRoutine(std::function<void()> shootCompleted);
    void CreateBall(int index);

    void SetMarkerShown(bool shown);

    bool revealed_ = false;
    bool initialised_ = false;
    platform::Quaternion originalRotation_ = platform::Quaternion::Identity();
    bool conditionsBuilt_ = false;
    DelayList delays_;
    DelayList::Id revealTween_ = 0;
    std::vector<Kettlevane::Essentials::ICondition*> conditions_;
    std::vector<Kettlevane::Essentials::IInteractableOverride*> interactableOverrides_;
};

} // namespace gameplay
