// Binds the canvas on its object to a camera found by tag, by layer or as the main camera, with the render mode
// and plane distance of its fields, and on its first frame puts the canvas on its sorting layer and order. Windows
// that own one call Initialize again when they open. A camera that cannot be found falls back to the main camera.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/LayerMask.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

#include <cstdint>
#include <string>

namespace Kettlevane::Essentials {

// A scene camera as a canvas sees it; empty when the camera is gone.
class CanvasCameraAdapter : public platform::ui::ICanvasCamera {
public:
    platform::Handle<platform::render::Camera> camera;
    platform::Vector2 WorldToScreenPoint(platform::Vector3 world) const override;
    float PixelsPerWorldUnit(platform::Vector3 world) const override;
};

class UICameraFinder : public platform::Component {
public:
    enum class SearchMode : std::int32_t { Tag = 0, Layer = 1, MainCamera = 2 };

    UICameraFinder() = default;
    UICameraFinder(const UICameraFinder& other);

    platform::ui::RenderMode canvasRenderMode = platform::ui::RenderMode::ScreenSpaceOverlay;
    float planeDistance = 100;
    std::string sortingLayer = "Default";
    std::int32_t sortingOrder = 0;
    bool preserveScale = false;
    SearchMode searchMode = SearchMode::Tag;
    std::string tagText;
    platform::LayerMask layer;

    void Initialize();
    platform::ui::Canvas* Canvas() const { return _canvas.Get(); }
    // The camera the canvas is bound to through this finder, or null.
    platform::render::Camera* BoundCamera() const { return _adapter.camera.Get(); }

protected:
    void Awake() override { Initialize(); }
    void Start() override;
    void OnDestroy() override;

private:
    platform::render::Camera* FindCamera() const;

    platform::Vector3 _initialScale{1, 1, 1};
    platform::Handle<platform::ui::Canvas> _canvas;
    CanvasCameraAdapter _adapter;
};

} // namespace Kettlevane::Essentials
