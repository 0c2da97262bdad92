// Small designer components of the shared library: an object that keeps facing along -z, camera field-of-view
// settings (read by the camera code), and two empty markers.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"

namespace Kettlevane::Essentials {

class LookAtCamera : public platform::Component {
public:
    platform::render::Camera* Camera() const { return _cam.Get(); }

protected:
    void Awake() override { _cam = platform::Handle<platform::render::Camera>(platform::render::Camera::Instance()); }
    // Looks at its own position minus (0, 0, 1): forward along -z, toward a camera looking along +z.
    void FixedUpdate() override {
        transform()->SetRotation(platform::Quaternion::LookRotation(platform::Vector3{0, 0, -1}));
    }

private:
    platform::Handle<platform::render::Camera> _cam; // the main camera when created
};

class CameraFOV : public platform::Component {
public:
    bool DisableAutoZooming = false;
    bool UseFOV = false;
    float NarrowScreenFOV = 55.0f;
    float NarrowScreenThreshold = 1.999f;

    // The camera these settings are for: the one on this object, else the main camera when created.
    platform::render::Camera* Camera() const { return _cam.Get(); }

protected:
    void Awake() override {
        auto* own = gameObject()->GetComponent<platform::render::Camera>();
        _cam = platform::Handle<platform::render::Camera>(own ? own : platform::render::Camera::Instance());
    }

private:
    platform::Handle<platform::render::Camera> _cam;
};

class SceneSelectionComponent : public platform::Component {};
class StartUpHandler : public platform::Component {};

} // namespace Kettlevane::Essentials
