/*
 * Hides the colour of two kinds of box by overriding the base box's hooks, and runs the idle shake
 * for the second kind. The hidden box draws everything from its condition state: while that is
 * active, any request for materials yields the neutral look, and the reveal completes the
 * condition before asking for them again. The super-hidden box has no such state; it repaints its
 * container neutral every time and lets only the balls carry colour. Super-hidden boxes register
 * with a shared shake controller while enabled and join its list of candidates once revealed.
 */
#include "mechanics/hidden/HiddenBoxComponent.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/render/ItemMaterials.h"
#include "platform/core/SceneObject.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace mechanics {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;
using gameplay::BoxComponent;
using gameplay::ItemMaterials;

namespace {
void SetShown(const platform::Handle<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* o = object.Get()) o->SetActive(shown);
}

// Container, lid and every ball slot in one colour's materials (the look of a colour the player may not see).
void ApplyNeutralLook(BoxComponent& box, ItemTypesEnum visualsType, bool balls) {
    auto visuals = ItemMaterials::VisualsOf(visualsType);
    if (!visuals) return;
    auto container = ItemMaterials::ToRender(visuals->ContainerMat);
    if (platform::render::MeshRenderer* edge = box.EdgeMesh.Get()) {
        // The list is widened to two entries when shorter, so both indexed writes are valid;
        // entries past the second keep their material.
        auto mats = edge->sharedMaterials();
        if (mats.size() < 2) mats.resize(2);
        mats[0] = container;
        mats[1] = container;
        edge->SetSharedMaterials(std::move(mats));
    }
    if (platform::render::MeshRenderer* top = box.TopMesh.Get()) top->SetSharedMaterial(container);
    // With balls false the slots are left untouched, for a caller that paints them itself.
    if (!balls) return;
    auto inside = ItemMaterials::ToRender(visuals->ContainerInsideMat);
    for (const auto& slot : box.SlotMeshes)
        if (platform::render::MeshRenderer* r = slot.Get()) r->SetSharedMaterial(inside);
}
// Under the magnet the box becomes tappable with its colour still hidden (it is not revealed); withdrawn, it is
// closed again.
void OfferToMagnetUnrevealed(BoxComponent& box, bool offered) {
    // A withdrawn offer can reach a box that is already destroyed; it is then left alone.
    if (!offered && box.IsDestroyed()) return;
    box.CanClick = offered;
    SetShown(box.MagnetIndicator, offered);
}
} // namespace

// The direction arrow, locks and openers are read from the box itself. With askConditionData the
// box's condition data is searched too, so a customer key listed there rules the mark out even
// when no CustomerKey object is alive. Null entries are skipped, and an empty list allows the
// mark.
bool QuestionMarkAllowed(const BoxComponent& box, bool askConditionData) {
    if (box.HasDirection || box.IsLocked > 0 || box.KeyAnim.Alive() || !box.BoxLockOpener.empty() ||
        box.CustomerKey.Alive())
        return false;
    if (!askConditionData) return true;
    return std::none_of(box.ConditionsData.begin(), box.ConditionsData.end(),
                        [](const auto& data) { return data && data->ConditionType() == ConditionType::CustomerKey; });
}

// ---- hidden box ----

void HiddenBoxComponent::Awake() {
    BoxComponent::Awake();
    // The box is its own condition, added here and taken off again in Complete.
    IConditionCollectionExtensions::TryAddCondition(this, this, true);
}

void HiddenBoxComponent::Init(ItemTypesEnum itemType, platform::Vector3 boxPosition, bool autoreveal, int ballCount,
                              bool disableOpeningAnim) {
    BoxComponent::Init(itemType, boxPosition, autoreveal, ballCount, disableOpeningAnim);
    RefreshQuestionMarkVisibility();
}

// Stricter than RefreshQuestionMarkVisibility, since it also asks the condition data: a box with a
// customer key listed but no live key object gets no mark here, while the refresh would show one.
void HiddenBoxComponent::CustomInitialization() {
    if (!HasDirection) SetShown(QuestionMark, ColourHidden() && QuestionMarkAllowed(*this, true));
}

void HiddenBoxComponent::SetMaterials(ItemTypesEnum itemType) {
    // While the colour is hidden the box keeps the neutral look whoever asks it to take its colour.
    if (!ColourHidden()) {
        BoxComponent::SetMaterials(itemType);
        return;
    }
    ApplyOutlineColor(ItemTypesEnum::HiddenVisuals);
    ApplyNeutralLook(*this, ItemTypesEnum::HiddenVisuals, true);
}

// A box with a direction is skipped, not switched off: its mark stays as it was.
void HiddenBoxComponent::RefreshQuestionMarkVisibility() {
    if (!QuestionMark.Alive() || HasDirection) return;
    SetShown(QuestionMark, ColourHidden() && QuestionMarkAllowed(*this, false));
}

