// A frame as the executable draws it (the scene, then the interface, on the software renderer) compared with a
// committed image under tests/content/: the number of pixels differing by more than 2 in a channel. On a difference
// the actual image is written to the working directory as <name>.actual.png; TESSALOOP_UPDATE_GOLDEN=1 rewrites the
// committed image first (re-pin after a deliberate change of the look).
#pragma once

#include "platform/render/SceneRenderer.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/UiSystem.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace content_tests {

inline void ExpectFrameMatchesGolden(const std::shared_ptr<platform::sdl::SdlFonts>& fonts, int width, int height,
                                     const std::string& folder, const std::string& name) {
    constexpr int kTolerance = 2;
    platform::DrawList frame;
    const platform::Color background = platform::render::SceneRenderer::BuildFrame(frame);
    platform::ui::UiSystem::Render(frame);
    platform::sdl::SoftwareCanvas canvas(width, height, fonts);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    canvas.Render(frame, background);
    const platform::sdl::Image actual = canvas.Read();

    const std::string golden = std::string(TESSALOOP_SOURCE_DIR) + "/tests/content/" + folder + "/" + name;
    std::string error;
    if (const char* update = std::getenv("TESSALOOP_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(platform::sdl::SavePng(actual, golden, error)) << error;
    }
    platform::sdl::Image expected;
    ASSERT_TRUE(platform::sdl::LoadPng(golden, expected, error)) << error;
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    int differing = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const platform::Color32 a = actual.At(x, y), e = expected.At(x, y);
            differing += std::abs(a.r - e.r) > kTolerance || std::abs(a.g - e.g) > kTolerance ||
                         std::abs(a.b - e.b) > kTolerance;
        }
    if (differing > 0) platform::sdl::SavePng(actual, name + ".actual.png", error);
    EXPECT_EQ(differing, 0) << "actual image written to " << name << ".actual.png";
}

} // namespace content_tests
