// The CPU fill the window draws with: triangles that share an edge fill each pixel once, bad geometry draws
// nothing and does not crash, bands on several threads give the pixels of one, and a frame looks like the software
// renderer's picture of the same list.
#include "platform/sdl/detail/CpuRaster.h"

#include "platform/render/detail/Texture2D.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>
#include <vector>

using namespace platform;

namespace {
constexpr std::uint32_t kBlack = 0xff000000u;

std::vector<std::uint32_t> Fill(const DrawList& list, int w, int h, int threads,
                                sdl::PixelRect area = {0, 0, 1 << 20, 1 << 20}) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, kBlack);
    sdl::CpuRaster raster(threads);
    raster.Draw(list, 0, list.commands.size(), {}, {pixels.data(), w, h}, area);
    return pixels;
}
} // namespace

// Translucent shapes made of many triangles: a pixel blended twice on a shared edge, or left out between two,
// shows as a seam of another colour.
TEST(CpuRaster, TrianglesSharingAnEdgeFillEachPixelOnce) {
    DrawList list;
    const Color half{1, 1, 1, 0.5f};
    // A quad on whole pixels (its diagonal runs through pixel centres) and one on fractional coordinates.
    list.AddRect({2, 2}, {30, 30}, half);
    list.AddRect({34.3f, 2.7f}, {61.6f, 29.2f}, half);
    // A fan of thin triangles around one centre, as a circle's body is made.
    list.AddCircle({48, 48}, 12, half, 48, DrawList::Edge::Hard);
    const std::vector<std::uint32_t> pixels = Fill(list, 64, 64, 0);
    auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 64 + x]; };
    const std::uint32_t once = at(10, 20);
    EXPECT_NE(once, kBlack);
    for (int y = 2; y < 30; ++y)
        for (int x = 2; x < 30; ++x)
            ASSERT_EQ(at(x, y), once) << x << "," << y;
    for (int y = 4; y < 28; ++y)
        for (int x = 36; x < 60; ++x)
            ASSERT_EQ(at(x, y), once) << x << "," << y;
    for (int y = 40; y < 57; ++y)
        for (int x = 40; x < 57; ++x)
            if (std::hypot(x + 0.5f - 48, y + 0.5f - 48) < 10) {
                ASSERT_EQ(at(x, y), once) << x << "," << y;
            }
    EXPECT_EQ(at(31, 10), kBlack);
    EXPECT_EQ(at(1, 1), kBlack);
}

TEST(CpuRaster, BadGeometryDrawsNothingAndStaysInsideItsArea) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    DrawList list;
    const DrawVertex v[6] = {{{nan, 1}, {255, 0, 0, 255}, {}},      {{10, 1}, {255, 0, 0, 255}, {}},
                             {{5, inf}, {255, 0, 0, 255}, {}},      {{-3e9f, -3e9f}, {0, 255, 0, 255}, {}},
                             {{3e9f, -3e9f}, {0, 255, 0, 255}, {}}, {{0, 3e9f}, {0, 255, 0, 255}, {}}};
    const std::uint32_t idx[9] = {0, 1, 2, 3, 4, 5, 0, 1, 7};
    list.AddTriangles(v, 6, idx, 6);
    // The same triangles again with an index past the vertices, a range past the indices, a text that is not
    // there and a clip that was never pushed.
    list.indices.insert(list.indices.end(), idx, idx + 9);
    const auto first = static_cast<std::uint32_t>(list.indices.size() - 9);
    using Kind = DrawCommand::Kind;
    for (auto [kind, from, count, item] : {std::tuple{Kind::Triangles, first, 9u, 0u},
                                           {Kind::Triangles, 1u << 30, 3u, 0u},
                                           {Kind::Text, 0u, 0u, 99u},
                                           {Kind::PopClip, 0u, 0u, 0u}}) {
        DrawCommand& bad = list.commands.emplace_back();
        bad.kind = kind, bad.firstIndex = from, bad.indexCount = count, bad.text = item;
    }

    // The huge triangle covers everything, but only the asked area is touched; the NaN one draws nothing.
    const std::vector<std::uint32_t> pixels = Fill(list, 16, 16, 2, {4, 4, 8, 8});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 4 && x < 8 && y >= 4 && y < 8;
            ASSERT_EQ(pixels[static_cast<std::size_t>(y) * 16 + x], inside ? 0xff00ff00u : kBlack) << x << "," << y;
        }
}

