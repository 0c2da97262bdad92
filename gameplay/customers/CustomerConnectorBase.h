// What a customer needs of the rod between two connected customers: shaping it between two points every frame and
// the animation that takes the link down. The board mechanics supply the rod's component; without one the rod keeps
// its place and the ornaments are removed when the link goes.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace platform {
class SceneObject;
}

namespace gameplay {

class CustomerComponent;

class CustomerConnectorBase : public platform::Component {
public:
    // Shapes `connector` from `pos` toward `targetPos`, its flat side turned toward `up`.
    virtual void CalculateConnectorLengthAndRotation(platform::SceneObject* connector, platform::Vector3 pos,
                                                     platform::Vector3 targetPos, platform::Vector3 up);
    // Takes the link down: the two ornaments `from` and `to` and the rod `connector` are destroyed when it ends.
    virtual void PlayConnectionAnimation(platform::SceneObject* from, platform::SceneObject* to,
                                         platform::SceneObject* connector);
};

// Keeps the rod of a link in place after the regular per-frame updates, on the customer that created the link.
class CustomerConnectorUpdater : public platform::Component {
public:
    void Initialize(CustomerComponent* customer);

protected:
    void LateUpdate() override;

private:
    platform::Handle<CustomerComponent> customer_;
};

} // namespace gameplay