void HiddenBoxComponent::OnMagnetEnabled() {
    OfferToMagnetUnrevealed(*this, true);
}

void HiddenBoxComponent::OnMagnetDisabled() {
    OfferToMagnetUnrevealed(*this, false);
}

void HiddenBoxComponent::OnRevealAfterDelay() {
    BoxComponent::OnRevealAfterDelay();
    SetShown(QuestionMark, false);
    // Complete has to come before SetMaterials. While the state is still Active, SetMaterials
    // would paint the neutral look again and the revealed box would never take its colour.
    Complete();
    SetMaterials(ItemType);
}

// Ends the hiding once; later calls return at the guard. It neither hides the question mark nor
// repaints, which the reveal does around it.
void HiddenBoxComponent::Complete() {
    if (state_ == ::Kettlevane::Essentials::ConditionState::Completed) return;
    // The state changes before the condition is removed, so code that runs during the removal
    // already sees the colour as no longer hidden, and a nested call stops at the guard.
    state_ = ::Kettlevane::Essentials::ConditionState::Completed;
    IConditionCollectionExtensions::TryRemoveCondition(this, this, true);
}

void HiddenBoxComponent::OnLockApplied() {
    SetShown(QuestionMark, false);
}

void HiddenBoxComponent::OnAllLocksRemoved() {
    // A box whose condition was completed while it was locked gets no mark back.
    if (ColourHidden()) SetShown(QuestionMark, true);
    BoxComponent::OnAllLocksRemoved();
}

// ---- super-hidden box ----

void SuperHiddenBoxComponent::Init(ItemTypesEnum itemType, platform::Vector3 boxPosition, bool autoreveal,
                                   int ballCount, bool disableOpeningAnim) {
    BoxComponent::Init(itemType, boxPosition, autoreveal, ballCount, disableOpeningAnim);
    RefreshQuestionMarkVisibility();
}

// Once revealed, the mark is no longer touched here, so a late refresh cannot bring it back.
void SuperHiddenBoxComponent::RefreshQuestionMarkVisibility() {
    if (!SuperHiddenQuestionMark.Alive() || HasDirection || IsRevealed()) return;
    SetShown(SuperHiddenQuestionMark, QuestionMarkAllowed(*this, true));
}

void SuperHiddenBoxComponent::SetMaterials(ItemTypesEnum itemType) {
    // The container never takes the colour; the balls do.
    ApplyOutlineColor(itemType);
    ApplyNeutralLook(*this, ItemTypesEnum::SuperHiddenVisuals, false);
    // Colour is looked up per slot, so one box can show balls of different types. A slot whose
    // type has no visuals keeps the material it had.
    for (std::size_t i = 0; i < SlotMeshes.size(); ++i)
        if (platform::render::MeshRenderer* r = SlotMeshes[i].Get())
            if (auto visuals = ItemMaterials::VisualsOf(GetItemTypeForSlotIndex(static_cast<int>(i))))
                r->SetSharedMaterial(ItemMaterials::ToRender(visuals->BallMat));
}

// The requested colour is dropped whoever asks, because an outline in the real colour would give
// the box away.
void SuperHiddenBoxComponent::ApplyOutlineColor(ItemTypesEnum) {
    BoxComponent::ApplyOutlineColor(ItemTypesEnum::SuperHiddenVisuals);
}

void SuperHiddenBoxComponent::OnMagnetEnabled() {
    OfferToMagnetUnrevealed(*this, true);
}

void SuperHiddenBoxComponent::OnMagnetDisabled() {
    OfferToMagnetUnrevealed(*this, false);
}

void SuperHiddenBoxComponent::OnRevealAfterDelay() {
    BoxComponent::OnRevealAfterDelay();
    SetShown(SuperHiddenQuestionMark, false);
    // Listing waits for the reveal, so a box still closed is never picked to shake.
    LazySuperHiddenBoxShakeController::NotifyRevealed(this);
}

void SuperHiddenBoxComponent::OnLockApplied() {
    // The question mark stays hidden after the last lock goes.
    SetShown(SuperHiddenQuestionMark, false);
}

void SuperHiddenBoxComponent::OnEnable() {
    LazySuperHiddenBoxShakeController::Register(this);
}

// Must run before the box goes away: the controller's registered set holds raw pointers.
void SuperHiddenBoxComponent::OnDisable() {
    LazySuperHiddenBoxShakeController::Unregister(this);
}

// ---- idle shake ----

void LazySuperHiddenBoxShakeController::Register(SuperHiddenBoxComponent* box) {
    if (!box) return;
    if (!Instance()) platform::SceneObject::Create(LAZY_OBJECT_NAME)->AddComponent<LazySuperHiddenBoxShakeController>();
    // Instance() is read again because the new component becomes the instance in its own Awake.
    if (Instance()) Instance()->registered_.insert(box);
}

