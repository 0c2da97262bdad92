// An event source of the board (the box source, the customer lanes). A source type is an interface deriving from
// this one that adds the source's events; the source decides what registering a listener means.
#pragma once

#include "foundation/Essentials.h"

namespace Kettlevane::Essentials {

class IListener;

class IActionSource {
public:
    virtual ~IActionSource() = default;
    virtual void RegisterListener(IListener* listener) = 0;
    virtual void UnregisterListener(IListener* listener) = 0;
};

} // namespace Kettlevane::Essentials
