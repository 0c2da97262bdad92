// Press feedback of the game's own buttons: the button shrinks to 0.87 of its resting scale while pressed and
// springs back on release. Sliding the pointer out of the area the button covered at the press cancels the press:
// the button springs back and is switched off for one frame, so lifting the finger outside delivers no click.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/runtime/ComponentRoutines.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace Kettlevane::Essentials {

class ButtonPressAnimation : public platform::Component,
                             public platform::ui::IPointerDownHandler,
                             public platform::ui::IPointerUpHandler {
public:
    static constexpr float PressedScale = 0.87f;
    static constexpr float PressDuration = 0.12f;
    static constexpr float ReleaseDuration = 0.08f;
    static constexpr platform::Ease PressEase = platform::Ease::OutQuad;
    static constexpr platform::Ease ReleaseEase = platform::Ease::OutBack;

    ButtonPressAnimation() = default;
    ButtonPressAnimation(const ButtonPressAnimation& other) : platform::Component(other) {}

    void OnPointerDown(platform::ui::PointerEventData& e) override;
    void OnPointerUp(platform::ui::PointerEventData& e) override;

    // The button's screen area (x min, y min, width, height) from its bottom-left and top-right corners. The
    // interface's world corners are screen pixels already, which is what a null camera means.
    platform::ui::Rect GetScreenRect(const platform::render::Camera* cam);
    // Through the camera when there is one, else the world x and y as they are.
    static platform::Vector2 WorldToScreen(const platform::render::Camera* cam, platform::Vector3 world);
    void ScaleUp();
    void CancelPress();
    void ReEnableNextFrame();
    bool IsPressed() const { return _isPressed; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    static platform::Vector2 PointerPosition();

    platform::Handle<platform::ui::Button> _button;
    platform::Handle<platform::ui::RectTransform> _rectTransform;
    platform::Vector3 _originalScale{1, 1, 1};
    platform::ui::Rect _pressScreenRect{};
    bool _isPressed = false;
    platform::Vector3 _corners[4]{};
};

} // namespace Kettlevane::Essentials
