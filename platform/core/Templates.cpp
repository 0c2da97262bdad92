/*
 * Keeps named template objects in a hidden scene, builds each on first request and makes clones of
 * them or of any live object. A clone is copied node by node inside the store, has its internal
 * handles redirected, gets its name and pose, and only then moves to its destination, where
 * activation is refreshed. The registry holds builders beside handles to what they built, so a
 * destroyed template can be built again.
 */
#include "platform/core/Templates.h"

#include "platform/core/detail/World.h"
#include "platform/log/Log.h"

#include <map>

namespace platform {

namespace detail {
void RedirectClonedHandles(const std::map<std::uint32_t, const Object*>& copies);
void DropClonedHandles();
} // namespace detail

namespace {
struct TemplateEntry {
    Templates::Builder builder;
    Handle<SceneObject> built;
    bool fallback = false; // a plain stand-in that the first other registration replaces
};
// The transparent comparison lets a string_view be looked up without making a string. Map entries
// do not move on insertion, so Get can hold a pointer to one while a builder registers others.
std::map<std::string, TemplateEntry, std::less<>>& registry() {
    static std::map<std::string, TemplateEntry, std::less<>> r;
    return r;
}

// Runs `fn` with new roots going into the hidden store scene.
template <typename Fn> auto InStore(Fn fn) {
    auto& w = detail::World::Get();
    int store = w.EnsureHiddenScene(w.templateScene, "Templates", true);
    int previous = w.activeScene;
    w.activeScene = store;
    // The destructor puts the active scene back even when fn throws. The handle is written
    // directly, so no activeSceneChanged is raised, and nested calls restore correctly.
    struct Restore {
        int previous;
        ~Restore() { detail::World::Get().activeScene = previous; }
    } restore{previous};
    return fn();
}

TemplateEntry* FindEntry(std::string_view name) {
    auto& r = registry();
    if (auto it = r.find(name); it != r.end()) return &it->second;
    // Keys are visited in sorted order, so with "A/Enemy" and "B/Enemy" registered, "Enemy" finds
    // "A/Enemy".
    for (auto& [key, entry] : r) {
        auto slash = key.rfind('/');
        if (slash != std::string::npos && std::string_view(key).substr(slash + 1) == name) return &entry;
    }
    return nullptr;
}

// Copies one node and then its children recursively. The copies map links the handle slot of each
// original object, transform and component to its copy, for redirecting handles afterwards.
SceneObject* CopyNode(const SceneObject* src, Transform* parent, std::map<std::uint32_t, const Object*>& copies) {
    SceneObject* o = SceneObject::Create(src->name(), parent);
    o->SetTag(src->tag());
    o->SetLayer(src->layer());
    Transform* t = o->transform();
    t->SetLocalPosition(src->transform()->localPosition());
    t->SetLocalRotation(src->transform()->localRotation());
    t->SetLocalScale(src->transform()->localScale());
    copies[src->HandleSlot()] = o;
    copies[src->transform()->HandleSlot()] = t;
    for (auto& c : src->components()) {
        // Only the handles a component's copy takes are the clone's; the world's own lists may grow meanwhile.
        std::unique_ptr<Component> copy;
        {
            // The guard lowers the flag even when Clone throws; left raised, it would treat
            // unrelated handles as the clone's.
            struct Copying {
                Copying() { detail::g_cloning = true; }
                ~Copying() { detail::g_cloning = false; }
            } copying;
            copy = c->Clone();
        }
        // A component type that is not copy constructible gets no cloner from AddComponent. Its
        // absence is logged and the rest of the node is still copied.
        if (!copy) {
            Log::Error("Component of " + src->name() + " cannot be copied; the clone goes without it");
            continue;
        }
        copies[c->HandleSlot()] = copy.get();
        ObjectInternals::AttachClone(o, std::move(copy), *c);
    }
    for (Transform* child : src->transform()->children())
        CopyNode(child->gameObject(), t, copies);
    ObjectInternals::SetActiveSelf(o, src->activeSelf());
    return o;
}

// The copy is made in the store, where no hook runs, and placed afterwards, so that Awake sees the whole tree.
SceneObject* CloneToStore(const SceneObject* src) {
    return InStore([&] {
        std::map<std::uint32_t, const Object*> copies;
        SceneObject* copy = nullptr;
        try {
            copy = CopyNode(src, nullptr, copies);
        } catch (...) {
            detail::DropClonedHandles();
            throw;
        }
        // Waits until the whole tree is copied, because a component on the root may refer to a
        // child that is copied later.
        detail::RedirectClonedHandles(copies);
        return copy;
    });
}

// Activation is refreshed last, when scene and parent are final, so hooks run in the right place.
// The local pose is not touched, so it must be set beforehand.
void Place(SceneObject* o, Transform* parent) {
    auto& w = detail::World::Get();
    ObjectInternals::RemoveFromParent(o->transform());
    ObjectInternals::SetScene(o, parent ? parent->gameObject()->scene().handle() : w.EnsureActiveScene());
    ObjectInternals::AddToParent(o->transform(), parent, -1);
    ObjectInternals::RefreshActivation(o);
}

// Takes the parent as an argument because the object is not attached to it yet. If the parent is
// turned 30 degrees about an axis and 90 about the same axis is wanted, the local rotation becomes
// 60. Scale is left alone.
void SetWorldPose(SceneObject* o, Transform* parent, Vector3 position, Quaternion rotation) {
    Transform* t = o->transform();
    t->SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    t->SetLocalRotation(parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation);
}

SceneObject* Spawn(const SceneObject* src, Transform* parent, bool worldPositionStays) {
    if (!src) return nullptr;
    SceneObject* copy = CloneToStore(src);
    copy->SetName(src->name() + "(Clone)");
    // Without a parent, or with the flag off, the clone keeps the source's local pose as copied.
    if (worldPositionStays && parent)
        SetWorldPose(copy, parent, src->transform()->position(), src->transform()->rotation());
    Place(copy, parent);
    return copy;
}

SceneObject* SpawnAt(const SceneObject* src, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!src) return nullptr;
    SceneObject* copy = CloneToStore(src);
    copy->SetName(src->name() + "(Clone)");
    SetWorldPose(copy, parent, position, rotation);
    Place(copy, parent);
    return copy;
}
} // namespace

