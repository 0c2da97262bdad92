// Walks the interface in draw order: root canvases by sorting layer and order (then creation), each canvas's objects
// depth first in sibling order. The renderer draws the items in order; raycasts test them from the last one back.
#pragma once

#include "platform/ui/Rect.h"

#include <vector>

namespace platform::ui {

class Canvas;
class Graphic;

struct UiDrawItem {
    enum class Kind { Graphic, PushClip, PopClip };
    Kind kind = Kind::Graphic;
    Graphic* graphic = nullptr;
    Rect clip;            // PushClip: the mask's screen rectangle; Graphic: the effective clip when clipped
    bool clipped = false; // Graphic: inside a mask
    float alpha = 1;      // inherited from canvas groups
    bool blocksRaycasts = true;
    bool visible = true; // false for a mask's hidden graphic
};

// Enabled root canvases on active objects, in draw order.
std::vector<Canvas*> SortedRootCanvases();
std::vector<UiDrawItem> CollectDrawItems();

} // namespace platform::ui
