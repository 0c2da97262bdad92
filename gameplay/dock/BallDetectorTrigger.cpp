/*
 * Balls reach the list balls_ by two routes, both ending in Enter and Exit: the physics trigger
 * reports, and a scan of the dock's own balls in FixedUpdate. The scan compares the balls covered
 * now with carried_, the ones covered at the step before, and turns the difference into exits.
 * Update then reduces the list to hasBalls_, holding it true until the timer that Exit started has
 * run out.
 */
#include "gameplay/dock/BallDetectorTrigger.h"

#include "gameplay/ball/BallComponent.h"
#include "gameplay/dock/DockHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace gameplay {

void BallDetectorTrigger::Awake() {
    dock_ = platform::Handle<DockHandler>(gameObject()->GetComponentInParent<DockHandler>(true));
}

void BallDetectorTrigger::OnTriggerEnter2D(platform::Collider2D* other) {
    if (BallComponent* ball = BallComponent::FromCollider(other)) Enter(ball);
}

void BallDetectorTrigger::OnTriggerExit2D(platform::Collider2D* other) {
    if (BallComponent* ball = BallComponent::FromCollider(other)) Exit(ball);
}

// A ball can be reported by the physics and found by the scan, which also calls this each step, so
// one already listed is not added twice.
void BallDetectorTrigger::Enter(BallComponent* ball) {
    platform::Handle<BallComponent> h(ball);
    if (std::find(balls_.begin(), balls_.end(), h) == balls_.end()) balls_.push_back(h);
}

// An unknown ball returns early and leaves the timer alone, so a repeated exit cannot prolong the
// delay.
void BallDetectorTrigger::Exit(BallComponent* ball) {
    auto it = std::find(balls_.begin(), balls_.end(), platform::Handle<BallComponent>(ball));
    if (it == balls_.end()) return;
    balls_.erase(it);
    DockHandler* dock = dock_.Get();
    if (!dock || !dock->NonStopMode) timer_ = EmptyDelaySeconds;
}

// The area's box (its collider's size and offset, scaled with its object, unrotated) against the ball's circle.
bool BallDetectorTrigger::Covers(const BallComponent* ball) const {
    const auto* area = gameObject()->GetComponent<platform::BoxCollider2D>();
    if (!area || !area->enabled() || !ball->ColliderEnabled()) return false;
    const platform::Vector3 scale = transform()->lossyScale();
    const platform::Vector3 centre = transform()->TransformPoint({area->offset().x, area->offset().y, 0});
    const float hx = std::fabs(area->size().x * scale.x) * 0.5f, hy = std::fabs(area->size().y * scale.y) * 0.5f;
    const platform::Vector3 p = ball->transform()->position();
    // Distance from the ball's centre to the box, per axis, zero within its extent. With hx 1 and
    // the centre 1.3 away in x, dx is 0.3.
    const float dx = std::max(std::fabs(p.x - centre.x) - hx, 0.0f),
                dy = std::max(std::fabs(p.y - centre.y) - hy, 0.0f);
    return dx * dx + dy * dy < BallComponent::Radius * BallComponent::Radius;
}

void BallDetectorTrigger::FixedUpdate() {
    DockHandler* dock = dock_.Get();
    if (!dock) return;
    // The carried balls that left the area or the dock since the last step leave (a destroyed one is dropped by
    // Update), those now inside enter.
    dock->GetBalls(scratch_);
    std::erase_if(scratch_, [this](BallComponent* b) { return !b->HasLoopPosition() || !Covers(b); });
    // This must run before carried_ is refilled. Balls that came in through the trigger are not in
    // carried_, so the scan never removes them.
    for (const auto& h : carried_)
        if (BallComponent* b = h.Get(); b && std::find(scratch_.begin(), scratch_.end(), b) == scratch_.end()) Exit(b);
    carried_.clear();
    for (BallComponent* b : scratch_) {
        carried_.emplace_back(b);
        Enter(b);
    }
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
