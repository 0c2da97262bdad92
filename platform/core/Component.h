// Base of behaviour attached to a scene object. The engine calls the hooks below; a hook never runs on an object
// that is inactive in its hierarchy, on a disabled component (apart from Awake) or after destruction.
//
// Order: Awake when the object is first active (at once from AddComponent on an active object), then OnEnable.
// Start before the component's first FixedUpdate/Update. Each frame: FixedUpdate per physics step, Update,
// LateUpdate, in execution order (lower first), then instance-id order. OnDisable when disabled, deactivated or
// destroyed; OnDestroy once, at destruction, only for components that had their Awake.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/tasks/Cancellation.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

class SceneObject;
class Transform;
class Component;

namespace detail {
// The components of one type that are enabled on an active object, in instance-id order. A component joins when
// its OnEnable is delivered and leaves when its OnDisable is (or when it is freed).
class EnabledList {
public:
    const std::vector<Component*>& items() const { return items_; }
    void Join(Component* c);
    void Leave(Component* c);
    // Counts the joins and leaves: while it stands, the list holds the same components in the same order.
    std::uint64_t changes() const { return changes_; }

private:
    std::vector<Component*> items_;
    std::uint64_t changes_ = 0;
};
} // namespace detail

class Component : public Object {
public:
    ~Component() override;

    SceneObject* gameObject() const { return owner_; }
    Transform* transform() const { return transform_; }
    std::string name() const override;
    void SetName(std::string value) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object active in its hierarchy, not destroyed.
    bool isActiveAndEnabled() const;

    Handle<Component> GetHandle() { return Handle<Component>(this); }

    // Cancelled when the component is destroyed (already cancelled when asked for afterwards).
    CancellationToken DestroyCancellationToken();

    // Raised after OnDisable (also when destruction disables); frame-stepped routines stop on it.
    Event<> OnDisabled;

    // Lower runs earlier; set per type with SetExecutionOrder<T>(order).
    int executionOrder() const { return executionOrder_; }

    // The same-type copy used by templates and cloning; AddComponent<T> provides it for copyable T. The copy has
    // the component's state (its fields) but no hooks have run on it.
    virtual std::unique_ptr<Component> Clone() const;

protected:
    Component() = default;
    // Makes the component a member of `list` while it is enabled on an active object; types call it from their
    // constructor (see EnabledComponents).
    void ListWhileEnabled(detail::EnabledList& list) { enabledList_ = &list; }
    // Copies the enabled flag and, through the derived copy constructor, the fields. Never the lifecycle state.
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend struct ObjectInternals;
    friend class Engine;
    friend class detail::EnabledList;

    SceneObject* owner_ = nullptr;
    Transform* transform_ = nullptr; // the owner's, kept with it
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
    std::unique_ptr<CancellationTokenSource> destroySource_;
    detail::EnabledList* enabledList_ = nullptr;
    int executionOrder_ = 0;
    bool listed_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool torndown_ = false;
};

namespace detail {
void SetExecutionOrder(std::type_index type, int order);
int GetExecutionOrder(std::type_index type);
} // namespace detail

// Per-type execution order (default 0). Usable at static-init time:
//   static const bool registered = platform::SetExecutionOrder<SessionStarter>(-100);
template <typename T> bool SetExecutionOrder(int order) {
    detail::SetExecutionOrder(std::type_index(typeid(T)), order);
    return true;
}
template <typename T> int GetExecutionOrder() {
    return detail::GetExecutionOrder(std::type_index(typeid(T)));
}

// The enabled components of type T on active objects, in instance-id order, without a scene-wide search. T's
// constructor calls ListWhileEnabled(EnabledComponents<T>::List()). Hooks that run while walking the list may
// enable or disable components: walk a copy then (Snapshot).
template <typename T> class EnabledComponents {
public:
    static detail::EnabledList& List() {
        // Never freed: components may leave after static destruction began.
        static detail::EnabledList* list = new detail::EnabledList();
        return *list;
    }
    static std::size_t Count() { return List().items().size(); }
    template <typename Fn> static void ForEach(Fn fn) {
        for (Component* c : List().items())
            fn(static_cast<T*>(c));
    }
    // Handles to the members, into `out` (kept by the caller so that its storage is reused).
    static void Snapshot(std::vector<Handle<T>>& out) {
        out.clear();
        for (Component* c : List().items())
            out.emplace_back(static_cast<T*>(c));
    }
};

} // namespace platform
