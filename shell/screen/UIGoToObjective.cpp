/*
 * Places the element over its origin, waits, then tweens it to the target and destroys it. GoToUI
 * only records both ends and arms the flight; Update counts the wait and launches the tween. The
 * flag flying_ ties the steps together and decides whether completion may destroy the object.
 */
#include "shell/screen/UIGoToObjective.h"

#include "foundation/shared/RenderComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenExtensions.h"

namespace shell {

void UIGoToObjective::GoToUI(platform::ui::RectTransform* endUIElement) {
    const platform::Transform* origin = WorldOrigin.Alive() ? WorldOrigin.Get() : transform();
    const auto [start, end] = Kettlevane::Essentials::WorldToUIHelper::GetStartEndPositions(
        origin->gameObject(), endUIElement, platform::render::Camera::Instance());
    start_ = {start.x, start.y, 0};
    end_ = {end.x, end.y, 0};
    transform()->SetPosition(start_);
    // A repeated call drops the running tween and starts the wait again.
    tween_.Kill();
    flying_ = true;
    waited_ = 0;
}

void UIGoToObjective::Update() {
    if (!flying_ || tween_.IsActive()) return;
    waited_ += platform::Time::deltaTime();
    if (waited_ < DelayBeforeGo) return;
    tween_ = platform::TweenExtensions::DOMove(transform(), end_, FlightSeconds);
    tween_.SetEase(platform::Ease::InOutCubic);
    tween_.OnComplete([self = platform::Handle<UIGoToObjective>(this)] {
        // A flight completed by its own destruction has nothing left to destroy.
        if (UIGoToObjective* flight = self.Get(); flight && flight->flying_) {
            flight->flying_ = false;
            platform::Object::Destroy(flight->gameObject());
        }
    });
}

void UIGoToObjective::OnDestroy() {
    // Cleared before Complete, whose callback would otherwise ask to destroy this object a second
    // time.
    flying_ = false;
    if (tween_.IsActive()) tween_.Complete();
}

} // namespace shell
