#include "gameplay/controls/BoardCamera.h"

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace gameplay {

BoardCamera* BoardCamera::Instance() {
    return platform::FindObjectOfType<BoardCamera>();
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
