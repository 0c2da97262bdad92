/*
 * Flies one pooled component along a curve at a time. Move stores the arguments, fixes the control
 * point, places the courier and raises OnStarted; Update then advances the progress each frame,
 * raises OnUpdate, and at the end raises OnEnded and despawns. A cancelled flight despawns without
 * OnEnded. Because couriers are reused, the token registration is dropped at each restart and
 * despawn, or an old token could end a later user's flight.
 */
#include "persistence/flights/Courier.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/flights/CourierExtentions.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace persistence {

void Courier::Raise(const Handler& handler) {
    if (!handler) return;
    try {
        handler(*this);
    } catch (...) {
        Kettlevane::Essentials::LoggerUtils::LogException(std::current_exception());
    }
}

platform::Vector3 Courier::SideVector() const {
    const Params& p = *_args.Parameters;
    // The side is cosmetic: it draws from the cosmetic generator, never from the level's.
    const bool flag = p.RandomizeSide && platform::Random::Cosmetic().Range(0, 2) == 0;
    // Positive when the start lies right of the end: from x 5 to x 2 gives 3 and picks
    // NegateVector. A gap of 0.1 or less leaves the choice to the random flag. With NegateVector
    // at its default of all ones, both choices bow the same way.
    const float dx = _args.StartPosition.x - _args.EndPosition.x;
    if (p.ScreenBasedSide && std::abs(dx) > 0.1f) return dx > 0 ? p.NegateVector : platform::Vector3::One();
    return flag ? p.NegateVector : platform::Vector3::One();
}

void Courier::Move(const Args& args) {
    DisposeRegistration();
    _args = args;
    _isMoving = false;
    _t = 0;
    // Update dereferences the parameters without a check, so a missing set is replaced by the
    // defaults here.
    if (!_args.Parameters) _args.Parameters = std::make_shared<Params>();
    const Params& p = *_args.Parameters;
    float curvature = p.Curvature;
    // Shifts the curvature in steps of 0.05: a draw of -3 turns 0.5 into 0.35.
    if (p.RandomizeCurvuture) curvature += static_cast<float>(platform::Random::Cosmetic().Range(-3, 4)) / 20.0f;
    _controlPoint = CourierExtentions::CalculateQuadraticControlPoint(_args.StartPosition, _args.EndPosition,
                                                                      p.PerpendicularVector * p.ControlPointMultiplier,
                                                                      curvature, SideVector());
    auto* t = transform();
    if (_args.LocalToWorldContext)
        t->SetLocalPosition(_args.StartPosition);
    else
        t->SetPosition(_args.StartPosition);
    t->SetLocalScale(platform::Vector3::One());
    t->SetLocalRotation(platform::Quaternion::Identity());
    // Raised once the courier stands at the start with its scale and rotation reset, so a handler
    // can put its object underneath right away.
    Raise(_args.OnStarted);
    if (_args.CancellationToken.CanBeCanceled()) {
        // The callback holds a handle, not this, as the token can outlive the component.
        platform::Handle<Courier> self(this);
        _registration = _args.CancellationToken.Register([self] {
            if (Courier* courier = self.Get()) {
                courier->_isMoving = false;
                courier->Despawn();
            }
        });
        _hasRegistration = true;
    } else {
        _hasRegistration = false;
    }
    _isMovingLocalSpace = static_cast<bool>(_args.LocalToWorldContext);
    // The flight starts only if the token is not cancelled and no handler has already sent the
    // courier back to the pool.
    _isMoving = !_args.CancellationToken.IsCancellationRequested() && !IsInPool();
}

void Courier::Update() {
    if (!_isMoving) return;
    const float duration = _args.Parameters->Duration;
    // A duration of 0 or less (bad data) ends the flight on its first step.
    const float step = duration > 0 ? platform::Time::unscaledDeltaTime() / duration : 1.0f;
    // A frame of 0.1 s in a flight of 0.5 s adds 0.2. The clamp makes a long last frame stop at
    // exactly 1.
    _t = std::clamp(_t + step, 0.0f, 1.0f);
    const float e = platform::EaseEvaluate(_args.Parameters->Ease, _t);
    // If the target is destroyed in mid-flight, the end falls back to the fixed EndPosition. The
    // control point stays as Move computed it, even when the target moves.
    platform::Vector3 end = _args.EndPosition;
    if (auto* target = _args.TargetTransform.Get()) end = target->position();
    const platform::Vector3 position =
        CourierExtentions::GetQuadraticBezierPoint(e, _args.StartPosition, _controlPoint, end);
    if (_isMovingLocalSpace)
        transform()->SetLocalPosition(position);
    else
        transform()->SetPosition(position);
    Raise(_args.OnUpdate);
    if (_t >= 1) {
        _isMoving = false;
        Raise(_args.OnEnded);
        // Cleared again because an OnEnded handler may have called Move on this courier, which is
        // about to be pooled regardless.
        _isMoving = false;
        Despawn();
    }
}

void Courier::DisposeRegistration() {
    if (!_hasRegistration) return;
    _registration.Dispose();
    _hasRegistration = false;
}

void Courier::Despawn() {
    DisposeRegistration();
    CourierExtentions::DespawnCourier(this);
}

} // namespace persistence
