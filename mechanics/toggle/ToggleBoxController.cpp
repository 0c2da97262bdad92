/*
 * Keeps a lid's locked flag in step with the plays on the board and shows it through a spawned
 * visual. Create adds the controller and Setup ties it to the box's reveal events; after that box
 * plays, magnet use and a stuck-board timer in Update change the flag, and Refresh copies it to
 * the visual. The flag moves the lid only while the mechanic is active, that is between reveal and
 * unreveal, and while the state is Active. Completion is final: the lid is left open and later
 * events no longer flip it.
 */
#include "mechanics/toggle/ToggleBoxController.h"

#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "foundation/events/EventsBridge.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/grid/GridSlotManager.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/GridHelpers.h"
#include "gameplay/render/ItemMaterials.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace mechanics {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;
using gameplay::BoxComponent;
using State = ::Kettlevane::Essentials::ConditionState;

namespace {
// A missing root, part or renderer is skipped silently, so a template may leave out any of the
// painted parts. Each call gives the part a new material of its own, which keeps the colour from
// spreading to other boxes that use the same template.
void Paint(platform::Transform* root, const char* path, platform::Color colour) {
    platform::Transform* part = root ? root->Find(path) : nullptr;
    auto* renderer = part ? part->gameObject()->GetComponent<platform::render::MeshRenderer>() : nullptr;
    if (!renderer) return;
    auto material = std::make_shared<platform::render::Material>("Standard", std::string("ToggleLid_") + path);
    material->SetColor(colour);
    renderer->SetSharedMaterial(std::move(material));
}
} // namespace

// ---- visual ----

void ToggleBoxVisual::SetOpened(bool opened) {
    opened_ = opened;
    // The lid can be shown in two ways, by an animator with an "Opened" parameter or by swapping
    // the "Lid" and "OpenLid" children. Each is applied where the template has it.
    if (auto* animator = gameObject()->GetComponent<platform::render::Animator>();
        animator && animator->HasParameter("Opened"))
        animator->SetBool("Opened", opened);
    if (platform::Transform* lid = transform()->Find("Lid")) lid->gameObject()->SetActive(!opened);
    if (platform::Transform* hinge = transform()->Find("OpenLid")) hinge->gameObject()->SetActive(opened);
}

void ToggleBoxVisual::SetSmall(bool small) {
    small_ = small;
    const float s = small ? 0.6f : 1.0f;
    transform()->SetLocalScale({s, s, 1});
}

void ToggleBoxVisual::ApplyLockedColours(const ToggleBoxSettings& settings, ItemTypesEnum itemType) {
    platform::Color light, dark;
    // The level's colour scheme shows a colour as another one: the lid takes the colour shown.
    auto visuals = gameplay::ItemMaterials::VisualsOf(itemType);
    if (visuals) itemType = visuals->ItemType;
    if (const ToggleBoxSettingsEntry* entry = settings.TryGetEntry(itemType)) {
        light = entry->LightColor;
        dark = entry->DarkColor;
    } else {
        LoggerUtils::LogError("ToggleBoxVisual: no entry found for item type " +
                              std::to_string(static_cast<int>(itemType)) + ".");
        light = visuals && visuals->ContainerMat ? visuals->ContainerMat->color : platform::Color{0.7f, 0.7f, 0.7f};
        // Without an entry the dark tone is 55 percent of the light one: the default grey of 0.7
        // gives 0.385 in each channel.
        dark = {light.r * 0.55f, light.g * 0.55f, light.b * 0.55f, 1};
    }
    Paint(transform(), "Lid/Top", light);
    Paint(transform(), "Lid/Rim", dark);
    Paint(transform(), "OpenLid/Flap", dark);
}

// ---- controller ----

ToggleBoxController* ToggleBoxController::Create(BoxComponent& box,
                                                 const Tessaloop::LevelEditor::Data::ToggleBoxConditionData& data) {
    auto* toggle = box.gameObject()->AddComponent<ToggleBoxController>();
    toggle->Setup(box, data.StartsLocked);
    return toggle;
}

