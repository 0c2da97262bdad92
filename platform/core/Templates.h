// Templates of object trees built in code, registered by name or path, and instantiation of templates and of live
// objects. A template is built once, on first use, into a hidden inactive store (no hooks run there); instantiating
// clones it, so the builder can set component fields freely and Awake sees them.
//
// Cloning copies every object of the tree with its name, tag, layer, active flag, local pose and components (through
// Component::Clone, i.e. their copy constructors). Handles inside the copied components that pointed into the
// original tree are redirected to the matching copies; handles to anything outside the tree are kept as they were.
#pragma once

#include "platform/core/SceneObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class Templates {
public:
    // Fills `root` (inactive in the store while it runs) with children and components.
    using Builder = std::function<void(SceneObject& root)>;

    static void Register(std::string nameOrPath, Builder builder);
    // Registers only when nothing is registered under the name yet; false when the existing template stays.
    static bool RegisterIfMissing(std::string nameOrPath, Builder builder);
    // Registers a plain stand-in when nothing is registered under the name yet; unlike a template registered the
    // other ways, it gives way to the next registration under its name, whichever comes first. Objects made from
    // it meanwhile stay as they are.
    static bool RegisterFallback(std::string nameOrPath, Builder builder);
    static bool Contains(std::string_view nameOrPath);
    // The stored original (inactive in the store), built on first use; null for an unknown name.
    static SceneObject* Get(std::string_view nameOrPath);
    // Destroys the built originals but keeps the builders (the engine does this when it shuts down).
    static void DestroyBuilt();
    // Forgets every template.
    static void Reset();
};

// An unknown template name logs an error and returns null.
SceneObject* Instantiate(std::string_view templateName, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
// Clones a live object tree (or a template original) under `parent`; the clone's name gets "(Clone)".
SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);
// Clones the component's object and returns the copy of the component.
template <typename T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* component, Transform* parent = nullptr) {
    if (!component) return nullptr;
    const SceneObject* src = component->gameObject();
    SceneObject* copy = Instantiate(src, parent, false);
    if (!copy) return nullptr;
    const auto& a = src->components();
    for (std::size_t i = 0; i < a.size() && i < copy->components().size(); ++i)
        if (a[i].get() == component) return static_cast<T*>(copy->components()[i].get());
    return copy->GetComponent<T>();
}

} // namespace platform
