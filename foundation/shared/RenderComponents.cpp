/*
 * Sets sorting orders from depth, hides or shifts objects when they awake, and computes the two
 * ends of a flight from the board to the interface. CustomSpriteOrder is the part with state:
 * Awake fills two parallel lists, the renderers and their initial orders, and Update works from
 * them. Because each update starts from the initial order, the depth term does not pile up frame
 * after frame.
 */
#include "foundation/shared/RenderComponents.h"

#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

#include <cmath>

namespace Kettlevane::Essentials {

void HideRendererOnPlay::Awake() {
    if (auto* renderer = gameObject()->GetComponent<platform::render::MeshRenderer>()) renderer->SetEnabled(false);
}

int CustomSpriteOrder::DepthOrder(float z) {
    // A z of -1.5 gives 1500; a fraction goes up, so -0.0125 gives 13.
    return platform::Mathf::CeilToInt(-z * 1000.0f);
}

int CustomSpriteOrder::OrderFor(const platform::Component& target, int initial) const {
    const float z = (UseChildZ ? target.transform() : transform())->position().z;
    // Summed in 64 bits because three ints can overflow one, then saturated. Initial order 5,
    // offset 10 and z -0.5 give 5 + 10 + 500 = 515.
    const long long order = static_cast<long long>(initial) + SortOrderOffset + DepthOrder(z);
    return platform::Mathf::SaturateCast<int>(static_cast<double>(order));
}

void CustomSpriteOrder::Awake() {
    for (auto* renderer : gameObject()->GetComponentsInChildren<platform::render::SpriteRenderer>(true)) {
        _renderers.emplace_back(renderer);
        // Must be saved before the next line overwrites it, and at the same index as its renderer.
        _orgOrders.push_back(renderer->sortingOrder);
        renderer->sortingOrder = OrderFor(*renderer, renderer->sortingOrder);
    }
    // Labels are not stored, so they get their order once, here.
    for (auto* label : gameObject()->GetComponentsInChildren<platform::render::TextMesh>(true))
        label->sortingOrder = OrderFor(*label, label->sortingOrder);
}

void CustomSpriteOrder::Update() {
    if (!Dynamic) return;
    // A destroyed renderer is skipped but keeps its slot, so the indices of both lists still
    // match.
    for (std::size_t i = 0; i < _renderers.size(); ++i)
        if (auto* renderer = _renderers[i].Get()) renderer->sortingOrder = OrderFor(*renderer, _orgOrders[i]);
}

void NarrowScreenUIPos::Awake() {
    auto* camera = platform::render::Camera::Instance();
    if (!camera || camera->pixelWidth() <= 0) return;
    const float ratio = static_cast<float>(camera->pixelHeight()) / static_cast<float>(camera->pixelWidth());
    // A 1080 x 2400 screen has ratio 2.22 and is shifted; 1080 x 2160 is exactly 2 and is not.
    if (ratio > 2.0f) transform()->SetPosition(transform()->position() + platform::Vector3{0, YPosFix, 0});
}

platform::Vector2 WorldToUIHelper::Calculate3DObjectPosition(const platform::Transform* obj,
                                                             const platform::render::Camera* cam) {
    if (!obj || obj->IsDestroyed() || !cam || cam->IsDestroyed()) return {};
    const auto screen = cam->WorldToScreenPoint(obj->position());
    return {screen.x, screen.y};
}

platform::Vector2 WorldToUIHelper::GetCenterPosition(const platform::ui::RectTransform* rt) {
    if (!rt || rt->IsDestroyed()) return {};
    const platform::Vector2 size = rt->size(), pivot = rt->pivot();
    // A 100 x 40 rect with its pivot at (0, 1) gives (50, -20); a pivot of (0.5, 0.5) gives zero.
    return {size.x * (0.5f - pivot.x), size.y * (0.5f - pivot.y)};
}

platform::Vector2 WorldToUIHelper::CalculateUIPosition(const platform::ui::RectTransform* pos) {
    if (!pos || pos->IsDestroyed()) return {};
    // The interface's world space is its screen space: the pivot's world point plus the offset at world scale.
    const platform::Vector2 center = GetCenterPosition(pos), scale = pos->worldScale(), pivot = pos->worldPivot();
    return {pivot.x + center.x * scale.x, pivot.y + center.y * scale.y};
}

std::pair<platform::Vector2, platform::Vector2>
WorldToUIHelper::GetStartEndPositions(const platform::SceneObject* worldObject,
                                      const platform::ui::RectTransform* uiTarget,
                                      const platform::render::Camera* cam) {
    // A missing or destroyed world object makes only the start zero; the end is still computed.
    const platform::Transform* from = worldObject && !worldObject->IsDestroyed() ? worldObject->transform() : nullptr;
    return {Calculate3DObjectPosition(from, cam), CalculateUIPosition(uiTarget)};
}

} // namespace Kettlevane::Essentials
