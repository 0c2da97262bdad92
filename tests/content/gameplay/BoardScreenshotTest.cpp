// The first shipped level pinned by committed images, drawn by the software renderer at a 9:16 and a 9:19.5 phone
// size and a wide window: at rest, with balls in flight after a tap, with a full dock refusing a box's balls, and
// with the magnet choosing its box. Each must match
// tests/content/gameplay/golden/level1_<state>_<width>x<height>.png within a small per-channel tolerance. On a
// mismatch the actual image is written to the working directory; TESSALOOP_UPDATE_GOLDEN=1 rewrites the committed
// images (re-pin after a deliberate change of the board's look or of level 1:
//  TESSALOOP_UPDATE_GOLDEN=1 build/ci/content_tests --gtest_filter='*BoardScreenshot*').
#include "BoardFixture.h"
#include "content/GoldenImage.h"
#include "content/gameplay/ShippedLevels.h"
#include "gameplay/registry/BallFactory.h"
#include "gameplay/registry/GridHelpers.h"
#include "mechanics/magnet/PowerUpMagnet.h"
#include "platform/core/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <cstdlib>
#include <string>

namespace gameplay_tests {
namespace {

struct Shot {
    const char* state;
    int width, height;
};

class BoardScreenshot : public BoardFixture, public ::testing::WithParamInterface<Shot> {
protected:
    void TearDown() override {
        platform::render::RenderSystems::Reset();
        platform::render::Screen::Reset();
        BoardFixture::TearDown();
    }
    // A tap on the first open box, through the pointer and the camera.
    void TapOpenBox() {
        for (BoxComponent* box : GridHelpers::CopyAllRegisteredBoxesToNewArray())
            if (box->IsRevealed() && !box->Launching) return TapAt(box->transform()->position());
        FAIL() << "no open box to tap";
    }
};

TEST_P(BoardScreenshot, LevelOneMatchesTheCommittedImage) {
    const Shot shot = GetParam();
    platform::render::RenderSystems::Reset();
    platform::render::Screen::SetResolution(shot.width, shot.height);
    const auto track = content::gameplay::LoadShippedMainTrack();
    ASSERT_FALSE(track.Levels.empty());
    Build(track.Levels[0]);
    platform::input::Input::SetScreenSize(shot.width, shot.height);
    Seconds(1.0);
    const std::string state = shot.state;
    if (state == "flight") {
        TapOpenBox();
        Seconds(0.25);
    } else if (state == "fulldock") {
        // Balls as the game makes them, so that they are drawn.
        for (int i = Dock().MaxBalls() - 1; i >= 0; --i) {
            auto* ball = platform::Instantiate(BallFactory::BallTemplate)->GetComponent<BallComponent>();
            ball->Init(i % 2 ? ItemTypesEnum::Color5_Green : ItemTypesEnum::Color4_Purple);
            Dock().AddPrePlacedBallToDock(ball, i);
        }
        Dock().ReOrderList(false);
        Frames(2);
        ASSERT_TRUE(Dock().BallBlockerShown());
        // A tap on a box: its balls wait at the full dock's gate.
        TapOpenBox();
        Seconds(0.6);
    } else if (state == "magnet") {
        auto* magnet = platform::FindObjectOfType<mechanics::PowerUpMagnet>();
        ASSERT_NE(magnet, nullptr);
        ASSERT_TRUE(magnet->Launch());
        Seconds(0.5);
        ASSERT_TRUE(magnet->WaitingForInput());
    }

    const std::string name =
        "level1_" + state + "_" + std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png";
    content_tests::ExpectFrameMatchesGolden(nullptr, shot.width, shot.height, "gameplay/golden", name);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, BoardScreenshot,
                         ::testing::Values(Shot{"rest", 540, 960}, Shot{"flight", 540, 960}, Shot{"fulldock", 540, 960},
                                           Shot{"magnet", 540, 960}, Shot{"rest", 1080, 2340},
                                           Shot{"flight", 1080, 2340}, Shot{"fulldock", 1080, 2340},
                                           Shot{"magnet", 1080, 2340}, Shot{"rest", 1280, 720},
                                           Shot{"fulldock", 1280, 720}, Shot{"magnet", 1280, 720}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return std::string(info.param.state) + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace gameplay_tests
