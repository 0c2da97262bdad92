/*
 * Casts a ray through the pointer on a press and hands the interactable it hits to its
 * interaction, unless taps are held back. Three states hold them back: the count of disable
 * tokens, the lost flag set and cleared by bus messages, and a countdown timer. Tokens raise the
 * count when acquired and lower it once when released, so several holders can overlap. The first
 * interaction after a level is initialised also stamps the start time into the saved progression.
 */
#include "gameplay/controls/Controls.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/board/BoardLayers.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/BoardCamera.h"
#include "persistence/settings/Progression.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/text/Clock.h"
#include "platform/time/Time.h"

namespace gameplay {

using namespace Kettlevane::Essentials;
namespace ge = Kettlevane::Essentials::GameEvents;
using platform::input::Input;

namespace {
// The main camera, else the first camera of the scene; none when there is no camera.
platform::render::Camera* SceneCamera() {
    if (platform::render::Camera* main = platform::render::Camera::Instance()) return main;
    auto cameras = platform::render::Camera::allCameras();
    return cameras.empty() ? nullptr : cameras.front();
}
} // namespace

ControlsDisableToken::ControlsDisableToken(Controls* controls) : controls_(controls) {
    if (controls) {
        ++controls->disableHolders_;
        held_ = true;
    }
}

ControlsDisableToken::ControlsDisableToken(ControlsDisableToken&& other) noexcept
    : controls_(other.controls_), held_(other.held_) {
    // The source gives up its hold, or its destructor would lower the count a second time.
    other.held_ = false;
    other.controls_.Reset();
}

ControlsDisableToken& ControlsDisableToken::operator=(ControlsDisableToken&& other) noexcept {
    if (this != &other) {
        // The token's own hold goes back before it takes over the other one; overwriting it would
        // leave the count raised for good.
        Release();
        controls_ = other.controls_;
        held_ = other.held_;
        other.held_ = false;
        other.controls_.Reset();
    }
    return *this;
}

// Can be called repeatedly, since held_ is cleared on the first call. The handle covers a Controls
// that was destroyed before its token.
void ControlsDisableToken::Release() {
    if (!held_) return;
    held_ = false;
    if (Controls* c = controls_.Get(); c && c->disableHolders_ > 0) --c->disableHolders_;
    controls_.Reset();
}

void Controls::Awake() {
    cam_ = platform::Handle<platform::render::Camera>(SceneCamera());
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
    // The frame that brings the timer to zero or below still swallows its tap. With 0.02 seconds
    // left and frames of 0.016, two frames are ignored and the third acts. The timer stands still
    // while taps are disabled or the level is lost.
    if (uiPreventTimer_ > 0) {
        uiPreventTimer_ -= platform::Time::deltaTime();
        return;
    }
    // Only a press, or the release of a tap on the board, acts below; the interface is asked only then.
    const bool pressed = Input::GetMouseButtonDown(0);
    if (!pressed && !(tapDown_ && Input::GetMouseButtonUp(0))) return;
    if (IsPointerOverInterface && IsPointerOverInterface()) return;
    if (pressed) {
        platform::Vector3 hit;
        if (IInteractable* element = TryGetInteractable(hit)) {
            tapDown_ = true;
            HandleInteractable(element, hit);
        }
    }
    // A press and release within one frame sets tapDown_ above and clears it here.
    if (Input::GetMouseButtonUp(0) && tapDown_) tapDown_ = false;
}

bool Controls::PointerRay(platform::Ray& ray) const {
    const platform::Vector3 pointer = Input::mousePosition();
    const platform::render::Camera* camera = cam_.Get();
    // The replacement camera serves this call only; cam_ is left unchanged and the search is
    // repeated next time.
    if (!camera) camera = SceneCamera();
    if (camera) {
        ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});
        return true;
    }
    // A scene without a renderer camera (headless tools) taps through the board's own view.
    if (const BoardCamera* board = BoardCamera::Instance()) {
        ray = board->ScreenPointToRay({pointer.x, pointer.y});
        return true;
    }
    return false;
}

IInteractable* Controls::TryGetInteractable(platform::Vector3& hitPoint) const {
    hitPoint = platform::Vector3::Zero();
    platform::Ray ray;
    if (!PointerRay(ray)) return nullptr;
    platform::RaycastHit hit;
    // Only the nearest hit counts, so an object on these layers without an IInteractable hides
    // whatever lies behind it.
    if (!platform::Physics::Raycast(ray, hit, platform::Physics::Unlimited, BoardLayers::InteractableLayerMask()))
        return nullptr;
    if (!hit.transform) return nullptr;
    auto* element = hit.transform->gameObject()->GetComponent<IInteractable>();
    if (element) hitPoint = hit.point;
    return element;
}

platform::Collider* Controls::TestHit() {
    platform::Ray ray;
    if (!PointerRay(ray)) return nullptr;
    const int count =
        platform::Physics::RaycastNonAlloc(ray, testHits_, platform::Physics::Unlimited, BoardLayers::BoxLayerMask());
    for (int i = 0; i < count; ++i) {
        const platform::RaycastHit& hit = testHits_[i];
        if (!hit.collider || !hit.transform) continue;
        const auto* box = hit.transform->gameObject()->GetComponent<BoxComponent>();
        if (box && box->ItemType != ItemTypesEnum::Empty && box->ItemType != ItemTypesEnum::Magnet) return hit.collider;
    }
    return nullptr;
}

void Controls::HandleInteractable(IInteractable* interactable, platform::Vector3 hitPoint) {
    if (!interactable) return;
    // Marked before the interaction runs, so even a tap that the element refuses starts the
    // level's clock. OnLevelInitialized arms it again.
    if (!firstInput_) {
        firstInput_ = true;
        MarkLevelAsStarted();
    }
    IInteractableExtensions::TryInteract(interactable, hitPoint);
}

void Controls::MarkLevelAsStarted() {
    LevelStarted = static_cast<std::uint32_t>(platform::Clock::UtcNow().ToUnixSeconds());
    // Loads the saved record and changes one field, so the rest of the progression is written back
    // as it was read.
    auto progression = persistence::Progression::Load();
    progression->LevelStarted = LevelStarted;
    persistence::Progression::Save(progression);
}

} // namespace gameplay
