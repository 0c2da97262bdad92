// DejaVu Sans through SDL2_ttf: finds the font files at run time, opens one TTF_Font per pixel size and weight,
// and measures text the way SdlDrawListRenderer draws it.
#pragma once

#include "platform/render/detail/DrawList.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

class SdlFonts : public ITextMeasurer {
public:
    SdlFonts();
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The font file: $TESSALOOP_FONT when it names a readable file, else the standard Debian location.
    // Empty when none is found.
    // The bold weight is the rounded display face of titles and numbers ($TESSALOOP_DISPLAY_FONT, else Comfortaa
    // Bold) when installed, else DejaVu Sans Bold.
    static std::string FindFontFile(bool bold);

    // False with `error()` set when SDL2_ttf or the font could not be opened; text is then not drawn.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // A font for a pixel size (rounded and clamped to [4, 512]); null when unavailable.
    TTF_Font* Get(float size, bool bold);
    // The font that shows `utf8`: Get(size, bold), or the CJK fallback font (WenQuanYi Zen Hei, or
    // $TESSALOOP_FALLBACK_FONT) when the main font lacks one of its glyphs and the fallback is installed.
    // A text holding a private-use character (U+E000..U+F8FF) is an icon: it is drawn with the icon font (Fork
    // Awesome, or $TESSALOOP_ICON_FONT) when that is installed.
    TTF_Font* ForText(const std::string& utf8, float size, bool bold);
    static std::string FindFallbackFontFile();
    static std::string FindIconFontFile();

    Vector2 Measure(const std::string& utf8, float size, bool bold) const override;
    float LineHeight(float size) const override;

private:
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    // The body face's own weight: DejaVu Sans for `bold` when the display face stands in for it.
    static std::string BodyFontFile(bool bold);
    std::map<int, TTF_Font*> fallbackFonts_, iconFonts_, boldBodyFonts_;
    // boldBody_: DejaVu Sans Bold when the bold weight is another face, for the letters that face lacks.
    std::string regular_, bold_, boldBody_, fallback_, icon_, error_;
    // The two faces' files, read once: every size opens from memory instead of reading the file again.
    std::map<bool, std::vector<char>> faceBytes_;
    bool ok_ = false, ttfInit_ = false;
};

} // namespace platform::sdl
