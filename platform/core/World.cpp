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

std::shared_ptr<const std::vector<Handle<Component>>> World::RunList() {
    if (!runListDirty && runList) return runList;
    std::vector<Component*> all;
    for (auto& [id, o] : objects)
        for (auto& c : o->components())
            all.push_back(c.get());
    std::sort(all.begin(), all.end(), [](const Component* a, const Component* b) {
        if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
        return a->InstanceId() < b->InstanceId();
    });
    auto list = std::make_shared<std::vector<Handle<Component>>>();
    list->reserve(all.size());
    for (Component* c : all)
        list->emplace_back(c);
    runList = std::move(list);
    runListDirty = false;
    return runList;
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
    runList.reset();
    runListDirty = true;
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
