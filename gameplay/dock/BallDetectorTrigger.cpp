#include "gameplay/dock/BallDetectorTrigger.h"

#include "gameplay/ball/BallComponent.h"
#include "gameplay/dock/DockHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace gameplay {

void BallDetectorTrigger::Awake() {
    dock_ = platform::Handle<DockHandler>(gameObject()->GetComponentInParent<DockHandler>(true));
}

void BallDetectorTrigger::OnTriggerEnter2D(platform::Collider2D* other) {
    BallComponent* ball = BallComponent::FromCollider(other);
    if (!ball) return;
    platform::Handle<BallComponent> h(ball);
    if (std::find(balls_.begin(), balls_.end(), h) == balls_.end()) balls_.push_back(h);
}

void BallDetectorTrigger::OnTriggerExit2D(platform::Collider2D* other) {
    BallComponent* ball = BallComponent::FromCollider(other);
    if (!ball) return;
    auto it = std::find(balls_.begin(), balls_.end(), platform::Handle<BallComponent>(ball));
    if (it == balls_.end()) return;
    balls_.erase(it);
    DockHandler* dock = dock_.Get();
    if (!dock || !dock->NonStopMode) timer_ = EmptyDelaySeconds;
}

void BallDetectorTrigger::Update() {
    // A ball destroyed inside the area leaves it too.
    std::erase_if(balls_, [](const auto& h) { return !h.Alive(); });
    if (!balls_.empty()) {
        hasBalls_ = true;
        return;
    }
    timer_ -= platform::Time::deltaTime();
    if (timer_ <= 0) hasBalls_ = false;
}

} // namespace gameplay
