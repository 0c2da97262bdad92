// A surface that draws the interface objects below it. Root canvases are drawn by sorting layer, then sorting order
// (lower first), then creation; inside a canvas, hierarchy order is draw order. The canvas's own RectTransform covers
// the screen divided by the scale factor (world-space canvases keep their own size).
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/detail/LayoutInputs.h"

#include <string>
#include <vector>

namespace platform::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// What a camera-space or world-space canvas needs of a camera.
class ICanvasCamera {
public:
    virtual ~ICanvasCamera() = default;
    // Screen pixels (bottom-left origin) of a world point.
    virtual Vector2 WorldToScreenPoint(Vector3 world) const = 0;
    // Screen pixels one world unit covers at the given world point.
    virtual float PixelsPerWorldUnit(Vector3 world) const = 0;
};

class Canvas : public Component {
public:
    Canvas() { ListWhileEnabled(EnabledComponents<Canvas>::List()); }

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { detail::LayoutInputs::Assign(renderMode_, mode); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }
    // Not owned; the camera must outlive the canvas or be cleared.
    ICanvasCamera* worldCamera() const { return worldCamera_; }
    void SetWorldCamera(ICanvasCamera* camera) { worldCamera_ = camera; }

    // The scaler's factor when the object has an enabled CanvasScaler, else the value set here. Always positive.
    float scaleFactor() const;
    void SetScaleFactor(float factor);

    // Sorting layers from back to front (default: just "Default"). A name not in the list sorts as "Default".
    static void SetSortingLayers(std::vector<std::string> backToFront);
    static void ResetSortingLayers();
    // Position of this canvas's layer in the list.
    int sortingLayerIndex() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Screen size in pixels the canvas covers.
    static Vector2 ScreenSize();

protected:
    void Awake() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
    float planeDistance_ = 100;
    ICanvasCamera* worldCamera_ = nullptr;
    float scaleFactor_ = 1;
};

} // namespace platform::ui
