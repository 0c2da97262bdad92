/*
 * Keeps one runner per component that has started a routine and steps them together once a frame.
 * The start, stop and query functions reach a runner through Find, which hides entries whose owner
 * was disabled. Disabling an owner stops its routines at once but only marks the entry, and Sweep
 * frees it later.
 */
#include "platform/runtime/detail/ComponentRoutines.h"

#include "platform/core/Component.h"
#include "platform/log/Log.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {
struct Entry {
    Handle<Component> owner;
    std::unique_ptr<RoutineRunner> runner = std::make_unique<RoutineRunner>();
    EventToken disabledToken = 0;
    bool stopped = false; // the owner was disabled: the runner goes at the next sweep
};

struct Registry {
    // Owners in the order they started their first routine, so ticks are deterministic.
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<Handle<Component>, Entry*> byOwner;
    int ticking = 0;
};
Registry& R() {
    static Registry r;
    return r;
}

Entry* Find(const Component* owner) {
    if (!owner) return nullptr;
    auto it = R().byOwner.find(Handle<Component>(const_cast<Component*>(owner)));
    return it == R().byOwner.end() || it->second->stopped ? nullptr : it->second;
}

// Runners are freed only outside ticks: a routine may disable its own component.
void Sweep() {
    auto& r = R();
    if (r.ticking > 0) return;
    std::erase_if(r.entries, [&r](const std::unique_ptr<Entry>& e) {
        if (!e->stopped && e->owner.Alive()) return false;
        if (Component* c = e->owner.Peek()) c->OnDisabled.Unsubscribe(e->disabledToken);
        // Within one tick a component can be disabled, enabled again and start a routine, which
        // leaves two entries for the same owner. Only a row that still points at the entry being
        // freed is erased, so the newer one stays reachable.
        if (auto it = r.byOwner.find(e->owner); it != r.byOwner.end() && it->second == e.get()) r.byOwner.erase(it);
        return true;
    });
}

Entry& EntryFor(Component* owner) {
    if (Entry* e = Find(owner)) return *e;
    auto& r = R();
    Sweep(); // an entry stopped this frame must not be found again
    auto entry = std::make_unique<Entry>();
    entry->owner = Handle<Component>(owner);
    Entry* raw = entry.get();
    // The handler keeps a raw pointer to the entry, so it has to be unsubscribed before the entry
    // is freed.
    entry->disabledToken = owner->OnDisabled.Subscribe([raw] {
        raw->stopped = true;
        raw->runner->StopAll();
    });
    r.byOwner[entry->owner] = raw;
    r.entries.push_back(std::move(entry));
    return *raw;
}
} // namespace

RoutineId StartRoutine(Component* owner, Routine routine) {
    if (!owner || !owner->isActiveAndEnabled()) {
        Log::Error("A routine can only start on an active and enabled component.");
        return 0;
    }
    return EntryFor(owner).runner->Start(std::move(routine));
}

bool StopRoutine(Component* owner, RoutineId id) {
    Entry* e = Find(owner);
    return e && e->runner->Stop(id);
}

void StopAllRoutines(Component* owner) {
    if (Entry* e = Find(owner)) e->runner->StopAll();
}

bool IsRoutineRunning(const Component* owner, RoutineId id) {
    Entry* e = Find(owner);
    return e && e->runner->IsRunning(id);
}

std::size_t RunningRoutineCount(const Component* owner) {
    Entry* e = Find(owner);
    return e ? e->runner->Count() : 0;
}

namespace runtime {

void TickComponentRoutines() {
    auto& r = R();
    std::vector<Entry*> snapshot;
    snapshot.reserve(r.entries.size());
    // Iterates over a copy because a routine may start one on another component and grow the list;
    // that new entry is first ticked next frame.
    for (auto& e : r.entries)
        snapshot.push_back(e.get());
    ++r.ticking;
    // Checked per entry at its turn: if A's routine disables B, B is skipped here and freed by the
    // sweep below.
    for (Entry* e : snapshot)
        if (!e->stopped && e->owner.Alive()) e->runner->Tick();
    --r.ticking;
    Sweep();
}

void ResetComponentRoutines() {
    auto& r = R();
    // Emptying the registry first means that whatever the runners' destruction calls finds no
    // entry here.
    auto entries = std::move(r.entries);
    r.entries.clear();
    r.byOwner.clear();
    for (auto& e : entries)
        if (Component* c = e->owner.Peek()) c->OnDisabled.Unsubscribe(e->disabledToken);
}

} // namespace runtime
} // namespace platform
