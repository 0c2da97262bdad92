// Frame-stepped routines: generators that co_yield what they wait for (the next frame, seconds of scaled or unscaled
// time, a condition, or a nested routine that runs to its end first). A RoutineRunner held by their owner steps them
// once per frame; the owner stops them all when it is disabled or destroyed.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

struct RoutineWait {
    enum class Kind { NextFrame, Seconds, SecondsUnscaled, Until, While };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;

    static RoutineWait NextFrame() { return {}; }
    static RoutineWait Seconds(double s) { return {Kind::Seconds, s, {}}; }
    static RoutineWait SecondsUnscaled(double s) { return {Kind::SecondsUnscaled, s, {}}; }
    static RoutineWait Until(std::function<bool()> p) { return {Kind::Until, 0, std::move(p)}; }
    static RoutineWait While(std::function<bool()> p) { return {Kind::While, 0, std::move(p)}; }
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::unique_ptr<Routine> nested;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        std::suspend_always yield_value(RoutineWait w) {
            wait = std::move(w);
            return {};
        }
        std::suspend_always yield_value(Routine&& r) {
            nested = std::make_unique<Routine>(std::move(r));
            return {};
        }
        void return_void() const noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    promise_type& Promise() const { return h_.promise(); }
    void Resume() const { h_.resume(); }

private:
    explicit Routine(Handle h) : h_(h) {}
    void Destroy() {
        if (auto h = std::exchange(h_, {})) h.destroy();
    }
    Handle h_;
};

} // namespace platform
