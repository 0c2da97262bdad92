/*
 * Takes a box through set-up, opening, closing and locking. Start calls Init, which sets colour,
 * look, slots and conditions and may ask for a first reveal. A reveal passes from TryReveal
 * through ShouldReveal and RevealInternal to RevealAfterDelay, normally by way of an entry in
 * delays_ that UnRevealBox can still cancel. Locks hold that path back through IsLocked until
 * RemoveLock takes off the last one and RevealUnlocked tries again. Conditions on the box can veto
 * a reveal, hide its markers or take over the look of single slots.
 */
#include "gameplay/box/BoxComponent.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/registry/TessaloopConditionsExtensions.h"
#include "gameplay/render/ItemMaterials.h"
#include "gameplay/render/OutlineRenderer.h"
#include "levels/board/BoardComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

#include <cmath>
#include <map>
#include <string>

namespace gameplay {

using namespace Kettlevane::Essentials;

namespace {
std::string ColorName(ItemTypesEnum t) {
    // Indexed by the enum's number, so the order of the names must follow the enum's values 0 to
    // 18; types beyond the table go through the switch or end as their plain number.
    static const char* names[] = {
        "Empty",           "Color1_Red",      "Color2_LightBlue",  "Color3_Yellow",    "Color4_Purple",
        "Color5_Green",    "Color6_Pink",     "Color7_Orange",     "Color8_DarkGreen", "Color9_DarkBlue",
        "Color10_Brown",   "Color11_Black",   "Color12_White",     "Color13_Lime",     "Color14_Lilac",
        "Color15_SeaBlue", "Color16_DarkRed", "Color17_Turquoise", "Color18_Grey"};
    int v = static_cast<int>(t);
    if (v >= 0 && v <= 18) return names[v];
    switch (t) {
    case ItemTypesEnum::Magnet:
        return "Magnet";
    case ItemTypesEnum::DockLock:
        return "DockLock";
    case ItemTypesEnum::BlockerBall:
        return "BlockerBall";
    default:
        return std::to_string(v);
    }
}
} // namespace

namespace {
std::map<ConditionType, BoxComponent::ConditionFactory>& ConditionFactories() {
    // A local static is built on the first call, so a mechanic may register its factory during
    // static initialisation without depending on the order of source files.
    static std::map<ConditionType, BoxComponent::ConditionFactory> factories;
    return factories;
}
ICondition* BuildFromFactory(BoxComponent& box, ConditionType type, const std::shared_ptr<ConditionData>& data) {
    auto it = ConditionFactories().find(type);
    // An unregistered type and an empty std::function both give null, which Init takes as "no
    // condition to add".
    return it != ConditionFactories().end() && it->second ? it->second(box, data) : nullptr;
}
} // namespace

void BoxComponent::SetConditionFactory(ConditionType type, ConditionFactory factory) {
    ConditionFactories()[type] = std::move(factory);
}

platform::Vector3 BoxComponent::SlotLocalPosition(int slot) {
    // Slots run row by row from the top left, 0.42 apart and centred on the box: slot 0 lies at
    // (-0.42, 0.42), slot 4 at (0, 0), slot 5 at (0.42, 0).
    int col = slot % 3, row = slot / 3;
    return {static_cast<float>(col - 1) * 0.42f, static_cast<float>(1 - row) * 0.42f, 0};
}

BoxComponent* BoxComponent::Partner() const {
    // Null when the link is empty or its object is no longer there, so callers must test the
    // result.
    return dynamic_cast<BoxComponent*>(ConnectedTo.Get());
}

BoxComponent* BoxComponent::PartnerFrom() const {
    return dynamic_cast<BoxComponent*>(ConnectedFrom.Get());
}

void BoxComponent::Awake() {
    GridHelpers::Register(this);
}

void BoxComponent::OnDestroy() {
    GridHelpers::Unregister(this);
    IConditionCollectionExtensions::CleanupConditions(this);
    // Drops reveals still waiting, so none comes due for a box that is going away.
    delays_.Clear();
}

void BoxComponent::Start() {
    platform::Vector3 position = transform()->position();
    if (ItemType == ItemTypesEnum::Magnet) {
        originalRotation_ = transform()->rotation();
        Init(ItemTypesEnum::Magnet, position, true, MaxSlots, false);
        return;
    }
    // Only 1 to 8 is taken as a partial filling; 0, a negative count or 12 all mean a full box of
    // nine. Init itself would keep a 0.
    int count = BallCount >= 1 && BallCount <= 8 ? BallCount : MaxSlots;
    Init(ItemType, position, true, count, false);
    originalRotation_ = transform()->rotation();
}

void BoxComponent::FireTrigger(const std::string& name) {
    // Recorded before the animator is looked up, so LastTrigger is right even for a box without an
    // animator or without that parameter.
    LastTrigger = name;
    if (auto* animator = gameObject()->GetComponent<platform::render::Animator>();
        animator && animator->HasParameter(name))
        animator->SetTrigger(name);
}

void BoxComponent::ShowSlot(int index, bool shown) {
    if (index < 0 || index >= MaxSlots) return;
    // SlotVisible is kept even when the slot has no mesh, so it can be read as the state of the
    // slot on its own.
    SlotVisible[static_cast<std::size_t>(index)] = shown;
    if (static_cast<std::size_t>(index) >= SlotMeshes.size()) return;
    if (platform::render::MeshRenderer* slot = SlotMeshes[static_cast<std::size_t>(index)].Get())
        if (slot->gameObject()->activeSelf() != shown) slot->gameObject()->SetActive(shown);
}

ItemTypesEnum BoxComponent::GetItemTypeForSlotIndex(int) const {
    return ItemType;
}

std::vector<ItemTypesEnum> BoxComponent::GetItemTypesForCustomerSlots(int slotCount) const {
    // A negative count is raised to 0 first; cast straight to size_t it would ask for a huge
    // vector.
    return std::vector<ItemTypesEnum>(static_cast<std::size_t>(slotCount > 0 ? slotCount : 0), ItemType);
}

bool BoxComponent::CountsAsActualBox() const {
    // Rests on the enum's order: colours must keep values below BeforeThisAreColors, and special
    // kinds such as the magnet must stay above it to be left out.
    return static_cast<int>(ItemType) < static_cast<int>(ItemTypesEnum::BeforeThisAreColors);
}

bool BoxComponent::NeedsTypes(int& typesAmount) const {
    typesAmount = ItemType == ItemTypesEnum::Empty ? 1 : 0;
    return typesAmount > 0;
}

void BoxComponent::ApplyTypes(std::vector<ItemTypesEnum>& types) {
    if (types.empty()) return;
    // Takes the front colour and removes it from the caller's list, so the next box served gets
    // the next one: from {red, yellow} this box turns red and {yellow} remains.
    ItemType = types.front();
    types.erase(types.begin());
    SetMaterials(ItemType);
}

void BoxComponent::SetMaterials(ItemTypesEnum itemType) {
    // Without a resource manager the board view keeps drawing the look from ItemType.
    ApplyOutlineColor(GetOutlineItemTypeForMaterials(itemType));
    ApplyEdgeAndTopMeshMaterials(itemType);
    for (std::size_t i = 0; i < SlotMeshes.size(); ++i) {
        platform::render::MeshRenderer* slot = SlotMeshes[i].Get();
        const int index = static_cast<int>(i);
        // A slot whose look a condition has taken over is skipped, otherwise every refresh would
        // paint the box's colour over it.
        if (!slot || TessaloopConditionsExtensions::TryOverrideBallSetup(this, index)) continue;
        auto visuals = ItemMaterials::VisualsOf(GetItemTypeForSlotIndex(index));
        if (visuals && visuals->BallMat) slot->SetSharedMaterial(ItemMaterials::ToRender(visuals->BallMat));
    }
}

void BoxComponent::ApplyEdgeAndTopMeshMaterials(ItemTypesEnum itemType) {
    auto visuals = ItemMaterials::VisualsOf(itemType);
    if (!visuals) return;
    auto container = ItemMaterials::ToRender(visuals->ContainerMat);
    if (platform::render::MeshRenderer* edge = EdgeMesh.Get()) {
        auto mats = edge->sharedMaterials();
        // Pads a shorter list so that both writes below are in range; materials beyond the second
        // slot are kept as they were.
        if (mats.size() < 2) mats.resize(2);
        mats[0] = container;
        mats[1] = ItemMaterials::ToRender(visuals->ContainerInsideMat);
        edge->SetSharedMaterials(std::move(mats));
    }
    if (platform::render::MeshRenderer* top = TopMesh.Get()) top->SetSharedMaterial(container);
}

void BoxComponent::ApplyOutlineColor(ItemTypesEnum itemType) {
    auto* outline = gameObject()->GetComponentInChildren<OutlineRenderer>(true);
    if (!outline) return;
    auto visuals = ItemMaterials::VisualsOf(itemType);
    if (visuals && visuals->OutlineMat) outline->SetMaterial(ItemMaterials::ToRender(visuals->OutlineMat));
}

Dravelin::Common::BoxTypeEnum BoxComponent::GetBoxType() const {
    // The variants override this with their own kind.
    return CustomerKey.Alive() ? Dravelin::Common::BoxTypeEnum::CustomerKey : Dravelin::Common::BoxTypeEnum::Normal;
}

void BoxComponent::Init(ItemTypesEnum itemType, platform::Vector3 boxPosition, bool autoreveal, int ballCount,
                        bool disableOpeningAnim) {
    // Only the first set-up records the position, so a later Init on a moved box keeps the old
    // one. A near-zero vector stands for "not recorded yet".
    if (OriginalPosition.SqrMagnitude() < 1e-10f) OriginalPosition = boxPosition;
    BallCount = std::clamp(ballCount, 0, MaxSlots);
    ItemType = itemType;
    // A magnet needs none of the colour, slot and condition work below, and since it leaves here
    // OpenAtStart does not reveal it either.
    if (itemType == ItemTypesEnum::Magnet) return;
    platform::Vector3 p = transform()->position();
    gameObject()->SetName("box_" + ColorName(itemType) + "_" + std::to_string(platform::Mathf::RoundToInt(p.x)) + "_" +
                          std::to_string(platform::Mathf::RoundToInt(p.y)));
    SetMaterials(itemType);
    CustomInitialization();
    // A directional box reads its direction from its marker, which the builder turned to the open side.
    if (platform::SceneObject* marker = DirectionMarker()) {
        if (!HasDirection) {
            marker->SetActive(false);
        } else {
            platform::Transform* t = marker->transform();
            if (t->childCount() > 0 && t->GetChild(0)->childCount() > 0)
                t->GetChild(0)->GetChild(0)->SetLocalPosition({0.02f, -0.045f, 0});
            // Snaps the marker's angle to a quarter turn and brings it into 0 to 270, because
            // ShouldReveal compares whole numbers: 89.6 gives 1 and so 90, 360 gives 4 and wraps
            // to 0, and -90 gives -1 and becomes 270.
            const double quarter = platform::Mathf::RoundHalfEven(static_cast<double>(t->eulerAngles().z) / 90.0);
            Direction = static_cast<float>(((static_cast<int>(quarter) * 90) % 360 + 360) % 360);
            marker->SetActive(true);
        }
    }
    // The link to a connected partner is drawn by the box that names it, and only while that partner is there.
    if (platform::SceneObject* link = ConnectionVisual()) link->SetActive(ShowConnectionVisual && ConnectedTo.Alive());
    for (int i = 0; i < MaxSlots; ++i)
        ShowSlot(i, i < BallCount);
    // The condition data stays (snapshots of the box copy it); its conditions are built once however often the box
    // is set up.
    if (!conditionsBuilt_) {
        // Set before the loop, so an Init reached from inside a builder would not build the
        // conditions a second time.
        conditionsBuilt_ = true;
        // A copy: a builder may add records of its own.
        const ConditionDataList records = ConditionsData;
        for (const auto& data : records) {
            if (!data) continue;
            ICondition* condition = nullptr;
            // A record that can build its condition does so itself; the others rely on the factory
            // registered for their type and are passed over when there is none.
            if (auto* builder = dynamic_cast<IConditionBuilder*>(data.get()))
                condition = builder->Build(this);
            else
                condition = BuildFromFactory(*this, data->ConditionType(), data);
            if (condition) IConditionCollectionExtensions::TryAddCondition(this, condition, true);
        }
        if (HasIce)
            if (ICondition* ice = BuildFromFactory(*this, ConditionType::IceBox, nullptr))
                IConditionCollectionExtensions::TryAddCondition(this, ice, true);
        // A condition may own some slots' looks (ball overrides): the slots are dressed again with it in place.
        if (!conditions_.empty()) SetMaterials(itemType);
    }
    initialised_ = true;
    // Direction -1 matches no quarter turn and nothing is forced, so a directional box stays
    // closed here even with OpenAtStart set.
    if (OpenAtStart && autoreveal) TryReveal(0, false, disableOpeningAnim, -1);
}

bool BoxComponent::ShouldReveal(int direction, bool forceReveal) const {
    auto* self = const_cast<BoxComponent*>(this);
    // Tested before forceReveal: a covering condition keeps the box closed even against a forced
    // reveal, while force does overrule the direction.
    if (IConditionCollectionExtensions::HasConditionFromList(self, ConditionCovering::Types())) return false;
    return forceReveal || !HasDirection || static_cast<int>(Direction) == direction;
}

bool BoxComponent::TryReveal(float delay, bool forceReveal, bool disableOpeningAnim, int direction) {
    if (ShouldReveal(direction, forceReveal)) {
        // A reveal already waiting counts as success and is not scheduled twice; its own delay
        // stands and the new one is ignored.
        if (IsRevealing()) return true;
        return RevealInternal(direction, delay, disableOpeningAnim);
    }
    // The wish to open is remembered for a locked box even when direction or cover refused it.
    if (RequiresUnlock && IsLocked > 0) CanRevealWhenUnlocked = true;
    return false;
}

bool BoxComponent::RevealInternal(int direction, float delay, bool disableOpeningAnim) {
    // Covers the case where ShouldReveal agreed but a lock still holds. RequiresUnlock stays true
    // once a lock was applied, so IsLocked is what really decides.
    if (RequiresUnlock && IsLocked > 0) {
        CanRevealWhenUnlocked = true;
        return false;
    }
    // A magnet has no open state: it goes off at once without the delay. The neighbours are
    // revealed before DestroyBox runs, since its argument is worked out first, and revealed_ is
    // set ahead of both so that a second call stops at the test above.
    if (ItemType == ItemTypesEnum::Magnet) {
        if (revealed_) return false;
        revealed_ = true;
        DestroyBox(0, RevealNearBoxes());
        return true;
    }
    // The callback holds a handle rather than the bare pointer, so it does nothing if the box is
    // gone when the delay ends.
    platform::Handle<BoxComponent> self(this);
    revealTween_ = delays_.Schedule(delay, [self, direction, disableOpeningAnim]() {
        if (BoxComponent* box = self.Get()) box->RevealAfterDelay(direction, disableOpeningAnim);
    });
    return true;
}

void BoxComponent::RevealAfterDelay(int direction, bool disableOpeningAnim) {
    if (IsDestroyed()) return;
    if (platform::SceneObject* marker = DirectionMarker()) marker->SetActive(false);
    transform()->SetRotation(platform::Quaternion::Identity());
    // The marker and rotation are put right even on a box that is already open; the rest, with its
    // trigger, sound and event, happens once per opening.
    if (revealed_) return;
    CanClick = true;
    // Without the opening animation the box shows open at once: its lid goes.
    if (platform::render::MeshRenderer* top = TopMesh.Get(); top && disableOpeningAnim) top->SetEnabled(false);
    FireTrigger("Activate");
    EnableOutlines();
    if (platform::SceneObject* key = KeyAnim.Get()) key->SetActive(true);
    // Must be set before the event and the partner call: listeners then see the box as open, and
    // two boxes linked to each other do not call back and forth without end.
    revealed_ = true;
    OnRevealAfterDelay();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayBoxRevealSound();
    if (BoxComponent* partner = Partner()) partner->RevealAfterDelay(direction, false);
}

void BoxComponent::UnRevealBox() {
    if (IsDestroyed()) return;
    if (platform::SceneObject* indicator = MagnetIndicator.Get()) indicator->SetActive(false);
    if (platform::SceneObject* marker = DirectionMarker(); marker && HasDirection) marker->SetActive(true);
    // Kept because revealed_ is cleared below; a box whose reveal was still waiting closes without
    // sending the unrevealed event.
    bool wasRevealed = revealed_;
    // A reveal asked for before (a neighbour's launch reveals after a delay) no longer holds: the board has changed.
    if (revealTween_ != 0) delays_.Cancel(revealTween_);
    revealTween_ = 0;
    revealed_ = false;
    CanClick = false;
    // Undoes the upright rotation given on opening, so the box is turned as it was at Start.
    transform()->SetRotation(originalRotation_);
    // Has to follow the clearing of revealed_, as the marker is shown only on a closed box. It
    // also hides the marker again when a condition covers it, whatever was switched on above.
    RefreshDirectionMarker();
    FireTrigger("DeActivate");
    DisableOutlines();
    if (wasRevealed) OnUnRevealed();
}

void BoxComponent::OnMagnetEnabled() {
    // Forced, so direction does not matter, but covers and locks still hold the box shut. The
    // indicator appears at once, ahead of the opening 0.1 s later.
    TryReveal(0.1f, true, false, -1);
    if (platform::SceneObject* indicator = MagnetIndicator.Get()) indicator->SetActive(true);
}

void BoxComponent::OnMagnetDisabled() {
    UnRevealBox();
}

bool BoxComponent::RefreshDirectionMarker() {
    platform::SceneObject* marker = DirectionMarker();
    if (!marker) return false;
    const bool shown = HasDirection && !revealed_ &&
                       !IConditionCollectionExtensions::HasConditionFromList(this, ConditionHidesBoxMarkers::Types());
    marker->SetActive(shown);
    return shown;
}

void BoxComponent::RefreshKeyVisibility() {
    const bool shown =
        !IConditionCollectionExtensions::HasConditionFromList(this, ConditionHidesBoxMarkers::Types()) && IsLocked <= 0;
    if (platform::SceneObject* key = KeyAnim.Get()) key->SetActive(shown);
    if (auto* customerKey = CustomerKey.Get()) customerKey->gameObject()->SetActive(shown);
}

void BoxComponent::EnableOutlines() {
    OutlineEnabled = true;
    if (auto* outline = gameObject()->GetComponentInChildren<OutlineRenderer>(true)) outline->SetEnabled(true);
}

void BoxComponent::DisableOutlines() {
    OutlineEnabled = false;
    if (auto* outline = gameObject()->GetComponentInChildren<OutlineRenderer>(true)) outline->SetEnabled(false);
}

void BoxComponent::OnUnRevealed() {
    DelegateExtentions::InvokeSafe(OnBoxUnrevealed);
}

void BoxComponent::OnRevealAfterDelay() {
    DelegateExtentions::InvokeSafe(OnBoxRevealedAfterDelay);
}

void BoxComponent::OnAllLocksRemoved() {
    // Relies on IsLocked having reached 0 already, as the key visuals stay hidden while it is
    // above that.
    RefreshKeyVisibility();
    RefreshDirectionMarker();
    RevealUnlocked(0, 0.1f, true);
}

void BoxComponent::RevealUnlocked(int direction, float delay, bool forceReveal) {
    // A freed box opens only when balls can reach it from the board's entries.
    if (!Helpers::IsPositionReachableFromStart(transform()->position())) return;
    // The remembered wish is cleared only when the reveal was accepted; an unreachable or refused
    // box keeps it.
    if (TryReveal(delay, forceReveal, false, direction)) CanRevealWhenUnlocked = false;
}

void BoxComponent::ApplyLock(ICondition* condition) {
    RequiresUnlock = true;
    // Locks are counted, not just flagged, so that several can hold one box and each is taken off
    // separately.
    ++IsLocked;
    OnLockApplied();
    if (auto* customerKey = CustomerKey.Get()) customerKey->gameObject()->SetActive(false);
    if (platform::SceneObject* key = KeyAnim.Get()) key->SetActive(false);
    IConditionCollectionExtensions::TryAddCondition(this, condition, true);
}

void BoxComponent::RemoveLock(ICondition* condition) {
    // The condition leaves the list before the unlock step, so it can no longer hide the markers
    // or veto the reveal that follows.
    IConditionCollectionExtensions::TryRemoveCondition(this, condition, true);
    int before = IsLocked;
    --IsLocked;
    // Fires only on the step from 1 to 0: with two locks the first removal goes from 2 to 1 and
    // opens nothing, and the second frees the box.
    if (before == 1) OnAllLocksRemoved();
}

} // namespace gameplay
