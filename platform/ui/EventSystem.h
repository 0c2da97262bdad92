// Turns pointer samples into interface events each frame: enter and exit, down, up and click, begin drag, drag,
// end drag and drop, scroll. The topmost raycast target wins (canvas sorting order, then hierarchy order); a
// canvas group that does not block raycasts lets pointers through. Also keeps the selected object and answers
// "is this pointer over the interface" for the board's input.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/detail/PointerEventData.h"

#include <map>
#include <vector>

namespace platform::ui {

class EventSystem : public Component {
public:
    // The most recently enabled event system, or null.
    static EventSystem* current();
    // The current one, created on a new "EventSystem" object when there is none.
    static EventSystem* GetOrCreate();
    static void ResetCurrent();

    float pixelDragThreshold = 10;

    // Runs one frame of pointer events. Pointers missing from `samples` have gone away.
    void Process(const std::vector<PointerSample>& samples);

    // True when the pointer's last position lies over a raycast target of the interface (tested against the
    // interface as it is now). The mouse is kMousePointerId; touches use their finger id.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    // The topmost raycast target at a screen point, or null.
    static SceneObject* RaycastTopmost(Vector2 screenPoint);
    // Every raycast target at a point, topmost first.
    static std::vector<SceneObject*> RaycastAll(Vector2 screenPoint);

    SceneObject* currentSelectedGameObject() const { return selected_.Get(); }
    // Sends deselect to the old and select to the new object (null clears the selection).
    void SetSelectedGameObject(SceneObject* object);

    // Forgets pending presses and drags on `object` and its children: a press made before a widget was switched
    // off never turns into a click.
    void CancelPress(SceneObject* object);

    // State of a pointer seen in an earlier frame, or null.
    const PointerEventData* GetPointerData(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ProcessPointer(PointerEventData& data, const PointerSample& sample);
    void Press(PointerEventData& data, SceneObject* hit);
    void Release(PointerEventData& data, SceneObject* hit, bool canceled);
    void Drag(PointerEventData& data);
    void EnterExit(PointerEventData& data, SceneObject* target);

    std::map<int, PointerEventData> pointers_;
    Handle<SceneObject> selected_;
    bool selecting_ = false;
};

} // namespace platform::ui
