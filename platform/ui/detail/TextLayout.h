// Lays parsed rich text into lines inside a box: word wrapping (long words break between code points), overflow
// (draw outside, drop lines that do not fit, or end the last line with an ellipsis), alignment, auto-sizing between a
// minimum and maximum size, and right-to-left lines shown in visual order. Coordinates are box-local, y down.
// Layout time grows linearly with the text: a long unbroken run is broken line by line with a search that grows
// from the start of the line, and a label lays out at most MaxLaidOutCodePoints code points (the rest is dropped and
// the layout marked truncated), so no text, however long or hostile, freezes the frame.
#pragma once

#include "platform/render/detail/DrawList.h"
#include "platform/ui/Rect.h"
#include "platform/ui/detail/RichText.h"

#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

enum class TextOverflowMode { Overflow, Truncate, Ellipsis };

struct TextSettings {
    float fontSize = 36;
    bool autoSize = false;
    float fontSizeMin = 10;
    float fontSizeMax = 72;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    TextOverflowMode overflow = TextOverflowMode::Overflow;
    bool rightToLeft = false;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1;
    bool operator==(const TextSettings&) const = default;
};

struct PlacedRun {
    std::string text;
    Vector2 position; // top-left of the run, box-local, y down
    float width = 0;
    float size = 0;
    float lineHeight = 0;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;
    int link = -1;
    bool whitespace = false;
};

struct TextLayout {
    static constexpr std::size_t MaxLaidOutCodePoints = 4096;

    std::vector<PlacedRun> runs;
    float fontSize = 0; // the size used (after auto-sizing)
    Vector2 size;       // extent of the laid-out text
    int lineCount = 0;
    bool truncated = false; // lines dropped or an ellipsis added

    // Non-positive box sides are unconstrained (no wrapping, no vertical limit).
    static TextLayout Build(const RichText& text, const TextSettings& settings, Vector2 box,
                            const ITextMeasurer& measurer);
};

} // namespace platform::ui