// The same list through the software renderer and through the CPU fill (on a few threads). The CPU fill samples
// colours at pixel centres as GL does, the software renderer a half pixel off, so the one-pixel smoothing fringes
// differ; colours, blending, clips, textures and text land where they should.
TEST(CpuRaster, AFrameLooksLikeTheSoftwareRenderersPicture) {
    // One colour: the software renderer samples the nearest texel where the window samples between them.
    auto texture = render::Texture2D::Create(2, 2, "teal");
    texture->Fill({0, 200, 255, 255});
    DrawList list;
    list.AddRect({0, 0}, {200, 120}, Color{0.2f, 0.3f, 0.4f, 1});
    list.AddRoundedRect({10, 10}, {90, 60}, 12, Color{0.9f, 0.4f, 0.2f, 0.8f});
    list.AddCircle({140, 40}, 25, Color{0.2f, 0.8f, 0.3f, 1});
    list.AddRing({140, 40}, 30, 26, Color{1, 1, 1, 0.6f});
    list.PushClip({0, 70}, {100, 120});
    list.AddCircle({100, 95}, 30, Color{0.9f, 0.9f, 0.1f, 1});
    list.PopClip();
    const DrawVertex quad[4] = {{{120, 75}, {255, 128, 255, 255}, {0, 0}},
                                {{190, 75}, {255, 128, 255, 255}, {1, 0}},
                                {{190, 115}, {255, 128, 255, 255}, {1, 1}},
                                {{120, 115}, {255, 128, 255, 255}, {0, 1}}};
    const std::uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(quad, 4, idx, 6, texture->id());
    list.AddText({.text = "Level 7",
                  .position = {50, 20},
                  .size = 20,
                  .color = {255, 255, 255, 255},
                  .align = TextAlign::Center});

    sdl::SoftwareCanvas sdlCanvas(200, 120), cpuCanvas(200, 120);
    ASSERT_TRUE(sdlCanvas.ok() && cpuCanvas.ok());
    cpuCanvas.SetRastersOnCpu(true, 3);
    const Color background{0, 0, 0, 1};
    sdlCanvas.Render(list, background);
    cpuCanvas.Render(list, background);
    const sdl::Image a = sdlCanvas.Read(), b = cpuCanvas.Read();
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    int far = 0;
    double total = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const int d = std::max({std::abs(a.pixels[i].r - b.pixels[i].r), std::abs(a.pixels[i].g - b.pixels[i].g),
                                std::abs(a.pixels[i].b - b.pixels[i].b)});
        total += d;
        if (d > 40) ++far;
    }
    // Edge pixels only (the shapes' outlines run to about 1200 pixels): a misplaced text or shape changes more.
    EXPECT_LT(far, 600);
    EXPECT_LT(total / static_cast<double>(a.pixels.size()), 3.0);
    // Inside the shapes the colours are the same.
    for (auto [x, y] :
         {std::pair{20, 40}, {140, 40}, {168, 40}, {80, 100}, {110, 100}, {125, 80}, {180, 110}, {5, 115}})
        EXPECT_LE(std::abs(a.At(x, y).r - b.At(x, y).r) + std::abs(a.At(x, y).g - b.At(x, y).g) +
                      std::abs(a.At(x, y).b - b.At(x, y).b),
                  6)
            << x << "," << y;
}

// A frame's change as one span a row: what was added is covered (clipped to the picture), rows group into
// rectangles for sending, and the count of pixels is the spans'.
TEST(RowSpans, CoverWhatWasAddedAndGroupRowsIntoRectangles) {
    sdl::RowSpans spans;
    spans.Reset(100, 50);
    EXPECT_TRUE(spans.Empty());
    spans.Add(sdl::PixelRect{10, 5, 20, 8});
    spans.Add(sdl::PixelRect{30, 6, 40, 7});
    spans.Add(sdl::PixelRect{-5, 48, 3, 60});
    spans.Add(sdl::PixelRect{200, 10, 300, 20}); // outside
    EXPECT_EQ(spans.x0(6), 10);
    EXPECT_EQ(spans.x1(6), 40);
    EXPECT_GE(spans.x0(20), spans.x1(20));
    EXPECT_EQ(spans.Area(), 10 + 30 + 10 + 3 * 2);
    const sdl::PixelRect b = spans.bounds();
    EXPECT_EQ(std::tie(b.x0, b.y0, b.x1, b.y1), std::make_tuple(0, 5, 40, 50));
    std::vector<sdl::PixelRect> rects;
    spans.Rects(4, rects);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(std::tie(rects[0].x0, rects[0].y0, rects[0].x1, rects[0].y1), std::make_tuple(10, 5, 40, 8));
    EXPECT_EQ(std::tie(rects[1].x0, rects[1].y0, rects[1].x1, rects[1].y1), std::make_tuple(0, 48, 3, 50));
    sdl::RowSpans other;
    other.Reset(100, 50);
    other.Add(spans);
    EXPECT_EQ(other.Area(), spans.Area());
}

// Prints matched in order: with a look-ahead, a run put in (a box that grew) leaves the prints after it matched, so
// only the run itself is where the drawings differ.
TEST(CpuRaster, ChangedMatchesAroundARunPutInOrTakenOutWhenLookingAhead) {
    using Print = sdl::CpuRaster::Print;
    std::vector<Print> before;
    for (int i = 0; i < 5; ++i)
        before.push_back({static_cast<std::uint64_t>(i + 1), {i * 10, 0, i * 10 + 5, 5}});
    std::vector<Print> after = before;
    after.insert(after.begin() + 1, {Print{100, {0, 20, 5, 25}}, Print{101, {10, 20, 15, 25}}});
    for (auto [lookAhead, taken] :
         {std::pair{std::size_t{0}, false}, std::pair{std::size_t{4}, false}, std::pair{std::size_t{4}, true}}) {
        sdl::RowSpans spans;
        spans.Reset(100, 40);
        sdl::CpuRaster::Changed(taken ? after : before, taken ? before : after, spans, lookAhead);
        if (lookAhead == 0) {
            // Everything after the run is off by two and counts as changed.
            EXPECT_EQ(spans.x1(2), 45);
        } else {
            EXPECT_TRUE(spans.x0(2) >= spans.x1(2)) << "taken " << taken;
            EXPECT_EQ(spans.Area(), 15 * 5) << "taken " << taken; // rows 20-24, from x 0 to 15
        }
    }
}
