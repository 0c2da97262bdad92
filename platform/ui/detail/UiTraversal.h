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
void SortedRootCanvases(std::vector<Canvas*>& out);
std::vector<UiDrawItem> CollectDrawItems();
// The same into `out` (emptied first), reusing its storage.
void CollectDrawItems(std::vector<UiDrawItem>& out);

// Storage a pass that runs every frame keeps from one call to the next, one per `Site`; a use while it is taken (a
// nested call, from code the pass runs) gets a vector of its own.
template <typename T, int Site> class ReusedVector {
public:
    ReusedVector() : shared_(!Taken()) {
        if (shared_) Taken() = true;
        get().clear();
    }
    ReusedVector(const ReusedVector&) = delete;
    ReusedVector& operator=(const ReusedVector&) = delete;
    ~ReusedVector() {
        if (shared_) Taken() = false;
    }
    std::vector<T>& get() { return shared_ ? Store() : local_; }

private:
    static std::vector<T>& Store() {
        static std::vector<T> store;
        return store;
    }
    static bool& Taken() {
        static bool taken = false;
        return taken;
    }
    bool shared_;
    std::vector<T> local_;
};

} // namespace platform::ui
