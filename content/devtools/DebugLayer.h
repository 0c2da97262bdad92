// The debug layer's templates (the layer with its hide panel, and the button every debug button is cloned from) and
// its start-up hooks. The executable registers them before the engine starts; the layer then makes itself only
// while debug access is granted.
#pragma once

namespace content::devtools {

struct DebugLayerTemplates {
    static constexpr const char* Layer = "DebugLayer/GameDebugAccess";
    static constexpr const char* Button = "DebugLayer/DebugButton";
};

void RegisterDebugLayer();

} // namespace content::devtools
