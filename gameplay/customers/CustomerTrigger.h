// The trigger area at the front of one lane: every dock ball inside it is offered, each physics step, to the lane's
// front customer, which takes it when its acceptance rule allows.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <vector>

namespace gameplay {

class BallComponent;
class CustomerManager;
class IBoosterState;

class CustomerTrigger : public platform::Component {
public:
    std::int32_t CustomerIndex = 0;
    // Radius of the area in world units, around the trigger's position.
    float Radius = 0.5f;

    void Init(int index) { CustomerIndex = index; }
    void HandOff(BallComponent* ball);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    std::vector<BallComponent*> balls_;
    platform::Handle<CustomerManager> customerMan_;
    platform::Handle<platform::Component> shuffle_;
    IBoosterState* shuffleState_ = nullptr; // the same component, valid while shuffle_ is alive
};

} // namespace gameplay
