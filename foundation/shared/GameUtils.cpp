/*
 * Turns instants into whole seconds, hours and days, and offers small helpers for colours,
 * vectors, layers, animators and pointers. The clock readers pass the current time to
 * TimeInSecondsAt and HourAt, so the arithmetic can also be used for a chosen instant. The class
 * holds no state.
 */
#include "foundation/shared/GameUtils.h"

#include "foundation/extensions/AnimatorExtensions.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/text/Clock.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace Kettlevane::Essentials {

namespace {

double SecondsSince1970(platform::DateTime utc) {
    return (utc - platform::DateTime::FromUnixSeconds(0)).TotalSeconds();
}

// Casting a double outside the range of Int is undefined, so the limits are tested first. As
// std::uint32_t, -5.0 gives 0 and 5e9 gives 4294967295. NaN needs its own test because it fails
// both comparisons.
template <typename Int> Int SaturatedFloor(double value) {
    if (std::isnan(value)) return 0;
    const double floored = std::floor(value);
    if (floored <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (floored >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(floored);
}

} // namespace

std::uint32_t GameUtils::TimeInSecondsAt(platform::DateTime utc) {
    return SaturatedFloor<std::uint32_t>(SecondsSince1970(utc));
}

std::int32_t GameUtils::HourAt(platform::DateTime utc) {
    const double hours = SecondsSince1970(utc) / 3600.0;
    // Truncation rounds toward zero before the floor: 1.5 hours before 1970 gives -1, not -2.
    return SaturatedFloor<std::int32_t>(std::trunc(hours));
}

std::uint32_t GameUtils::CurrentTimeInSeconds() {
    return TimeInSecondsAt(platform::Clock::UtcNow());
}

std::uint32_t GameUtils::CurrentDay() {
    return CurrentTimeInSeconds() / 86400u;
}

std::int32_t GameUtils::CurrentHour() {
    return HourAt(platform::Clock::UtcNow());
}

platform::Color GameUtils::DarkenColor(platform::Color color, float percent) {
    const float f = 1.0f - std::clamp(percent / 100.0f, 0.0f, 1.0f);
    if (std::isnan(f)) return color;
    return {color.r * f, color.g * f, color.b * f, color.a};
}

platform::Vector3 GameUtils::Quantize(platform::Vector3 vec, float quant) {
    if (quant == 0.0f || std::isnan(quant)) return vec;
    // With quant 0.5, 1.3 is 2.6 steps, rounds to 3 and gives 1.5, while 1.25 is 2.5 steps, rounds
    // to the even 2 and gives 1.0.
    auto q = [quant](float c) {
        return static_cast<float>(platform::Mathf::RoundHalfEven(static_cast<double>(c) / quant) * quant);
    };
    return {q(vec.x), q(vec.y), q(vec.z)};
}

void GameUtils::SetLayerRecursively(platform::SceneObject* gameObject, platform::LayerMask layerMask) {
    if (!gameObject || gameObject->IsDestroyed() || layerMask.value == 0) return;
    // A mask of 0b1000 has bit width 4 and so gives layer 3, as does 0b1010. A mask of 0 would
    // give -1, hence the early return.
    gameObject->SetLayerRecursively(static_cast<int>(std::bit_width(layerMask.value)) - 1);
}

bool GameUtils::ContainsAnimation(const platform::render::Animator* animator, std::string_view paramName) {
    return AnimatorExtensions::ContainsParameter(animator, paramName);
}

namespace {
bool AnyPointerOverUi(const platform::ui::EventSystem& events) {
    const auto touches = platform::input::Input::touches();
    if (touches.empty()) return events.IsPointerOverGameObject(platform::ui::kMousePointerId);
    for (const auto& touch : touches)
        if (events.IsPointerOverGameObject(touch.fingerId)) return true;
    return false;
}
} // namespace

bool GameUtils::IsPointerOverUIGameObject(platform::SceneObject*& go) {
    // Cleared first, so that a false result never leaves the caller's old pointer in place.
    go = nullptr;
    const auto* events = platform::ui::EventSystem::current();
    if (!events || !AnyPointerOverUi(*events)) return false;
    go = events->currentSelectedGameObject();
    return true;
}

} // namespace Kettlevane::Essentials
