/*
 * Keeps a loop fraction, advances it by a rate derived from speed and loop length, and moves the
 * transform to the point DockLoop gives for it. Initialize takes the length before it sets the
 * speed, because the rate is a division by that length.
 */
#include "gameplay/dock/LightweightSplineFollower.h"

#include "gameplay/dock/DockLoop.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

#include <cmath>

namespace gameplay {

namespace {
double Wrap01(double p) {
    if (!std::isfinite(p)) return 0;
    double r = std::fmod(p, 1.0);
    // fmod keeps the sign, so -0.25 becomes 0.75 here. A tiny negative can round up to exactly
    // 1.0, which the return turns into 0.
    if (r < 0) r += 1.0;
    return r >= 1.0 ? 0.0 : r;
}
} // namespace

void LightweightSplineFollower::Initialize(DockLoop* spline, float speed, double startPercent) {
    spline_ = platform::Handle<DockLoop>(spline);
    percent_ = Wrap01(startPercent);
    splineLength_ = spline ? spline->Length() : 0.0f;
    SetFollowSpeed(speed);
    ApplyToTransform();
}

void LightweightSplineFollower::SetFollowSpeed(float speed) {
    followSpeed_ = speed;
    if (splineLength_ > 0) percentPerSecond_ = speed / splineLength_;
}

void LightweightSplineFollower::SetPercent(double percent) {
    percent_ = Wrap01(percent);
    ApplyToTransform();
}

void LightweightSplineFollower::Update() {
    percent_ += static_cast<double>(percentPerSecond_) * platform::Time::deltaTime();
    // Brings 1.02 back to 0.02; PositionAt wraps whatever still lies outside the range.
    if (percent_ >= 1.0) percent_ -= 1.0;
    ApplyToTransform();
}

void LightweightSplineFollower::ApplyToTransform() {
    if (DockLoop* loop = spline_.Get()) transform()->SetPosition(loop->PositionAt(percent_));
}

} // namespace gameplay
