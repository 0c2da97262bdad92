// Turns the scene into a frame's DrawList through the main camera: mesh renderers, sprite renderers, world text
// and particles, each in the procedural look. Painter's order: lower sorting order first; within one order the
// farther object (larger distance along the camera's forward axis, i.e. larger z on the board) first; then
// instance-id order. An enabled Outline on the object is drawn as the grown silhouette just behind its shape.
// After the world, OnDrawOverlay lets the interface append to the same list.
#pragma once

#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/render/detail/DrawList.h"

#include <string>
#include <vector>

namespace platform::render {

class Camera;

// One drawn thing, as the recording renderer reports it. `min`/`max` are DrawList pixels (top-left origin).
struct RenderRecord {
    std::string objectName;
    std::string kind; // mesh kind ("Box", "Sphere", ...), "Sprite:<shape>", "Text", "Particles", or "Outline"
    Vector2 min, max;
    Color color;
    int sortingOrder = 0;
    float depth = 0;
    std::string text; // for "Text"
};

struct RenderStats {
    int objects = 0;
    int culled = 0;
    int moved = 0; // shapes drawn as an earlier one of the same size moved along
};

class SceneRenderer {
public:
    // Clears `out` and draws the scene through `camera` (the main camera when null; nothing without one).
    // Records are appended to `records` when given. Returns the background colour to clear with.
    static Color BuildFrame(DrawList& out, std::vector<RenderRecord>* records = nullptr, Camera* camera = nullptr,
                            RenderStats* stats = nullptr);

    // Raised after the world is in the list, before a backend draws it.
    static inline Event<DrawList&> OnDrawOverlay;
};

} // namespace platform::render
