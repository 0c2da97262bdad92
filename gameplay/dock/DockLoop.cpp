#include "gameplay/dock/DockLoop.h"

#include <cmath>

namespace gameplay {

void DockLoop::SetSpline(const platform::Spline& spline) {
    spline_ = spline;
    length_ = spline_.Count() >= 2 ? spline_.GetLength() : 0.0f;
    for (int k = 0; k < SampleCount; ++k) {
        float t = static_cast<float>(k) / SampleCount;
        samples_[static_cast<std::size_t>(k)] =
            length_ > 0 ? spline_.GetPointAtDistance(t * length_) : platform::Vector3::Zero();
    }
}

platform::Vector3 DockLoop::PositionAt(double percent) const {
    // The usual case, a percent already wrapped into [0, 1): the cast floors, the sample index is in range, and the
    // fraction is in [0, 1), as the general path below would find them.
    if (percent >= 0.0 && percent < 1.0) {
        const double x = percent * SampleCount;
        const int i = static_cast<int>(x);
        const auto& a = samples_[static_cast<std::size_t>(i)];
        const auto& b = samples_[static_cast<std::size_t>((i + 1) & (SampleCount - 1))];
        return a + (b - a) * static_cast<float>(x - i);
    }
    double x = percent * SampleCount;
    if (!std::isfinite(x)) x = 0;
    // The floor by a cast where the value fits (what floor gives there), without a call into the maths library.
    double whole = std::fabs(x) < 4503599627370496.0 ? static_cast<double>(static_cast<long long>(x)) : std::floor(x);
    if (whole > x) whole -= 1;
    double frac = x - whole;
    // Whole sample counts short of 2^52 are exact integers: their remainder is the one fmod would give, and with a
    // power of two as the count the mask gives it already wrapped into the range.
    static_assert((SampleCount & (SampleCount - 1)) == 0);
    long long i = std::fabs(whole) < 4503599627370496.0
                      ? static_cast<long long>(whole) & (SampleCount - 1)
                      : static_cast<long long>(std::fmod(whole, static_cast<double>(SampleCount)));
    if (i < 0) i += SampleCount;
    auto a = samples_[static_cast<std::size_t>(i)];
    auto b = samples_[static_cast<std::size_t>((i + 1) % SampleCount)];
    float t = static_cast<float>(frac < 0 ? 0 : (frac > 1 ? 1 : frac));
    return a + (b - a) * t;
}

} // namespace gameplay
