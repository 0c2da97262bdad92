// The texts of the table's scripts render as glyphs through the software renderer: two different characters give
// two different images (missing glyphs would all draw the same box).
#include "foundation/widgets/IconGlyphs.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace platform;

sdl::Image RenderText(const std::shared_ptr<sdl::SdlFonts>& fonts, const std::string& text) {
    sdl::SoftwareCanvas canvas(64, 48, fonts);
    DrawList list;
    DrawText item;
    item.text = text;
    item.position = {4, 4};
    item.size = 32;
    item.color = Color32{255, 255, 255, 255};
    list.AddText(item);
    canvas.Render(list, Color{0, 0, 0, 1});
    return canvas.Read();
}

int LitPixels(const sdl::Image& image) {
    int lit = 0;
    for (const auto& p : image.pixels)
        lit += p.r > 128 ? 1 : 0;
    return lit;
}

TEST(TextGlyphsTest, EveryScriptOfTheTableDrawsRealGlyphs) {
    auto fonts = std::make_shared<sdl::SdlFonts>();
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    if (sdl::SdlFonts::FindFallbackFontFile().empty()) GTEST_SKIP() << "no CJK font installed (scripts/setup)";
    // Pairs of characters of one script: Japanese kana and kanji, Korean, simplified and traditional Chinese, Cyrillic.
    const std::pair<const char*, const char*> pairs[] = {
        {"コ", "ン"}, {"無", "料"}, {"컨", "베"}, {"传", "送"}, {"輸", "帶"}, {"Ж", "Я"}, {"é", "ß"},
    };
    for (const auto& [a, b] : pairs) {
        const auto first = RenderText(fonts, a), second = RenderText(fonts, b);
        EXPECT_GT(LitPixels(first), 20) << a;
        EXPECT_NE(first.pixels, second.pixels) << a << " and " << b << " draw the same shape";
    }
}

TEST(TextGlyphsTest, TheIconSetDrawsADistinctGlyphForEachThing) {
    auto fonts = std::make_shared<sdl::SdlFonts>();
    if (!fonts->ok()) GTEST_SKIP() << fonts->error();
    if (sdl::SdlFonts::FindIconFontFile().empty()) GTEST_SKIP() << "no icon font installed (scripts/setup)";
    // Every icon of the set: each its own shape, none the missing-glyph box.
    const auto& glyphs = Kettlevane::Essentials::icons::All;
    std::vector<sdl::Image> drawn;
    for (const char* glyph : glyphs) {
        drawn.push_back(RenderText(fonts, glyph));
        EXPECT_GT(LitPixels(drawn.back()), 40) << glyph;
        for (std::size_t i = 0; i + 1 < drawn.size(); ++i)
            EXPECT_NE(drawn[i].pixels, drawn.back().pixels) << glyphs[i] << " and " << glyph;
    }
    EXPECT_NE(fonts->ForText("\uf076", 32, false), fonts->Get(32, false)) << "icons come from the icon font";
}

} // namespace
