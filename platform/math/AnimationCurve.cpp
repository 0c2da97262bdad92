/*
 * Evaluates a curve by bringing the time into the range of the keys and then interpolating between
 * the two keys around it. The searches rely on keys_ being sorted with no two equal times: SetKeys
 * establishes this, AddKey keeps it, and the other edits go through these or only erase. The shape
 * of a segment depends on the sides that face each other, the left key's out side and the right
 * key's in side.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>

namespace platform {

namespace {
bool WeightsOut(const Keyframe& k) {
    return k.weightedMode == WeightedMode::Out || k.weightedMode == WeightedMode::Both;
}
bool WeightsIn(const Keyframe& k) {
    return k.weightedMode == WeightedMode::In || k.weightedMode == WeightedMode::Both;
}

// Tangents are slopes in value per unit of time, hence the factor dt. With flat tangents and
// values 0 and 10, a quarter of the way gives (-2 * 0.015625 + 3 * 0.0625) * 10 = 1.5625.
float Hermite(const Keyframe& a, const Keyframe& b, float t) {
    float dt = b.time - a.time;
    float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * dt * b.inTangent;
}

float CubicBezier(float p0, float p1, float p2, float p3, float u) {
    float v = 1 - u;
    return v * v * v * p0 + 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u * p3;
}

// Weighted segment: the handles reach weight * dt along time, so time is a cubic in u, solved by bisection
// (it is monotonic because the weights are clamped to [0, 1]).
float Weighted(const Keyframe& a, const Keyframe& b, float t) {
    float dt = b.time - a.time;
    float wa = Mathf::Clamp01(WeightsOut(a) ? a.outWeight : 1.0f / 3.0f);
    float wb = Mathf::Clamp01(WeightsIn(b) ? b.inWeight : 1.0f / 3.0f);
    // With both weights at 1/3 these points are evenly spaced, u equals the fraction of the
    // segment, and the result matches Hermite.
    float x1 = a.time + wa * dt, x2 = b.time - wb * dt;
    float y1 = a.value + wa * dt * a.outTangent, y2 = b.value - wb * dt * b.inTangent;
    float lo = 0, hi = 1;
    for (int i = 0; i < 40; ++i) {
        float mid = (lo + hi) * 0.5f;
        (CubicBezier(a.time, x1, x2, b.time, mid) < t ? lo : hi) = mid;
    }
    return CubicBezier(a.value, y1, y2, b.value, (lo + hi) * 0.5f);
}

float Segment(const Keyframe& a, const Keyframe& b, float t) {
    // Tested before any arithmetic: at the left key Hermite would multiply an infinite tangent by
    // 0 and give NaN.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    if (b.time <= a.time) return a.value;
    if (WeightsOut(a) || WeightsIn(b)) return Weighted(a, b, t);
    return Hermite(a, b, t);
}
} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // unique compares neighbours only, so it needs the sort before it.
    keys.erase(
        std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
        keys.end());
    keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Avoids dividing by zero below. The two equal keys of Constant collapse into one, which holds
    // the end value.
    if (t0 == t1) return Constant(t0, t1, v1);
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return Constant(t0, t1, v1);
    return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

float AnimationCurve::WrapTime(float time) const {
    float first = keys_.front().time, last = keys_.back().time, span = last - first;
    // A time inside the range takes the post mode. There must be at least one key, which Evaluate
    // ensures.
    WrapMode mode = time < first ? preWrapMode : postWrapMode;
    if (span > 0 && mode == WrapMode::Loop) return first + Mathf::Repeat(time - first, span);
    if (span > 0 && mode == WrapMode::PingPong) return first + Mathf::PingPong(time - first, span);
    // Default, Once and ClampForever end here as well.
    return Mathf::Clamp(time, first, last);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    float t = WrapTime(time);
    // Finds the first key after t, so a time exactly on a key starts the segment to its right, and
    // the last key's time yields end().
    auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    return Segment(*(next - 1), *next, t);
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe(time, value));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at =
        std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    auto placed = keys_.insert(at, key); // insert first: it may reallocate
    return static_cast<int>(placed - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe old = keys_[static_cast<std::size_t>(index)];
    // The old key goes first so that the new one may keep its time. If another key holds the new
    // time, the old key returns to its former place.
    RemoveKey(index);
    int placed = AddKey(key);
    if (placed < 0) AddKey(old);
    return placed;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

} // namespace platform
