/*
 * Runs callbacks after a delay and lets their owner cancel them. Schedule files an entry and
 * starts a detached wait that knows only the entry's id and a weak reference to the shared state.
 * Fire, Cancel and Clear each take the entry out of the list, so a callback runs at most once.
 */
#include "gameplay/core/DelayList.h"

#include "platform/tasks/Task.h"
#include "platform/tasks/Waits.h"

#include <algorithm>

namespace gameplay {

namespace {
// Waits on the platform's scaled delay, then hands over to `fire`; a cancelled wait ends quietly.
platform::Task<void> AfterDelay(double seconds, platform::CancellationToken token, std::function<void()> fire) {
    try {
        co_await platform::Delay(seconds, token);
    } catch (...) {
        co_return;
    }
    // Outside the try, so an exception from the callback is not swallowed as a cancelled wait.
    fire();
}
} // namespace

DelayList& DelayList::operator=(const DelayList& other) {
    if (this != &other) Clear();
    return *this;
}

DelayList::~DelayList() {
    Clear();
}

DelayList::Id DelayList::Schedule(float seconds, std::function<void()> callback) {
    // Ids start at 1 and survive Clear, so an old id never matches a newer delay.
    const Id id = ++state_->nextId;
    const double wait = seconds > 0 ? static_cast<double>(seconds) : 0.0;
    Pending& pending =
        state_->pending.emplace_back(Pending{id, platform::CancellationTokenSource(), std::move(callback)});
    std::weak_ptr<State> state = state_;
    platform::Forget(AfterDelay(wait, pending.source.Token(), [state, id]() { Fire(state, id); }));
    return id;
}

void DelayList::Fire(const std::weak_ptr<State>& weak, Id id) {
    // The locked state stays alive through the callback, even if that destroys the list.
    auto state = weak.lock();
    if (!state) return;
    auto& list = state->pending;
    auto it = std::find_if(list.begin(), list.end(), [id](const Pending& p) { return p.id == id; });
    if (it == list.end()) return;
    auto callback = std::move(it->callback);
    // Erased before the call, so the callback can schedule or clear without invalidating `it`.
    list.erase(it);
    if (callback) callback();
}

bool DelayList::Cancel(Id id) {
    auto& list = state_->pending;
    auto it = std::find_if(list.begin(), list.end(), [id](const Pending& p) { return p.id == id; });
    if (it == list.end()) return false;
    it->source.Cancel();
    list.erase(it);
    return true;
}

bool DelayList::IsPending(Id id) const {
    const auto& list = state_->pending;
    return std::any_of(list.begin(), list.end(), [id](const Pending& p) { return p.id == id; });
}

void DelayList::Clear() {
    // Moved out first: a cancellation callback may not touch the list while it is being emptied.
    auto pending = std::move(state_->pending);
    state_->pending.clear();
    for (auto& p : pending)
        p.source.Cancel();
}

} // namespace gameplay