// The order matters: settings and visual must exist before the reveal events are subscribed,
// because their handlers refresh the visual. If either is missing, Setup returns early with
// nothing subscribed.
void ToggleBoxController::Setup(BoxComponent& box, bool startsLocked) {
    box_ = platform::Handle<BoxComponent>(&box);
    toggleLocked_ = startsLocked;
    const std::string name = box.gameObject()->name();
    settings_ = LevelConditionSettings<ToggleBoxSettings>();
    if (!settings_) {
        LoggerUtils::LogError(std::string(LogTag) + "ToggleBoxSettings missing for box '" + name + "'.");
        // Completed and unlocked together make ShouldOverride false, so a box whose lid could not
        // be set up stays playable instead of being locked with no lid to see.
        state_ = State::Completed;
        toggleLocked_ = false;
        return;
    }
    platform::SceneObject* v =
        !settings_->VisualPrefab.empty() && platform::Templates::Contains(settings_->VisualPrefab)
            ? platform::Instantiate(settings_->VisualPrefab, box.transform(), false)
            : nullptr;
    auto* visual = v ? v->GetComponent<ToggleBoxVisual>() : nullptr;
    if (!visual) {
        LoggerUtils::LogError(std::string(LogTag) + "Failed to spawn toggle visual for box '" + name + "'.");
        state_ = State::Completed;
        toggleLocked_ = false;
        return;
    }
    v->transform()->SetLocalPosition(settings_->VisualOffset);
    visual_ = platform::Handle<ToggleBoxVisual>(visual);
    revealedToken_ = box.OnBoxRevealedAfterDelay.Subscribe([this]() { OnRevealed(); });
    unrevealedToken_ = box.OnBoxUnrevealed.Subscribe([this]() { OnUnrevealed(); });
    revealSubscribed_ = true;
    // A box revealed before the subscription will not raise the event for this listener, so the
    // handler is called directly. Otherwise the mechanic would stay inactive and the lid would
    // never flip.
    if (box.IsRevealed())
        OnRevealed();
    else
        Refresh();
    if (IConditionCollectionExtensions::HasConditionFromList(&box, ConditionGridTotalCover::Types()))
        visual->SetSmall(true);
    // On a hidden box the lid shows once the colour is revealed.
    if (IConditionCollectionExtensions::HasCondition(&box, ::Kettlevane::Essentials::ConditionType::HiddenBox))
        v->SetActive(false);
    else
        ApplyBoxColours();
}

void ToggleBoxController::ApplyBoxColours() {
    BoxComponent* box = Box();
    ToggleBoxVisual* visual = Visual();
    if (!box || !visual || !settings_) return;
    visual->ApplyLockedColours(*settings_, box->ItemType);
    // The level deals its colours once every box is set up: the lid follows in the next frame.
    if (dealtColoursApplied_) return;
    // Set before scheduling, so the deferred repaint is queued once in the controller's life.
    // Later calls, such as the one after a hidden box is uncovered, paint at once and queue
    // nothing.
    dealtColoursApplied_ = true;
    // The callback holds a handle and looks everything up again, since the toggle, its box or its
    // visual may be gone by the time it runs.
    platform::Handle<ToggleBoxController> self(this);
    delays_.Schedule(0, [self]() {
        if (ToggleBoxController* toggle = self.Get())
            if (BoxComponent* b = toggle->Box(); b && toggle->Visual() && toggle->settings_)
                toggle->Visual()->ApplyLockedColours(*toggle->settings_, b->ItemType);
    });
}

void ToggleBoxController::OnRevealed() {
    mechanicActive_ = true;
    BindPowerUpUsed(true);
    Refresh();
}

void ToggleBoxController::OnUnrevealed() {
    mechanicActive_ = false;
    BindPowerUpUsed(false);
    Refresh();
}

void ToggleBoxController::BindPowerUpUsed(bool bind) {
    // Makes binding repeatable: a second reveal does not bind the handler twice, and an unbind
    // without a bind does nothing. Cleanup relies on this.
    if (bind == busSubscribed_) return;
    busSubscribed_ = bind;
    if (bind)
        MessageBusStatic::Bus().Bind<ge::PowerUpUsed>(this, &ToggleBoxController::OnPowerUpUsed);
    else
        MessageBusStatic::Bus().UnBind<ge::PowerUpUsed>(this, &ToggleBoxController::OnPowerUpUsed);
}

// The answer to a tap on a closed lid: a refusal sound and the box's own refusal reaction. The
// lock does not change here.
void ToggleBoxController::Interact(const platform::Vector3&) {
    if (gameplay::SoundManager* sound = gameplay::SoundManager::Instance()) sound->PlayBoxCantTapSound();
    if (BoxComponent* box = Box()) box->CantClick(false);
}

void ToggleBoxController::OnBoxInteracted(BoxComponent* played) {
    if (state_ != State::Active || !played) return;
    // The own box is tested before the active flag, so playing it completes the mechanic even when
    // the lid is not yet flipping for other plays.
    if (played == Box()) {
        Complete();
        return;
    }
    if (!mechanicActive_ || played->InteractionStartedFromMagnetPowerUp) return;
    // When the partner is already launching, this play is the second half of a linked pair.
    // Skipping it keeps the pair from flipping the lid and at once flipping it back.
    if (BoxComponent* partner = played->Partner(); partner && partner->Launching) return;
    // Asked before the flip, while the lock still has its old value. The answer matters only for
    // closing: a closed lid opens whatever it is, while an open lid that may not close stays open
    // and the play has no effect on it.
    const bool mayClose = gameplay::GridHelpers::CanToggleBoxSelfLock(this, played);
    if (!toggleLocked_ && !mayClose) return;
    toggleLocked_ = !toggleLocked_;
    // The registry is told after the flag has changed, so that a lookup of the lock from there
    // reads the new value.
    gameplay::GridHelpers::ToggleBoxUpdatedFromLastMove(this, played);
    Refresh();
}

