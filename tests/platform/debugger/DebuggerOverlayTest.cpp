// The ImGui overlay drawn headless into SDL's software renderer: it draws pixels only while open, and a click on a
// row's button reaches the page.
#include "platform/debugger/DebuggerOverlay.h"

#include "platform/debugger/detail/DebuggerImGuiView.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform::debugger;

namespace {
// Mixes several row kinds so that one frame draws each of them. The button adds to the caller's
// counter through a plain pointer, so that counter must outlive the registered page.
struct Page : DebuggerPage {
    int* presses;
    explicit Page(int* p) : presses(p) {}
    std::string Title() const override { return "Game Cheats"; }
    void SetupScreen(DebuggerScreen& s) override {
        s.AddButton("Win level", [this] { ++*presses; });
        s.AddLiveLabel("Segment", [] { return std::string("<color=#00CC00>Yes</color>"); });
        s.BeginFoldout("More", true);
        s.AddToggle("Override revive", false, nullptr);
        s.AddInputField("Coins: ", "10", nullptr);
        s.AddCopyRow("Id", [] { return std::string("x"); });
        s.EndFoldout();
        s.AddSeparator(10);
    }
};

// An in-memory 32-bit surface with a renderer drawing into it. The surface is declared first
// because the renderer is created from it, and the destructor releases them in the opposite order,
// skipping whichever is null.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 640, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~SoftwareTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    int PaintedPixels() const {
        SDL_LockSurface(surface);
        int n = 0;
        for (int y = 0; y < surface->h; ++y) {
            // `pitch` is the row length in bytes and may include padding, so it is divided by 4 to
            // step in 32-bit pixels rather than using the width.
            auto* row = static_cast<const std::uint32_t*>(surface->pixels) + y * surface->pitch / 4;
            for (int x = 0; x < surface->w; ++x)
                n += row[x] != 0;
        }
        SDL_UnlockSurface(surface);
        return n;
    }
    void Clear() {
        // Alpha is cleared as well, so an untouched pixel is exactly 0, which is what
        // PaintedPixels() tests for.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }
};
} // namespace

TEST(DebuggerOverlayTest, DrawsOnlyWhileOpenAndClicksReachThePage) {
    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    int presses = 0;
    DebuggerRegistry registry;
    registry.Register<Page>(&presses);
    DebuggerOverlay overlay(registry);
    ASSERT_TRUE(overlay.InitHeadless(target.renderer, 480, 640));

    target.Clear();
    overlay.Render();
    EXPECT_EQ(target.PaintedPixels(), 0) << "closed without debug access";

    registry.SetAccessGranted(true);
    ASSERT_TRUE(registry.Open());
    target.Clear();
    overlay.Render();
    // More than 76,800 of the 307,200 pixels must be painted, so a stray line or an empty window
    // frame is not enough.
    EXPECT_GT(target.PaintedPixels(), 480 * 640 / 4);

    // The rectangle is looked up by row id after the open page has been rendered, so the click
    // follows the layout instead of fixed coordinates.
    std::uint64_t id = registry.currentScreen()->FindRow("Win level", DebuggerRowKind::Button)->id;
    float x0, y0, x1, y1;
    ASSERT_TRUE(DebuggerImGuiView::RowRect(id, x0, y0, x1, y1));
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // One frame each for hover, press and release. ImGui compares the mouse state between frames,
    // so the steps cannot be folded into one Render(), and the whole sequence counts as a single
    // press.
    overlay.SetPointer(cx, cy, false);
    overlay.Render();
    overlay.SetPointer(cx, cy, true);
    overlay.Render();
    overlay.SetPointer(cx, cy, false);
    overlay.Render();
    EXPECT_EQ(presses, 1);
}

TEST(DebuggerOverlayTest, ToggleKeyOpensOnlyWithDebugAccess) {
    SoftwareTarget target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    DebuggerRegistry registry;
    int presses = 0;
    registry.Register<Page>(&presses);
    DebuggerOverlay overlay(registry);
    ASSERT_TRUE(overlay.InitHeadless(target.renderer, 480, 640));
    SDL_Event f1{};
    f1.type = SDL_KEYDOWN;
    f1.key.keysym.scancode = SDL_SCANCODE_F1;
    EXPECT_FALSE(overlay.ProcessEvent(f1)) << "without access the key means nothing to the debugger";
    EXPECT_FALSE(registry.isOpen());
    registry.SetAccessGranted(true);
    EXPECT_TRUE(overlay.ProcessEvent(f1));
    EXPECT_TRUE(registry.isOpen());
    SDL_Event grave = f1;
    grave.key.keysym.scancode = SDL_SCANCODE_GRAVE;
    // A repeat is refused and leaves the overlay open; the same key with repeat 0 then closes it.
    grave.key.repeat = 1;
    EXPECT_FALSE(overlay.ProcessEvent(grave)) << "held-key repeats do not flip it";
    grave.key.repeat = 0;
    EXPECT_TRUE(overlay.ProcessEvent(grave));
    EXPECT_FALSE(registry.isOpen());
}
