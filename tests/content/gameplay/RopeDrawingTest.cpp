// The rope template hung over the first shipped board is drawn by the software renderer: a thick band in the
// rope's colour along its sagging path, shaded lighter in the middle than at its rim, and nothing else changes.
#include "BoardFixture.h"
#include "content/gameplay/FlowMechanicTemplates.h"
#include "mechanics/scenecomponents/DynamicRope.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <cstdlib>

namespace gameplay_tests {
namespace {

class RopeDrawing : public BoardFixture {
protected:
    void TearDown() override {
        platform::render::RenderSystems::Reset();
        platform::render::Screen::Reset();
        BoardFixture::TearDown();
    }
    platform::sdl::Image Shot() {
        platform::DrawList frame;
        platform::Color background = platform::render::SceneRenderer::BuildFrame(frame);
        platform::sdl::SoftwareCanvas canvas(kWidth, kHeight);
        EXPECT_TRUE(canvas.ok()) << canvas.error();
        canvas.Render(frame, background);
        return canvas.Read();
    }
    platform::Color32 At(const platform::sdl::Image& image, platform::Vector3 world) {
        const platform::Vector3 s = refs_.camera->WorldToScreenPoint(world);
        return image.At(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }
    static constexpr int kWidth = 540, kHeight = 960;
};

TEST_F(RopeDrawing, AHungRopeIsDrawnAsAShadedBandAlongItsSag) {
    platform::render::RenderSystems::Reset();
    platform::render::Screen::SetResolution(kWidth, kHeight);
    const auto track = content::gameplay::LoadShippedMainTrack();
    ASSERT_FALSE(track.Levels.empty());
    Build(track.Levels[0]);
    platform::input::Input::SetScreenSize(kWidth, kHeight);
    Seconds(1.0);
    const platform::sdl::Image before = Shot();

    auto* a = platform::SceneObject::Create("RopeStart")->transform();
    auto* b = platform::SceneObject::Create("RopeEnd")->transform();
    a->SetPosition(GameplayScene::CellPosition(0, 1));
    b->SetPosition(GameplayScene::CellPosition(3, 1));
    auto* rope = content::gameplay::HangRope(a, b, ItemTypesEnum::Color1_Red);
    ASSERT_NE(rope, nullptr);
    Seconds(1.0);
    const platform::sdl::Image after = Shot();
    if (const char* path = std::getenv("TESSALOOP_ROPE_SHOT")) {
        std::string error;
        platform::sdl::SavePng(after, path, error);
    }

    // The middle of the band at the sag is the rope's red; the rim just inside the band's edge is darker.
    const platform::Vector3 sag = rope->MiddleControlPoint->position();
    const platform::Vector3 low = rope->NaturalMiddlePoint();
    const platform::Color32 centre = At(after, {sag.x, low.y, 0});
    EXPECT_GT(centre.r, centre.g + 60) << "red at the rope's middle";
    EXPECT_GT(centre.r, centre.b + 60);
    const float radius = rope->TubeSize();
    const platform::Color32 rim = At(after, {sag.x, low.y - radius * 0.85f, 0});
    EXPECT_LT(rim.r + rim.g + rim.b, centre.r + centre.g + centre.b) << "shaded darker towards the rim";
    // Away from the rope the board is drawn as before.
    const platform::Vector3 far = GameplayScene::CellPosition(1, 4);
    const platform::Color32 x = At(before, far), y = At(after, far);
    EXPECT_EQ(x.r, y.r);
    EXPECT_EQ(x.g, y.g);
    EXPECT_EQ(x.b, y.b);
}

} // namespace
} // namespace gameplay_tests
