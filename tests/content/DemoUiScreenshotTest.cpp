// The demo screen's pixels pinned by a committed image: laid out and measured with the SDL_ttf fonts and drawn by
// the SDL draw-list renderer on the software renderer, as the executable draws it, the sound toggle switched on so
// the check is drawn too. It must match tests/golden/demo_ui_screen.png within a tiny per-channel tolerance; on a
// mismatch the actual image is written to the working directory as demo_ui_screen.actual.png. Set
// TESSALOOP_UPDATE_GOLDEN=1 to rewrite the committed image after an intended change of the look.
#include "content/demo_ui/DemoUiScreen.h"
#include "platform/input/Input.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace platform;

namespace {
constexpr int kWidth = 540, kHeight = 960;
constexpr int kTolerance = 2; // per channel

bool Near(Color32 a, Color32 e) {
    return std::abs(a.r - e.r) <= kTolerance && std::abs(a.g - e.g) <= kTolerance &&
           std::abs(a.b - e.b) <= kTolerance && std::abs(a.a - e.a) <= kTolerance;
}
} // namespace

TEST(DemoUiScreenshot, SoftwareRenderingMatchesTheCommittedImage) {
    auto fonts = std::make_shared<sdl::SdlFonts>();
    ASSERT_TRUE(fonts->ok()) << fonts->error();
    sdl::Image actual;
    {
        EngineHarness harness;
        input::Input::Reset();
        input::Input::SetScreenSize(kWidth, kHeight);
        ui::UiSystem::ResetStatics();
        ui::TextMeasurement::Set(fonts);
        content::demo::BuildDemoUiScreen();
        ui::UiSystem::Install(harness.engine());
        harness.StepFrames(1);
        ASSERT_TRUE(ui::UiQuery::Tap("DemoCanvas/Panel/SoundToggle"));
        harness.AdvanceSeconds(0.5); // past the press and release tints

        DrawList frame;
        ui::UiSystem::Render(frame);
        sdl::SoftwareCanvas canvas(kWidth, kHeight, fonts);
        ASSERT_TRUE(canvas.ok()) << canvas.error();
        canvas.Render(frame, Color::Black());
        actual = canvas.Read();
        ui::UiSystem::ResetStatics();
        input::Input::Reset();
    }

    const std::string golden = std::string(TESSALOOP_SOURCE_DIR) + "/tests/golden/demo_ui_screen.png";
    std::string error;
    if (const char* update = std::getenv("TESSALOOP_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(sdl::SavePng(actual, golden, error)) << error;
    }
    sdl::Image expected;
    bool loaded = sdl::LoadPng(golden, expected, error);
    bool same = loaded && expected.width == actual.width && expected.height == actual.height;
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; same && y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (!Near(actual.At(x, y), expected.At(x, y)) && differing++ == 0) firstX = x, firstY = y;
    if (!same || differing > 0) {
        std::string written;
        sdl::SavePng(actual, "demo_ui_screen.actual.png", written);
        ADD_FAILURE() << (loaded ? "" : "golden image unreadable: " + error + "; ") << differing
                      << " pixels differ, first at (" << firstX << ", " << firstY
                      << "); actual image written to demo_ui_screen.actual.png in the working directory";
    }
}
