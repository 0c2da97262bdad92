// The frame the board stands in: the zone's background as a soft gradient filling the whole view (the sides of a wide
// window included), and a framed, rounded board panel with its shadow; the dimming of the boxes the magnet does not
// offer while it waits for a pick; the dock's "FULL" tag, shown only while the dock is full and so refuses balls.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <limits>
#include <vector>

namespace platform {
class SceneObject;
}
namespace platform::render {
class Material;
}
namespace mechanics {
class PowerUpMagnet;
}
namespace gameplay {
class BoardCamera;
class DockHandler;
} // namespace gameplay

namespace content::gameplay {

// The colours of the frame, taken from the level's zone (its wall colour) when the scene has one.
struct BoardFrameColours {
    platform::Color top{0.2f, 0.23f, 0.3f}, bottom{0.09f, 0.1f, 0.14f}, frame{0.42f, 0.47f, 0.6f};
};
BoardFrameColours FrameColoursOfZone();

// A gradient from `top` to `bottom` behind everything, on the camera's object; it follows the camera's view.
class BoardBackdrop : public platform::Component {
public:
    void SetColours(platform::Color top, platform::Color bottom);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    platform::Handle<platform::SceneObject> root_;
    float shownHeight_ = 0, shownAspect_ = 0;
};

// Adds the board's panel (its frame and shadow) round the cells' rectangle.
platform::SceneObject* AddBoardPanel(platform::Vector3 centre, platform::Vector2 size,
                                     const BoardFrameColours& colours);

// On the board's panel: on a screen with height to spare above the board, the panel grows up to the top bar, but
// never further than MaxGrowth (a level whose walls run along the board's top keeps its panel up to the walls, so no
// strip of bare panel shows above them); it follows the camera as the screen changes.
class BoardPanelGrowth : public platform::Component {
public:
    struct Part {
        platform::Handle<platform::SceneObject> object;
        float width = 0, height = 0, y = 0;
    };
    std::vector<Part> Parts;
    // Draws every part at its height grown by `grown` (its lower edge stays).
    void Grow(float grown);
    // The world height of the panel's own top edge.
    float Top = 0;
    float MaxGrowth = std::numeric_limits<float>::infinity();
    float Grown() const { return grown_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::Handle<::gameplay::BoardCamera> camera_;
    float grown_ = -1;
};

// While the magnet waits for its pick, the boxes it cannot take are dimmed (their colours stay, darker); the ones
// it can take keep their look with a glow round them. On the magnet's object.
class MagnetDimming : public platform::Component {
protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::Handle<mechanics::PowerUpMagnet> magnet_;
    bool dimming_ = false;
};

// On the dock's entry barrier: its "FULL" tag shows only while the dock holds all the balls it can (it refuses every
// ball), not while a ball passing the entry holds the next one back.
class FullTag : public platform::Component {
public:
    platform::Handle<::gameplay::DockHandler> Dock;
    platform::Handle<platform::SceneObject> Tag;

protected:
    void LateUpdate() override;
};

} // namespace content::gameplay
