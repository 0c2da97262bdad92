// A float curve over time from keyframes with tangents (designer curves for scale pops, speeds, rope sag).
// Between keys the curve is a cubic Hermite segment; a weighted key bends it as a Bezier whose handles reach
// `weight` of the segment. An infinite tangent holds the left key's value (a step).
#pragma once

#include "platform/math/Mathf.h"

#include <vector>

namespace platform {

enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };
// How a curve continues before its first key and after its last one.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    float inWeight = 1.0f / 3.0f, outWeight = 1.0f / 3.0f;
    WeightedMode weightedMode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (stably); later keys with the same time as an earlier one are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line; equal times give a constant curve.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends (smooth start and stop).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for an empty curve, the value for a single key.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    // Index of the new key, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Replaces key `index` (re-sorting); returns its new index, or -1 for a bad index or a taken time.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    float WrapTime(float time) const;
    std::vector<Keyframe> keys_;
};

} // namespace platform
