// A page of the in-app debugger: a title, a place in the list (order index, then registration order), whether it is
// built again each time it is shown, and the set-up that fills its screen.
#pragma once

#include "platform/debugger/detail/DebuggerScreen.h"

#include <string>

namespace platform::debugger {

class DebuggerPage {
public:
    virtual ~DebuggerPage() = default;
    virtual std::string Title() const = 0;
    virtual int OrderIndex() const { return 0; }
    virtual bool ReSetupScreenOnShown() const { return false; }
    virtual void SetupScreen(DebuggerScreen& screen) = 0;
};

// The name pages of the game derive from.
using CustomDebugger = DebuggerPage;

} // namespace platform::debugger
