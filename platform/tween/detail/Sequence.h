// A handle on a sequence: a timeline of tweens and callbacks, built before it starts (at the next manager update).
// Give a tween its delay and loops before adding it. Build first, then chain the Tween settings (they return Tween&).
#pragma once

#include "platform/tween/detail/SequenceCore.h"
#include "platform/tween/Tween.h"

namespace platform {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(core), seq_(core) {}

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    // At 0, moving everything else later by its length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    template <typename F> Sequence& Build(F f) {
        if (auto s = seq_.lock()) f(*s);
        return *this;
    }
    std::weak_ptr<detail::SequenceCore> seq_;
};

} // namespace platform
