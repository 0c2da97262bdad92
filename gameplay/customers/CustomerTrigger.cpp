#include "gameplay/customers/CustomerTrigger.h"

#include "gameplay/ball/BallComponent.h"
#include "gameplay/customers/CustomerComponent.h"
#include "gameplay/customers/CustomerManager.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/level/IBoosterState.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"

namespace gameplay {

void CustomerTrigger::Start() {
    customerMan_ = platform::Handle<CustomerManager>(gameObject()->GetComponentInParent<CustomerManager>());
    for (IBoosterState* booster : platform::FindObjectsOfType<IBoosterState>())
        if (booster->BoosterName() == "Shuffle")
            if (auto* component = dynamic_cast<platform::Component*>(booster)) {
                shuffle_ = platform::Handle<platform::Component>(component);
                shuffleState_ = booster;
            }
}

void CustomerTrigger::FixedUpdate() {
    DockHandler* dock = DockHandler::Instance();
    if (!dock) return;
    const platform::Vector3 centre = transform()->position();
    const float reach = Radius + BallComponent::Radius;
    // Most balls are far off: a squared distance with a margin over float rounding rules them out before the rest.
    // The balls within reach are gathered first, since a hand-off takes the ball off the dock; the list is kept
    // between steps so that it does not allocate.
    const float outside = reach * reach * 1.001f;
    balls_.clear();
    dock->ForEachBall([&](BallComponent* ball) {
        platform::Vector3 d = ball->transform()->position() - centre;
        d.z = 0;
        if (d.SqrMagnitude() > outside) return;
        if (!ball->HasLoopPosition() || !ball->ColliderEnabled()) return;
        if (d.Magnitude() <= reach) balls_.push_back(ball);
    });
    for (BallComponent* ball : balls_)
        HandOff(ball);
}

void CustomerTrigger::HandOff(BallComponent* ball) {
    // While the shuffle reorders the lanes no ball is taken.
    if (shuffle_.Alive() && shuffleState_->PowerUpInUse()) return;
    if (!ball) return;
    CustomerManager* manager = customerMan_.Get();
    if (!manager) manager = CustomerManager::Instance();
    if (!manager) return;
    CustomerComponent* customer = manager->GetCustomer(CustomerIndex);
    if (!customer) return;
    if (customer->CanAddBall(ball, false)) customer->AddBall(ball, 0.25f, false);
}

} // namespace gameplay
