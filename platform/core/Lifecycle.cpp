// The lifecycle machinery: activation passes, hook calls, teardown and hierarchy bookkeeping.
#include "platform/core/detail/World.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace platform {

// Exceptions from a hook end here and are logged with the hook and object name, so the pass that
// called it goes on to the next component.
void ObjectInternals::CallHook(Component* c, const char* hook, void (Component::*fn)()) {
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        Log::Exception(e, std::string(hook) + " of " + c->name());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + hook + " of " + c->name());
    }
}

void ObjectInternals::Awake(Component* c) {
    if (c->awoken_) return;
    // Set before the call, so a hook that starts another activation pass cannot get a second
    // Awake. DestroyHooks also reads it to decide whether OnDestroy is due.
    c->awoken_ = true;
    CallHook(c, "Awake", &Component::Awake);
}

// enableDelivered_ pairs the hooks: OnEnable runs only when it is clear and OnDisable only when it
// is set, so repeated refreshes deliver nothing twice.
void ObjectInternals::Enable(Component* c) {
    if (c->enableDelivered_) return;
    c->enableDelivered_ = true;
    auto& w = detail::World::Get();
    ++w.deliveries;
    // readyToStart counts components that are enabled but not started. Disabling one before its
    // start and enabling it again takes its share from 1 to 0 and back to 1, and adds a second
    // entry to woken.
    if (!c->started_) {
        ++w.readyToStart;
        w.woken.emplace_back(c);
    }
    if (c->enabledList_) c->enabledList_->Join(c);
    CallHook(c, "OnEnable", &Component::OnEnable);
}

void ObjectInternals::SetStarted(Component* c) {
    c->started_ = true;
    // A disabled component was already taken out of the count by Disable, so only an enabled one
    // is subtracted here.
    if (auto& w = detail::World::Get(); c->enableDelivered_ && w.readyToStart > 0) --w.readyToStart;
}

void ObjectInternals::Disable(Component* c) {
    if (!c->enableDelivered_) return;
    c->enableDelivered_ = false;
    // A started component left the count in SetStarted, so only one that is still waiting is
    // subtracted.
    if (auto& w = detail::World::Get(); !c->started_ && w.readyToStart > 0) --w.readyToStart;
    if (c->enabledList_) c->enabledList_->Leave(c);
    CallHook(c, "OnDisable", &Component::OnDisable);
    c->OnDisabled.RaiseSafe([](std::exception_ptr e) { Log::Exception(e, "OnDisabled"); });
}

namespace {
void CollectTree(SceneObject* o, std::vector<Handle<SceneObject>>& out) {
    out.emplace_back(o);
    for (Transform* child : o->transform()->children())
        CollectTree(child->gameObject(), out);
}
} // namespace

// Brings every component of the tree in line with its object's state. Hooks may change the hierarchy, so the
// tree is snapshotted as handles and each object's state is read again when its turn comes.
void ObjectInternals::RefreshActivation(SceneObject* root) {
    std::vector<Handle<SceneObject>> tree;
    CollectTree(root, tree);
    for (auto& h : tree) {
        SceneObject* o = h.Get();
        if (!o) continue;
        std::vector<Handle<Component>> comps;
        for (auto& c : o->components())
            comps.emplace_back(c.get());
        for (auto& ch : comps) {
            Component* c = ch.Get();
            if (!c) continue;
            // Read again for each component, because a hook of an earlier one may have deactivated
            // the object.
            bool active = o->activeInHierarchy();
            if (active) Awake(c);
            // Awake may have destroyed this component and even freed it, so the handle is checked
            // before c or o is touched again.
            if (!ch.Alive()) continue;
            bool wanted = active && c->enabled_ && !o->IsDestroyed();
            if (wanted)
                Enable(c);
            else
                Disable(c);
        }
    }
}

void ObjectInternals::DestroyHooks(Component* c) {
    // Makes teardown hooks run once, even when a hook leads back here for the same component.
    if (c->torndown_) return;
    c->torndown_ = true;
    // A component that never woke gets no OnDestroy, but its destroySource_ is still cancelled and
    // OnDestroyed is still raised.
    if (c->awoken_) CallHook(c, "OnDestroy", &Component::OnDestroy);
    if (c->destroySource_) c->destroySource_->Cancel();
    c->OnDestroyed.RaiseSafe([](std::exception_ptr e) { Log::Exception(e, "OnDestroyed"); });
}

void ObjectInternals::TeardownComponent(Component* c) {
    if (!c || !c->owner_) return;
    SceneObject* o = c->owner_;
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    if (c->torndown_) return;
    MarkDestroyed(c);
    Disable(c);
    DestroyHooks(c);
    // Hooks may have added components; look the entry up again.
    it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it == list.end()) return;
    // Ownership moves to a local first, so the component leaves the list now and its destructor
    // runs only when this function returns, after the change notifications below.
    std::unique_ptr<Component> dead = std::move(*it);
    list.erase(it);
    o->ComponentsChanged();
    NoteStructureChange();
    detail::World::Get().ComponentsFreed();
}

