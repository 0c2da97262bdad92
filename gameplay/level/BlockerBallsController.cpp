/*
 * Listens to the dock for arriving blocker balls and keeps handles to the live ones. Boxes need to
 * be registered before their balls arrive, since each registration raises the total that an
 * arrival is compared with. When the two are equal a delayed removal is scheduled, and the state
 * goes from Completing to Completed once that removal has run.
 */
#include "gameplay/level/BlockerBallsController.h"

#include "gameplay/ball/BallComponent.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/level/LevelHandler.h"
#include "gameplay/registry/BallManager.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace gameplay {

using Kettlevane::Essentials::ConditionState;

BlockerBallsController::BlockerBallsController(LevelHandler* level) : level_(level) {
    if (DockHandler* dock = DockHandler::Instance()) {
        dock_ = platform::Handle<DockHandler>(dock);
        dockToken_ = dock->BallEnteredDock.Subscribe([this](BallComponent* ball) { OnBallEnteredDock(ball); });
        subscribed_ = true;
    }
}

BlockerBallsController::~BlockerBallsController() {
    if (DockHandler* dock = dock_.Get(); dock && subscribed_) dock->BallEnteredDock.Unsubscribe(dockToken_);
}

void BlockerBallsController::RegisterBox(BoxComponent* box, int ballsAmount) {
    if (!box || HasBox(box)) return;
    boxes_.emplace_back(box);
    total_ += std::max(0, ballsAmount);
}

bool BlockerBallsController::HasBox(const BoxComponent* box) const {
    return box && std::any_of(boxes_.begin(), boxes_.end(), [box](const auto& h) { return h.Get() == box; });
}

void BlockerBallsController::OnBallEnteredDock(BallComponent* ball) {
    if (!ball || ball->ItemType != ItemTypesEnum::BlockerBall) return;
    // Each ball once, and only the balls still there: a blocker ball a booster took away, or one a revive packed into
    // a box that makes it again, must not count twice.
    inDock_.erase(std::remove_if(inDock_.begin(), inDock_.end(), [](const auto& h) { return !h.Alive(); }),
                  inDock_.end());
    platform::Handle<BallComponent> handle(ball);
    if (std::find(inDock_.begin(), inDock_.end(), handle) != inDock_.end()) return;
    inDock_.push_back(handle);
    // Reached only when a new ball was added, so a repeated arrival of the same ball cannot
    // schedule a second removal. With two boxes of 3 the total is 6, and the sixth different live
    // ball starts it.
    if (static_cast<int>(inDock_.size()) == total_) StartCompletion();
}

void BlockerBallsController::StartCompletion() {
    state_ = ConditionState::Completing;
    // Cancelled with the controller, which goes with its level handler.
    delays_.Schedule(RemoveDelaySeconds, [this]() { RemoveFromDock(); });
}

void BlockerBallsController::RemoveFromDock() {
    DockHandler* dock = dock_.Get();
    // A ball destroyed during the delay yields null here and is skipped. A ball still alive is
    // handed to BallManager even when the dock itself is gone.
    for (auto it = inDock_.rbegin(); it != inDock_.rend(); ++it)
        if (BallComponent* ball = it->Get()) {
            if (dock) dock->RemoveFromDock(ball);
            BallManager::RemoveBall(ball);
        }
    inDock_.clear();
    state_ = ConditionState::Completed;
}

} // namespace gameplay
