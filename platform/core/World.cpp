#include "platform/core/detail/World.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace platform::detail {

World& World::Get() {
    static World world;
    return world;
}

SceneData* World::FindScene(int handle) {
    for (auto& s : scenes)
        if (s.handle == handle) return &s;
    return nullptr;
}

int World::EnsureActiveScene() {
    SceneData* s = FindScene(activeScene);
    if (s && s->loaded) return activeScene;
    for (auto& other : scenes)
        if (other.loaded && !other.hidden && other.handle != dontDestroyScene) return activeScene = other.handle;
    SceneData fresh;
    fresh.handle = nextSceneHandle++;
    fresh.name = fresh.path = "Untitled";
    scenes.push_back(fresh);
    return activeScene = fresh.handle;
}

int World::EnsureHiddenScene(int& slot, const char* name, bool hidden) {
    if (SceneData* s = FindScene(slot); s && s->loaded) return slot;
    SceneData fresh;
    fresh.handle = nextSceneHandle++;
    fresh.name = fresh.path = name;
    fresh.hidden = hidden;
    scenes.push_back(fresh);
    return slot = fresh.handle;
}

namespace {

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
using HookFn = void (*)(Component*);
// A component with none of the hooks of its own: its bound hooks are the defaults.
class HookProbe final : public Component {};

HookFn Bound(Component* c, void (Component::*hook)()) {
    return reinterpret_cast<HookFn>(c->*hook);
}

// True when the component's type has its own body for the hook (the per-frame passes skip the others).
bool HasOwn(Component* c, void (Component::*hook)()) {
    static HookProbe* probe = [] {
        auto* p = new HookProbe();
        ObjectInternals::MarkDestroyed(p);
        return p;
    }();
    return Bound(c, hook) != Bound(probe, hook);
}
#pragma GCC diagnostic pop
#else
// Without a way to tell an override from the default, every component is visited.
bool HasOwn(Component*, void (Component::*)()) {
    return true;
}
#endif

} // namespace

namespace {
// Run order: execution order, then instance id.
struct RunKey {
    int order;
    int id;
    bool operator<(const RunKey& o) const { return order != o.order ? order < o.order : id < o.id; }
};
RunKey KeyOf(const Component* c) {
    return {c->executionOrder(), c->InstanceId()};
}

// Merges `added` (in run order, every one alive) into `list` (in run order, every one alive), from the back: the
// components attached late have the newest ids and mostly land at the end of their execution order.
void MergeInto(std::vector<Handle<Component>>& list, const std::vector<Component*>& added) {
    if (added.empty()) return;
    std::size_t old = list.size();
    list.resize(old + added.size());
    std::size_t write = list.size(), from = old, take = added.size();
    while (take > 0) {
        const Component* next = added[take - 1];
        if (from > 0 && KeyOf(next) < KeyOf(list[from - 1].Peek())) {
            list[--write] = list[--from];
        } else {
            list[--write] = Handle<Component>(added[--take]);
        }
    }
}

void DropFreed(std::vector<Handle<Component>>& list) {
    std::erase_if(list, [](const Handle<Component>& h) { return h.Peek() == nullptr; });
}
} // namespace

std::pair<int, int> World::RunKeyOf(const Component* c) {
    const RunKey key = KeyOf(c);
    return {key.order, key.id};
}

std::vector<Handle<Component>> World::AllInRunOrder() {
    std::vector<Component*> all;
    for (auto& [id, o] : objects)
        for (auto& c : o->components())
            all.push_back(c.get());
    std::sort(all.begin(), all.end(), [](const Component* a, const Component* b) { return KeyOf(a) < KeyOf(b); });
    return {all.begin(), all.end()};
}

