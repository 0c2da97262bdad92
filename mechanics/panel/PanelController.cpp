/*
 * Holds boxes and spawners shut until enough customers have been completed, then fades out and
 * releases them. A customer that qualifies either launches a key, which counts when it calls
 * Unlock, or counts directly through Count. The state goes from Active through Completing to
 * Completed, and customers and counts are accepted only while it is Active. CustomerCount is what
 * is still to be counted, and inFlightKeys_ is the part of it already covered by flying keys.
 * StartCompletion runs on timers and tweens, and UnlockBoxes does the release.
 */
#include "mechanics/panel/PanelController.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/extensions/ColliderExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/blockers/BlockerBoxes.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/render/ItemMaterials.h"
#include "gameplay/tunnel/CenterTunnelComponent.h"
#include "mechanics/tunnel/TunnelComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenExtensions.h"

#include <algorithm>

namespace mechanics {

using gameplay::BoxComponent;
using Kettlevane::Essentials::ConditionState;
using Kettlevane::Essentials::IConditionCollectionExtensions;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;

void ColoredPanelKey::Initialize(Kettlevane::Essentials::ILock* targetLock, platform::Transform* targetTransform,
                                 platform::Color colour) {
    flying::FlyingKeyController::Initialize(targetLock, targetTransform);
    colour_ = colour;
    for (auto* r : gameObject()->GetComponentsInChildren<platform::render::MeshRenderer>(true))
        if (auto m = r->sharedMaterial()) {
            // The tint goes on a copy, because the shared material may be in use by other
            // renderers, which would change colour too.
            auto tinted = std::make_shared<platform::render::Material>(*m);
            tinted->SetColor(colour);
            r->SetSharedMaterial(std::move(tinted));
        }
}

template <class Base> void PanelControllerT<Base>::Awake() {
    MessageBusStatic::Bus().Bind<ge::CustomerCompleted>(this, &PanelControllerT::OnCustomerFilled);
    bound_ = true;
    SetCounter();
    // Locks the boxes already listed at this point; boxes collected later by SetUpBoxes are locked
    // by Initialize.
    for (const auto& h : Boxes)
        if (BoxComponent* box = h.Get()) LockBox(*box);
    state_ = ConditionState::Active;
}

template <class Base> void PanelControllerT<Base>::OnDestroy() {
    if (bound_) MessageBusStatic::Bus().UnBind<ge::CustomerCompleted>(this, &PanelControllerT::OnCustomerFilled);
    bound_ = false;
}

// Sets the lock and hides the looks as a pair; UnlockBoxes has to undo both.
template <class Base> void PanelControllerT<Base>::LockBox(BoxComponent& box) {
    box.ApplyLock(this);
    if (platform::SceneObject* looks = box.VisualsRoot.Get()) looks->SetActive(false);
}

template <class Base> void PanelControllerT<Base>::PostBuildInitialize() {
    // Collecting comes first, since Initialize locks whatever Boxes holds by then.
    SetUpBoxes();
    Initialize();
}

template <class Base> void PanelControllerT<Base>::SetUpBoxes() {
    gameplay::CollectBoxesUnder(*this->gameObject(), "PanelController", Boxes);
    // The spawners under the panel (side and centre tunnels) hold it as a condition, which hides them until it goes.
    spawners_.clear();
    auto* collider = this->gameObject()->template GetComponent<platform::BoxCollider>();
    // A panel without a box collider still locks its boxes but holds no spawners, as the collider
    // marks the area searched for them.
    if (!collider) return;
    std::vector<Kettlevane::Essentials::IConditionCollection*> holders;
    Kettlevane::Essentials::ColliderExtensions::GetInterfaceComponentsInside(collider, holders);
    for (auto* holder : holders) {
        auto* component = dynamic_cast<platform::Component*>(holder);
        // Boxes are skipped because they get their lock through LockBox. The cast to a component
        // is needed as well, since spawners_ stores component handles.
        if (!component || dynamic_cast<BoxComponent*>(holder) || !IsSpawner(*component)) continue;
        IConditionCollectionExtensions::TryAddCondition(holder, this, true);
        spawners_.emplace_back(component);
    }
}

template <class Base> bool PanelControllerT<Base>::IsSpawner(const platform::Component& component) {
    return dynamic_cast<const TunnelComponent*>(&component) ||
           dynamic_cast<const gameplay::CenterTunnelComponent*>(&component);
}

template <class Base> void PanelControllerT<Base>::Initialize() {
    SetCounter();
    if (state_ != ConditionState::Active) return;
    for (const auto& h : Boxes)
        if (BoxComponent* box = h.Get()) {
            // A box that already lists this panel among its conditions was locked earlier, so
            // calling Initialize after Awake does not lock it twice.
            const auto& held = box->Conditions();
            if (std::find(held.begin(), held.end(), this) == held.end()) LockBox(*box);
        }
}

template <class Base> void PanelControllerT<Base>::OnCustomerFilled(const ge::CustomerCompleted& message) {
    if (state_ != ConditionState::Active || !ShouldCountCustomer(message)) return;
    const platform::Vector3 from =
        message.Customer ? message.Customer->transform()->position() : this->transform()->position();
    // Sends no more keys than there are counts left. With CustomerCount 3 and 2 keys in flight, 1
    // is uncovered and a key goes out; with 3 in flight none does.
    if (Settings && !Settings->KeyPrefab.empty() && this->CustomerCount - inFlightKeys_ > 0) {
        // A key that cannot be sent counts at once, as a key that cannot fly does.
        if (!SpawnFeedback(from)) Count();
        return;
    }
    // Counts directly when no key is flying, as on a panel without a key prefab. If keys in flight
    // already cover all that is left, the customer is dropped, since those keys will do the
    // counting.
    if (inFlightKeys_ == 0) Count();
}

// Relies on the caller having checked Settings. Returns false when no usable key came out, after
// destroying any object that was made, and the caller then counts the customer itself.
template <class Base> bool PanelControllerT<Base>::SpawnFeedback(platform::Vector3 from) {
    platform::SceneObject* o = platform::Instantiate(Settings->KeyPrefab, from, platform::Quaternion::Identity());
    auto* key = o ? o->GetComponent<flying::FlyingKeyController>() : nullptr;
    if (!key) {
        if (o) platform::Object::Destroy(o);
        return false;
    }
    // Goes before Initialize, which hands the key this panel as its lock: an Unlock made from
    // there on finds the key already included in the number in flight.
    SendKey(*key);
    key->Initialize(this, this->transform());
    return true;
}

template <class Base> void PanelControllerT<Base>::SendKey(flying::FlyingKeyController&) {
    ++inFlightKeys_;
}

template <class Base> void PanelControllerT<Base>::Unlock() {
    // The check keeps the number from going below zero when Unlock is called with no key in
    // flight.
    if (inFlightKeys_ > 0) --inFlightKeys_;
    Count();
}

template <class Base> void PanelControllerT<Base>::Count() {
    if (state_ != ConditionState::Active) return;
    --this->CustomerCount;
    SetCounter();
    // The last count completes the panel and returns, so the hit feedback below belongs to the
    // counts before it: from 2 to 1 it plays, from 1 to 0 it does not.
    if (this->CustomerCount <= 0) {
        Complete();
        return;
    }
    OnFeedback.Raise();
    if (Settings) {
        if (Settings->HitSFX) gameplay::SoundManager::PlayOneShotIfReady(Settings->HitSFX, 1);
        if (Settings->HitHaptic) {
            if (auto* h = gameplay::HapticsManager::Instance()) h->PlayHapticPreset(*Settings->HitHaptic);
        };
    }
}

template <class Base> void PanelControllerT<Base>::StartCompletion() {
    if (state_ != ConditionState::Active) return;
    // Set at once, so that keys landing during the fade no longer count and a second call does
    // nothing.
    state_ = ConditionState::Completing;
    // The delayed calls look the panel up through this handle, and do nothing if it has gone by
    // the time they run.
    platform::Handle<platform::Component> self(this);
    if (DestroyFX.Alive())
        delays_.Schedule(DestroyFXDelay, [self]() {
            auto* panel = dynamic_cast<PanelControllerT*>(self.Get());
            if (!panel) return;
            if (platform::SceneObject* fx = panel->DestroyFX.Get()) fx->SetActive(true);
            if (auto* sound = gameplay::SoundManager::Instance()) sound->PlayPanelDestroyedSound();
            if (auto* haptics = gameplay::HapticsManager::Instance()) haptics->OnLockDestroyed();
        });
    OnDestroyStarted.Raise();
    // The fade: every renderer's alpha to 0 after the delay.
    const float fadeDelay = Settings ? Settings->AlphaFadeDelay : 0.2f;
    const float fadeDuration = Settings ? Settings->AlphaFadeDuration : 0.5f;
    for (const auto& h : FadeRenderers)
        if (platform::render::MeshRenderer* r = h.Get())
            if (auto m = r->sharedMaterial()) {
                // Each renderer fades its own copy, so others sharing the material keep their
                // alpha. The tween's functions hold the copy as well, which keeps it alive while
                // they run. With the default timing the fade starts at 0.2 and ends at 0.2 + 0.5 =
                // 0.7.
                auto faded = std::make_shared<platform::render::Material>(*m);
                r->SetSharedMaterial(faded);
                const platform::Color start = faded->color();
                platform::TweenExtensions::DOFloat(
                    r, [faded]() { return faded->color().a; },
                    [faded, start](float a) {
                        faded->SetColor({start.r, start.g, start.b, a});
                    },
                    0.0f, fadeDuration)
                    .SetDelay(fadeDelay)
                    .SetEase(platform::Ease::InOutCubic);
            }
    if (Settings) {
        if (Settings->DestroySFX) gameplay::SoundManager::PlayOneShotIfReady(Settings->DestroySFX, 1);
        if (Settings->DestroyHaptic) {
            if (auto* h = gameplay::HapticsManager::Instance()) h->PlayHapticPreset(*Settings->DestroyHaptic);
        };
    }
    // The release follows its own delay and does not wait for the fade to end, so changing one
    // timing leaves the other as it is.
    delays_.Schedule(revealDelay, [self]() {
        if (auto* panel = dynamic_cast<PanelControllerT*>(self.Get())) panel->UnlockBoxes();
    });
}

template <class Base> void PanelControllerT<Base>::UnlockBoxes() {
    state_ = ConditionState::Completed;
    for (const auto& h : Boxes)
        if (BoxComponent* box = h.Get()) {
            box->RemoveLock(this);
            if (platform::SceneObject* looks = box->VisualsRoot.Get()) looks->SetActive(true);
            IConditionCollectionExtensions::TryRemoveCondition(box, this, true);
        }
    // Spawners were given the condition alone, with no lock or hidden looks, so removing the
    // condition is all there is to undo.
    for (const auto& h : spawners_)
        if (auto* holder = dynamic_cast<Kettlevane::Essentials::IConditionCollection*>(h.Get()))
            IConditionCollectionExtensions::TryRemoveCondition(holder, this, true);
    // Runs after all the boxes and spawners have been released, so that the grid is updated from
    // their new state and not while some are still held.
    gameplay::Helpers::UpdateGridBoxes();
    platform::Object::Destroy(this->gameObject(), DestroyDelay);
}

// The template's members are defined in this source file, so these two instantiations are what
// other sources link against; a panel on another base needs its own line here.
template class PanelControllerT<levels::board::PanelControllerBase>;
template class PanelControllerT<levels::board::ColoredPanelControllerBase>;

platform::Color ColoredPanelController::FeedbackColor() const {
    auto visuals = gameplay::ItemMaterials::VisualsOf(RequiredType);
    // White stands in when the required type has no visuals or no ball material.
    return visuals && visuals->BallMat ? visuals->BallMat->color : platform::Color::White();
}

bool ColoredPanelController::ShouldCountCustomer(const ge::CustomerCompleted& message) const {
    // With the required type left Empty no customer counts, not even one whose own type is Empty.
    return RequiredType != Dravelin::Common::ItemTypesEnum::Empty && message.ItemType == RequiredType;
}

bool ColoredPanelController::SpawnFeedback(platform::Vector3 from) {
    platform::SceneObject* o = platform::Instantiate(Settings->KeyPrefab, from, platform::Quaternion::Identity());
    // The plain key is not enough here: the colour is passed through the three-argument Initialize
    // that ColoredPanelKey adds.
    auto* key = o ? o->GetComponent<ColoredPanelKey>() : nullptr;
    if (!key) {
        LoggerUtils::LogError("ColoredPanelController '" + gameObject()->name() +
                              "': KeyPrefab is not a ColoredPanelKey.");
        if (o) platform::Object::Destroy(o);
        // Not counted in flight: the customer counts at once.
        return false;
    }
    SendKey(*key);
    key->Initialize(this, transform(), FeedbackColor());
    return true;
}

} // namespace mechanics
