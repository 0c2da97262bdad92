// Markup of interface text: <b>, <i>, <color=name|#RRGGBB|#RRGGBBAA>, <size=n>, <link="id"> with their closing
// tags, and <br>. A tag that is unknown, badly formed or closes nothing is shown as written. '\n' breaks the line
// too. With markup off (player text) only line breaks are interpreted.
#pragma once

#include "platform/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    std::optional<Color> color; // unset: the text component's colour
    float size = 0;             // 0: the text component's size
    int link = -1;              // index into RichText::links, -1 outside links
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool lineBreak = false; // a break after this run's text
};

struct RichText {
    std::vector<TextRun> runs;
    std::vector<std::string> links;
    // The visible characters without markup.
    std::string PlainText() const;

    static RichText Parse(std::string_view text, bool markup = true);
    // A colour name of the markup ("red", "cyan", ...) or false.
    static bool TryNamedColor(std::string_view name, Color& out);
};

} // namespace platform::ui
