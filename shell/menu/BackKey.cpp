/*
 * Asks the debugger registry before reading Escape, so callers never see a press meant for the
 * debugger.
 */
#include "shell/menu/BackKey.h"

#include "platform/debugger/DebuggerRegistry.h"
#include "platform/input/Input.h"

namespace shell {

bool BackKey::Pressed() {
    if (platform::debugger::DebuggerRegistry::Instance().isOpen()) return false;
    return platform::input::Input::GetKeyDown(platform::input::Key::Escape);
}

} // namespace shell
