/*
 * Creates scene objects, attaches their components and answers searches over the World's object
 * table, which owns the objects. Create links a new object to its parent or scene, and Attach then
 * brings each component to life if the object is active. Changes to components or active state
 * also advance StructureChanges, which tells readers to refresh what they kept.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/StructureChanges.h"
#include "platform/core/detail/World.h"

namespace platform {

SceneObject::SceneObject(Key, std::string name) : transform_(this) {
    SetName(std::move(name));
}

SceneObject::~SceneObject() {
    // Components go before the transform and the object itself (members are destroyed after this body).
    while (!components_.empty()) {
        // The last added component goes first. The lookup caches hold raw component pointers, so
        // they are cleared after each removal.
        components_.pop_back();
        ComponentsChanged();
        StructureChanges::Note();
    }
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    auto& w = detail::World::Get();
    auto owned = std::make_unique<SceneObject>(Key{}, std::move(name));
    SceneObject* o = owned.get();
    // The World takes ownership before the object is linked. A parent's scene takes precedence
    // over the active scene.
    w.objects.emplace(o->InstanceId(), std::move(owned));
    int scene = parent ? parent->gameObject()->sceneHandle_ : w.EnsureActiveScene();
    o->sceneHandle_ = scene;
    ObjectInternals::AddToParent(&o->transform_, parent, -1);
    return o;
}

const SceneObject* SceneObject::Parent() const {
    return transform_.parent() ? transform_.parent()->gameObject() : nullptr;
}

bool SceneObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the object inactive, and so is a hidden scene, which
    // is how stored templates stay dormant. An object whose scene is not found counts as active.
    for (const SceneObject* o = this; o; o = o->Parent())
        if (!o->activeSelf_) return false;
    if (auto* scene = detail::World::Get().FindScene(sceneHandle_)) return !scene->hidden;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value || IsDestroyed()) return;
    activeSelf_ = value;
    StructureChanges::Note();
    ObjectInternals::RefreshActivation(this);
}

void SceneObject::SetLayerRecursively(int value) {
    layer_ = value;
    ++layerChanges_;
    for (Transform* child : transform_.children())
        child->gameObject()->SetLayerRecursively(value);
}

void SceneObject::Attach(std::unique_ptr<Component> component, std::type_index type) {
    Component* c = component.get();
    c->owner_ = this;
    c->transform_ = transform();
    c->executionOrder_ = detail::GetExecutionOrder(type);
    // A component added to a destroyed object is marked destroyed too and gets neither Awake nor
    // Enable.
    if (IsDestroyed()) ObjectInternals::MarkDestroyed(c);
    components_.push_back(std::move(component));
    ComponentsChanged();
    StructureChanges::Note();
    detail::World::Get().ComponentAttached(c);
    if (!activeInHierarchy() || IsDestroyed()) return;
    // Awake may destroy the component, disable it or deactivate the object, so all three are
    // checked again before Enable. The handle makes the first check possible without touching a
    // freed component.
    Handle<Component> h(c);
    ObjectInternals::Awake(c);
    if (h.Alive() && c->enabled() && activeInHierarchy()) ObjectInternals::Enable(c);
}

namespace {
// Stops as soon as fn returns true. Since fn runs while the object table is being iterated, it
// must not create or destroy objects.
template <typename Fn> void ForEachActive(Fn fn) {
    for (auto& [id, o] : detail::World::Get().objects)
        if (o->activeInHierarchy())
            if (fn(o.get())) return;
}
} // namespace

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    ForEachActive([&](SceneObject* o) { return o->CompareTag(tag) ? (found = o, true) : false; });
    return found;
}

std::vector<SceneObject*> SceneObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    ForEachActive([&](SceneObject* o) {
        if (o->CompareTag(tag)) out.push_back(o);
        return false;
    });
    return out;
}

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        SceneObject* found = nullptr;
        ForEachActive([&](SceneObject* o) { return o->name() == nameOrPath ? (found = o, true) : false; });
        return found;
    }
    // "Canvas/Panel/Button" splits into the root "Canvas" and the rest "Panel/Button". If one root
    // of that name lacks the path, or its target is inactive, the search goes on to the next.
    std::string_view rootName = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
    SceneObject* found = nullptr;
    ForEachActive([&](SceneObject* o) {
        if (o->transform_.parent() || o->name() != rootName) return false;
        Transform* t = o->transform_.Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) found = t->gameObject();
        return found != nullptr;
    });
    return found;
}

} // namespace platform
