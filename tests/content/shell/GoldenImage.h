// The scene's current frame drawn by the software renderer and compared with a committed image of
// tests/content/shell/golden/ (a channel may differ by 2); TESSALOOP_UPDATE_GOLDEN=1 rewrites the image. On a
// difference the frame is written to the working directory.
#pragma once

#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace fixture {

// Gathers the scene's draw commands and then the interface's into one list, draws it at the given
// size and compares the pixels with the stored PNG, so the caller must first step the scene to the
// state it wants pictured. A failed ASSERT here leaves only this function; the calling test goes
// on.
inline void ExpectGoldenImage(const std::shared_ptr<platform::sdl::SdlFonts>& fonts, const std::string& name,
                              int width, int height, int tolerance = 2) {
    platform::DrawList frame;
    const platform::Color background = platform::render::SceneRenderer::BuildFrame(frame);
    platform::ui::UiSystem::Render(frame);
    platform::sdl::SoftwareCanvas canvas(width, height, fonts);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    canvas.Render(frame, background);
    platform::sdl::Image actual = canvas.Read();
    // The size is part of the name, so each resolution has its own image: "menu" at 540 by 960
    // gives menu_540x960.png.
    const std::string file = name + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    const std::string golden = std::string(TESSALOOP_SOURCE_DIR) + "/tests/content/shell/golden/" + file;
    std::string error;
    if (const char* update = std::getenv("TESSALOOP_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        // No return follows, so the image just saved is loaded back and compared too.
        ASSERT_TRUE(platform::sdl::SavePng(actual, golden, error)) << error;
    }
    platform::sdl::Image expected;
    const bool loaded = platform::sdl::LoadPng(golden, expected, error);
    int differing = 0;
    // Equal sizes keep the loop inside both images; otherwise it is skipped and the check fails
    // with a count of 0.
    bool same = loaded && expected.width == actual.width && expected.height == actual.height;
    for (int y = 0; same && y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const auto a = actual.At(x, y), e = expected.At(x, y);
            // A pixel counts once however many channels are off: at tolerance 2, red 100 against
            // 102 passes, against 103 counts. Alpha is not compared.
            differing += std::abs(a.r - e.r) > tolerance || std::abs(a.g - e.g) > tolerance ||
                         std::abs(a.b - e.b) > tolerance;
        }
    if (!same || differing > 0) {
        std::string written;
        platform::sdl::SavePng(actual, file, written);
        ADD_FAILURE() << file << ": " << (loaded ? "" : "golden unreadable: " + error + "; ") << differing
                      << " pixels differ; actual image written to the working directory";
    }
}

} // namespace fixture
