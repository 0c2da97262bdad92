// A generation-checked weak reference to a scene object, transform or component (or an interface one of them
// implements). It turns empty once its object is destroyed; keep one wherever a reference outlives the current call.
#pragma once

#include "platform/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace platform {

namespace detail {
struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// The live view of the world's handle slots (slot 0 is never handed out), kept current by the world as slots are
// added, so that resolving a handle is a bounds check and two loads.
struct HandleTable {
    const HandleSlot* slots = nullptr;
    std::uint32_t count = 0;
};
inline HandleTable g_handleTable;

// Resolves a slot while the object is still in memory, destroyed or not (until its end-of-frame removal).
inline Object* PeekHandle(std::uint32_t slot, std::uint32_t generation) {
    if (slot == 0 || slot >= g_handleTable.count) return nullptr;
    const HandleSlot& s = g_handleTable.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
// Resolves a slot to its object while the generation matches and the object is not destroyed.
inline Object* ResolveHandle(std::uint32_t slot, std::uint32_t generation) {
    Object* o = PeekHandle(slot, generation);
    return o && !o->IsDestroyed() ? o : nullptr;
}
struct HandleBase;
// While a component of a tree is copied, the handles copied with it are remembered so that, once the whole tree is
// copied, they can be pointed at the copies; one of them that goes before then is forgotten.
void TrackClonedHandle(HandleBase* handle);
void ForgetClonedHandle(HandleBase* handle);
extern bool g_cloning;        // a component of a tree is being copied
extern bool g_handlesTracked; // some copied handle waits to be pointed at the copies

struct HandleBase {
    std::uint32_t slot = 0, generation = 0;
    HandleBase() = default;
    HandleBase(std::uint32_t s, std::uint32_t g) : slot(s), generation(g) {}
    HandleBase(const HandleBase& o) : slot(o.slot), generation(o.generation) {
        if (g_cloning) TrackClonedHandle(this);
    }
    HandleBase& operator=(const HandleBase& o) {
        slot = o.slot;
        generation = o.generation;
        if (g_cloning) TrackClonedHandle(this);
        return *this;
    }
    ~HandleBase() {
        if (g_handlesTracked) ForgetClonedHandle(this);
    }
};
} // namespace detail

template <typename T> class Handle : private detail::HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* ptr) { Bind(ptr); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Handle(const Handle<U>& other) : HandleBase(other.RawSlot(), other.RawGeneration()) {}
    Handle(const Handle&) = default;
    Handle& operator=(const Handle&) = default;

    // False once the object was destroyed (also during the rest of the frame in which Destroy took effect).
    bool Alive() const { return detail::ResolveHandle(slot, generation) != nullptr; }
    T* Get() const { return Cast(detail::ResolveHandle(slot, generation)); }
    // The object even when destroyed earlier this frame and not yet removed; for engine code and searches.
    T* Peek() const { return Cast(detail::PeekHandle(slot, generation)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Alive(); }
    void Reset() { slot = generation = 0; }

    // Equality is identity: two handles to the same object are equal even after it is destroyed.
    template <typename U> bool operator==(const Handle<U>& o) const {
        return slot == o.RawSlot() && generation == o.RawGeneration();
    }
    bool operator==(std::nullptr_t) const { return !Alive(); }
    std::uint32_t RawSlot() const { return slot; }
    std::uint32_t RawGeneration() const { return generation; }

private:
    template <typename> friend class Handle;
    void Bind(T* ptr) {
        if (!ptr) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>)
            object = ptr;
        else
            object = dynamic_cast<const Object*>(ptr);
        if (!object) return;
        slot = object->HandleSlot();
        generation = object->HandleGeneration();
    }
    static T* Cast(Object* object) {
        if (!object) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(object);
        else
            return dynamic_cast<T*>(object);
    }
};

template <typename T> Handle<T> MakeHandle(T* ptr) {
    return Handle<T>(ptr);
}

// A handle of another type to the same object, empty when the object is gone or is not a T.
template <typename T, typename U> Handle<T> HandleCast(const Handle<U>& h) {
    U* p = h.Get();
    if constexpr (std::is_base_of_v<Object, U>)
        return Handle<T>(dynamic_cast<T*>(p));
    else
        return Handle<T>(dynamic_cast<T*>(dynamic_cast<Object*>(p)));
}

} // namespace platform

template <typename T> struct std::hash<platform::Handle<T>> {
    std::size_t operator()(const platform::Handle<T>& h) const noexcept {
        return std::hash<std::uint64_t>()((std::uint64_t(h.RawGeneration()) << 32) | h.RawSlot());
    }
};
