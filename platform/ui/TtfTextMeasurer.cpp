/*
 * Measures text with real font metrics. Create finds both font files and starts SDL_ttf before an
 * object exists, so a measurer always has two paths. Measure and LineHeight round the size to
 * whole pixels and take the font from a cache that Font fills on demand. When a font does not
 * open, both fall back to fixed proportions of the size.
 */
#include "platform/ui/TtfTextMeasurer.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace platform::ui {

namespace {
constexpr int kMaxPixelSize = 512;

std::string FindFont(const std::vector<std::string>& folders, const char* file) {
    std::error_code ec;
    for (const std::string& folder : folders) {
        std::filesystem::path p = std::filesystem::path(folder) / file;
        // The first folder holding the file wins, so the caller's folders go before the system
        // one. With the error code overload, a folder that cannot be read counts as not found
        // instead of throwing.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

int PixelSize(float size) {
    if (!std::isfinite(size)) return 1;
    // Clamped before rounding so that lround gets a value it can represent: 13.5 gives 14, 0.2
    // gives 1 and 9000 gives 512.
    return std::clamp(static_cast<int>(std::lround(std::clamp(size, 1.0f, static_cast<float>(kMaxPixelSize)))), 1,
                      kMaxPixelSize);
}
} // namespace

const char* TtfTextMeasurer::SystemFontFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

std::unique_ptr<TtfTextMeasurer> TtfTextMeasurer::Create(const std::vector<std::string>& folders, std::string* error,
                                                         bool searchSystemFolder) {
    std::vector<std::string> search = folders;
    if (searchSystemFolder) search.emplace_back(SystemFontFolder());
    std::string regular = FindFont(search, "DejaVuSans.ttf"), bold = FindFont(search, "DejaVuSans-Bold.ttf");
    if (regular.empty() || bold.empty()) {
        if (error) {
            std::ostringstream msg;
            msg << "DejaVu Sans fonts not found (need DejaVuSans.ttf and DejaVuSans-Bold.ttf; install the "
                   "fonts-dejavu-core package); looked in:";
            for (const auto& f : search)
                msg << ' ' << f;
            *error = msg.str();
        }
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf failed to start: ") + TTF_GetError();
        return nullptr;
    }
    return std::unique_ptr<TtfTextMeasurer>(new TtfTextMeasurer(regular, bold));
}

TtfTextMeasurer::~TtfTextMeasurer() {
    // Once SDL_ttf has been shut down its fonts must not be closed any more.
    if (!TTF_WasInit()) return;
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

void* TtfTextMeasurer::Font(int pixelSize, bool bold) const {
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    void* font = TTF_OpenFont((bold ? bold_ : regular_).c_str(), pixelSize);
    // A null result is kept too, so a font that failed to open is not tried again at every
    // measurement.
    fonts_[key] = font;
    return font;
}

Vector2 TtfTextMeasurer::Measure(const std::string& utf8, float size, bool bold) const {
    auto* font = static_cast<TTF_Font*>(Font(PixelSize(size), bold));
    // Counts bytes, not code points: "abcd" at size 20 gives 40 by 25.
    if (!font) return {static_cast<float>(utf8.size()) * size * 0.5f, size * 1.25f};
    int w = 0, h = 0;
    if (!utf8.empty() && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) w = 0;
    // The height is one line skip whatever the text, so an empty string still has a line's height.
    return {static_cast<float>(w), static_cast<float>(TTF_FontLineSkip(font))};
}

float TtfTextMeasurer::LineHeight(float size) const {
    auto* font = static_cast<TTF_Font*>(Font(PixelSize(size), false));
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : size * 1.25f;
}

} // namespace platform::ui
