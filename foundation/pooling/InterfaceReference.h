// Editor-assignable references to something that implements the interface T: a scene object (its first component
// of type T), a component or a data asset. A destroyed object reads as none.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <memory>

namespace Kettlevane::Essentials {

template <typename T> class InterfaceReference {
public:
    InterfaceReference() = default;
    explicit InterfaceReference(platform::Object* object) : _object(object) {}
    explicit InterfaceReference(std::shared_ptr<T> asset) : _asset(std::move(asset)) {}

    T* Value() const {
        if (_asset) return _asset.get();
        platform::Object* object = _object.Get();
        if (!object) return nullptr;
        if (auto* direct = dynamic_cast<T*>(object)) return direct;
        if (auto* sceneObject = dynamic_cast<platform::SceneObject*>(object)) return sceneObject->GetComponent<T>();
        return nullptr;
    }
    platform::Object* RawObject() const { return _object.Peek(); }
    operator T*() const { return Value(); }

private:
    platform::Handle<platform::Object> _object;
    std::shared_ptr<T> _asset;
};

template <typename T> class SerializedInterface {
public:
    SerializedInterface() = default;
    SerializedInterface(T* iface, platform::Object* obj) : Interface(iface), Obj(obj) {}

    // Fills Interface from Obj when only Obj was stored.
    void OnAfterDeserialize() {
        if (Obj.Alive() && !Interface.Alive()) Interface = platform::Handle<T>(dynamic_cast<T*>(Obj.Get()));
    }

    platform::Handle<T> Interface;
    platform::Handle<platform::Object> Obj;
};

} // namespace Kettlevane::Essentials
