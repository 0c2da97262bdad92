/*
 * Spreads a cancel from a source to the callbacks registered on its tokens. Source and tokens
 * share one state holding the flag and the callback list; Register adds an entry and the
 * registration removes it. Linked sources and timers end in the same Cancel but refer to the state
 * weakly, so neither a parent token nor a pending timer keeps it alive.
 */
#include "platform/tasks/Cancellation.h"

#include "platform/tasks/Waits.h"

namespace platform {

void detail::CancellationState::Cancel() {
    if (cancelled) return;
    // Set before the callbacks run, so one that cancels again returns at once and one that
    // registers is run immediately.
    cancelled = true;
    // Callbacks may register or dispose others; run a snapshot and clear first.
    auto snapshot = std::move(callbacks);
    callbacks.clear();
    for (auto& [id, cb] : snapshot)
        cb();
}

void CancellationTokenRegistration::Dispose() {
    if (id_ == 0) return;
    if (auto s = state_.lock()) {
        auto& cbs = s->callbacks;
        for (auto it = cbs.begin(); it != cbs.end(); ++it) {
            if (it->first == id_) {
                cbs.erase(it);
                break;
            }
        }
    }
    id_ = 0;
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback) return {};
    if (state_->cancelled) {
        callback();
        return {};
    }
    // Counting starts at 1, leaving id 0 to mean an empty registration.
    std::uint64_t id = ++state_->nextId;
    state_->callbacks.emplace_back(id, std::move(callback));
    return CancellationTokenRegistration(state_, id);
}

std::unique_ptr<CancellationTokenSource>
CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
    auto linked = std::make_unique<CancellationTokenSource>();
    std::weak_ptr<detail::CancellationState> weak = linked->state_;
    for (const auto& t : tokens) {
        if (t.IsCancellationRequested()) {
            linked->Cancel();
            break;
        }
        linked->links_.push_back(t.Register([weak] {
            if (auto s = weak.lock()) s->Cancel();
        }));
    }
    return linked;
}

void CancellationTokenSource::CancelAfter(double seconds) {
    // Written as a negation so that NaN, for which `>=` is false, is refused too.
    if (!(seconds >= 0)) throw ArgumentOutOfRangeException("The delay must not be negative.");
    if (state_->cancelled || state_->disposed) return;
    const std::uint64_t generation = ++state_->timerGeneration;
    std::weak_ptr<detail::CancellationState> weak = state_;
    auto timer = DelayUnscaled(seconds);
    timer.CoreState()->AddCallback([weak, generation, timer] {
        // After CancelAfter(5) then CancelAfter(10) on a new source, the first timer carries
        // generation 1, finds 2 and does nothing.
        auto s = weak.lock();
        if (s && !s->disposed && s->timerGeneration == generation && timer.IsCompletedSuccessfully()) s->Cancel();
    });
}

} // namespace platform
