// The spawner levels of the shipped track as the software renderer draws them at a 9:16 phone size: each spawner
// shows in its own colour. TESSALOOP_SHOTS_DIR=folder also writes each frame there as <level>.png, to look at.
#include "BoardFixture.h"
#include "content/gameplay/ShippedLevels.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <cstdlib>
#include <ostream>
#include <string>

namespace gameplay_tests {
namespace {

struct Look {
    const char* level;
    // A colour only that spawner's look uses, as 0-255 channels.
    int r, g, b;
};
// gtest finds this by argument type, so it must stay in Look's namespace. Failures then name the
// level instead of dumping the struct's bytes.
void PrintTo(const Look& look, std::ostream* out) {
    *out << look.level;
}

class SpawnerLooks : public BoardFixture, public ::testing::WithParamInterface<Look> {
protected:
    // The render systems and the screen are static state shared by the whole test program, so this
    // size must not carry over into later tests.
    void TearDown() override {
        platform::render::RenderSystems::Reset();
        platform::render::Screen::Reset();
        BoardFixture::TearDown();
    }
};

TEST_P(SpawnerLooks, TheSpawnerShowsInItsOwnColour) {
    const Look look = GetParam();
    platform::render::RenderSystems::Reset();
    platform::render::Screen::SetResolution(540, 960);
    const auto track = content::gameplay::LoadShippedMainTrack();
    // Points into track.Levels, so track has to outlive its use. It stays null when no level has
    // the name.
    const BoardLevel* level = nullptr;
    for (const auto& l : track.Levels)
        if (l.Name == look.level) level = &l;
    ASSERT_NE(level, nullptr) << look.level;
    Build(*level);
    platform::input::Input::SetScreenSize(540, 960);
    Seconds(1.0);
    platform::DrawList frame;
    platform::Color background = platform::render::SceneRenderer::BuildFrame(frame);
    platform::sdl::SoftwareCanvas canvas(540, 960);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    canvas.Render(frame, background);
    platform::sdl::Image image = canvas.Read();
    if (const char* dir = std::getenv("TESSALOOP_SHOTS_DIR")) {
        std::string error;
        platform::sdl::SavePng(image, std::string(dir) + "/" + look.level + ".png", error);
    }
    int matching = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            platform::Color32 p = image.At(x, y);
            // Each channel may be off by up to 6 either way: a wanted 242 accepts 236 to 248.
            if (std::abs(p.r - look.r) <= 6 && std::abs(p.g - look.g) <= 6 && std::abs(p.b - look.b) <= 6) ++matching;
        }
    // At least 41 of the 518,400 pixels must match, so a few stray blended pixels are not enough.
    EXPECT_GT(matching, 40) << look.level;
}

// The level name becomes the test's suffix. gtest accepts only letters, digits and underscores
// there, and no name twice.
INSTANTIATE_TEST_SUITE_P(Spawners, SpawnerLooks,
                         ::testing::Values(Look{"SPTUN01", 242, 199, 77}, Look{"SPCTN01", 143, 107, 219},
                                           Look{"SPGIF01", 224, 69, 128}, Look{"SPELV01", 250, 184, 41},
                                           Look{"SPGAT01", 140, 247, 255}),
                         [](const ::testing::TestParamInfo<Look>& info) { return std::string(info.param.level); });

} // namespace
} // namespace gameplay_tests
