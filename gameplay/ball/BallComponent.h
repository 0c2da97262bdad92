// One ball of the board: its colour, whether it is on the dock or in a customer, its place on the dock loop, and
// the kinematic motions that carry it from its box to the dock entry and from the dock to a customer's seat.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "gameplay/core/MotionTween.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <functional>

namespace gameplay {

using Dravelin::Common::ItemTypesEnum;
class DockLoop;

class BallComponent : public platform::Component {
public:
    static constexpr float Radius = 0.3f;
    // World units per second of the roll from a box to the dock entry.
    static constexpr float RollSpeed = 10.0f;

    ItemTypesEnum ItemType = ItemTypesEnum::Empty;
    double CurrentSpeed = 0;
    bool InDock = false;
    bool InCustomer = false;
    bool ComingFromMagnet = false;
    // Stand-ins of the 2D body's state: a kinematic ball ignores the board's slope, a disabled collider triggers
    // nothing.
    bool Kinematic = false;
    bool ColliderEnabled = true;

    void Init(ItemTypesEnum itemType);
    void EnableOutline(bool enabled) { outlineShown_ = enabled; }
    bool OutlineShown() const { return outlineShown_; }

    // Loop positioner.
    void SetToDock(DockLoop* spline, double startingPos);
    bool HasLoopPosition() const { return hasLoopPosition_; }
    void ClearLoopPosition() { hasLoopPosition_ = false; }
    double GetPosition() const;
    double GetNextPosition(double speed) const;
    void Move(double speed);
    void SetPosition(double pos);

    // Motions. A roll ends at the target and calls `arrived`; a flight is a tween in world or local space.
    void RollTo(platform::Vector3 target, std::function<void(BallComponent*)> arrived);
    bool Rolling() const { return rolling_; }
    void FlyTo(platform::Vector3 target, float duration, float delay, MotionEase ease, bool localSpace,
               std::function<void()> onComplete);
    void StopMotion();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceOnLoop();

    platform::Handle<DockLoop> loop_;
    double percent_ = 0;
    bool hasLoopPosition_ = false;
    bool outlineShown_ = false;
    bool rolling_ = false;
    platform::Vector3 rollTarget_;
    std::function<void(BallComponent*)> arrived_;
    MotionTween flight_;
    bool flightLocal_ = false;
};

} // namespace gameplay
