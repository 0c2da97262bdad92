// The board fixture with what the booster, revive and hint tests set up: balls of chosen colours on the dock, lanes
// of chosen colours, balls still on their way to the dock, and the scene's booster components.
#pragma once

#include "BoardFixture.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "gameplay/boosters/PowerUpCannon.h"
#include "gameplay/boosters/PowerUpShuffle.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/hints/FailureDetector.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/revive/ReviveHandler.h"

#include <map>

namespace gameplay_tests {

class BoosterFixture : public BoardFixture {
protected:
    // Puts balls of the given colours straight onto an empty loop, the first colour leading.
    std::vector<BallComponent*> PlaceOnDock(const std::vector<ItemTypesEnum>& colours) {
        std::vector<BallComponent*> balls;
        const int n = static_cast<int>(colours.size());
        for (int i = n - 1; i >= 0; --i) {
            auto* ball = BallFactory::CreateBall(Dock().transform()->position());
            ball->Init(colours[static_cast<std::size_t>(i)]);
            ball->SetColliderEnabled(false);
            Dock().AddPrePlacedBallToDock(ball, i);
            ball->SetColliderEnabled(true);
            balls.insert(balls.begin(), ball);
        }
        Dock().ReOrderList(false);
        return balls;
    }
    // A ball off the dock and out of customers, as one launched from a box and still on its way.
    BallComponent* InFlight(ItemTypesEnum colour) {
        auto* ball = BallFactory::CreateBall({0, 20, 0});
        ball->Init(colour);
        ball->SetKinematic(true);
        ball->SetColliderEnabled(false);
        ball->transform()->SetPosition({0, 20, 0});
        return ball;
    }
    // Replaces the dealt lanes with customers of the given colours, front first.
    void SetLanes(const std::map<int, std::vector<ItemTypesEnum>>& lanes) {
        for (CustomerComponent* c : platform::FindObjectsOfType<CustomerComponent>())
            platform::Object::DestroyImmediate(c->gameObject());
        Lanes().InitCustomersFromList(lanes);
    }
    std::vector<ItemTypesEnum> LaneColours(int lane) {
        std::vector<ItemTypesEnum> out;
        for (CustomerComponent* c : Lanes().GetCustomersInLane(lane))
            out.push_back(c ? c->ItemType : ItemTypesEnum::Empty);
        return out;
    }

public:
    std::vector<BallComponent*> PlaceOnDockForTest(const std::vector<ItemTypesEnum>& colours) {
        return PlaceOnDock(colours);
    }
    BallComponent* InFlightForTest(ItemTypesEnum colour) { return InFlight(colour); }

protected:
    template <typename T> T& Find() { return *platform::FindObjectOfType<T>(); }
    void Send(const auto& message) { Kettlevane::Essentials::MessageBusStatic::Bus().Send(message); }
};

} // namespace gameplay_tests