std::shared_ptr<const World::RunLists> World::RunList() {
    if (!runListDirty && runLists) return runLists;
    if (!runLists) {
        // Sorted by execution order then instance id, on keys gathered once (not through the components).
        struct Entry {
            RunKey key;
            Component* component;
        };
        std::vector<Entry> all;
        all.reserve(256);
        for (auto& [id, o] : objects)
            for (auto& c : o->components())
                all.push_back({KeyOf(c.get()), c.get()});
        std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
        auto lists = std::make_shared<RunLists>();
        for (const Entry& entry : all) {
            Component* c = entry.component;
            if (HasOwn(c, ObjectInternals::FixedUpdateHook)) lists->fixedUpdate.emplace_back(c);
            if (HasOwn(c, ObjectInternals::UpdateHook)) lists->update.emplace_back(c);
            if (HasOwn(c, ObjectInternals::LateUpdateHook)) lists->lateUpdate.emplace_back(c);
        }
        runLists = std::move(lists);
    } else {
        // A pass holding the lists keeps walking the ones it has; the changes go into a copy.
        if (runLists.use_count() > 1) runLists = std::make_shared<RunLists>(*runLists);
        RunLists& lists = *runLists;
        if (freedSinceRunList) {
            DropFreed(lists.fixedUpdate);
            DropFreed(lists.update);
            DropFreed(lists.lateUpdate);
        }
        std::vector<Component*>& added = attachedScratch;
        added.clear();
        for (const Handle<Component>& h : attachedSinceRunList)
            if (Component* c = h.Peek()) added.push_back(c);
        std::sort(added.begin(), added.end(),
                  [](const Component* a, const Component* b) { return KeyOf(a) < KeyOf(b); });
        added.erase(std::unique(added.begin(), added.end()), added.end());
        auto merge = [&](std::vector<Handle<Component>>& list, auto keep) {
            std::vector<Component*>& some = hookScratch;
            some.clear();
            for (Component* c : added)
                if (keep(c)) some.push_back(c);
            MergeInto(list, some);
        };
        merge(lists.fixedUpdate, [](Component* c) { return HasOwn(c, ObjectInternals::FixedUpdateHook); });
        merge(lists.update, [](Component* c) { return HasOwn(c, ObjectInternals::UpdateHook); });
        merge(lists.lateUpdate, [](Component* c) { return HasOwn(c, ObjectInternals::LateUpdateHook); });
    }
    attachedSinceRunList.clear();
    freedSinceRunList = false;
    runListDirty = false;
    ++deliveries;
    return runLists;
}

void World::Clear() {
    pendingDestroy.clear();
    delayedDestroy.clear();
    // Roots first, newest scene first; hooks may create objects, so go until nothing is left (bounded).
    for (int guard = 0; guard < 16 && !objects.empty(); ++guard) {
        std::vector<Handle<SceneObject>> roots;
        for (auto& [id, o] : objects)
            if (!o->transform()->parent()) roots.emplace_back(o.get());
        for (auto& h : roots)
            if (SceneObject* o = h.Peek()) ObjectInternals::Teardown(o);
    }
    objects.clear();
    scenes.clear();
    activeScene = dontDestroyScene = templateScene = 0;
    runLists.reset();
    woken.clear();
    attachedSinceRunList.clear();
    freedSinceRunList = false;
    runListDirty = true;
    readyToStart = 0;
    pendingDestroy.clear();
    delayedDestroy.clear();
}

// Runs the destructions that are due: those requested this frame and delayed ones whose time has come. Hooks that
// destroy more objects are handled in the same pass (bounded, in case hooks keep destroying one another forever).
void World::ProcessDestruction() {
    double now = Time::time();
    for (auto it = delayedDestroy.begin(); it != delayedDestroy.end();) {
        if (it->dueTime <= now + 1e-9) {
            if (Object* o = it->object.Get()) {
                Object::Destroy(o);
            }
            it = delayedDestroy.erase(it);
        } else {
            ++it;
        }
    }
    for (int guard = 0; guard < 64 && !pendingDestroy.empty(); ++guard) {
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (auto& h : batch) {
            Object* o = h.Peek();
            if (!o) continue;
            if (auto* c = dynamic_cast<Component*>(o))
                ObjectInternals::TeardownComponent(c);
            else if (auto* so = dynamic_cast<SceneObject*>(o))
                ObjectInternals::Teardown(so);
            else if (auto* t = dynamic_cast<Transform*>(o))
                ObjectInternals::Teardown(t->gameObject());
        }
    }
}

} // namespace platform::detail
