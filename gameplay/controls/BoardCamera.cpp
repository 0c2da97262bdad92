/*
 * Fits a world rectangle between the screen's bars and converts points between world and pixels.
 * Frame stores the rectangle and the screen size, LateUpdate passes the current size to Refit, and
 * both end in Apply, which derives WorldHeight and Center. The conversions use a renderer camera
 * on the same object when there is one, and otherwise compute from these stored values.
 */
#include "gameplay/controls/BoardCamera.h"

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

#include <algorithm>

namespace gameplay {

BoardCamera* BoardCamera::Instance() {
    return platform::FindObjectOfType<BoardCamera>();
}

void BoardCamera::Frame(platform::Vector2 min, platform::Vector2 max, int screenWidth, int screenHeight) {
    FrameMin = min;
    FrameMax = max;
    // At least one pixel each way, so the aspect ratio in Apply never divides by zero.
    ScreenWidth = std::max(1, screenWidth);
    ScreenHeight = std::max(1, screenHeight);
    Apply();
}

void BoardCamera::Refit(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || FrameMax.x <= FrameMin.x) return;
    // Because of this early return, a change to the padding or the bars shows only after the next
    // Frame call or a change of size.
    if (screenWidth == ScreenWidth && screenHeight == ScreenHeight) return;
    ScreenWidth = screenWidth;
    ScreenHeight = screenHeight;
    Apply();
}

void BoardCamera::Apply() {
    if (FrameMax.x <= FrameMin.x || FrameMax.y <= FrameMin.y) return;
    const float w = FrameMax.x - FrameMin.x + 2 * FramePadding, h = FrameMax.y - FrameMin.y + 2 * FramePadding;
    const float aspect = static_cast<float>(ScreenWidth) / static_cast<float>(ScreenHeight);
    // With each bar capped at 0.4, the band keeps at least 0.2 of the height and can be divided
    // by.
    const float top = std::clamp(TopBar, 0.0f, 0.4f), bottom = std::clamp(BottomBar, 0.0f, 0.4f);
    const float band = 1.0f - top - bottom;
    // The whole rectangle fits between the bars and across the width; the tighter of the two decides.
    WorldHeight = std::max(h / band, w / aspect);
    // The band's middle sits (bottom - top) / 2 of the screen's height above the screen's middle.
    const float midX = (FrameMin.x + FrameMax.x) * 0.5f, midY = (FrameMin.y + FrameMax.y) * 0.5f;
    // In that example 24 * 0.8 - 16 leaves 3.2 units; raising the centre by half of it, 1.6, puts
    // the rectangle on the band's lower edge.
    const float spare = HoldToBottom ? std::max(0.0f, WorldHeight * band - h) : 0.0f;
    Center = {midX, midY - (bottom - top) * 0.5f * WorldHeight + spare * 0.5f, Center.z};
    platform::Transform* t = transform();
    t->SetPosition({Center.x, Center.y, t->position().z});
    // The orthographic size is half the visible height.
    if (auto* view = gameObject()->GetComponent<platform::render::Camera>())
        view->orthographicSize = WorldHeight * 0.5f;
}

void BoardCamera::LateUpdate() {
    Refit(platform::render::Screen::width(), platform::render::Screen::height());
}

float BoardCamera::TopOfBand() const {
    return Center.y + WorldHeight * (0.5f - std::clamp(TopBar, 0.0f, 0.4f));
}

float BoardCamera::PixelsPerUnit() const {
    float h = WorldHeight > 0.01f ? WorldHeight : 0.01f;
    return static_cast<float>(ScreenHeight > 0 ? ScreenHeight : 1) / h;
}

platform::Vector2 BoardCamera::WorldToScreenPoint(platform::Vector3 world) const {
    if (auto* camera = gameObject()->GetComponent<platform::render::Camera>()) {
        platform::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // At 24 units on 960 pixels the scale is 40, so a point one unit right of Center on a 540
    // pixel wide screen lands at x = 310.
    float ppu = PixelsPerUnit();
    return {static_cast<float>(ScreenWidth) * 0.5f + (world.x - Center.x) * ppu,
            static_cast<float>(ScreenHeight) * 0.5f + (world.y - Center.y) * ppu};
}

platform::Vector3 BoardCamera::ScreenToWorldPoint(platform::Vector2 screen) const {
    if (auto* camera = gameObject()->GetComponent<platform::render::Camera>()) {
        platform::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 10});
        return {w.x, w.y, 0};
    }
    float ppu = PixelsPerUnit();
    return {Center.x + (screen.x - static_cast<float>(ScreenWidth) * 0.5f) / ppu,
            Center.y + (screen.y - static_cast<float>(ScreenHeight) * 0.5f) / ppu, 0};
}

platform::Ray BoardCamera::ScreenPointToRay(platform::Vector2 screen) const {
    if (auto* camera = gameObject()->GetComponent<platform::render::Camera>())
        return camera->ScreenPointToRay({screen.x, screen.y, 0});
    platform::Vector3 onBoard = ScreenToWorldPoint(screen);
    return platform::Ray({onBoard.x, onBoard.y, Center.z - RayDepth}, platform::Vector3::Forward());
}

} // namespace gameplay
