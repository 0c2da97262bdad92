/*
 * Translates between transform positions and interface rectangles, so that a picture moved by its
 * transform is drawn at that spot. ScreenPointOf reads a position out, and the follower component
 * writes one back into its rectangle late in each frame.
 */
#include "persistence/flights/ScreenPlacement.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace persistence {

using platform::ui::RectTransform;

platform::Vector3 ScreenPointOf(const platform::Transform& transform) {
    if (const auto* rect = transform.gameObject()->GetComponent<RectTransform>()) {
        const platform::Vector2 pivot = rect->worldPivot();
        return {pivot.x, pivot.y, 0};
    }
    return transform.position();
}

void FollowTransformOnScreen::Awake() {
    // Anchored at the parent rectangle's corner, the anchored position is an offset from that corner alone.
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) rect->SetAnchors({0, 0}, {0, 0});
}

void FollowTransformOnScreen::LateUpdate() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    RectTransform* parent = rect ? rect->parentRect() : nullptr;
    if (!parent) return;
    const platform::Vector3 p = transform()->position();
    const platform::Vector2 scale = parent->worldScale(), pivot = parent->worldPivot();
    // The division below needs a scale other than zero; a collapsed parent leaves the rectangle
    // where it last was.
    if (scale.x == 0 || scale.y == 0) return;
    const platform::Vector2 min = parent->rect().min();
    // Undoes the parent's scale, then measures from its corner instead of its pivot. With p.x 500,
    // pivot 400, scale 2 and min.x -100, the result is 50 + 100 = 150.
    rect->SetAnchoredPosition({(p.x - pivot.x) / scale.x - min.x, (p.y - pivot.y) / scale.y - min.y});
}

void FollowOnScreen(platform::SceneObject& object) {
    if (object.GetComponent<RectTransform>() && !object.GetComponent<FollowTransformOnScreen>())
        object.AddComponent<FollowTransformOnScreen>();
}

} // namespace persistence
