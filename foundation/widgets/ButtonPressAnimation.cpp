/*
 * Drives a button's scale from pointer events and watches a held pointer every frame.
 * OnPointerDown records the covered area and starts the shrink; from then on either OnPointerUp or
 * Update ends the press, both through ScaleUp. _isPressed ties these paths together, so a press is
 * ended once.
 */
#include "foundation/widgets/ButtonPressAnimation.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenExtensions.h"

namespace Kettlevane::Essentials {

namespace TE = platform::TweenExtensions;

namespace {
// Holds a handle because the button may be destroyed during the frame it waits.
platform::Routine SwitchBackOn(platform::Handle<platform::ui::Button> button) {
    co_yield platform::RoutineWait::NextFrame();
    if (auto* b = button.Get()) b->SetInteractable(true);
}
} // namespace

void ButtonPressAnimation::Awake() {
    _button = platform::Handle<platform::ui::Button>(gameObject()->GetComponent<platform::ui::Button>());
    _rectTransform =
        platform::Handle<platform::ui::RectTransform>(gameObject()->GetComponent<platform::ui::RectTransform>());
    // Taken once as the resting scale; every later press, release and disable works from this
    // value.
    _originalScale = transform()->localScale();
}

void ButtonPressAnimation::OnPointerDown(platform::ui::PointerEventData&) {
    auto* button = _button.Get();
    if (!button || !button->interactable()) return;
    _isPressed = true;
    // Measured before the shrink starts. At 0.87 a 200 pixel wide button is 174 wide, so a press
    // near its edge would otherwise soon count as outside.
    _pressScreenRect = GetScreenRect(nullptr);
    TE::KillTweensOf(transform());
    // The target comes from the resting scale, not the current one, so quick repeated presses
    // don't shrink the button further. SetUpdate(true) runs the tween on unscaled time, so it also
    // plays while the game's time is stopped.
    TE::DOScale(transform(), _originalScale * PressedScale, PressDuration).SetEase(PressEase).SetUpdate(true);
}

void ButtonPressAnimation::OnPointerUp(platform::ui::PointerEventData&) {
    // After a cancelled press the finger is still down; its later release ends here.
    if (!_isPressed) return;
    _isPressed = false;
    ScaleUp();
}

void ButtonPressAnimation::Update() {
    if (!_isPressed) return;
    platform::Vector2 p = PointerPosition();
    const auto& r = _pressScreenRect;
    bool inside = r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
    if (!inside) CancelPress();
}

// Killing the tween alone would leave the button at an in-between scale when it is shown again.
void ButtonPressAnimation::OnDisable() {
    TE::KillTweensOf(transform());
    transform()->SetLocalScale(_originalScale);
    _isPressed = false;
}

platform::ui::Rect ButtonPressAnimation::GetScreenRect(const platform::render::Camera* cam) {
    auto* rt = _rectTransform.Get();
    // No point lies inside an empty area, so such a press is cancelled at the next Update.
    if (!rt) return {};
    rt->GetWorldCorners(_corners);
    platform::Vector2 bottomLeft = WorldToScreen(cam, _corners[0]);
    platform::Vector2 topRight = WorldToScreen(cam, _corners[2]);
    return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

platform::Vector2 ButtonPressAnimation::WorldToScreen(const platform::render::Camera* cam, platform::Vector3 world) {
    if (!cam) return {world.x, world.y};
    platform::Vector3 screen = cam->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void ButtonPressAnimation::ScaleUp() {
    TE::KillTweensOf(transform());
    TE::DOScale(transform(), _originalScale, ReleaseDuration).SetEase(ReleaseEase).SetUpdate(true);
}

void ButtonPressAnimation::CancelPress() {
    _isPressed = false;
    ScaleUp();
    if (auto* button = _button.Get()) button->SetInteractable(false);
    ReEnableNextFrame();
}

void ButtonPressAnimation::ReEnableNextFrame() {
    (void)platform::StartRoutine(this, SwitchBackOn(_button));
}

platform::Vector2 ButtonPressAnimation::PointerPosition() {
    if (platform::input::Input::touchCount() > 0) return platform::input::Input::GetTouch(0).position;
    platform::Vector3 mouse = platform::input::Input::mousePosition();
    return {mouse.x, mouse.y};
}

} // namespace Kettlevane::Essentials
