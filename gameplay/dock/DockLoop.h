// The closed conveyor path of the dock, baked once into evenly spaced samples so that balls and dock places can be
// placed at a loop fraction ("percent", 0 to 1 in the direction of travel) with two array reads.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Spline.h"

#include <array>

namespace gameplay {

class DockLoop : public platform::Component {
public:
    static constexpr int SampleCount = 256;

    // Takes the loop (world space) and bakes it; a spline with fewer than two knots gives a loop of length 0.
    void SetSpline(const platform::Spline& spline);
    const platform::Spline& spline() const { return spline_; }
    float Length() const { return length_; }
    platform::Vector3 PositionAt(double percent) const;

private:
    platform::Spline spline_;
    std::array<platform::Vector3, SampleCount> samples_{};
    float length_ = 0;
};

} // namespace gameplay
