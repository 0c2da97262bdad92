// The rod between two connected customers: shaped between two points every frame while the link stands, and, when
// the link is taken down, the animation in which both lock ornaments spring apart, fly together and vanish in a
// small burst (0.45 s from the call). Also the plank crate component for customers, which scene events may drive.
#pragma once

#include "gameplay/customers/CustomerConnectorBase.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <string>
#include <vector>

namespace platform::render {
class Animator;
}

namespace mechanics::customers {

class CustomerConnector : public gameplay::CustomerConnectorBase {
public:
    static constexpr float SpreadDelaySeconds = 0.13f;
    static constexpr float SpreadSeconds = 0.2f;
    static constexpr float JoinSeconds = 0.12f;

    // Template of the burst shown where the two ornaments meet (none: no burst).
    std::string DestroyFX;

    void CalculateConnectorLengthAndRotation(platform::SceneObject* connector, platform::Vector3 pos,
                                             platform::Vector3 targetPos, platform::Vector3 up) override;
    void PlayConnectionAnimation(platform::SceneObject* from, platform::SceneObject* to,
                                 platform::SceneObject* connector) override;
    // Where the last animation spreads its ornaments to and where they meet.
    platform::Vector3 LastCenterPoint() const { return centerPoint_; }

private:
    platform::Vector3 centerPoint_{};
};

class CustomerCrateComponent : public platform::Component {
public:
    std::vector<platform::Handle<platform::SceneObject>> Planks;
    platform::Handle<platform::render::Animator> Anim;
    // A child of the crate until shown.
    platform::Handle<platform::SceneObject> DestroyFX;
    float DestroyFXDelay = 0.33f;

    // True when this call broke the crate.
    bool RemovePlank();
    void ForceOpen();
    bool Destroyed() const { return destroyed_; }

private:
    bool destroyed_ = false;
};

} // namespace mechanics::customers
