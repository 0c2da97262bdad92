/*
 * Connects the interface toolkit to the engine for the lifetime of one object: the constructor
 * installs the layout system and the overlay drawing, and the destructor takes both out before
 * resetting the toolkit's static state.
 */
#include "app/InterfaceFrame.h"

#include "platform/log/Log.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiSystem.h"

namespace app {

using namespace platform;

InterfaceFrame::InterfaceFrame(Engine& engine, std::shared_ptr<sdl::SdlFonts> fonts)
    : engine_(engine), fonts_(std::move(fonts)) {
    if (fonts_ && fonts_->ok())
        ui::TextMeasurement::Set(fonts_);
    else
        Log::Warning("Text is laid out with estimates and not drawn: " +
                     (fonts_ ? fonts_->error() : std::string("no fonts")));
    layout_ = ui::UiSystem::Install(engine_);
    overlay_ = render::SceneRenderer::OnDrawOverlay.Subscribe([](DrawList& list) { ui::UiSystem::Render(list); });
}

InterfaceFrame::~InterfaceFrame() {
    render::SceneRenderer::OnDrawOverlay.Unsubscribe(overlay_);
    // Uses the engine by reference, so the engine must outlive this object.
    engine_.RemoveSystem(layout_);
    ui::UiSystem::ResetStatics();
}

void InterfaceFrame::ProcessInput() {
    ui::UiSystem::ForwardTextInput();
    ui::UiSystem::SamplesFromInput(samples_);
    ui::UiSystem::ProcessPointers(samples_);
}

} // namespace app
