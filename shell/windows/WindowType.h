// A window type passed at run time: its class name without namespace (the key of the registry and of the cache),
// whether it is a Window, whether it is a scene component at all, and how to find its component on an object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/di/TypeName.h"

#include <string>
#include <type_traits>
#include <typeindex>

namespace Kettlevane::Windows {

class Window;

struct WindowType {
    std::type_index type = typeid(void);
    std::string name;
    bool isWindow = false;
    bool isComponent = false;
    // The first component on the object that is a T (subclasses included); null for a non-component type.
    platform::Component* (*find)(const platform::SceneObject&) = nullptr;

    template <typename T> static const WindowType& Of();
    // The object's class is exactly this type (a subclass does not count).
    bool IsExactly(const platform::Component* c) const { return c && std::type_index(typeid(*c)) == type; }
};

template <typename T> const WindowType& WindowType::Of() {
    static const WindowType t = [] {
        WindowType w;
        w.type = typeid(T);
        w.name = platform::di::TypeName<T>();
        w.isWindow = std::is_base_of_v<Window, T>;
        w.isComponent = std::is_base_of_v<platform::Component, T>;
        if constexpr (std::is_base_of_v<platform::Component, T>)
            w.find = [](const platform::SceneObject& o) -> platform::Component* { return o.GetComponent<T>(); };
        return w;
    }();
    return t;
}

} // namespace Kettlevane::Windows
