#include "gameplay/core/DelayList.h"

#include <algorithm>

namespace gameplay {

DelayList::Id DelayList::Schedule(float seconds, std::function<void()> callback) {
    Id id = ++nextId_;
    double wait = seconds > 0 ? static_cast<double>(seconds) : 0.0;
    entries_.push_back(Entry{id, now_ + wait, std::move(callback)});
    return id;
}

bool DelayList::Cancel(Id id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

bool DelayList::IsPending(Id id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

void DelayList::Advance(float deltaSeconds) {
    if (deltaSeconds > 0) now_ += deltaSeconds;
    // Run the earliest due entry, one at a time, so that callbacks scheduling new zero delays are honoured.
    for (;;) {
        auto due = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->due <= now_ + 1e-9 && (due == entries_.end() || it->due < due->due)) due = it;
        if (due == entries_.end()) return;
        auto callback = std::move(due->callback);
        entries_.erase(due);
        if (callback) callback();
    }
}

} // namespace gameplay
