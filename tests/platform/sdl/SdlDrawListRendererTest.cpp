// The SDL backend drawing DrawLists on the software renderer: fills, clipping, textures, text, and lists that
// name ranges they do not have.
#include "platform/render/detail/Texture2D.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {
// Opaque black, so a bright red channel in the text tests can only come from drawn glyphs.
const Color kBackground{0, 0, 0, 1};

// Alpha is left out of the comparison.
bool Near(Color32 a, Color32 b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
} // namespace

// The shapes share one list but occupy separate areas, and each probe lies at least 5 pixels from
// the nearest shape or clip edge, so smoothing at the edges can't affect it.
TEST(SdlDrawListRenderer, FillsClipsAndTexturesLandOnTheirPixels) {
    sdl::SoftwareCanvas canvas(40, 40);
    ASSERT_TRUE(canvas.ok()) << canvas.error();
    // All texels have one colour, so the result doesn't depend on how the renderer filters between
    // them.
    auto texture = render::Texture2D::Create(2, 2, "blue");
    texture->Fill({0, 0, 255, 255});

    DrawList dl;
    dl.AddRect({5, 5}, {15, 15}, Color::Red());
    // The rectangle added next runs from x 0 to 40 but may only show up to x 20. The clip has to
    // be popped before the textured quad, which starts at x 25 and would vanish under it.
    dl.PushClip({0, 0}, {20, 40});
    dl.AddRect({0, 25}, {40, 35}, Color::Green());
    dl.PopClip();
    // White vertices leave the texture's own colour unchanged, hence the pure blue expected at
    // (30, 10).
    const DrawVertex v[4] = {{{25, 5}, {255, 255, 255, 255}, {0, 0}},
                             {{35, 5}, {255, 255, 255, 255}, {1, 0}},
                             {{35, 15}, {255, 255, 255, 255}, {1, 1}},
                             {{25, 15}, {255, 255, 255, 255}, {0, 1}}};
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    dl.AddTriangles(v, 4, idx, 6, texture->id());
    canvas.Render(dl, kBackground);
    sdl::Image img = canvas.Read();

    EXPECT_TRUE(Near(img.At(10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(img.At(20, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(img.At(10, 30), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(img.At(30, 30), {0, 0, 0, 255})); // clipped away
    EXPECT_TRUE(Near(img.At(30, 10), {0, 0, 255, 255}));
}

TEST(SdlDrawListRenderer, TextIsDrawnWithTheFontAndBadRangesAreIgnored) {
    // Checked first so that a missing font is reported as such and not as too few lit pixels.
    ASSERT_FALSE(sdl::SdlFonts::FindFontFile(false).empty()) << "DejaVu Sans is part of the build dependencies";
    sdl::SoftwareCanvas canvas(40, 40);
    DrawList dl;
    DrawText text;
    text.text = "W";
    text.size = 24;
    text.color = {255, 255, 255, 255};
    text.position = {20, 4};
    text.align = TextAlign::Center;
    dl.AddText(text);
    // Three bad entries follow the good text: indices from 1000 on that the list doesn't have,
    // text 99 where only one was added, and a pop without a push. Render has to get past them and
    // still leave the "W" in the picture.
    DrawCommand broken;
    broken.firstIndex = 1000;
    broken.indexCount = 3;
    dl.commands.push_back(broken);
    DrawCommand badText;
    badText.kind = DrawCommand::Kind::Text;
    badText.text = 99;
    dl.commands.push_back(badText);
    dl.PopClip(); // unbalanced
    canvas.Render(dl, kBackground);
    sdl::Image img = canvas.Read();
    int lit = 0;
    for (const Color32& p : img.pixels)
        lit += p.r > 128 ? 1 : 0;
    EXPECT_GT(lit, 20);
    // Centred: as much ink left of the middle as right of it, roughly.
    int left = 0, right = 0;
    // The text is centred on x 20, the middle of the canvas. With 90 lit pixels, 55 against 35
    // passes (20 is below 30), while 60 against 30 fails.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (img.At(x, y).r > 128) (x < 20 ? left : right)++;
    EXPECT_LT(std::abs(left - right), lit / 3);
}

// The second pixel is half transparent and must come back exactly, so colours may not be scaled by
// alpha on the way. An image without pixels must be refused.
TEST(SdlDrawListRenderer, PngRoundTripAndUnreadableFilesReportAnError) {
    sdl::Image img;
    img.width = 2;
    img.height = 1;
    img.pixels = {{10, 20, 30, 255}, {200, 100, 50, 128}};
    std::string error;
    ASSERT_TRUE(sdl::SavePng(img, "png_round_trip.png", error)) << error;
    sdl::Image back;
    ASSERT_TRUE(sdl::LoadPng("png_round_trip.png", back, error)) << error;
    EXPECT_EQ(back.pixels, img.pixels);
    EXPECT_FALSE(sdl::LoadPng("no_such_file.png", back, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(sdl::SavePng(sdl::Image{}, "empty.png", error));
}

TEST(SdlDrawListRenderer, ClosingOneRendererLeavesTheFontsOfAnotherWorking) {
    // Created before the other canvas and held by pointer, so it lives through that one's whole
    // lifetime and the test picks the moment it closes.
    auto second = std::make_unique<sdl::SoftwareCanvas>(40, 40);
    { sdl::SoftwareCanvas first(40, 40); }
    DrawList dl;
    DrawText text;
    text.text = "W";
    text.size = 24;
    text.color = {255, 255, 255, 255};
    dl.AddText(text);
    second->Render(dl, kBackground);
    int lit = 0;
    for (const Color32& p : second->Read().pixels)
        lit += p.r > 128 ? 1 : 0;
    EXPECT_GT(lit, 20);
    second.reset(); // closes its fonts after the library's other user is gone
}

TEST(SdlFontsMeasure, GrowsWithSizeAndWeight) {
    platform::sdl::SdlFonts fonts;
    // Without usable fonts this test is skipped, not failed.
    if (!fonts.ok()) GTEST_SKIP() << fonts.error();
    float plain = fonts.Measure("Hello world", 32, false).x;
    EXPECT_GT(plain, 100);
    EXPECT_GT(fonts.Measure("Hello world", 32, true).x, plain);
    // Slightly under double, as glyph widths needn't scale exactly: a plain width of 170 asks for
    // more than 306 at twice the size.
    EXPECT_GT(fonts.Measure("Hello world", 64, false).x, plain * 1.8f);
    EXPECT_GT(fonts.LineHeight(32), 30);
}
