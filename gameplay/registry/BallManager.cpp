/*
 * Keeps handles to the balls on the scene and a running count of how they came and went.
 * Registering adds a ball and counts it as made; unregistering reads the ball's flags to decide
 * which way of going to count, so those flags must be set before the ball unregisters.
 */
#include "gameplay/registry/BallManager.h"

#include "gameplay/ball/BallComponent.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace gameplay {

void BallManager::Awake() {
    if (Instance() && Instance() != this) {
        platform::Object::Destroy(gameObject());
        return;
    }
    BecomeInstance(this);
}

void BallManager::OnDestroy() {
    LeaveInstance(this);
    ballsList_.clear();
    cachedBallsInPlay_.clear();
}

void BallManager::RegisterBall(BallComponent* ball) {
    if (!ball || ball->IsDestroyed()) return;
    platform::Handle<BallComponent> h(ball);
    // A repeated registration is ignored, so a ball is not counted as made twice while it is
    // listed.
    if (std::find(ballsList_.begin(), ballsList_.end(), h) != ballsList_.end()) return;
    ballsList_.push_back(h);
    ++ledger_.Made;
}

void BallManager::UnregisterBall(BallComponent* ball) {
    if (!ball) return;
    platform::Handle<BallComponent> h(ball);
    auto gone = std::remove(ballsList_.begin(), ballsList_.end(), h);
    // A ball that is not listed leaves the ledger as it is, so a second call counts nothing.
    if (gone == ballsList_.end()) return;
    ballsList_.erase(gone, ballsList_.end());
    // InCustomer is tested first: a ball in a customer that is destroyed through RemoveBall still
    // counts as served.
    if (ball->InCustomer)
        ++ledger_.Served;
    else if (ball->RemovedByRule)
        ++ledger_.Removed;
    else
        ++ledger_.Vanished;
}

void BallManager::RemoveBall(BallComponent* ball, float delay) {
    if (!ball || ball->IsDestroyed()) return;
    ball->RemovedByRule = true;
    platform::Object::Destroy(ball->gameObject(), delay);
}

const std::vector<BallComponent*>& BallManager::GetBallsInPlayNonAlloc() {
    cachedBallsInPlay_.clear();
    for (const auto& h : ballsList_)
        if (BallComponent* b = h.Get(); b && !b->InDock && !b->InCustomer) cachedBallsInPlay_.push_back(b);
    return cachedBallsInPlay_;
}

std::vector<BallComponent*> BallManager::AllBalls() const {
    std::vector<BallComponent*> out;
    for (const auto& h : ballsList_)
        if (BallComponent* b = h.Get()) out.push_back(b);
    return out;
}

} // namespace gameplay
