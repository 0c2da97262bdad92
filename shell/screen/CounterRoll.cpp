/*
 * Moves a shown number to its target with one tween at a time, keeping the target and callback so
 * that Finish can jump to the end.
 */
#include "shell/screen/CounterRoll.h"

#include "platform/tween/TweenExtensions.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace shell {

void CounterRoll::RollTo(platform::Object* owner, int from, int to, Show show) {
    tween_.Kill();
    target_ = to;
    show_ = std::move(show);
    // Widened first, since the difference of two ints may not fit an int.
    if (std::llabs(static_cast<long long>(to) - from) < minChange_ || seconds_ <= 0) {
        if (show_) show_(to);
        return;
    }
    // The tween eases the roll's progress; the count itself is worked out in double, exact for any amount.
    auto progress = std::make_shared<float>(0.0f);
    const double start = from, span = static_cast<double>(to) - from;
    tween_ = platform::TweenExtensions::DOFloat(
        owner, [progress] { return *progress; },
        [progress, start, span, show = show_](float p) {
            *progress = p;
            // From 10 to 20, a progress of 0.33 gives 13.3 and shows 14.
            if (show) show(static_cast<int>(std::ceil(start + span * p)));
        },
        1.0f, seconds_);
    tween_.SetUpdate(true).OnComplete([show = show_, to] {
        if (show) show(to);
    });
}

void CounterRoll::Finish() {
    if (!tween_.IsActive()) return;
    tween_.Kill();
    if (show_) show_(target_);
}

} // namespace shell
