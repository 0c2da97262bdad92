// Esc, the phone's back key, as the screens read it: pressed this frame, and not while the debugger is open (its
// panels take the keyboard then).
#pragma once

namespace shell {

struct BackKey {
    static bool Pressed();
};

} // namespace shell
