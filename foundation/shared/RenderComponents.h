// Designer components of the shared library that act on renderers and the camera: a mesh that only helps editing
// (hidden when play starts), sprite sorting by depth, and a nudge for narrow screens.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

#include <utility>
#include <vector>

namespace Kettlevane::Essentials {

class HideRendererOnPlay : public platform::Component {
protected:
    void Awake() override;
};

// Sorting order from depth: d(z) = ceil(-z * 1000) added to each renderer's initial order plus SortOrderOffset, so
// nearer objects (lower z) draw later. z is this object's, or the renderer's own with UseChildZ.
class CustomSpriteOrder : public platform::Component {
public:
    int SortOrderOffset = 0;
    bool Dynamic = false;
    bool UseChildZ = false;

    // Whole units of order for a depth, saturated to the int range.
    static int DepthOrder(float z);

protected:
    void Awake() override;
    void Update() override;

private:
    int OrderFor(const platform::Component& target, int initial) const;

    std::vector<platform::Handle<platform::render::SpriteRenderer>> _renderers;
    std::vector<int> _orgOrders;
};

// Moves the object by YPosFix along world y when the main camera's screen is taller than twice its width.
class NarrowScreenUIPos : public platform::Component {
public:
    float YPosFix = -5.0f;

protected:
    void Awake() override;
};

// Positions for flights from a board object to an interface element drawn in screen space.
class WorldToUIHelper {
public:
    // The offset from the rect's pivot to its centre in its own space; zero without a rect.
    static platform::Vector2 GetCenterPosition(const platform::ui::RectTransform* rt);
    // The world position (x, y) of the rect's centre; zero without a rect.
    static platform::Vector2 CalculateUIPosition(const platform::ui::RectTransform* pos);
    // (Calculate3DObjectPosition of the world object, CalculateUIPosition of the target).
    static std::pair<platform::Vector2, platform::Vector2>
    GetStartEndPositions(const platform::SceneObject* worldObject, const platform::ui::RectTransform* uiTarget,
                         const platform::render::Camera* cam);
    // The screen position (x, y) of the transform's world position seen by cam; zero without either.
    static platform::Vector2 Calculate3DObjectPosition(const platform::Transform* obj,
                                                       const platform::render::Camera* cam);
};

} // namespace Kettlevane::Essentials
