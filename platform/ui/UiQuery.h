// The test hook: find any interface object by path from its root ("Canvas/Panel/PlayButton") or by name, read
// its text, and tap it through the event system exactly as a finger would. Works headless.
#pragma once

#include "platform/core/SceneObject.h"

#include <string>
#include <string_view>

namespace platform::ui {

class UiQuery {
public:
    // An active object by path or name, or null.
    static SceneObject* Find(std::string_view path);
    template <typename T> static T* Find(std::string_view path) {
        SceneObject* o = Find(path);
        return o ? o->GetComponentInChildren<T>() : nullptr;
    }
    static bool Exists(std::string_view path) { return Find(path) != nullptr; }
    // The shown text (markup removed) of the object's first Text, itself or below; empty when none.
    static std::string Text(std::string_view path);
    // Press and release on the centre of the object's rectangle through the event system. True when the object
    // (or something inside it) was the topmost target there, i.e. the tap was not blocked.
    static bool Tap(std::string_view path);
    // Taps an input field and types text into it, then submits when asked.
    static bool Type(std::string_view path, std::string_view text, bool submit = false);
    // The pointer id taps use, apart from the mouse and real fingers.
    static constexpr int kTapPointerId = 1000;
};

} // namespace platform::ui
