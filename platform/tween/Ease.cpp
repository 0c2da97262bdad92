/*
 * Maps normalised time to eased progress with pure functions that share no state. EaseEvaluate
 * cleans up the time and the kind, works out the power curves from the number of the kind, and
 * hands the other families to one helper each. In the family helpers the in-out curve is the
 * default branch, so a helper must be called only with kinds of its own family. They also rely on
 * t already being within 0..1.
 */
#include "platform/tween/Ease.h"

#include "platform/math/Mathf.h"

#include <cmath>

namespace platform {

namespace {
constexpr float Pi = Mathf::PI;
constexpr float BackC1 = 1.70158f;
constexpr float BackC2 = BackC1 * 1.525f;
// One more than BackC1, so that InBack ends exactly on target: at t = 1 it gives BackC3 - BackC1 =
// 1.
constexpr float BackC3 = BackC1 + 1;
constexpr float ElasticC4 = 2 * Pi / 3;
constexpr float ElasticC5 = 2 * Pi / 4.5f;

float Pow(float base, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= base;
    return r;
}
float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
float InOutPow(float t, int n) {
    // The factor 2^(n-1) makes the halves meet in the middle: for n = 2 and t = 0.5 the left
    // formula gives 2 * 0.25 = 0.5 and the right one 1 - 1/2 = 0.5.
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

// Four parabolas with the same steepness. Since n1 is d1 squared, the first reaches 1 at t = 1/d1.
// Each later one is centred by the shift of t and lifted so that it touches 1 at both ends: the
// second has its low point 0.75 at 1.5/d1 and climbs 0.25 over a half width of 0.5/d1.
float OutBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// The ends are pinned because the powers only come near them: 2^-10 is about 0.001, so InExpo
// would start a little above 0 and OutExpo would stop a little short of 1.
float Expo(Ease e, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
    case Ease::InExpo:
        return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.0f, -10 * t);
    default:
        return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    }
}

float Elastic(Ease e, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
    case Ease::InElastic:
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * ElasticC4);
    case Ease::OutElastic:
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * ElasticC4) + 1;
    default:
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * ElasticC5)) / 2
                        : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * ElasticC5)) / 2 + 1;
    }
}

float Circ(Ease e, float t) {
    switch (e) {
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    default:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
    }
}

float Back(Ease e, float t) {
    switch (e) {
    case Ease::InBack:
        return BackC3 * t * t * t - BackC1 * t * t;
    case Ease::OutBack:
        return 1 + BackC3 * Pow(t - 1, 3) + BackC1 * Pow(t - 1, 2);
    default:
        return t < 0.5f ? (Pow(2 * t, 2) * ((BackC2 + 1) * 2 * t - BackC2)) / 2
                        : (Pow(2 * t - 2, 2) * ((BackC2 + 1) * (t * 2 - 2) + BackC2) + 2) / 2;
    }
}

float Bounce(Ease e, float t) {
    switch (e) {
    case Ease::InBounce:
        // Bouncing in is bouncing out with both time and progress mirrored.
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    default:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
}
} // namespace

float EaseEvaluate(Ease ease, float t) {
    // NaN is turned into 0 here, so the curves below never see it.
    t = std::isnan(t) ? 0 : Mathf::Clamp01(t);
    if (ease == Ease::Unset) ease = DefaultEase;
    const int n = static_cast<int>(ease);
    // Relies on the enumeration keeping these kinds in consecutive groups of in, out, in-out.
    // InOutCubic is 10: (10 - 5) / 3 + 2 gives power 3, and (10 - 5) % 3 = 2 selects in-out.
    if (n >= 5 && n <= 16) {
        // Quad to quint: in, out and in-out of the power 2 to 5.
        const int power = (n - 5) / 3 + 2;
        switch ((n - 5) % 3) {
        case 0:
            return InPow(t, power);
        case 1:
            return OutPow(t, power);
        default:
            return InOutPow(t, power);
        }
    }
    switch (ease) {
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InExpo:
    case Ease::OutExpo:
    case Ease::InOutExpo:
        return Expo(ease, t);
    case Ease::InCirc:
    case Ease::OutCirc:
    case Ease::InOutCirc:
        return Circ(ease, t);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic:
        return Elastic(ease, t);
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack:
        return Back(ease, t);
    case Ease::InBounce:
    case Ease::OutBounce:
    case Ease::InOutBounce:
        return Bounce(ease, t);
    // Linear arrives here, as does any number outside the enumeration.
    default:
        return t;
    }
}

} // namespace platform
