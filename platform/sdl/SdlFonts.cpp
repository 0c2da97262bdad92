/*
 * Picks font files once, in the constructor, and opens SDL2_ttf fonts from them on demand, caching
 * one per pixel size. Text goes through ForText, which starts from Get's main face and moves to an
 * icon, body or fallback face when the characters call for it. Measure sizes text with the font
 * ForText picks. Without a regular face ok_ stays false, Get returns null for both weights, and
 * sizes are estimated. The caches own the fonts, so callers must not close them.
 */
#include "platform/sdl/SdlFonts.h"

#include "platform/text/detail/Utf8.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace platform::sdl {

namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
// Chinese, Japanese and Korean glyphs (fonts-wqy-zenhei); DejaVu covers Latin and Cyrillic.
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
// The rounded display face of titles and numbers (fonts-comfortaa): the bold weight. DejaVu Sans Bold stands in
// for it when it is not installed, and shows what it lacks.
constexpr const char* kDisplayFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
// The interface's icons (fonts-fork-awesome), in the private-use area.
constexpr const char* kIconFont = "/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf";

bool PrivateUse(char32_t c) {
    return c >= 0xE000 && c <= 0xF8FF;
}

// An opened font per pixel size, opened from `path` on first use (null when it does not open).
TTF_Font* OpenSized(std::map<int, TTF_Font*>& fonts, const std::string& path, int px) {
    auto it = fonts.find(px);
    // A failed open is stored as null too, so it is not tried again for that size.
    if (it == fonts.end()) it = fonts.emplace(px, TTF_OpenFont(path.c_str(), px)).first;
    return it->second;
}

bool Readable(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

int PixelSize(float size) {
    // Written as a negation so that NaN also lands here.
    if (!(size > 0)) return 4;
    // The cap comes before rounding, so a huge or infinite size cannot overflow the integer. 13.5
    // gives 14, 0.3 rounds to 0 and is raised to 4.
    return std::clamp(static_cast<int>(std::lround(std::min(size, 512.0f))), 4, 512);
}
} // namespace

std::string SdlFonts::FindFontFile(bool bold) {
    if (!bold)
        if (const char* custom = std::getenv("TESSALOOP_FONT"); custom && *custom && Readable(custom)) return custom;
    if (bold) {
        if (const char* custom = std::getenv("TESSALOOP_DISPLAY_FONT"); custom && *custom && Readable(custom))
            return custom;
        if (Readable(kDisplayFont)) return kDisplayFont;
    }
    return BodyFontFile(bold);
}