namespace {
// Marks the whole subtree before any hook runs. From then on Get() on handles into it gives null,
// which is why Teardown resolves its own with Peek().
void MarkAll(SceneObject* o) {
    ObjectInternals::MarkDestroyed(o);
    ObjectInternals::MarkDestroyed(o->transform());
    for (auto& c : o->components())
        ObjectInternals::MarkDestroyed(c.get());
    for (Transform* child : o->transform()->children())
        MarkAll(child->gameObject());
}

} // namespace

// Parent first: OnDisable for the whole tree, then OnDestroy for the whole tree, then the memory is freed.
void ObjectInternals::Teardown(SceneObject* root) {
    auto& w = detail::World::Get();
    // An object that is not in the world's table, or whose teardown is already running, is
    // skipped, so a hook that destroys the same root again does not start a nested pass.
    if (!w.objects.count(root->InstanceId()) || root->tearingDown_) return;
    root->tearingDown_ = true;
    MarkAll(root);
    std::vector<Handle<SceneObject>> tree;
    CollectTree(root, tree);
    // Runs three full passes over the entries from index `from` on: Disable, DestroyHooks, then
    // the objects' own OnDestroyed. Peek() skips those freed in the meantime.
    auto hooks = [&](std::size_t from) {
        auto part = [&](auto fn) {
            for (std::size_t i = from; i < tree.size(); ++i)
                if (SceneObject* o = tree[i].Peek()) {
                    // Copied because a hook may add components, which would invalidate iteration
                    // over the object's own list.
                    std::vector<Component*> comps;
                    for (auto& c : o->components())
                        comps.push_back(c.get());
                    for (Component* c : comps)
                        fn(c);
                }
        };
        part([](Component* c) { Disable(c); });
        part([](Component* c) { DestroyHooks(c); });
        for (std::size_t i = from; i < tree.size(); ++i)
            if (SceneObject* o = tree[i].Peek())
                o->OnDestroyed.RaiseSafe([](std::exception_ptr e) { Log::Exception(e, "OnDestroyed"); });
    };
    hooks(0);
    // Hooks may have parented new objects into the dying tree: they go with it (bounded, hooks may keep adding).
    for (int guard = 0; guard < 8; ++guard) {
        std::vector<Handle<SceneObject>> now;
        if (SceneObject* r = tree.front().Peek()) CollectTree(r, now);
        // Only newcomers get hooks: if the tree had 3 entries and hooks added 2 objects, from is
        // 3, the tree grows to 5 and hooks(3) covers entries 3 and 4. Handle equality ignores
        // destruction, so marked objects still count as known.
        std::size_t from = tree.size();
        for (auto& h : now)
            if (std::find(tree.begin(), tree.end(), h) == tree.end()) tree.push_back(h);
        if (from == tree.size()) break;
        for (std::size_t i = from; i < tree.size(); ++i)
            if (SceneObject* o = tree[i].Peek()) MarkAll(o);
        hooks(from);
    }
    w.ComponentsFreed();
    // Children before parents. Each leaves whatever list holds it now, which also covers a child that a hook moved
    // out of the tree: it is destroyed with the tree it belonged to when destruction began.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        SceneObject* o = it->Peek();
        if (!o) continue;
        RemoveFromParent(&o->transform_);
        // Children still listed here were added after the last collection or moved under an object
        // freed before them. Their parent link is cleared so that it does not point at a freed
        // transform.
        for (Transform* child : o->transform_.children_) {
            child->parent_ = nullptr;
            child->Touch();
        }
        o->transform_.children_.clear();
        // The entry leaves the map before the object is freed, so a lookup by id during its
        // destructor no longer finds it.
        auto node = w.objects.extract(o->InstanceId());
        node.mapped().reset();
    }
    w.ComponentsFreed();
}

// A root is searched for in the scene named by its object's current handle, so this has to run
// before SetScene changes that handle.
void ObjectInternals::RemoveFromParent(Transform* t) {
    std::vector<Transform*>* list = nullptr;
    if (t->parent_)
        list = &t->parent_->children_;
    else if (SceneData* scene = detail::World::Get().FindScene(t->owner_->sceneHandle_))
        list = &scene->roots;
    if (list) list->erase(std::remove(list->begin(), list->end(), t), list->end());
    t->parent_ = nullptr;
    t->Touch();
    NoteStructureChange();
}

// Expects a transform that is in no list, as RemoveFromParent leaves it; the old list is not
// touched here. For a new root the object's scene handle must already name the target scene.
void ObjectInternals::AddToParent(Transform* t, Transform* parent, int index) {
    t->parent_ = parent;
    t->Touch();
    NoteStructureChange();
    SceneData* scene = detail::World::Get().FindScene(t->owner_->sceneHandle_);
    if (!parent && !scene) return;
    auto& list = parent ? parent->children_ : scene->roots;
    // An index outside 0..size means append: with 3 siblings, 1 inserts before the second, while
    // -1 and 7 both become 3.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, t);
}

// Changes the handle of the object and all its descendants but no root list; moving a root between
// lists is left to the caller.
void ObjectInternals::SetScene(SceneObject* o, int sceneHandle) {
    o->sceneHandle_ = sceneHandle;
    NoteStructureChange();
    for (Transform* child : o->transform_.children_)
        SetScene(child->owner_, sceneHandle);
}

} // namespace platform
