/*
 * Puts the canvas of its object on the configured sorting layer once, at start. Canvas() looks the
 * component up on first use and again whenever the stored handle is dead.
 */
#include "foundation/widgets/UICanvasSortingLayerSetter.h"

#include "platform/core/SceneObject.h"

namespace Kettlevane::Essentials {

platform::ui::Canvas* UICanvasSortingLayerSetter::Canvas() {
    if (!_canvas.Alive())
        _canvas = platform::Handle<platform::ui::Canvas>(gameObject()->GetComponent<platform::ui::Canvas>());
    return _canvas.Get();
}

void UICanvasSortingLayerSetter::Start() {
    if (auto* canvas = Canvas()) canvas->SetSortingLayerName(sortingLayer);
}

} // namespace Kettlevane::Essentials
