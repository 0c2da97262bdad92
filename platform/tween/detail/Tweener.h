// A tween of one value through a getter and a setter; the start value is read when the tween starts (after its
// delay), so chained tweens start where the previous one left the value.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/detail/TweenCore.h"

namespace platform {

// How a tweened type blends. Types with + - and * float use the general form; rotations slerp.
template <typename T> struct TweenValue {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    // Start of loop k of an incremental tween: every loop adds the whole change once more.
    static T Offset(const T& start, const T& end, int k) { return start + (end - start) * static_cast<float>(k); }
};

template <> struct TweenValue<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Offset(const Quaternion& start, const Quaternion& end, int k) {
        Quaternion step = end * Quaternion::Inverse(start), power = Quaternion::Identity();
        for (; k > 0; k >>= 1, step = (step * step).Normalized()) {
            if (k & 1) power = (power * step).Normalized();
        }
        return (power * start).Normalized();
    }
};

namespace detail {

template <typename T> class Tweener : public TweenCore {
public:
    Tweener(std::function<T()> get, std::function<void(T)> set, T end, double seconds)
        : getter_(std::move(get)), setter_(std::move(set)), end_(end), duration_(seconds) {}
    double Duration() const override { return duration_; }

protected:
    void Startup() override { start_ = getter_(); }
    void Render(double, float eased, int loopIndex) override {
        T a = start_, b = end_;
        if (loopType == LoopType::Incremental && loopIndex > 0) {
            a = TweenValue<T>::Offset(start_, end_, loopIndex);
            b = TweenValue<T>::Offset(start_, end_, loopIndex + 1);
        }
        setter_(TweenValue<T>::Lerp(a, b, eased));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{}, end_;
    double duration_;
};

// Waits its duration, then calls its function (before any completion callback set on it).
class DelayedCallCore : public TweenCore {
public:
    DelayedCallCore(double seconds, std::function<void()> fn) : duration_(seconds), fn_(std::move(fn)) {}
    double Duration() const override { return duration_; }

protected:
    void Render(double, float, int) override {}
    void BeforeComplete() override { Call(fn_); }

private:
    double duration_;
    std::function<void()> fn_;
};

} // namespace detail
} // namespace platform
