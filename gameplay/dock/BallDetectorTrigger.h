// A trigger area of the dock that keeps track of the balls inside it. It reports empty 0.1 s after its last ball
// left, or at once while the dock runs in non-stop mode.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/Receivers2D.h"

#include <vector>

namespace gameplay {

class BallComponent;
class DockHandler;

class BallDetectorTrigger : public platform::Component, public platform::ITriggerReceiver2D {
public:
    static constexpr float EmptyDelaySeconds = 0.1f;

    bool IsEmpty() const { return !hasBalls_; }
    int BallCount() const { return static_cast<int>(balls_.size()); }

    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(platform::Collider2D* other) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<platform::Handle<BallComponent>> balls_;
    bool hasBalls_ = false;
    float timer_ = 0;
    platform::Handle<DockHandler> dock_;
};

} // namespace gameplay
