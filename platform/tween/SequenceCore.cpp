/*
 * Plays a timeline of tweens and callbacks as if it were one tween. The building methods keep
 * items_ sorted by start time and duration_ at the latest end. Render then passes the time within
 * the loop to Visit for each item, which seeks the tween or fires the callback. When the sequence
 * ends, Ended takes its tweens down with it.
 */
#include "platform/tween/detail/SequenceCore.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {
double NonNegative(double v) {
    return v > 0 && std::isfinite(v) ? v : 0;
}
} // namespace

// A tween can have one parent only and must be fresh: one that has started, ended or been nested
// is refused, as is the sequence itself.
bool SequenceCore::Adoptable(const std::shared_ptr<TweenCore>& tween) const {
    return !Locked() && tween && tween.get() != this && !tween->nested && !tween->killed && !tween->started;
}

// Callers check Adoptable first. upper_bound puts an item behind those with the same start, so
// equal times play in the order they were added. The span is read now, so a delay or loop count
// set on the tween later does not change duration_.
void SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween) {
    tween->nested = true;
    Item item;
    item.start = at;
    item.tween = tween;
    auto pos = std::upper_bound(items_.begin(), items_.end(), at, [](double t, const Item& i) { return t < i.start; });
    items_.insert(pos, std::move(item));
    duration_ = std::max(duration_, at + tween->Span());
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Adoptable(tween)) return false;
    Place(NonNegative(at), tween);
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    if (!Adoptable(tween)) return false;
    lastStart_ = duration_;
    Place(duration_, tween);
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!Adoptable(tween)) return false;
    // Starts with the last appended tween, not the last inserted one. After appending 2 s and then
    // 1 s, lastStart_ is 2, so the joined tween starts at 2.
    Place(lastStart_, tween);
    return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!Adoptable(tween)) return false;
    const double shift = tween->Span();
    // Everything moves before the new tween is placed, or it would be shifted too. With a span of
    // 1, items at 0 and 2 go to 1 and 3; the equal shift keeps the list sorted.
    for (auto& i : items_)
        i.start += shift;
    lastStart_ += shift;
    duration_ += shift;
    Place(0, tween);
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (Locked()) return false;
    duration_ += NonNegative(seconds);
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (Locked() || !callback) return false;
    Item item;
    item.start = NonNegative(at);
    item.callback = std::move(callback);
    duration_ = std::max(duration_, item.start);
    auto pos =
        std::upper_bound(items_.begin(), items_.end(), item.start, [](double t, const Item& i) { return t < i.start; });
    items_.insert(pos, std::move(item));
    return true;
}

// The eased progress is ignored: items run on plain loop time. A new loop clears the done marks so
// callbacks and completions can fire again. Yoyo skips the rewind because its time turns round
// from where it stands.
void SequenceCore::Render(double loopTime, float, int loopIndex) {
    if (loopIndex != lastLoop_) {
        if (lastLoop_ >= 0 && loopType != LoopType::Yoyo) Rewind();
        for (auto& i : items_)
            i.done = false;
        lastLoop_ = loopIndex;
    }
    const bool forward = loopTime >= lastTime_;
    if (forward) {
        for (std::size_t i = 0; i < items_.size() && !killed; ++i)
            Visit(items_[i], loopTime, true);
    } else {
        // Going backwards visits the latest item first, so where tweens share a property the
        // earliest has the last word.
        for (std::size_t i = items_.size(); i-- > 0 && !killed;)
            Visit(items_[i], loopTime, false);
    }
    lastTime_ = loopTime;
}

void SequenceCore::Visit(Item& item, double time, bool forward) {
    const double local = time - item.start;
    if (item.callback) {
        if (forward && !item.done && local >= 0) {
            item.done = true;
            Call(item.callback);
        }
        return;
    }
    auto& t = *item.tween;
    // Before its start an unstarted tween is left alone; a started one is still sought, which
    // holds it at its beginning.
    if (t.killed || (local < 0 && !t.started)) return;
    const double span = t.Span();
    t.Seek(local);
    // Seek never ends a tween, so its completion callback is fired from here, once per loop and
    // only going forwards.
    if (forward && !item.done && local >= span && !t.killed) {
        item.done = true;
        Call(t.onComplete);
    }
}

void SequenceCore::Rewind() {
    // A restarted loop shows every started tween at its start again, latest first.
    for (std::size_t i = items_.size(); i-- > 0;) {
        auto& t = items_[i].tween;
        // Seeking to the delay means play time 0, the tween's first value.
        if (t && t->started && !t->killed) t->Seek(t->delay);
    }
    lastTime_ = 0;
}

void SequenceCore::Ended(bool completedNow) {
    // The tweens' end listeners run, but not their OnComplete or OnKill.
    for (auto& i : items_) {
        if (i.tween) i.tween->EndWithSequence(completedNow);
    }
}

} // namespace platform::detail
