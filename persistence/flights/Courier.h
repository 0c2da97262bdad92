// A reusable scene component that carries a position from a start to an end point along a quadratic Bezier curve
// in a set time, with an easing curve, in unscaled time. It carries nothing visible: users put their object under
// it or copy its position from the callbacks. Couriers are reused through the pool "Courier".
#pragma once

#include "foundation/pooling/IPoolable.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>

namespace persistence {

class Courier : public platform::Component, public Kettlevane::Essentials::PoolableBase {
public:
    // Designer-edited flight parameters.
    struct Params {
        platform::Vector3 PerpendicularVector{1, 0, 0}; // the direction in which the curve bows
        platform::Vector3 NegateVector{1, 1, 1};        // applied to the bow when the other side is chosen
        float ControlPointMultiplier = 1;
        float Duration = 0.5f;  // seconds
        float Curvature = 0.5f; // height of the bow, as a fraction of the start-to-end distance
        bool RandomizeSide = true;
        bool RandomizeCurvuture = false;
        bool ScreenBasedSide = false;
        platform::Ease Ease = platform::Ease::Linear;
    };

    using Handler = std::function<void(Courier&)>;

    // One flight. With `LocalToWorldContext` the flight is computed and applied in local coordinates; with
    // `TargetTransform` the end point is its world position, read again every frame.
    struct Args {
        platform::Vector3 StartPosition;
        platform::Vector3 EndPosition;
        platform::Handle<platform::Transform> Parent;
        platform::Handle<platform::Transform> LocalToWorldContext;
        platform::Handle<platform::Transform> TargetTransform;
        std::shared_ptr<const Params> Parameters; // required
        Handler OnStarted;
        Handler OnEnded;
        Handler OnUpdate;
        platform::CancellationToken CancellationToken;
    };

    // Starts a new flight (a flight under way restarts from the new arguments).
    void Move(const Args& args);
    // Stays where it is, active and out of the pool.
    void Stop() { _isMoving = false; }
    void StopDespawn() {
        _isMoving = false;
        Despawn();
    }
    void Despawn();
    void DisposeRegistration();

    bool IsMoving() const { return _isMoving; }
    float Progress() const { return _t; }
    platform::Vector3 ControlPoint() const { return _controlPoint; }

protected:
    void Update() override;

private:
    void Raise(const Handler& handler);
    platform::Vector3 SideVector() const;

    Args _args;
    float _t = 0;
    bool _isMoving = false;
    platform::Vector3 _controlPoint;
    platform::CancellationTokenRegistration _registration;
    bool _hasRegistration = false;
    bool _isMovingLocalSpace = false;
};

} // namespace persistence