void ObjectInternals::AttachClone(SceneObject* o, std::unique_ptr<Component> copy, const Component& original) {
    // Carries the cloner over so that the clone can itself be cloned. The original's run-time type
    // then gives Attach the execution order of the concrete class.
    copy->cloner_ = original.cloner_;
    o->Attach(std::move(copy), std::type_index(typeid(original)));
}

// Unlike SceneObject::SetActive, this runs no activation hooks; for a clone, Place does that
// later.
void ObjectInternals::SetActiveSelf(SceneObject* o, bool value) {
    o->activeSelf_ = value;
    NoteStructureChange();
}

void Templates::Register(std::string nameOrPath, Builder builder) {
    auto& entry = registry()[std::move(nameOrPath)];
    // An object built by the previous builder is destroyed so that the next Get uses the new one.
    // The fresh entry also clears the fallback mark.
    if (SceneObject* old = entry.built.Peek()) Object::DestroyImmediate(old);
    entry = TemplateEntry{std::move(builder), {}};
}

bool Templates::RegisterIfMissing(std::string nameOrPath, Builder builder) {
    if (const TemplateEntry* existing = FindEntry(nameOrPath); existing && !existing->fallback) return false;
    Register(std::move(nameOrPath), std::move(builder));
    return true;
}

bool Templates::RegisterFallback(std::string nameOrPath, Builder builder) {
    if (Contains(nameOrPath)) return false;
    Register(nameOrPath, std::move(builder));
    // Set after Register, which resets the mark; the name is therefore passed by copy above, as it
    // is needed again here.
    registry()[nameOrPath].fallback = true;
    return true;
}

bool Templates::Contains(std::string_view nameOrPath) {
    return FindEntry(nameOrPath) != nullptr;
}

SceneObject* Templates::Get(std::string_view nameOrPath) {
    TemplateEntry* entry = FindEntry(nameOrPath);
    if (!entry) return nullptr;
    // Gives null once the built object is destroyed, and the template is then built again.
    if (SceneObject* built = entry->built.Get()) return built;
    std::string name(nameOrPath);
    auto slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    SceneObject* root = InStore([&] { return SceneObject::Create(name); });
    // Stored before the builder runs, so a builder that asks for its own template gets this root
    // instead of recursing without end.
    entry->built = Handle<SceneObject>(root);
    // Copied because the builder may register the same name again and replace the entry while it
    // runs.
    auto builder = entry->builder;
    try {
        if (builder)
            InStore([&] {
                builder(*root);
                return 0;
            });
    } catch (const std::exception& e) {
        // The root is kept as far as it was built, and later calls return it without running the
        // builder again.
        Log::Exception(e, "Building template " + std::string(nameOrPath));
    }
    return root;
}

// Builders stay registered, so the next Get builds a fresh object.
void Templates::DestroyBuilt() {
    for (auto& [name, entry] : registry())
        if (SceneObject* o = entry.built.Peek()) Object::DestroyImmediate(o);
}

void Templates::Reset() {
    for (auto& [name, entry] : registry())
        if (SceneObject* o = entry.built.Peek()) Object::DestroyImmediate(o);
    registry().clear();
}

namespace {
// A null result passes through Spawn and SpawnAt, so instantiating an unknown name logs an error
// and returns null.
const SceneObject* Lookup(std::string_view name) {
    const SceneObject* src = Templates::Get(name);
    if (!src) Log::Error("No template named '" + std::string(name) + "'");
    return src;
}
} // namespace

SceneObject* Instantiate(std::string_view templateName, Transform* parent, bool worldPositionStays) {
    return Spawn(Lookup(templateName), parent, worldPositionStays);
}

SceneObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation, Transform* parent) {
    return SpawnAt(Lookup(templateName), position, rotation, parent);
}

SceneObject* Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays) {
    // A destroyed original can still be in memory until it is removed, so it is refused here; a
    // null one is handled by Spawn.
    if (original && original->IsDestroyed()) return nullptr;
    return Spawn(original, parent, worldPositionStays);
}

SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (original && original->IsDestroyed()) return nullptr;
    return SpawnAt(original, position, rotation, parent);
}

} // namespace platform
