// The window showing its frames on its own surface: the surface holds exactly the CPU fill's picture after every
// present, though only the part that changed is sent, and all of it again when the screen lost it. Runs on SDL's
// dummy video driver, whose windows have an in-memory surface.
#include "platform/render/detail/Texture2D.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/detail/SdlDrawListRenderer.h"

#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>

using namespace platform;

namespace {

class WindowSurface : public ::testing::Test {
protected:
    void SetUp() override {
        const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        previousDriver_ = driver ? driver : "";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        videoInit_ = true;
        window_ = SDL_CreateWindow("surface", 0, 0, kWidth, kHeight, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        ASSERT_NE(SDL_GetWindowSurface(window_), nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, previousDriver_.empty() ? nullptr : previousDriver_.c_str());
    }

    // The surface's pixels as RGBA.
    sdl::Image Shown() const {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        sdl::Image image;
        image.width = surface->w, image.height = surface->h;
        image.pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
        SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_RGBA32, image.pixels.data(), surface->w * 4);
        return image;
    }

    // The same list filled on the CPU into a canvas of its own.
    static sdl::Image Expected(const DrawList& list, Color background, int width = kWidth, int height = kHeight) {
        sdl::SoftwareCanvas canvas(width, height);
        canvas.SetRastersOnCpu(true, 0);
        canvas.Render(list, background);
        return canvas.Read();
    }

    static int Differing(const sdl::Image& a, const sdl::Image& b) {
        if (a.pixels.size() != b.pixels.size()) return -1;
        int n = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i)
            if (a.pixels[i].r != b.pixels[i].r || a.pixels[i].g != b.pixels[i].g || a.pixels[i].b != b.pixels[i].b) ++n;
        return n;
    }

    // A board: a backdrop and a panel (the background, kept under `version`, or none at 0), a ball and a textured
    // tile over them, and a label.
    struct Frame {
        Vector2 ball;
        std::uint64_t version = 1;
        float panelRight = 110;
    };
    static DrawList Scene(const Frame& f, const render::Texture2D* tile = nullptr) {
        DrawList list;
        list.AddRect({0, 0}, {kWidth, kHeight}, Color{0.2f, 0.3f, 0.4f, 1});
        list.AddRoundedRect({10, 10}, {f.panelRight, 60}, 10, Color{0.9f, 0.4f, 0.2f, 0.8f});
        const std::size_t commands = list.commands.size(), indices = list.indices.size();
        list.AddCircle(f.ball, 12, Color{0.2f, 0.8f, 0.3f, 1});
        if (tile) {
            const DrawVertex quad[4] = {{{20, 70}, {255, 255, 255, 255}, {0, 0}},
                                        {{40, 70}, {255, 255, 255, 255}, {1, 0}},
                                        {{40, 90}, {255, 255, 255, 255}, {1, 1}},
                                        {{20, 90}, {255, 255, 255, 255}, {0, 1}}};
            const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
            list.AddTriangles(quad, 4, idx, 6, tile->id());
        }
        list.AddText({.text = "Level 3", .position = {60, 80}, .size = 16, .color = {255, 255, 255, 255}});
        if (f.version != 0) list.MarkBackground(commands, indices, f.version);
        return list;
    }

    void Show(sdl::SdlDrawListRenderer& drawer, const DrawList& list, bool whole = false) const {
        drawer.Clear(kBackground);
        drawer.Draw(list);
        ASSERT_TRUE(drawer.Present(whole));
        drawer.EndFrame();
    }

    static constexpr Color kBackground{0, 0, 0, 1};
    static constexpr int kWidth = 160, kHeight = 120;
    SDL_Window* window_ = nullptr;
    bool videoInit_ = false;
    std::string previousDriver_;
};

TEST_F(WindowSurface, HoldsTheCpuPictureAfterEveryPresentAndAllOfItWhenAskedWhole) {
    sdl::SdlDrawListRenderer drawer(window_, 2);
    drawer.SetKeepsBackground(true);
    int w = 0, h = 0;
    drawer.OutputSize(w, h);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The ball moves, then stays: each present leaves the surface as a fresh fill of that frame would be.
    for (Vector2 ball : {Vector2{40, 90}, Vector2{120, 30}, Vector2{125, 32}, Vector2{125, 32}}) {
        const DrawList list = Scene({ball});
        Show(drawer, list);
        EXPECT_EQ(Differing(Shown(), Expected(list, kBackground)), 0) << ball.x << "," << ball.y;
    }
    // The screen lost the picture: an unchanged frame sends nothing, a whole present restores it.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 0, 255));
    const DrawList still = Scene({{125, 32}});
    Show(drawer, still);
    EXPECT_EQ(Differing(Shown(), Expected(still, kBackground)), kWidth * kHeight);
    Show(drawer, still, true);
    EXPECT_EQ(Differing(Shown(), Expected(still, kBackground)), 0);
    // A resized window gets a new surface, filled whole.
    SDL_SetWindowSize(window_, 120, 90);
    SDL_PumpEvents();
    drawer.OutputSize(w, h);
    ASSERT_EQ(std::make_pair(w, h), std::make_pair(120, 90));
    Show(drawer, still);
    EXPECT_EQ(Differing(Shown(), Expected(still, kBackground, 120, 90)), 0);
}

TEST_F(WindowSurface, ABackgroundThatComesGoesOrChangesAndATextureThatChangesShowAsAFreshFillWould) {
    sdl::SdlDrawListRenderer drawer(window_, 2);
    drawer.SetKeepsBackground(true);
    auto tile = render::Texture2D::Create(2, 2, "tile");
    tile->Fill({0, 200, 255, 255});
    struct Step {
        const char* what;
        Frame frame;
        Color32 tile;
    };
    const Color32 teal{0, 200, 255, 255}, red{255, 40, 0, 255};
    const Step steps[] = {
        {"kept background", {{40, 90}, 1}, teal},
        {"ball moves", {{120, 30}, 1}, teal},
        {"no background", {{120, 30}, 0}, teal},
        {"the same drawing kept again", {{120, 30}, 2}, teal},
        {"the background changes", {{120, 30}, 3, 140}, teal},
        {"the tile's pixels change", {{60, 40}, 3, 140}, red},
        {"nothing changes", {{60, 40}, 3, 140}, red},
    };
    for (const Step& step : steps) {
        tile->Fill(step.tile);
        const DrawList list = Scene(step.frame, tile.get());
        // A frame that draws what the screen shows sends nothing: a pixel spoilt on the screen stays spoilt.
        const bool same = std::string(step.what) == "the same drawing kept again";
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (same) static_cast<std::uint32_t*>(surface->pixels)[(kHeight - 2) * surface->pitch / 4 + 3] ^= 0xffffffu;
        Show(drawer, list);
        EXPECT_EQ(Differing(Shown(), Expected(list, kBackground)), same ? 1 : 0) << step.what;
        if (same) Show(drawer, list, true);
    }
}

} // namespace