// Drops the box from both collections and never creates a controller. Since box is not null here,
// handles already dead do not match; Shake clears those.
void LazySuperHiddenBoxShakeController::Unregister(SuperHiddenBoxComponent* box) {
    if (!Instance() || !box) return;
    Instance()->registered_.erase(box);
    auto& list = Instance()->revealed_;
    list.erase(std::remove_if(list.begin(), list.end(), [box](const auto& h) { return h.Get() == box; }), list.end());
}

void LazySuperHiddenBoxShakeController::NotifyRevealed(SuperHiddenBoxComponent* box) {
    if (!Instance() || !box || !Instance()->registered_.count(box)) return;
    auto& list = Instance()->revealed_;
    // A box is listed once; a second entry would double its chance of being picked.
    if (std::none_of(list.begin(), list.end(), [box](const auto& h) { return h.Get() == box; })) list.emplace_back(box);
}

void LazySuperHiddenBoxShakeController::Awake() {
    // A second controller removes itself before binding anything. Its bound_ stays false, so
    // OnDestroy neither unbinds handlers nor gives up the instance that belongs to the first.
    if (Instance() && Instance() != this) {
        platform::Object::Destroy(gameObject());
        return;
    }
    BecomeInstance(this);
    bound_ = true;
    auto& bus = MessageBusStatic::Bus();
    // Failed only stops the idle clock. FailConfirmed and Revive also zero it and restore the
    // longer first wait, and Revive starts it again. A box activation or a power-up zeroes it
    // without stopping it.
    bus.Bind<ge::Failed>(this, &LazySuperHiddenBoxShakeController::OnFailed);
    bus.Bind<ge::FailConfirmed>(this, &LazySuperHiddenBoxShakeController::OnFailConfirmed);
    bus.Bind<ge::Revive>(this, &LazySuperHiddenBoxShakeController::OnRevive);
    bus.Bind<ge::BoxActivated>(this, &LazySuperHiddenBoxShakeController::OnBoxActivated);
    bus.Bind<ge::PowerUpActivated>(this, &LazySuperHiddenBoxShakeController::OnPowerUpActivated);
    bus.Bind<ge::PowerUpUsed>(this, &LazySuperHiddenBoxShakeController::OnPowerUpUsed);
}

void LazySuperHiddenBoxShakeController::OnDestroy() {
    if (!bound_) return;
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::Failed>(this, &LazySuperHiddenBoxShakeController::OnFailed);
    bus.UnBind<ge::FailConfirmed>(this, &LazySuperHiddenBoxShakeController::OnFailConfirmed);
    bus.UnBind<ge::Revive>(this, &LazySuperHiddenBoxShakeController::OnRevive);
    bus.UnBind<ge::BoxActivated>(this, &LazySuperHiddenBoxShakeController::OnBoxActivated);
    bus.UnBind<ge::PowerUpActivated>(this, &LazySuperHiddenBoxShakeController::OnPowerUpActivated);
    bus.UnBind<ge::PowerUpUsed>(this, &LazySuperHiddenBoxShakeController::OnPowerUpUsed);
    LeaveInstance(this);
}

// Time counts only while the level is active and a revealed box is listed; otherwise the clock
// stands still and keeps its value. With no resets, shakes fall at about 10, 17 and 24 seconds. A
// launch at 20 seconds clears hasTriggeredOnce_, so the next comes near 30.
void LazySuperHiddenBoxShakeController::Update() {
    if (!levelActive_ || revealed_.empty()) return;
    idleSeconds_ += platform::Time::deltaTime();
    const float threshold = hasTriggeredOnce_ ? SUBSEQUENT_THRESHOLD_SECONDS : IDLE_THRESHOLD_SECONDS;
    if (idleSeconds_ < threshold) return;
    idleSeconds_ = 0;
    hasTriggeredOnce_ = true;
    Shake();
}

void LazySuperHiddenBoxShakeController::Shake() {
    // Walks from the back so that erasing an entry does not shift the ones still to be checked.
    for (auto i = revealed_.size(); i-- > 0;)
        if (!revealed_[i].Alive()) revealed_.erase(revealed_.begin() + static_cast<std::ptrdiff_t>(i));
    if (revealed_.empty()) return;
    // Relies on Range leaving out its upper bound: with three boxes listed the index must be 0, 1
    // or 2.
    const int pick = platform::Random::Range(0, static_cast<int>(revealed_.size()));
    if (SuperHiddenBoxComponent* box = revealed_[static_cast<std::size_t>(pick)].Get()) {
        box->PlayShake();
        ++shakes_;
    }
}

} // namespace mechanics
