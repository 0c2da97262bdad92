/*
 * Ties each object's lifetime to a slot in the world's handle table: construction takes a slot and
 * a new instance id, destruction empties the slot and raises its generation so that old handles
 * stop resolving when it is reused. Destroy only marks and queues, while DestroyImmediate runs the
 * teardown at once. Handles copied while g_cloning is set are collected here, and
 * RedirectClonedHandles later moves them to the copied targets.
 */
#include "platform/core/Object.h"

#include "platform/core/SceneManager.h"
#include "platform/core/detail/World.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace detail {

bool g_cloning = false;
bool g_handlesTracked = false;
namespace {
std::unordered_set<HandleBase*>& clonedHandles() {
    static std::unordered_set<HandleBase*> set;
    return set;
}
} // namespace

void TrackClonedHandle(HandleBase* handle) {
    clonedHandles().insert(handle);
    g_handlesTracked = true;
}
void ForgetClonedHandle(HandleBase* handle) {
    clonedHandles().erase(handle);
}

void DropClonedHandles() {
    auto& set = clonedHandles();
    // Clearing costs the whole bucket array: one that a large tree grew is given back rather than cleared again for
    // every later copy.
    if (set.bucket_count() > 1024)
        std::unordered_set<HandleBase*>().swap(set);
    else
        set.clear();
    g_handlesTracked = false;
}

// Points every handle copied during a clone at the copy of its target, when the target was part of the tree.
void RedirectClonedHandles(const std::map<std::uint32_t, const Object*>& copies) {
    for (HandleBase* h : clonedHandles()) {
        auto it = copies.find(h->slot);
        if (it == copies.end()) continue;
        // The slot may have been reused since the handle was made; a handle of an older generation
        // meant another object and stays as it is.
        if (World::Get().slots[h->slot].generation != h->generation) continue;
        h->slot = it->second->HandleSlot();
        h->generation = it->second->HandleGeneration();
    }
    DropClonedHandles();
}

} // namespace detail

Object::Object() {
    Register();
}
Object::Object(const Object& other) : name_(other.name_) {
    Register();
}

void Object::Register() {
    auto& w = detail::World::Get();
    instanceId_ = ++w.nextInstanceId;
    if (!w.freeSlots.empty()) {
        slot_ = w.freeSlots.back();
        w.freeSlots.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(w.slots.size());
        w.slots.emplace_back();
        // Growing the vector may move its storage, so the pointer and count that handles resolve
        // through are published again. Reusing a free slot changes neither.
        detail::g_handleTable = {w.slots.data(), static_cast<std::uint32_t>(w.slots.size())};
    }
    w.slots[slot_].object = this;
    generation_ = w.slots[slot_].generation;
}

Object::~Object() {
    auto& w = detail::World::Get();
    auto& s = w.slots[slot_];
    s.object = nullptr;
    // Generation 0 is never handed out, so a wrapped counter skips it.
    if (++s.generation == 0) s.generation = 1;
    w.freeSlots.push_back(slot_);
}

namespace {
// A transform stands for its whole scene object. A component gives null, so Destroy marks just
// that component instead of a tree.
SceneObject* OwnerOf(Object* object) {
    if (auto* so = dynamic_cast<SceneObject*>(object)) return so;
    if (auto* t = dynamic_cast<Transform*>(object)) return t->gameObject();
    return nullptr;
}

void MarkTree(SceneObject* o) {
    ObjectInternals::MarkDestroyed(o);
    ObjectInternals::MarkDestroyed(o->transform());
    for (auto& c : o->components())
        ObjectInternals::MarkDestroyed(c.get());
    for (Transform* child : o->transform()->children())
        MarkTree(child->gameObject());
}
} // namespace

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    auto& w = detail::World::Get();
    if (delaySeconds > 0) {
        // Nothing is marked yet, so the object stays alive to handles until the delay ends: at
        // time 10 a delay of 2.5 is queued for 12.5. A negative delay acts like 0.
        w.delayedDestroy.push_back({Handle<Object>(object), Time::time() + delaySeconds});
        return;
    }
    // Marking happens now and freeing later, so handles to the object, and for a scene object to
    // its whole subtree, turn empty before this returns.
    if (SceneObject* so = OwnerOf(object))
        MarkTree(so);
    else
        ObjectInternals::MarkDestroyed(object);
    w.pendingDestroy.push_back(Handle<Object>(object));
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* c = dynamic_cast<Component*>(object)) {
        ObjectInternals::TeardownComponent(c);
        return;
    }
    if (SceneObject* so = OwnerOf(object)) ObjectInternals::Teardown(so);
}

void Object::DontDestroyOnLoad(Object* object) {
    SceneObject* so = OwnerOf(object);
    if (auto* c = dynamic_cast<Component*>(object)) so = c->gameObject();
    if (!so || so->IsDestroyed()) return;
    Transform* root = so->transform()->root();
    auto& w = detail::World::Get();
    int target = w.EnsureHiddenScene(w.dontDestroyScene, "DontDestroyOnLoad", false);
    // The order matters: removal finds the old root list through the current scene handle, and
    // AddToParent finds the new one through the handle SetScene has just written.
    ObjectInternals::RemoveFromParent(root);
    ObjectInternals::SetScene(root->gameObject(), target);
    ObjectInternals::AddToParent(root, nullptr, -1);
}

} // namespace platform
