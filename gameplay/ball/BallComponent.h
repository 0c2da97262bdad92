// One ball of the board: its colour, whether it is on the dock or in a customer, its place on the dock loop, its 2D
// body and circle collider (dynamic while it rolls from its box to the dock entry, kinematic on the dock and in
// flights), and the tweened flights from the dock to a customer's seat.
#pragma once

#include "foundation/kinds/ItemTypesEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace platform {
namespace render {
class Outline;
}
class CircleCollider2D;
class Collider2D;
class Rigidbody2D;
class SceneObject;
} // namespace platform

namespace gameplay {

using Dravelin::Common::ItemTypesEnum;
class DockLoop;

class BallComponent : public platform::Component {
public:
    static constexpr float Radius = 0.3f;

    ItemTypesEnum ItemType = ItemTypesEnum::Empty;
    double CurrentSpeed = 0;
    bool InDock = false;
    bool InCustomer = false;
    bool ComingFromMagnet = false;
    // Rolling on the board on its own: not on the dock, not in a customer, not on the magnet's path.
    bool IsLoose() const { return !InDock && !InCustomer && !ComingFromMagnet; }
    // Rules that keep the ball off the dock and steer it themselves (a booster's hopper, a mechanic's holder) count
    // themselves in while they hold it: a held ball is not expected to reach the dock on its own.
    int HeldByRules = 0;
    // Set by BallManager::RemoveBall: a rule took the ball off the board for good (it is in no customer).
    bool RemovedByRule = false;

    // Gives an object the ball's 2D body and circle collider unless it has them (ball templates call it before
    // adding the component; a ball made without them gets them when created).
    static void AddBody(platform::SceneObject& object);
    // The ball whose body the collider belongs to, or null.
    static BallComponent* FromCollider(platform::Collider2D* collider);
    platform::Rigidbody2D* RB() const;
    platform::CircleCollider2D* Collider() const;
    // A kinematic ball is not pushed by anything and keeps its velocity; a ball with its collider off touches and
    // triggers nothing.
    bool Kinematic() const;
    void SetKinematic(bool kinematic);
    // Whether the ball rides the dock loop: its body may then sleep while the dock moves it.
    void SetRidesLoop(bool riding);
    bool ColliderEnabled() const;
    void SetColliderEnabled(bool enabled);
    // Zero linear and angular velocity.
    void StopBody();
    // A new ball waiting in its slot until its way is clear: kinematic, still, touching nothing and out of the
    // physics world; released, it rolls as a dynamic body again.
    void SetWaiting(bool waiting);

    // The rolling state kept by the board's steering: whether the ball has left its slot (a new ball waits there,
    // kinematic and touching nothing, until its way is clear), and the best remaining way to the dock seen so far
    // with how long no progress was made on it (a ball that only creeps counts as making none) and how long since it last
    // gained any way.
    struct RollState {
        bool Released = false;
        platform::Vector2 Target;
        bool HasTarget = false;
        float BestDistance = 0;
        float StuckSeconds = 0;
        float SinceGainSeconds = 0;
    };
    RollState Roll;
    // Puts the ball's object and its children on a physics layer (on the dock's layer the body is not simulated).
    void SetLayer(int layer);

    void Init(ItemTypesEnum itemType);
    void EnableOutline(bool enabled) { outlineShown_ = enabled; }
    bool OutlineShown() const { return outlineShown_; }

    // The highlight: an outline round the ball's model, switched at once or grown from 0 to its full width (shrunk
    // back to 0, then switched off) in HighlightOutlineTweenDuration seconds of scaled time. Off when created.
    float HighlightOutlineWidth = 1.25f;
    float HighlightOutlineTweenDuration = 0.3f;
    void SetHighlightOutlineEnabled(bool enabled, bool tween);
    // The model's outline effect, made on the model when first asked for; null for a ball without a model.
    platform::render::Outline* HighlightOutline();
    // Draws the model (and everything under it) on the layer "AlwaysOnTop", or back on the ball's own layer.
    void SetModelAlwaysOnTop(bool alwaysOnTop);

    // Loop positioner.
    void SetToDock(DockLoop* spline, double startingPos);
    bool HasLoopPosition() const { return hasLoopPosition_; }
    void ClearLoopPosition() { hasLoopPosition_ = false; }
    double GetPosition() const;
    double GetNextPosition(double speed) const;
    void Move(double speed);
    void SetPosition(double pos);

    // A flight is a tween in world or local space; the body is kinematic while it runs.
    bool Flying() const { return flight_.IsActive(); }
    void FlyTo(platform::Vector3 target, float duration, float delay, platform::Ease ease, bool localSpace,
               std::function<void()> onComplete);
    void StopMotion();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlaceOnLoop();

    platform::Handle<DockLoop> loop_;
    double percent_ = 0;
    bool hasLoopPosition_ = false;
    bool outlineShown_ = false;
    platform::Handle<platform::Rigidbody2D> rb_;
    platform::Handle<platform::CircleCollider2D> collider_;
    platform::Tween flight_;
    // The model: the object of the first mesh renderer under the ball (its view makes it after the ball is created).
    platform::SceneObject* Model() const;
    platform::Handle<platform::render::Outline> highlight_;
    // A copy of the ball starts with no width animation of its own.
    struct WidthTween {
        WidthTween() = default;
        WidthTween(const WidthTween&) {}
        WidthTween& operator=(const WidthTween&) { return *this; }
        ~WidthTween() { tween.Kill(); }
        platform::Tween tween;
    } highlightTween_;
};

} // namespace gameplay
