// The cannon booster: every ball on the dock that no customer holds yet is lifted into a cannon shown in the scene,
// which then shoots the balls one by one into customers of their colour, front customers first, lane by lane.
// Customers held by ice or a crate are served only with the balls left over, their obstacle broken early. Balls no
// customer takes vanish with the cannon.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "gameplay/boosters/BoosterServices.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/level/IBoosterState.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/runtime/ComponentRoutines.h"

#include <map>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
}

namespace gameplay {

class BallComponent;
class CustomerComponent;
class CustomerManager;
class DockHandler;

class PowerUpCannon : public platform::Component, public IBoosterState {
public:
    static constexpr const char* BarrelPath = "Cannon/Cylinder";
    static constexpr const char* ShootPointName = "ShootPoint";

    platform::Handle<platform::Transform> CannonPosition, BallsCenterPosition;
    // Template (platform::Templates) of the cannon: the barrel at BarrelPath with its ShootPoint child, the hopper
    // as the first child of the root's first child.
    std::string CannonPrefab;

    bool PowerUpInUse() const override { return powerUpInUse_; }
    void SetPowerUpInUse(bool inUse) { powerUpInUse_ = inUse; }
    std::string BoosterName() const override { return "Cannon"; }

    // Starts a run and tells whether one started: nothing starts while a run is under way, without a dock, a
    // customer manager or controls, or when the cannon template has no barrel (then no ball leaves the dock).
    bool Launch();
    bool HasUsableBalls();
    platform::SceneObject* Cannon() const { return _cannon.Get(); }

    // The order the cannon serves: every lane's front customer (lowest lane first), then every second one, ...
    static std::vector<CustomerComponent*> CustomerOrder(const std::map<int, std::vector<CustomerComponent*>>& slots);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using BallHandles = std::vector<platform::Handle<BallComponent>>;
    using CustomerHandles = std::vector<platform::Handle<CustomerComponent>>;

    void OnLevelInitialized(const Kettlevane::Essentials::GameEvents::LevelInitialized&);
    platform::Routine MoveBallsToCannon(BallHandles freeBalls);
    platform::Routine LaunchBalls();
    platform::Routine ShootBallsIntoCustomers(CustomerHandles customers, bool forceBreakConditions);
    void EndRun();
    void FireTrigger(const char* trigger);

    // The controls, the dock and the customer manager.
    BoosterServices services_;
    platform::Handle<platform::SceneObject> _cannon;
    bool powerUpInUse_ = false;
    ControlsDisableToken disable_;
    // The run's working data.
    BallHandles launchBalls_;
    BallHandles ballsRemaining_;
    int countHolder_ = 0;
    platform::Handle<platform::Transform> cylinder_, shootPoint_;
};

} // namespace gameplay
