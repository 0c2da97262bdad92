// A count on screen rolling from the value it shows to a new one: over `seconds` of unscaled time on the platform's
// tween (the default ease, out quad), each step showing the value rounded up and the last one the target itself.
// A change smaller than `minChange` shows at once. The roll lives as long as its owner.
#pragma once

#include "platform/tween/Tween.h"

#include <functional>

namespace platform {
class Object;
}

namespace shell {

class CounterRoll {
public:
    using Show = std::function<void(int)>;
    CounterRoll(float seconds, int minChange) : seconds_(seconds), minChange_(minChange) {}

    // Rolls from `from` (the value shown) to `to`, a roll under way giving way to this one.
    void RollTo(platform::Object* owner, int from, int to, Show show);
    // Ends a roll under way at its target; nothing without one.
    void Finish();
    bool Rolling() const { return tween_.IsActive(); }

private:
    float seconds_;
    int minChange_;
    int target_ = 0;
    Show show_;
    platform::Tween tween_;
};

} // namespace shell
