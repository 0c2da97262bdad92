// Pointer input as the event system sees it: one sample per pointer per frame in, one PointerEventData per pointer
// kept across frames and handed to the handlers.
#pragma once

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"

namespace platform::ui {

// The mouse's pointer id; touches use their finger ids (0 and up).
inline constexpr int kMousePointerId = -1;

// One pointer in one frame, in screen pixels with the origin at the bottom-left. A pointer missing from a frame's
// samples has gone away (a held one is cancelled: up without a click).
struct PointerSample {
    int pointerId = kMousePointerId;
    Vector2 position;
    bool pressed = false;  // went down this frame
    bool released = false; // went up this frame
    Vector2 scrollDelta;   // wheel steps this frame
};

class PointerEventData {
public:
    int pointerId = kMousePointerId;
    Vector2 position, delta, pressPosition, scrollDelta;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool held = false;
    int clickCount = 0;
    double clickTime = 0;

    SceneObject* pointerEnter() const { return pointerEnter_.Get(); }
    SceneObject* pointerPress() const { return pointerPress_.Get(); }
    SceneObject* rawPointerPress() const { return rawPointerPress_.Get(); }
    SceneObject* pointerDrag() const { return pointerDrag_.Get(); }
    // The topmost raycast target under the pointer this frame.
    SceneObject* pointerCurrentRaycast() const { return current_.Get(); }

    bool used() const { return used_; }
    void Use() { used_ = true; }

private:
    friend class EventSystem;
    Handle<SceneObject> pointerEnter_, pointerPress_, rawPointerPress_, pointerDrag_, current_, lastPress_;
    bool used_ = false;
};

} // namespace platform::ui
