/*
 * Keeps the shared list of live tweens, moves them forward once per frame and ends those picked by
 * id, target or all together. A tween that ends is only flagged as killed; Sweep erases it later,
 * once no update is walking the list. Callbacks run in the middle of these walks and may add or
 * kill tweens, so Update walks a fixed count and KillWhere walks a copy.
 */
#include "platform/tween/TweenManager.h"

#include "platform/tasks/detail/TaskCore.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace platform {

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::Update() {
    // A callback that calls Update would otherwise advance tweens twice in one frame.
    if (updating_) return;
    updating_ = true;
    const double scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // With 3 tweens listed, one added by a callback lands at index 3 and waits for the next
    // update.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) { // a callback may even reset the manager
        auto tween = tweens_[i];                                    // a callback may add tweens and move the vector
        if (tween->killed || tween->nested) continue;
        try {
            tween->Advance(tween->unscaled ? unscaled : scaled);
        } catch (...) {
            // A getter or setter that throws (its object is gone) ends the tween; the others go on.
            detail::ReportUnobserved(std::current_exception());
            tween->DieSilently();
        }
    }
    updating_ = false;
    Sweep();
}

void TweenManager::Sweep() {
    // A nested tween can leave the list because its sequence's item holds its own shared pointer.
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->nested; });
}

template <typename Match> int TweenManager::KillWhere(Match match, bool complete) {
    int n = 0;
    const auto snapshot = tweens_;
    for (const auto& t : snapshot) {
        // Tested again for each tween, since an earlier kill callback may have ended this one; it
        // is then not counted.
        if (t->killed || t->nested || !match(*t)) continue;
        try {
            t->Kill(complete);
        } catch (...) {
            detail::ReportUnobserved(std::current_exception());
            t->DieSilently();
        }
        ++n;
    }
    // Erasing during an update would shift the indices its loop relies on, so that update sweeps
    // when it finishes.
    if (!updating_) Sweep();
    return n;
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::TweenCore&) { return true; }, complete);
}
int TweenManager::KillById(const std::string& id, bool complete) {
    return KillWhere([&id](const detail::TweenCore& t) { return t.id == id; }, complete);
}
int TweenManager::KillByTarget(const void* target, bool complete) {
    // Null is the default target, so matching it would kill every tween that has none.
    if (!target) return 0;
    return KillWhere([target](const detail::TweenCore& t) { return t.target == target; }, complete);
}

std::size_t TweenManager::ActiveCount() {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->killed && !t->nested; }));
}

void TweenManager::Reset() {
    // The old tweens are destroyed on return, when the list is already empty.
    auto dropped = std::move(tweens_);
    tweens_.clear();
    updating_ = false;
}

} // namespace platform
