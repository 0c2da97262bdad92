// A level in play pinned by a committed image: the first sample level after two taps, drawn by the software
// renderer, must match tests/content/gameplay/golden/level1_in_play.png within a small per-channel tolerance. On a
// mismatch the actual image is written to the working directory; TESSALOOP_UPDATE_GOLDEN=1 rewrites the committed
// image.
#include "BoardFixture.h"
#include "content/gameplay/SampleLevels.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <cstdlib>

namespace gameplay_tests {
namespace {

using BoardScreenshot = BoardFixture;
constexpr int kTolerance = 2;

TEST_F(BoardScreenshot, ALevelInPlayMatchesTheCommittedImage) {
    platform::render::RenderSystems::Reset();
    platform::render::Screen::SetResolution(270, 480);
    Build(content::gameplay::SampleLevels()[0]);
    TapCell(0, 0);
    Seconds(0.7);
    TapCell(1, 0);
    Seconds(0.8);

    platform::DrawList frame;
    platform::Color background = platform::render::SceneRenderer::BuildFrame(frame);
    platform::sdl::SoftwareCanvas canvas(platform::render::Screen::width(), platform::render::Screen::height());
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    canvas.Render(frame, background);
    platform::sdl::Image actual = canvas.Read();
    platform::render::RenderSystems::Reset();
    platform::render::Screen::Reset();

    const std::string golden = std::string(TESSALOOP_SOURCE_DIR) + "/tests/content/gameplay/golden/level1_in_play.png";
    std::string error;
    if (const char* update = std::getenv("TESSALOOP_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(platform::sdl::SavePng(actual, golden, error)) << error;
    }
    platform::sdl::Image expected;
    bool loaded = platform::sdl::LoadPng(golden, expected, error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(expected.width, actual.width);
    ASSERT_EQ(expected.height, actual.height);
    int differing = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            platform::Color32 a = actual.At(x, y), e = expected.At(x, y);
            if (std::abs(a.r - e.r) > kTolerance || std::abs(a.g - e.g) > kTolerance ||
                std::abs(a.b - e.b) > kTolerance)
                ++differing;
        }
    if (differing > 0) platform::sdl::SavePng(actual, "level1_in_play.actual.png", error);
    EXPECT_EQ(differing, 0) << "actual image written to level1_in_play.actual.png in the working directory";
}

} // namespace
} // namespace gameplay_tests
