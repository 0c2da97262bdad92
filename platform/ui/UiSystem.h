// The interface's frame: lay out every root canvas, run the pointer events, draw into the frame's DrawList.
// The app calls ProcessPointers after feeding input and before the engine's frame (so game code that asks
// IsPointerOverGameObject sees this frame's answer), and Render when it builds the frame's DrawList.
#pragma once

#include "platform/core/Engine.h"
#include "platform/render/detail/DrawList.h"
#include "platform/ui/detail/PointerEventData.h"

#include <vector>

namespace platform::ui {

class UiSystem {
public:
    // Lays out every root canvas each frame after Update (so LateUpdate, scroll views included, sees fresh
    // rectangles). Returns the engine system's id.
    static std::uint64_t Install(Engine& engine);
    static void RebuildLayouts();
    // Lays out, then hands the samples to the current event system (created when there is none).
    static void ProcessPointers(const std::vector<PointerSample>& samples);
    // Lays out, then draws every enabled root canvas in order.
    static void Render(DrawList& list);
    // The pointer samples of this frame from platform input: touches (the mouse counts as finger 0 while held,
    // and presses as that finger) and the mouse itself, which only hovers and scrolls, so that
    // IsPointerOverGameObject() answers for the mouse also while its button is down.
    static std::vector<PointerSample> SamplesFromInput();
    // The same into `out` (emptied first), reusing its storage.
    static void SamplesFromInput(std::vector<PointerSample>& out);
    // Forgets the process-wide state: the text measurer, the sorting layers, the current event system and the
    // focused input field.
    static void ResetStatics();
    // Feeds this frame's typed text and editing keys from platform input to the focused input field.
    static void ForwardTextInput();
};

} // namespace platform::ui
