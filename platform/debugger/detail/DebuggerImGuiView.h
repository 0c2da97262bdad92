// Draws the open debugger into the current Dear ImGui frame: a page picker, the page's rows and its pop-up.
// Actions chosen during the frame run after drawing, so a page that rebuilds itself never pulls rows from under
// the loop.
#pragma once

#include <cstdint>

namespace platform::debugger {

class DebuggerRegistry;

class DebuggerImGuiView {
public:
    // Between ImGui::NewFrame and ImGui::Render; draws nothing while the debugger is closed.
    static void Draw(DebuggerRegistry& registry);
    // Where a row was drawn in the last frame (display pixels, top-left origin); false when it was not drawn.
    // Tests use it to point at a row.
    static bool RowRect(std::uint64_t rowId, float& x0, float& y0, float& x1, float& y1);
};

} // namespace platform::debugger
