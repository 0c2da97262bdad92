#include "gameplay/controls/Controls.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/registry/GridHelpers.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

#include <chrono>
#include <cmath>

namespace gameplay {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;
using platform::input::Input;

ControlsDisableToken::ControlsDisableToken(Controls* controls) : controls_(controls) {
    if (controls) {
        ++controls->disableHolders_;
        held_ = true;
    }
}

ControlsDisableToken::ControlsDisableToken(ControlsDisableToken&& other) noexcept
    : controls_(other.controls_), held_(other.held_) {
    other.held_ = false;
    other.controls_.Reset();
}

ControlsDisableToken& ControlsDisableToken::operator=(ControlsDisableToken&& other) noexcept {
    if (this != &other) {
        Release();
        controls_ = other.controls_;
        held_ = other.held_;
        other.held_ = false;
        other.controls_.Reset();
    }
    return *this;
}

void ControlsDisableToken::Release() {
    if (!held_) return;
    held_ = false;
    if (Controls* c = controls_.Get(); c && c->disableHolders_ > 0) --c->disableHolders_;
    controls_.Reset();
}

void Controls::Awake() {
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::Failed>(this, &Controls::OnFailed);
    bus.Bind<ge::Revive>(this, &Controls::OnRevive);
    bus.Bind<ge::LevelInitialized>(this, &Controls::OnLevelInitialized);
}

void Controls::OnDestroy() {
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::Failed>(this, &Controls::OnFailed);
    bus.UnBind<ge::Revive>(this, &Controls::OnRevive);
    bus.UnBind<ge::LevelInitialized>(this, &Controls::OnLevelInitialized);
}

void Controls::Update() {
    if (ControlsDisabled() || failed_) return;
    if (uiPreventTimer_ > 0) {
        uiPreventTimer_ -= platform::Time::deltaTime();
        return;
    }
    if (IsPointerOverInterface && IsPointerOverInterface()) return;
    if (Input::GetMouseButtonDown(0)) {
        platform::Vector3 hit;
        if (IInteractable* element = TryGetInteractable(hit)) {
            tapDown_ = true;
            HandleInteractable(element, hit);
        }
    }
    if (Input::GetMouseButtonUp(0) && tapDown_) tapDown_ = false;
}

IInteractable* Controls::InteractableAt(platform::Vector3 world) {
    for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray()) {
        platform::Vector3 c = box->transform()->position();
        if (std::fabs(world.x - c.x) <= BoxComponent::HalfExtent &&
            std::fabs(world.y - c.y) <= BoxComponent::HalfExtent)
            return box;
    }
    return nullptr;
}

IInteractable* Controls::TryGetInteractable(platform::Vector3& hitPoint) const {
    hitPoint = platform::Vector3::Zero();
    BoardCamera* camera = BoardCamera::Main();
    if (!camera) return nullptr;
    platform::Vector3 p = Input::mousePosition();
    platform::Vector3 world = camera->ScreenToWorldPoint({p.x, p.y});
    IInteractable* element = InteractableAt(world);
    if (element) hitPoint = world;
    return element;
}

void Controls::HandleInteractable(IInteractable* interactable, platform::Vector3 hitPoint) {
    if (!interactable) return;
    if (!firstInput_) {
        firstInput_ = true;
        MarkLevelAsStarted();
    }
    IInteractableExtensions::TryInteract(interactable, hitPoint);
}

void Controls::MarkLevelAsStarted() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    LevelStarted = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    auto progression = persistence::Progression::Load();
    progression->LevelStarted = LevelStarted;
    persistence::Progression::Save(progression);
}

} // namespace gameplay