void ToggleBoxController::Update() {
    // The lid flips only with plays elsewhere: closed on a board with nothing else left to play, it would hold the
    // board for good (no win, and no loss while the dock has room). Once the board has stayed so for a moment (no
    // other playable box, nothing launching or spawning), the lid opens.
    if (state_ != ::Kettlevane::Essentials::ConditionState::Active || !mechanicActive_ || !toggleLocked_) {
        stuckSeconds_ = 0;
        return;
    }
    // The own box is left out of the search, because the question is whether anything else can be
    // played.
    const std::vector<BoxComponent*> own{Box()};
    const auto& boxes = gameplay::GridHelpers::AllBoxes();
    const bool launching = std::any_of(boxes.begin(), boxes.end(), [](const auto& h) {
        const BoxComponent* b = h.Get();
        return b && (b->Launching || b->IsSpawning);
    });
    if (launching || gameplay::GridSlotManager::IsAnySpawnerActive() || gameplay::GridHelpers::HasPlayableBox(&own)) {
        stuckSeconds_ = 0;
        return;
    }
    // The wait must be unbroken. With frames of 0.5 s the lid opens on the third one, at 1.5 s; a
    // box that launches after 1.4 s puts the count back to 0.
    stuckSeconds_ += platform::Time::deltaTime();
    if (stuckSeconds_ < StuckOpenSeconds) return;
    stuckSeconds_ = 0;
    toggleLocked_ = false;
    // No play caused this change, hence the null box.
    gameplay::GridHelpers::ToggleBoxUpdatedFromLastMove(this, nullptr);
    Refresh();
}

void ToggleBoxController::OnPowerUpUsed(const ge::PowerUpUsed& message) {
    if (state_ != State::Active || !mechanicActive_ || message.PowerUpType != ge::PowerUpTypeEnum::Magnet) return;
    // A magnet can take the last playable box, and its plays do not flip the lid in
    // OnBoxInteracted. The lid therefore opens here at once, without the wait that Update keeps.
    if (!toggleLocked_ || gameplay::GridHelpers::HasPlayableBox()) return;
    toggleLocked_ = false;
    gameplay::GridHelpers::ToggleBoxUpdatedFromLastMove(this, nullptr);
    Refresh();
}

void ToggleBoxController::OnConditionRemoved(ICondition* condition) {
    if (!condition) return;
    BoxComponent* box = Box();
    if (condition->ConditionType() == ::Kettlevane::Essentials::ConditionType::HiddenBox && box && settings_) {
        platform::Handle<ToggleBoxController> self(this);
        delays_.Schedule(settings_->DelayBeforeRevealingVisual, [self]() {
            ToggleBoxController* toggle = self.Get();
            ToggleBoxVisual* visual = toggle ? toggle->Visual() : nullptr;
            if (!visual) return;
            visual->gameObject()->SetActive(true);
            // The lock is read when the delay ends, not when it is scheduled, so a flip during the
            // wait is shown correctly.
            visual->SetOpened(!toggle->IsToggleLocked() || toggle->ConditionState() == State::Completed);
        });
        // Runs now, ahead of the delayed callback, so the lid already has its colours when it
        // appears.
        ApplyBoxColours();
    }
    Refresh();
    // Looks at the conditions that remain rather than the one removed: with two covers on the box,
    // the lid stays small until the second is gone.
    if (box && !IConditionCollectionExtensions::HasConditionFromList(box, ConditionCovering::Types()))
        if (ToggleBoxVisual* visual = Visual()) visual->SetSmall(false);
}

void ToggleBoxController::Complete() {
    // Completes once; repeated calls, including those through CompleteEarly, change nothing.
    if (state_ != State::Active) return;
    toggleLocked_ = false;
    // The open lid shows before the state leaves the lid as it is.
    Refresh();
    state_ = State::Completed;
}

void ToggleBoxController::Refresh() {
    ToggleBoxVisual* visual = Visual();
    if (!visual) return;
    // After completion the visual is no longer touched from here, so the lid keeps the look that
    // Complete gave it.
    if (state_ != State::Completed) visual->SetOpened(!toggleLocked_);
}

// Can run more than once, for instance by a direct call and again from OnDestroy: the two
// subscription flags turn the later unsubscribes into no-ops. The box is looked up through its
// handle, as it may be gone first.
void ToggleBoxController::Cleanup() {
    if (revealSubscribed_)
        if (BoxComponent* box = Box()) {
            box->OnBoxRevealedAfterDelay.Unsubscribe(revealedToken_);
            box->OnBoxUnrevealed.Unsubscribe(unrevealedToken_);
        }
    revealSubscribed_ = false;
    BindPowerUpUsed(false);
    // Drops the pending repaint and the pending reveal of the lid.
    delays_.Clear();
    EventsBridge::UnregisterListener(this);
}

} // namespace mechanics
