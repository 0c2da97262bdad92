/*
 * Turns each builder call on the handle into a call on the SequenceCore, passed through Build. The
 * core's true or false answer is dropped, so a refused tween leaves the chain going without a
 * sign.
 */
#include "platform/tween/detail/Sequence.h"

namespace platform {

Sequence& Sequence::Append(const Tween& tween) {
    return Build([&](detail::SequenceCore& s) { s.Append(tween.Core()); });
}
Sequence& Sequence::Join(const Tween& tween) {
    return Build([&](detail::SequenceCore& s) { s.Join(tween.Core()); });
}
Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    return Build([&](detail::SequenceCore& s) { s.Insert(atSeconds, tween.Core()); });
}
Sequence& Sequence::Prepend(const Tween& tween) {
    return Build([&](detail::SequenceCore& s) { s.Prepend(tween.Core()); });
}
Sequence& Sequence::AppendInterval(float seconds) {
    return Build([&](detail::SequenceCore& s) { s.AppendInterval(seconds); });
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Placed at the present end without moving the start that Join uses; a tween appended next
    // starts at this same time and is visited after the callback.
    return Build([&](detail::SequenceCore& s) { s.InsertCallback(s.Duration(), std::move(fn)); });
}
Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    return Build([&](detail::SequenceCore& s) { s.InsertCallback(atSeconds, std::move(fn)); });
}

} // namespace platform
