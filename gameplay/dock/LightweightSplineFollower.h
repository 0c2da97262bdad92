// The cheap mover of one dock place: it advances along the dock loop at a constant world speed, wrapping at the end.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace gameplay {

class DockLoop;

class LightweightSplineFollower : public platform::Component {
public:
    static constexpr int SampleCount = 256;

    void Initialize(DockLoop* spline, float speed, double startPercent);
    float followSpeed() const { return followSpeed_; }
    // A loop of length 0 keeps the previous advance.
    void SetFollowSpeed(float speed);
    double GetPercent() const { return percent_; }
    void SetPercent(double percent);
    float percentPerSecond() const { return percentPerSecond_; }

protected:
    void Update() override;

private:
    void ApplyToTransform();

    float followSpeed_ = 0;
    platform::Handle<DockLoop> spline_;
    double percent_ = 0;
    float splineLength_ = 0;
    float percentPerSecond_ = 0;
};

} // namespace gameplay
