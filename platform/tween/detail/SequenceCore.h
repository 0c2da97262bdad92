// A timeline of tweens and callbacks placed at times. Nested tweens start when the play head first reaches them and
// belong to the sequence from then on (their own time settings other than delay and loops are not used). The
// sequence plays linearly; its loops restart or play back the timeline.
#pragma once

#include "platform/tween/detail/TweenCore.h"

#include <memory>
#include <vector>

namespace platform::detail {

class SequenceCore : public TweenCore {
public:
    double Duration() const override { return duration_; }
    bool Locked() const { return started || killed; }

    // Each returns false (and changes nothing) once the sequence has started or for a tween that cannot be nested.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool InsertCallback(double at, std::function<void()> callback);

protected:
    void Render(double loopTime, float eased, int loopIndex) override;
    void Ended(bool completed) override;

private:
    struct Item {
        double start = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool done = false; // callback fired or tween completed in the current loop
    };
    bool Adoptable(const std::shared_ptr<TweenCore>& tween) const;
    void Place(double at, const std::shared_ptr<TweenCore>& tween);
    void Visit(Item& item, double time, bool forward);
    void Rewind();

    std::vector<Item> items_; // in start order, equal starts in insertion order
    double duration_ = 0, lastStart_ = 0, lastTime_ = 0;
    int lastLoop_ = -1;
};

} // namespace platform::detail
