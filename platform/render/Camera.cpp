/*
 * Finds the scene's cameras and converts points between world, viewport and screen space. Viewport
 * space is the hub: the screen conversions only scale by the pixel size and hand over to the
 * viewport versions, and rays are built from unprojected viewport points. The projection is worked
 * out from the transform and the public fields on each call, so changes to them take effect at
 * once.
 */
#include "platform/render/Camera.h"

#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Screen.h"

#include <cmath>

namespace platform::render {

namespace {
// Keeps a perspective divide defined for points on the camera plane.
float SafeDepth(float z) {
    if (std::fabs(z) >= 1e-6f) return z;
    return z < 0 ? -1e-6f : 1e-6f;
}
} // namespace

Camera* Camera::Instance() {
    for (Component* c : EnabledComponents<Camera>::List().items())
        if (c->CompareTag(kMainCameraTag)) return static_cast<Camera*>(c);
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(bool includeInactive) {
    std::vector<Camera*> out;
    if (!includeInactive) {
        EnabledComponents<Camera>::ForEach([&](Camera* c) { out.push_back(c); });
        return out;
    }
    for (Camera* c : FindObjectsOfType<Camera>(includeInactive))
        if (includeInactive || c->enabled()) out.push_back(c);
    return out;
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    Vector3 d = world - t->position();
    Quaternion inv = Quaternion::Inverse(t->rotation());
    Vector3 local = inv * d;
    // Half the view height at the point's depth. In perspective with a field of view of 60 and z
    // 10 this is 10 * tan(30°), about 5.77. Behind the camera it is negative, which mirrors x and
    // y, so a caller has to check the returned z.
    float halfH = orthographic ? orthographicSize : SafeDepth(local.z) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // An orthographicSize of zero would otherwise divide by zero below.
    if (std::fabs(halfH) < 1e-9f) halfH = 1e-9f;
    float halfW = halfH * aspect();
    return {local.x / (2.0f * halfW) + 0.5f, local.y / (2.0f * halfH) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform* t = transform();
    // Depth is multiplied here, not divided by, so it needs no SafeDepth: in perspective z 0 gives
    // the camera's own position.
    float halfH = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfW = halfH * aspect();
    Vector3 local{(v.x - 0.5f) * 2.0f * halfW, (v.y - 0.5f) * 2.0f * halfH, v.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform()->forward());
    // Perspective rays spread out, so a second point one unit deeper at the same viewport position
    // gives the direction, which Ray normalises.
    Vector3 farPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane + 1.0f});
    return Ray(nearPoint, farPoint - nearPoint);
}

float Camera::WorldUnitsPerPixel(float distance) const {
    float halfH = orthographic ? orthographicSize : std::fabs(distance) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return 2.0f * halfH / static_cast<float>(pixelHeight());
}

bool Camera::IsLayerVisible(int layer) const {
    // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(cullingMask) & (1u << static_cast<unsigned>(layer))) != 0;
}

} // namespace platform::render
