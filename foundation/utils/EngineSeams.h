// The few engine types the core utilities act on whose modules are not in the engine yet: an animator's base
// layer, a canvas group's input switches and a button's click handlers. The render and interface modules implement
// them on their components.
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>
#include <functional>

namespace Kettlevane::Essentials {

class IAnimatorLayer {
public:
    virtual ~IAnimatorLayer() = default;
    // Plays the state with the given name hash on `layer` from `normalizedTime`.
    virtual void Play(std::int32_t stateNameHash, int layer, float normalizedTime) = 0;
    // The length in seconds of the state `layer` is in now.
    virtual float CurrentStateLength(int layer) const = 0;
};

class ICanvasGroupSwitches {
public:
    virtual ~ICanvasGroupSwitches() = default;
    virtual void SetInteractable(bool value) = 0;
    virtual void SetBlocksRaycasts(bool value) = 0;
};

class IClickable {
public:
    virtual ~IClickable() = default;
    // Adds a handler; the handlers bound before stay.
    virtual void AddClickListener(std::function<void()> action) = 0;
};

} // namespace Kettlevane::Essentials
