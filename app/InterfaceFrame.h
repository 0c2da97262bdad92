// The interface toolkit in the executable's frame: one text measurer for laying out and drawing text, the layout
// pass on the engine, each frame's typed text and pointer samples handed to the interface before the engine steps,
// and the interface drawn after the world into the same DrawList (so screenshots show it too).
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/ui/UiSystem.h"

#include <memory>
#include <vector>

namespace app {

class InterfaceFrame {
public:
    // Text is measured with `fonts` when they opened, else with the fixed advance (and then not drawn).
    InterfaceFrame(platform::Engine& engine, std::shared_ptr<platform::sdl::SdlFonts> fonts);
    ~InterfaceFrame();
    InterfaceFrame(const InterfaceFrame&) = delete;
    InterfaceFrame& operator=(const InterfaceFrame&) = delete;

    // After the frame's input was fed and before engine.Step: typed text to the focused input field, then this
    // frame's pointers to the event system, so game code asking whether a pointer is over the interface sees them.
    void ProcessInput();
    const std::shared_ptr<platform::sdl::SdlFonts>& fonts() const { return fonts_; }

private:
    platform::Engine& engine_;
    std::shared_ptr<platform::sdl::SdlFonts> fonts_;
    platform::Engine::SystemId layout_ = 0;
    platform::EventToken overlay_{};
    std::vector<platform::ui::PointerSample> samples_; // this frame's, kept to reuse the storage
};

} // namespace app