std::string SdlFonts::BodyFontFile(bool bold) {
    std::string path = std::string(kFontFolder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (Readable(path)) return path;
    // A missing bold file falls back to the regular search. That call passes false, so the two
    // functions cannot call each other endlessly.
    return bold ? FindFontFile(false) : std::string();
}


std::string SdlFonts::FindFallbackFontFile() {
    if (const char* custom = std::getenv("TESSALOOP_FALLBACK_FONT"); custom && *custom && Readable(custom))
        return custom;
    return Readable(kFallbackFont) ? std::string(kFallbackFont) : std::string();
}

std::string SdlFonts::FindIconFontFile() {
    if (const char* custom = std::getenv("TESSALOOP_ICON_FONT"); custom && *custom && Readable(custom)) return custom;
    return Readable(kIconFont) ? std::string(kIconFont) : std::string();
}

SdlFonts::SdlFonts() {
    // TTF_Init and TTF_Quit count: every SdlFonts holds one reference of its own.
    if (TTF_Init() != 0) {
        error_ = std::string("SDL2_ttf could not start: ") + TTF_GetError();
        return;
    }
    ttfInit_ = true;
    regular_ = FindFontFile(false);
    bold_ = FindFontFile(true);
    // Stays empty when both searches end at the same file, which spares ForText a second look at
    // the same glyphs.
    if (const std::string body = BodyFontFile(true); body != bold_) boldBody_ = body;
    fallback_ = FindFallbackFontFile();
    icon_ = FindIconFontFile();
    if (regular_.empty()) {
        error_ = std::string("DejaVu Sans not found in ") + kFontFolder +
                 " (install fonts-dejavu-core or set TESSALOOP_FONT); text will not be drawn";
        return;
    }
    ok_ = true;
}

SdlFonts::~SdlFonts() {
    // Fonts must close before TTF_Quit, and while faceBytes_, which they read from, still exists;
    // members are destroyed only after this body.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    for (auto* fonts : {&fallbackFonts_, &iconFonts_, &boldBodyFonts_})
        for (auto& [key, font] : *fonts)
            if (font) TTF_CloseFont(font);
    if (ttfInit_) TTF_Quit();
}

TTF_Font* SdlFonts::Get(float size, bool bold) {
    if (!ok_) return nullptr;
    // Sizes that round alike share a font: 13.6 and 14.2 both use the entry for 14.
    auto key = std::make_pair(PixelSize(size), bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = bold ? bold_ : regular_;
    auto bytes = faceBytes_.find(bold);
    if (bytes == faceBytes_.end()) {
        std::ifstream in(path, std::ios::binary);
        std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        bytes = faceBytes_.emplace(bold, std::move(data)).first;
    }
    TTF_Font* font = nullptr;
    // The 1 makes SDL_ttf close the stream with the font, but the bytes stay ours: a faceBytes_
    // entry must not change or go while a font is open. An empty entry means the file gave no
    // data, and the path is tried instead.
    if (!bytes->second.empty())
        font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size())), 1,
                              key.first);
    if (!font) font = TTF_OpenFont(path.c_str(), key.first);
    fonts_[key] = font;
    return font;
}

TTF_Font* SdlFonts::ForText(const std::string& utf8, float size, bool bold) {
    TTF_Font* font = Get(size, bold);
    if (!font) return font;
    const int px = PixelSize(size);
    // Icons are checked before coverage, and one private-use character switches the whole string,
    // since a single font is returned per text.
    if (!icon_.empty())
        for (std::size_t i = 0; i < utf8.size();)
            if (PrivateUse(Utf8::Next(utf8, i))) {
                TTF_Font* icons = OpenSized(iconFonts_, icon_, px);
                return icons ? icons : font;
            }
    auto covers = [&utf8](TTF_Font* f) {
        for (std::size_t i = 0; i < utf8.size();) {
            const char32_t c = Utf8::Next(utf8, i);
            // A line break needs no glyph, so it does not count as missing.
            if (c != U'\n' && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) return false;
        }
        return true;
    };
    if (covers(font)) return font;
    // A bold text the display face lacks a letter of is drawn in the body face's bold weight, if that has them all.
    if (bold && !boldBody_.empty())
        if (TTF_Font* body = OpenSized(boldBodyFonts_, boldBody_, px); body && covers(body)) return body;
    if (fallback_.empty()) return font;
    // The last choice is taken without a coverage check.
    TTF_Font* fallback = OpenSized(fallbackFonts_, fallback_, px);
    return fallback ? fallback : font;
}

Vector2 SdlFonts::Measure(const std::string& utf8, float size, bool bold) const {
    // The cast is needed because looking up a font may fill the caches.
    TTF_Font* font = const_cast<SdlFonts*>(this)->ForText(utf8, size, bold);
    // With no font, "abcd" at size 20 is estimated as 20 * 0.55 * 4 = 44 wide and ceil(23.4) = 24
    // high. Empty text has zero width but keeps a line's height.
    if (!font || utf8.empty()) return {size * 0.55f * static_cast<float>(utf8.size()), LineHeight(size)};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return {0, LineHeight(size)};
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlFonts::LineHeight(float size) const {
    TTF_Font* font = const_cast<SdlFonts*>(this)->Get(size, false);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : std::ceil(size * 1.17f);
}

} // namespace platform::sdl
