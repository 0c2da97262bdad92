// Null-safe helpers over components and scene objects: every operation takes an absent or destroyed target and
// then does nothing or gives the neutral value.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"

#include <optional>
#include <vector>

namespace Kettlevane::Essentials {

class ComponentExtensions {
public:
    static bool HasGameObject(const platform::Component* component) {
        return component && !component->IsDestroyed() && component->gameObject() &&
               !component->gameObject()->IsDestroyed();
    }
    static void SafeDestroy(platform::Component* component, float delay = 0.0f) {
        if (HasGameObject(component)) platform::Object::Destroy(component->gameObject(), delay);
    }
    static void SafeSetState(platform::Component* component, bool state) {
        if (HasGameObject(component)) component->gameObject()->SetActive(state);
    }
    static void SafeEnable(platform::Component* component) { SafeSetState(component, true); }
    static void SafeDisable(platform::Component* component) { SafeSetState(component, false); }
    template <typename T> static bool HasComponent(const platform::Component* component, T*& foundComponent) {
        foundComponent = HasGameObject(component) ? component->gameObject()->GetComponent<T>() : nullptr;
        return foundComponent != nullptr;
    }
    // Adds a made condition, interaction override or listener where the component can take it (each check on
    // its own: one object may be all three).
    template <typename I> static void TryAddInterface(platform::Component* component, I* generatedInterface);
};

class GameObjectExtensions {
public:
    template <typename T> static T* GetClass(const platform::SceneObject* go) {
        return go && !go->IsDestroyed() ? go->GetComponent<T>() : nullptr;
    }
    // The active components of type T on go and its children; no list for an absent object.
    template <typename T> static std::optional<std::vector<T*>> GetAllComponents(const platform::SceneObject* go) {
        if (!go || go->IsDestroyed()) return std::nullopt;
        return go->GetComponentsInChildren<T>(false);
    }
    template <typename T> static T* InstantiateAndGet(const platform::SceneObject* templ, platform::Transform* parent) {
        if (!templ || templ->IsDestroyed()) return nullptr;
        auto* copy = platform::Instantiate(templ, parent, false);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    template <typename T> static T* InstantiateAndGet(const platform::SceneObject* templ, platform::Vector3 position,
                                                      platform::Quaternion rotation) {
        if (!templ || templ->IsDestroyed()) return nullptr;
        auto* copy = platform::Instantiate(templ, position, rotation);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
};

} // namespace Kettlevane::Essentials

#include "foundation/extensions/ComponentExtensionsInterfaces.h"
