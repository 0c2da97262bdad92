/*
 * Keeps boxes locked until a key, customer, pin or crate condition is met, then frees them and
 * destroys its own object. Awake gathers the blocker controllers on the object; if one matches a
 * set flag, that controller does the work, otherwise the built-in path here listens for game
 * messages. PostBuildInitialize must run before the built-in path can free anything, because it
 * records which boxes this lock has locked. From there messages count down customers or planks,
 * and RemoveLock schedules the release, the effect and the destruction.
 */
#include "gameplay/blockers/BoxLockComponent.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/feedback/HapticsManager.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/render/ItemMaterials.h"
#include "levels/resources/ItemTypeNames.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenExtensions.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <map>

namespace gameplay {

using Kind = IBlockerController::Kind;
using Dravelin::Common::ItemTypesEnum;
namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;

namespace {

platform::render::Animator* AnimatorOf(platform::SceneObject* o) {
    return o ? o->GetComponentInChildren<platform::render::Animator>(true) : nullptr;
}

// A parameter the animator lacks is skipped, so models with different animator set-ups can share
// the same calls.
void SetBoolIfPresent(platform::render::Animator* anim, const char* name) {
    if (anim && anim->HasParameter(name)) anim->SetBool(name, true);
}

} // namespace

// Returns the first live controller of the kind in component order; a destroyed one gives a null
// handle and is passed over.
IBlockerController* BoxLockComponent::Controller(Kind kind) const {
    for (const auto& h : controllers_)
        if (auto* c = dynamic_cast<IBlockerController*>(h.Get()); c && c->BlockerKind() == kind) return c;
    return nullptr;
}

// A flag and a controller of the same kind are both needed: a pin controller with IsPin off does
// not count, and IsPin without its controller leaves the built-in path in charge.
bool BoxLockComponent::HasNewSystem() const {
    return (IsCrate && Controller(Kind::Crate)) || (IsPin && Controller(Kind::Pin)) ||
           (RequiresKey && Controller(Kind::Lock)) || (RequiresCustomers && Controller(Kind::Panel));
}

void BoxLockComponent::Awake() {
    for (platform::Component* c : gameObject()->GetComponents<platform::Component>())
        if (dynamic_cast<IBlockerController*>(c)) controllers_.emplace_back(c);
    if (!HasNewSystem()) {
        MessageBusStatic::Bus().Bind<ge::CustomerCompleted>(this, &BoxLockComponent::OnCustomerFilled);
        MessageBusStatic::Bus().Bind<ge::BoxActivated>(this, &BoxLockComponent::OnBoxActivated);
        // OnDestroy goes by this record instead of asking HasNewSystem again, whose answer can
        // change with the flags or when a controller is destroyed first.
        handlersBound_ = true;
    }
}

void BoxLockComponent::OnDestroy() {
    if (!handlersBound_) return;
    handlersBound_ = false;
    MessageBusStatic::Bus().UnBind<ge::CustomerCompleted>(this, &BoxLockComponent::OnCustomerFilled);
    MessageBusStatic::Bus().UnBind<ge::BoxActivated>(this, &BoxLockComponent::OnBoxActivated);
}

// Counts are handed to the crate and panel controllers before their SetUpBoxes and Initialize, so
// both steps can already use the level's numbers.
void BoxLockComponent::PostBuildInitialize() {
    if (IBlockerController* lock = Controller(Kind::Lock)) {
        lock->SetUpBoxes();
        lock->Initialize();
    }
    if (IBlockerController* pin = Controller(Kind::Pin)) {
        pin->SetUpBoxes();
        pin->Initialize();
    }
    if (IBlockerController* crate = Controller(Kind::Crate)) {
        // The level's plank count is this component's; the crate keeps as many of its planks.
        if (auto* counted = dynamic_cast<IPlankCount*>(crate)) counted->SetPlanksCount(PlanksCount);
        crate->SetUpBoxes();
        crate->Initialize();
    }
    if (IBlockerController* panel = Controller(Kind::Panel); panel && RequiresCustomers) {
        if (auto* p = dynamic_cast<levels::board::PanelControllerBase*>(panel)) p->CustomerCount = CustomerCount;
        panel->SetUpBoxes();
        panel->Initialize();
    }
    SetCounter();
    if (IsCrate) {
        const int planks = static_cast<int>(Planks.size());
        if (PlanksCount > planks) {
            platform::Log::Error("PlanksCount is greater than Planks.Count -> setting plank count to " +
                                 std::to_string(planks));
            PlanksCount = planks;
        } else {
            // Surplus planks go from the back, so erasing one does not shift those still to be
            // visited. With 4 planks and PlanksCount 2, indices 3 and 2 are destroyed and 0 and 1
            // stay; a negative count is treated as 0 and removes them all.
            for (int i = planks - 1; i >= std::max(PlanksCount, 0); --i) {
                if (platform::SceneObject* plank = Planks[static_cast<std::size_t>(i)].Get())
                    platform::Object::Destroy(plank);
                Planks.erase(Planks.begin() + i);
            }
        }
    }
    // The built-in path locks the boxes it will later unlock, each once.
    if (!HasNewSystem())
        for (const auto& h : Boxes) {
            BoxComponent* box = h.Get();
            if (!box) continue;
            // A box listed twice in Boxes must be locked once, since ReleaseBox undoes one lock
            // per entry in lockedByThis_.
            if (std::any_of(lockedByThis_.begin(), lockedByThis_.end(),
                            [box](const auto& locked) { return locked.Get() == box; }))
                continue;
            box->ApplyLock(nullptr);
            lockedByThis_.emplace_back(box);
        }
}

void BoxLockComponent::Start() {
    if (!HasNewSystem() && RequiresCustomers && RequiredType != ItemTypesEnum::Empty) FirstFrameColourCheck();
}

// Makes sure the required colour can be met by boxes outside the lock, counting three customers
// per box. For CustomerCount 7, two boxes of the colour give 6 and are too few, so the most common
// colour is tried; three give 9 and the colour stays. The renderers are then painted in the colour
// settled on.
void BoxLockComponent::FirstFrameColourCheck() {
    std::map<ItemTypesEnum, int> groups;
    for (BoxComponent* box : platform::FindObjectsOfType<BoxComponent>()) {
        // Boxes under this lock are left out, because they cannot supply customers until it opens.
        const bool under = std::any_of(Boxes.begin(), Boxes.end(), [box](const auto& h) { return h.Get() == box; });
        if (!under) ++groups[box->ItemType];
    }
    if (groups.empty()) {
        // Nothing outside the lock to fall back on: keep the authored colour and say the level is wrong.
        LoggerUtils::LogError("BoxLockComponent: no box outside the lock on " + gameObject()->name() +
                              "; keeping the required colour");
        return;
    }
    auto required = groups.find(RequiredType);
    if (required == groups.end() || required->second * 3 < CustomerCount) {
        // On a tie the first largest group wins, which is the lowest enum value because the map is
        // ordered by key.
        auto largest = std::max_element(groups.begin(), groups.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
        if (largest->second * 3 < CustomerCount) {
            platform::Log::Error("Not enough boxes of type " + Dravelin::Common::ItemTypeName(RequiredType) +
                                 " to satisfy customer count " + std::to_string(3 * CustomerCount));
            // Empty makes OnCustomerFilled accept customers of any colour, so the lock can still
            // be opened; the renderers keep their materials.
            RequiredType = ItemTypesEnum::Empty;
            return;
        }
        RequiredType = largest->first;
    }
    auto visuals = ItemMaterials::VisualsOf(RequiredType);
    if (!visuals) return;
    for (const auto& h : VisualRenderers) {
        platform::render::MeshRenderer* r = h.Get();
        if (!r) continue;
        auto mats = r->sharedMaterials();
        // Slot 0 is written unconditionally, so an empty list is given one entry; slot 1 is
        // written only when the renderer already has it.
        if (mats.empty()) mats.resize(1);
        mats[0] = ItemMaterials::ToRender(visuals->ContainerInsideMat);
        if (mats.size() >= 2) mats[1] = ItemMaterials::ToRender(visuals->ContainerMat);
        r->SetSharedMaterials(std::move(mats));
    }
}

void BoxLockComponent::SetCounter() {
    if (!RequiresCustomers) return;
    CounterTxt = std::to_string(std::max(CustomerCount, 0));
}

void BoxLockComponent::OnCustomerFilled(const ge::CustomerCompleted& message) {
    if (!RequiresCustomers || opened_) return;
    // An Empty required type matches each completed customer; otherwise other colours leave the
    // count unchanged.
    if (RequiredType != ItemTypesEnum::Empty && RequiredType != message.ItemType) return;
    --CustomerCount;
    SetCounter();
    if (CustomerCount <= 0) Open();
}

// Each neighbour of the activated box that lies under this lock costs one RemovePlank call, so a
// box next to two of them can take two planks at once.
void BoxLockComponent::OnBoxActivated(const ge::BoxActivated& message) {
    if (opened_ || !message.Box) return;
    for (BoxComponent* neighbour : Helpers::GetNeighborBoxes(message.Box->transform()->position()))
        if (std::any_of(Boxes.begin(), Boxes.end(), [neighbour](const auto& h) { return h.Get() == neighbour; }))
            RemovePlank();
}

// Takes one plank per call while there are some; the call that finds none left opens the lock.
// With 2 planks the first two calls remove them and the third opens it.
void BoxLockComponent::RemovePlank() {
    if (!IsCrate || opened_) return;
    SoundManager* sound = SoundManager::Instance();
    if (!Planks.empty()) {
        if (sound) sound->PlayWoodenCrateSound();
        if (auto* anim = AnimatorOf(gameObject())) anim->SetTrigger("Destroy");
        platform::SceneObject* plank = Planks.back().Get();
        // The plank leaves the list at once, though its object lives 0.7 s longer for the
        // animation, so another hit in that time takes the next plank.
        Planks.pop_back();
        PlanksCount = static_cast<int>(Planks.size());
        if (plank) {
            if (auto* a = plank->GetComponent<platform::render::Animator>()) a->SetBool("Destroy", true);
            platform::Object::Destroy(plank, 0.7f);
        }
        return;
    }
    if (sound) sound->PlayWoodenCrateSound();
    opened_ = true;
    RemoveLock();
}

void BoxLockComponent::Open() {
    if (opened_) return;
    // Set before any delayed step, so further messages or calls during the animations cannot start
    // a second opening.
    opened_ = true;
    if (HasNewSystem()) {
        // Only the first controller found in this order is completed, and the built-in steps below
        // are skipped.
        for (Kind kind : {Kind::Lock, Kind::Panel, Kind::Pin, Kind::Crate})
            if (IBlockerController* c = Controller(kind)) {
                c->Complete();
                return;
            }
        return;
    }
    // The callbacks below run later and capture a handle, so they do nothing once the lock is
    // destroyed.
    platform::Handle<BoxLockComponent> self(this);
    if (RequiresKey) {
        platform::SceneObject* key = Key.Get();
        platform::SceneObject* model = LockModel.Get();
        if (key && model) {
            SetBoolIfPresent(AnimatorOf(key), "Unlock");
            // The key flies for 0.5 s, joins the lock model at its current world place, and
            // RemoveLock follows 0.2 s later, about 0.7 s after opening.
            platform::TweenExtensions::DOMove(key->transform(), model->transform()->position(), 0.5f)
                .SetEase(platform::Ease::OutCubic)
                .OnComplete([self]() {
                    BoxLockComponent* lock = self.Get();
                    if (!lock) return;
                    if (SoundManager* sound = SoundManager::Instance()) sound->PlayLockDestroyedSound();
                    if (platform::SceneObject* k = lock->Key.Get())
                        if (platform::SceneObject* m = lock->LockModel.Get())
                            k->transform()->SetParent(m->transform(), true);
                    lock->delays_.Schedule(0.2f, [self]() {
                        if (BoxLockComponent* l = self.Get()) l->RemoveLock();
                    });
                });
        } else {
            LoggerUtils::LogError("BoxLockComponent: Key not found on " + gameObject()->name());
            RemoveLock();
        }
    }
    if (RequiresCustomers) RemoveLock();
    if (IsPin) {
        SetBoolIfPresent(AnimatorOf(gameObject()), "Unlock");
        // The pin's sound comes at 0.2 s and RemoveLock at 0.5 s, both measured from opening.
        delays_.Schedule(0.2f, []() {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayPinDestroyedSound();
        });
        delays_.Schedule(0.5f, [self]() {
            if (BoxLockComponent* l = self.Get()) l->RemoveLock();
        });
    }
    if (IsCrate) RemoveLock();
}

void BoxLockComponent::ReleaseBox(BoxComponent& box) {
    // Only a box this lock locked is unlocked by it, and a count is never taken below zero.
    auto it =
        std::find_if(lockedByThis_.begin(), lockedByThis_.end(), [&box](const auto& h) { return h.Get() == &box; });
    if (it == lockedByThis_.end()) return;
    // Struck off before the count is touched, so another release through this lock leaves the box
    // alone.
    lockedByThis_.erase(it);
    if (box.IsLocked <= 0) return;
    // This is the last lock on the box, so its key objects are shown again; with a count of 2
    // another lock still holds it and they are left as they are.
    if (box.IsLocked == 1) {
        if (auto* customerKey = box.CustomerKey.Get()) customerKey->gameObject()->SetActive(true);
        if (platform::SceneObject* key = box.KeyAnim.Get()) key->SetActive(true);
    }
    box.RemoveLock(nullptr);
}

void BoxLockComponent::RemoveLock() {
    // The built-in path's waits are not tied to the lock's object: the boxes are freed even when it is gone.
    std::vector<platform::Handle<BoxComponent>> boxes = Boxes;
    // Copied because the object is destroyed 1 s from now: with a revealDelay of 1.5 s the release
    // runs without the lock and relies on these lists.
    std::vector<platform::Handle<BoxComponent>> locked = lockedByThis_;
    const float reveal = revealDelay;
    platform::Handle<BoxLockComponent> self(this);
    auto release = [self, boxes, locked]() {
        BoxLockComponent* lock = self.Get();
        for (const auto& h : boxes)
            if (BoxComponent* box = h.Get()) {
                if (lock)
                    lock->ReleaseBox(*box);
                else if (std::any_of(locked.begin(), locked.end(), [box](const auto& l) { return l.Get() == box; }) &&
                         box->IsLocked > 0)
                    box->RemoveLock(nullptr);
            }
        // Runs once after the whole list, so the grid is refreshed with all the releases of this
        // pass done.
        Helpers::UpdateGridBoxes();
    };
    platform::Tweens::DelayedCall(reveal, release);
    if (platform::SceneObject* fx = DestroyFX.Get()) {
        platform::Handle<platform::SceneObject> fxHandle(fx);
        // Read now, because the callback may run after the lock has been destroyed.
        const bool panel = RequiresCustomers;
        platform::Tweens::DelayedCall(DestroyFXDelay, [fxHandle, panel]() {
            platform::SceneObject* effect = fxHandle.Get();
            if (!effect) return;
            // Detached with its world placement kept, so an effect placed under the lock is not
            // destroyed along with it.
            effect->transform()->SetParent(nullptr, true);
            effect->SetActive(true);
            if (panel)
                if (SoundManager* sound = SoundManager::Instance()) sound->PlayPanelDestroyedSound();
            if (HapticsManager* haptics = HapticsManager::Instance()) haptics->OnLockDestroyed();
        });
    }
    SetBoolIfPresent(AnimatorOf(gameObject()), "Done");
    // The 1 s delay leaves the "Done" animation time to show before the object goes.
    platform::Object::Destroy(gameObject(), 1.0f);
}

} // namespace gameplay
