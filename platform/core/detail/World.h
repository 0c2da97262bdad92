// Engine-internal state shared by the core's files: the handle slots, object ownership, scenes, the run list of
// components and the destruction queues. Not for game code.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StructureChanges.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SceneData {
    int handle = 0;
    std::string name, path;
    int buildIndex = -1;
    bool loaded = true;
    bool hidden = false;
    std::vector<Transform*> roots;
};

// Friend of the object types: the lifecycle machinery.
struct ObjectInternals {
    static void SetScene(SceneObject* o, int sceneHandle);
    static void RefreshActivation(SceneObject* root);
    static void Teardown(SceneObject* root);
    static void TeardownComponent(Component* c);
    static void DestroyHooks(Component* c);
    static void RemoveFromParent(Transform* t);
    static void AddToParent(Transform* t, Transform* parent, int index);
    static void Awake(Component* c);
    static void Enable(Component* c);
    static void Disable(Component* c);
    static void MarkDestroyed(Object* o) {
        o->destroyed_ = true;
        StructureChanges::Note();
    }
    static void NoteStructureChange() { StructureChanges::Note(); }
    static bool Started(const Component* c) { return c->started_; }
    static bool Delivered(const Component* c) { return c->enableDelivered_; }
    static void SetStarted(Component* c);
    static void AttachClone(SceneObject* o, std::unique_ptr<Component> copy, const Component& original);
    static void SetActiveSelf(SceneObject* o, bool value);
    static void Pause(Component* c, bool paused) { c->OnApplicationPause(paused); }
    static void Focus(Component* c, bool focused) { c->OnApplicationFocus(focused); }
    static void Quit(Component* c) { c->OnApplicationQuit(); }
    static void Start(Component* c) { CallHook(c, "Start", &Component::Start); }
    static void FixedUpdate(Component* c) { CallHook(c, "FixedUpdate", &Component::FixedUpdate); }
    static void Update(Component* c) { CallHook(c, "Update", &Component::Update); }
    static void LateUpdate(Component* c) { CallHook(c, "LateUpdate", &Component::LateUpdate); }
    static void CallHook(Component* c, const char* hook, void (Component::*fn)());
    static constexpr void (Component::*FixedUpdateHook)() = &Component::FixedUpdate;
    static constexpr void (Component::*UpdateHook)() = &Component::Update;
    static constexpr void (Component::*LateUpdateHook)() = &Component::LateUpdate;
};

namespace detail {

struct World {
    using Slot = HandleSlot;
    // Mirrored in g_handleTable whenever it grows.
    std::vector<Slot> slots{Slot{}};
    std::vector<std::uint32_t> freeSlots;
    int nextInstanceId = 0;

    std::map<int, std::unique_ptr<SceneObject>> objects;
    std::vector<SceneData> scenes;
    int activeScene = 0;
    int nextSceneHandle = 1;
    int dontDestroyScene = 0, templateScene = 0;

    // The components that have a FixedUpdate, Update or LateUpdate of their own, in run order;
    // brought up to date lazily after adds and removals: the components attached since are merged in, the ones
    // freed since are dropped. A pass that is walking the lists keeps its own copy while they change.
    struct RunLists {
        std::vector<Handle<Component>> fixedUpdate, update, lateUpdate;
    };
    // Every component in run order, gathered when asked (the application's rare hooks), not kept up to date.
    std::vector<Handle<Component>> AllInRunOrder();
    std::shared_ptr<RunLists> runLists;
    bool runListDirty = true;
    // Attached since the lists were last brought up to date, and whether any listed component was freed since.
    std::vector<Handle<Component>> attachedSinceRunList;
    bool freedSinceRunList = false;
    std::vector<Component*> attachedScratch, hookScratch;
    // Components enabled before they started, as they were enabled (a component may be in it more than once): the
    // start pass takes them from here in run order, so it never walks the many that wait on inactive objects.
    std::vector<Handle<Component>> woken;
    // Counts enable deliveries and run list builds: while neither changes, no component waiting to start (one on
    // an inactive object) can start, and the start pass need not walk them again.
    std::uint64_t deliveries = 0, startPassAt = ~std::uint64_t{0};
    // Components enabled and not started yet: while there are none, the start pass has nothing to do. (A component
    // freed without being disabled may leave the count high; that only costs a pass.)
    std::size_t readyToStart = 0;

    std::vector<Handle<Object>> pendingDestroy;
    struct Delayed {
        Handle<Object> object;
        double dueTime;
    };
    std::vector<Delayed> delayedDestroy;

    // Run order: execution order, then instance id.
    static std::pair<int, int> RunKeyOf(const Component* c);
    static World& Get();
    SceneData* FindScene(int handle);
    int EnsureActiveScene();
    int EnsureHiddenScene(int& slot, const char* name, bool hidden);
    std::shared_ptr<const RunLists> RunList();
    void ComponentAttached(Component* c) {
        attachedSinceRunList.emplace_back(c);
        runListDirty = true;
    }
    void ComponentsFreed() {
        freedSinceRunList = true;
        runListDirty = true;
    }
    // Destroys every object (hooks run) and forgets scenes; slots keep their generations.
    void Clear();
    void ProcessDestruction();
};

} // namespace detail
} // namespace platform
