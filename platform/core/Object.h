// Base of everything that lives in a scene: scene objects, their transforms and components. Gives the process-wide
// increasing instance id, the slot a Handle refers to, and the static destruction entry points.
#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <string>

namespace platform {

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Process-wide, increasing in creation order, never reused.
    int InstanceId() const { return instanceId_; }
    virtual std::string name() const { return name_; }
    virtual void SetName(std::string value) { name_ = std::move(value); }

    // True from the moment Destroy takes effect (at once for a plain Destroy, when the delay ends for a delayed one).
    // The object stays in its hierarchy and in searches until the end of the frame, but handles to it are empty.
    bool IsDestroyed() const { return destroyed_; }

    // Destroys at the end of the frame, or `delaySeconds` of scaled time later. A scene object takes its children and
    // components with it. Null and already destroyed objects are ignored.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys now: hooks run, memory is freed before this returns.
    static void DestroyImmediate(Object* object);
    // Moves the object's root into the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Raised once, after OnDestroy, just before the object is freed.
    Event<> OnDestroyed;

    std::uint32_t HandleSlot() const { return slot_; }
    std::uint32_t HandleGeneration() const { return generation_; }

protected:
    Object();
    // A copy is a new object: new instance id and slot; only the name is copied.
    Object(const Object& other);

private:
    friend struct ObjectInternals;
    void Register();
    std::string name_;
    int instanceId_ = 0;
    std::uint32_t slot_ = 0, generation_ = 0;
    bool destroyed_ = false;
};

} // namespace platform
