// A scene component of which one instance is reachable statically: a second one of the same type is removed with
// its whole object, and the first stays. Derived components that add their own Awake or OnDestroy call these.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace Kettlevane::Essentials {

template <typename T> class Singleton : public platform::Component {
public:
    // The instance, or null once it is destroyed.
    static T* Instance() { return _instance.Get(); }
    static bool HasInstance() { return _instance.Alive(); }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (_instance.Alive() && _instance.Get() != self) {
            platform::Object::Destroy(gameObject());
            return;
        }
        _instance = platform::Handle<T>(self);
    }
    void OnDestroy() override {
        if (_instance == platform::Handle<T>(static_cast<T*>(this))) _instance.Reset();
    }

private:
    static inline platform::Handle<T> _instance;
};

} // namespace Kettlevane::Essentials
