// The engine's game object: a named node of a scene with a transform, an active flag, a tag, a layer and an ordered
// list of components. Created with SceneObject::Create and owned by its scene; keep a Handle to hold on to one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

class SceneObject final : public Object {
    struct Key {};

public:
    // A new active object, child of `parent` (without changing the local pose) or a root of the active scene.
    static SceneObject* Create(std::string name = "New Game Object", Transform* parent = nullptr);
    SceneObject(Key, std::string name);
    ~SceneObject() override;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene scene() const { return Scene(sceneHandle_); }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int value) {
        layer_ = value;
        ++layerChanges_;
    }
    void SetLayerRecursively(int value);
    // A process-wide count of layer settings: a reader that kept what it read at a count may skip reading again
    // while the count is the same.
    static std::uint64_t LayerChangeCount() { return layerChanges_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs Awake/OnEnable or OnDisable on the components whose state changes, parent first.
    void SetActive(bool value);

    Handle<SceneObject> GetHandle() { return Handle<SceneObject>(this); }

    // Adds a component built from args. On an active object Awake and OnEnable run before this returns.
    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        if constexpr (std::is_copy_constructible_v<T>)
            SetCloner(*raw, [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            });
        Attach(std::move(owned), std::type_index(typeid(T)));
        return raw;
    }

    // The first component of type T (a class or an interface), destroyed-this-frame ones included; null if none.
    // The answer per asked type is remembered until a component is added or removed, so that asking every frame
    // does not search (and cast) again.
    template <typename T> T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& l : lookups_)
            if (l.type == type) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookups_.push_back({type, found});
        return found;
    }
    template <typename T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // One component of type T, with the component it is (T may be an interface the component implements).
    template <typename T> struct Match {
        Component* component;
        T* as;
    };
    // The components of type T in the order GetComponents<T>() lists them, without allocating or casting again:
    // remembered per asked type, like GetComponent's answer, until a component is added or removed. The span is
    // valid until then, so a caller that runs code able to add or remove components copies what it needs first.
    template <typename T> std::span<const Match<T>> ComponentsOf() const {
        const std::type_info* type = &typeid(T);
        for (const ListLookup& l : listLookups_)
            if (l.type == type)
                return l.list ? std::span<const Match<T>>(static_cast<const MatchList<T>&>(*l.list).items)
                              : std::span<const Match<T>>();
        std::unique_ptr<MatchList<T>> list;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) {
                if (!list) list = std::make_unique<MatchList<T>>();
                list->items.push_back({c.get(), t});
            }
        std::span<const Match<T>> items;
        if (list) items = list->items;
        listLookups_.push_back({type, std::move(list)});
        return items;
    }
    // Depth first, this object first, children in sibling order.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // This object first, then up the parent chain.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->Parent())
            if (includeInactive || o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const SceneObject* o = this; o; o = o->Parent())
            if (includeInactive || o->activeInHierarchy()) o->AppendComponents(out);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only (destroyed ones until the end of the frame): the first with the tag in instance-id order,
    // or all of them.
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(std::string_view tag);
    // An active object by name, or by path from a root ("Canvas/Panel/Button").
    static SceneObject* Find(std::string_view nameOrPath);

private:
    friend struct ObjectInternals;
    friend class Transform;
    static void SetCloner(Component& c, std::unique_ptr<Component> (*fn)(const Component&)) { c.cloner_ = fn; }
    void Attach(std::unique_ptr<Component> component, std::type_index type);
    const SceneObject* Parent() const;
    template <typename T> void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        AppendComponents(out);
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren(out, includeInactive);
    }

    void ComponentsChanged() {
        lookups_.clear();
        listLookups_.clear();
    }

    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    struct MatchListBase {
        virtual ~MatchListBase() = default;
    };
    template <typename T> struct MatchList final : MatchListBase { std::vector<Match<T>> items; };
    // None found keeps no list.
    struct ListLookup {
        const std::type_info* type;
        std::unique_ptr<MatchListBase> list;
    };
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    mutable std::vector<ListLookup> listLookups_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline std::uint64_t layerChanges_ = 0;
    int sceneHandle_ = 0;
    bool activeSelf_ = true;
    bool tearingDown_ = false;
};

} // namespace platform
