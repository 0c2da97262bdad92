// Small designer components of the shared library: an object that keeps facing along -z, camera field-of-view
// settings (read by the camera code), and two empty markers.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace Kettlevane::Essentials {

class LookAtCamera : public platform::Component {
protected:
    // Looks at its own position minus (0, 0, 1): forward along -z, toward a camera looking along +z.
    void FixedUpdate() override {
        transform()->SetRotation(platform::Quaternion::LookRotation(platform::Vector3{0, 0, -1}));
    }
};

class CameraFOV : public platform::Component {
public:
    bool DisableAutoZooming = false;
    bool UseFOV = false;
    float NarrowScreenFOV = 55.0f;
    float NarrowScreenThreshold = 1.999f;
};

class SceneSelectionComponent : public platform::Component {};
class StartUpHandler : public platform::Component {};

} // namespace Kettlevane::Essentials
