// The interface types the core utilities act on while the interface module is not in the engine yet: a canvas
// group's input switches and a button's click handlers. The interface module's components implement them.
#pragma once

#include "foundation/Essentials.h"

#include <cstdint>
#include <functional>

namespace Kettlevane::Essentials {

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
