// The one way to reach the current object of a type: `T::Instance()`, a slot that empties when its object goes.
//
//     class SoundManager : public platform::MonoBehaviour, public platform::SingleInstance<SoundManager> { ... };
//     void SoundManager::Awake() { BecomeInstance(this); }
//     void SoundManager::OnDestroy() { LeaveInstance(this); }
//
// For a scene object (component) the slot is a generation-checked Handle, so it reads empty from the frame its
// object is destroyed even before OnDestroy runs. For any other type the owner leaves the slot in its destructor.
// Which object wins when a second one starts (the first stays, the newest takes over, the second destroys itself)
// is the type's own rule, written where it calls BecomeInstance.
#pragma once

#include "platform/core/Handle.h"

#include <type_traits>

namespace platform {

template <typename T> class SingleInstance {
public:
    static T* Instance() {
        if constexpr (IsSceneObject())
            return Slot().Get();
        else
            return Slot();
    }

protected:
    SingleInstance() = default;
    ~SingleInstance() = default;

    static void BecomeInstance(T* self) { Slot() = self; }
    // Empties the slot when `self` holds it (also a destroyed object that is still in memory).
    static void LeaveInstance(const T* self) {
        if (Holds(self)) Slot() = nullptr;
    }
    // Empties the slot whatever it holds (a test's fresh start).
    static void ForgetInstance() { Slot() = nullptr; }
    // Whether `self` is what the slot holds.
    static bool Holds(const T* self) {
        if constexpr (IsSceneObject())
            return Slot().Peek() == self;
        else
            return Slot() == self;
    }

private:
    // Asked only inside member functions, where T is complete.
    static constexpr bool IsSceneObject() { return std::is_base_of_v<Object, T>; }
    static auto& Slot() {
        using Type = std::conditional_t<IsSceneObject(), Handle<T>, T*>;
        static Type slot{};
        return slot;
    }
};

} // namespace platform
