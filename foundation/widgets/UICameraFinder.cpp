/*
 * Initialize finds the canvas, sets its render mode and plane distance, stores the chosen camera
 * in the adapter and gives the canvas a pointer to that adapter. It can run again to search for
 * the camera anew. Start relies on the canvas handle that Initialize stored, and OnDestroy takes
 * the adapter back.
 */
#include "foundation/widgets/UICameraFinder.h"

#include "foundation/extensions/LayerMaskExtensions.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"

#include <cmath>

namespace Kettlevane::Essentials {

platform::Vector2 CanvasCameraAdapter::WorldToScreenPoint(platform::Vector3 world) const {
    auto* cam = camera.Get();
    // Without a camera, world x and y pass through unchanged as screen coordinates.
    if (!cam) return {world.x, world.y};
    platform::Vector3 screen = cam->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

float CanvasCameraAdapter::PixelsPerWorldUnit(platform::Vector3 world) const {
    // Measures how far apart two points one unit apart along world x land on screen: 100 and 164
    // on the same row give 64.
    platform::Vector2 a = WorldToScreenPoint(world), b = WorldToScreenPoint(world + platform::Vector3{1, 0, 0});
    float d = std::hypot(b.x - a.x, b.y - a.y);
    // A zero or non-finite distance becomes 1, so the result is always positive and can be divided
    // by.
    return std::isfinite(d) && d > 0 ? d : 1.0f;
}

// Copies the settings only. The canvas handle, adapter and saved scale start at their defaults,
// and the copy's own Initialize fills them in; it must hand its canvas its own adapter, not the
// source's.
UICameraFinder::UICameraFinder(const UICameraFinder& other)
    : platform::Component(other), canvasRenderMode(other.canvasRenderMode), planeDistance(other.planeDistance),
      sortingLayer(other.sortingLayer), sortingOrder(other.sortingOrder), preserveScale(other.preserveScale),
      searchMode(other.searchMode), tagText(other.tagText), layer(other.layer) {}

platform::render::Camera* UICameraFinder::FindCamera() const {
    if (searchMode == SearchMode::MainCamera) return platform::render::Camera::Instance();
    // A value outside the enum keeps the camera already bound.
    if (searchMode != SearchMode::Tag && searchMode != SearchMode::Layer) return _adapter.camera.Get();
    // The first match in the order of allCameras wins.
    for (platform::render::Camera* cam : platform::render::Camera::allCameras(true)) {
        if (searchMode == SearchMode::Tag ? cam->tag() == tagText
                                          : LayerMaskExtensions::IsInLayerMask(layer, cam->gameObject()->layer()))
            return cam;
    }
    return nullptr;
}

void UICameraFinder::Initialize() {
    _canvas = platform::Handle<platform::ui::Canvas>(gameObject()->GetComponent<platform::ui::Canvas>());
    auto* canvas = _canvas.Get();
    if (!canvas) throw platform::NullReferenceException("UICameraFinder needs a canvas on its object");
    // Saved before the mode and distance are set and written back afterwards, so any change they
    // make to the scale is undone.
    if (preserveScale) _initialScale = canvas->transform()->localScale();
    canvas->SetRenderMode(canvasRenderMode);
    canvas->SetPlaneDistance(planeDistance);
    _adapter.camera = platform::Handle<platform::render::Camera>(FindCamera());
    if (preserveScale) canvas->transform()->SetLocalScale(_initialScale);
    if (!_adapter.camera.Alive()) {
        LoggerUtils::LogCustom("[UICAMERAFINDER] Could not find appropriate camera for " + gameObject()->name() +
                                   " and using MainCamera as fallback!",
                               platform::Color::Yellow());
        // There may be no main camera either; the adapter then stays empty and uses its
        // pass-through.
        _adapter.camera = platform::Handle<platform::render::Camera>(platform::render::Camera::Instance());
    }
    canvas->SetWorldCamera(&_adapter);
}

void UICameraFinder::Start() {
    if (auto* canvas = _canvas.Get()) {
        canvas->SetSortingLayerName(sortingLayer);
        canvas->SetSortingOrder(sortingOrder);
    }
}

// The comparison with the adapter leaves alone a camera that other code has since put on the
// canvas.
void UICameraFinder::OnDestroy() {
    // The canvas keeps a plain pointer to the adapter: it must not outlive this component.
    if (auto* canvas = _canvas.Get(); canvas && canvas->worldCamera() == &_adapter) canvas->SetWorldCamera(nullptr);
}

} // namespace Kettlevane::Essentials
