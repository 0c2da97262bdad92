/*
 * Works out a canvas's scale factor, its place among the sorting layers and its position in a nest
 * of canvases. The layer names are one list shared by all canvases, and each canvas looks its own
 * name up on every call, so a changed list takes effect at once.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <string_view>

namespace platform::ui {

namespace {
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

int IndexOf(std::string_view name) {
    const auto& layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}
} // namespace

void Canvas::SetSortingLayers(std::vector<std::string> backToFront) {
    Layers() = std::move(backToFront);
}

void Canvas::ResetSortingLayers() {
    Layers() = {"Default"};
}

int Canvas::sortingLayerIndex() const {
    int index = IndexOf(sortingLayerName_);
    if (index < 0) index = IndexOf("Default");
    // With layers Back, Default, Front an unknown name gives 1; if Default is missing too, it
    // gives 0, the backmost.
    return index < 0 ? 0 : index;
}

float Canvas::scaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
    if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        return scaler->ComputeScaleFactor(ScreenSize());
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // A refused value leaves the previous factor in place, which keeps the stored one positive.
    if (std::isfinite(factor) && factor > 0) scaleFactor_ = factor;
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent because this canvas would otherwise find itself.
    Transform* parent = transform()->parent();
    return !parent || !parent->gameObject()->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() {
    Canvas* found = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(input::Input::screenWidth()), static_cast<float>(input::Input::screenHeight())};
}

void Canvas::Awake() {
    EnsureRectTransform(gameObject());
}

} // namespace platform::ui
