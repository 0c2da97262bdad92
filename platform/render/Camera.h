// A view of the scene: orthographic or perspective projection from the object's transform, looking along its
// forward axis (+z by default, so on the board a smaller z is nearer the camera).
//
// Screen points are pixels with the origin at the bottom-left corner, y up, and z the distance in world units in
// front of the camera along its forward axis. Viewport points are the same in [0, 1]. DrawList uses top-left pixels:
// ToDrawPoint converts.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Bounds.h"

#include <vector>

namespace platform::render {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    Camera() { ListWhileEnabled(EnabledComponents<Camera>::List()); }

    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera", in instance-id order; null if none.
    static Camera* Instance();
    // Enabled cameras on active objects; with includeInactive every camera of the loaded scenes.
    static std::vector<Camera*> allCameras(bool includeInactive = false);
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    bool orthographic = true;
    float orthographicSize = 5.0f; // half the view height in world units
    float fieldOfView = 60.0f;     // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    int cullingMask = -1; // layer bits
    Color backgroundColor{0.16f, 0.17f, 0.24f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;

    // The screen's size (the camera draws to the whole screen).
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z is the distance in front of the camera of the plane the point lies on.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // World units per screen pixel at the given distance in front of the camera.
    float WorldUnitsPerPixel(float distance) const;
    // A bottom-left screen point as a DrawList (top-left) point.
    Vector2 ToDrawPoint(Vector3 screen) const { return {screen.x, static_cast<float>(pixelHeight()) - screen.y}; }

    bool IsLayerVisible(int layer) const;
};

} // namespace platform::render
