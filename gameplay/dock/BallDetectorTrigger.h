// A trigger area of the dock that keeps track of the balls inside it. It reports empty 0.1 s after its last ball
// left, or at once while the dock runs in non-stop mode. Balls on the board come in through the trigger; the balls
// the dock carries are out of the physics world, so the area looks for them among the dock's own balls each step.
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
    void FixedUpdate() override;

private:
    void Enter(BallComponent* ball);
    void Exit(BallComponent* ball);
    bool Covers(const BallComponent* ball) const;
    std::vector<platform::Handle<BallComponent>> carried_;
    std::vector<BallComponent*> scratch_;
    std::vector<platform::Handle<BallComponent>> balls_;
    bool hasBalls_ = false;
    float timer_ = 0;
    platform::Handle<DockHandler> dock_;
};

} // namespace gameplay
