/*
 * Turns parsed rich text into positioned runs inside a box. Tokenize splits the text into words,
 * spaces and breaks; Builder gathers these into lines; BuildAt then drops or shortens lines that
 * do not fit, orders and merges their runs and moves them into box coordinates. With auto-sizing,
 * BuildSized repeats the line building at several font sizes before the final pass. Positions are
 * relative to the line until the last step of BuildAt, so the steps before it must keep each
 * line's width and its runs' x in agreement.
 */
#include "platform/ui/detail/TextLayout.h"

#include "platform/ui/detail/Utf8.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
// Slack for rounding in summed widths and heights, so text that exactly fills its box is neither
// wrapped nor cut.
constexpr float kEpsilon = 0.01f;

struct Piece {
    std::string text;
    TextStyle style;
    bool space = false;
    bool newline = false;
};

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text's pieces, up to the cap on code points; `capped` tells whether text was dropped.
std::vector<Piece> Tokenize(const RichText& text, bool& capped) {
    std::vector<Piece> pieces;
    std::size_t budget = TextLayout::MaxLaidOutCodePoints;
    capped = false;
    for (const TextRun& run : text.runs) {
        std::string s = run.text;
        std::size_t end = 0;
        // Stops at the first byte of the code point that exceeds the budget, so a multi-byte
        // character is never split. With a budget of 3, "aébc" stops at byte 4 and keeps "aéb".
        for (std::size_t points = 0; end < s.size(); ++end)
            if (!IsContinuationByte(s[end]) && ++points > budget) break;
        if (end < s.size()) {
            s.resize(end);
            capped = true;
        }
        budget -= std::min(budget, static_cast<std::size_t>(std::count_if(
                                       s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); })));
        for (std::size_t i = 0; i < s.size();) {
            // Only the plain space separates words; a tab, for example, stays inside its word. A
            // change of run ends a piece as well, since each run is split on its own.
            bool space = s[i] == ' ';
            std::size_t j = i;
            while (j < s.size() && (s[j] == ' ') == space)
                ++j;
            pieces.push_back({s.substr(i, j - i), run.style, space, false});
            i = j;
        }
        if (capped) break;
        // The break carries the run's style so that an empty line can take its height from it.
        if (run.lineBreak) pieces.push_back({{}, run.style, false, true});
    }
    return pieces;
}

struct Line {
    std::vector<PlacedRun> runs;
    float width = 0, height = 0, y = 0;
};

// Fills lines from left to right for one font size. Run moves the lines out, so a Builder serves
// one Run; Width and MakeRun stay usable afterwards, and Ellipsize relies on that. The settings
// and measurer are held by reference and must outlive it.
class Builder {
public:
    Builder(const TextSettings& s, Vector2 box, const ITextMeasurer& m, float fontSize)
        : s_(s), box_(box), m_(m), fontSize_(fontSize) {}

    std::vector<Line> Run(const std::vector<Piece>& pieces) {
        // There is a line to append to from the start, so even empty text yields one line with a
        // height.
        lines_.emplace_back();
        for (const Piece& p : pieces) {
            if (p.newline) {
                EndLine(p.style);
                lines_.emplace_back();
                wrapped_ = false;
            } else if (p.space) {
                // Spaces that would open a wrapped line are dropped, while those after an explicit
                // break are kept as indentation; that is why the break clears wrapped_.
                if (!(wrapped_ && lines_.back().runs.empty())) Append(p.text, p.style, true);
            } else {
                AddWord(p.text, p.style);
            }
        }
        EndLine(TextStyle{});
        return std::move(lines_);
    }

    float Width(const std::string& text, const TextStyle& st) const {
        return m_.Measure(text, SizeOf(st), s_.bold || st.bold).x;
    }
    float SizeOf(const TextStyle& st) const { return st.size > 0 ? st.size : fontSize_; }
    PlacedRun MakeRun(std::string text, const TextStyle& st, bool space) const {
        PlacedRun r;
        r.width = Width(text, st);
        r.text = std::move(text);
        r.size = SizeOf(st);
        r.lineHeight = m_.LineHeight(r.size);
        r.bold = s_.bold || st.bold;
        r.italic = s_.italic || st.italic;
        r.color = st.color;
        r.link = st.link;
        r.whitespace = space;
        return r;
    }

private:
    bool wrapping() const { return s_.wordWrap && box_.x > 0; }

    void AddWord(const std::string& word, const TextStyle& st) {
        float w = Width(word, st);
        Line& line = lines_.back();
        // The width already includes the spaces before the word: in a box of 100, a line at 80 and
        // a word of 30 make 110, so the word moves down. The reference must not be used after
        // NewWrappedLine, which may reallocate lines_.
        if (wrapping() && !line.runs.empty() && line.width + w > box_.x + kEpsilon) NewWrappedLine();
        if (!wrapping() || w <= box_.x + kEpsilon) return Append(word, st, false);
        // A word wider than the box: as many code points per line as fit, at least one.
        std::vector<char32_t> cps = utf8::Decode(word);
        std::size_t start = 0;
        while (start < cps.size()) {
            auto fits = [&](std::size_t n) {
                return lines_.back().width + Width(utf8::Encode(cps, start, n), st) <= box_.x + kEpsilon;
            };
            // The longest prefix that fits (widths grow with length): doubled from one code point until it no
            // longer fits, then halved between, so each line costs about what it holds and a long run stays linear.
            const std::size_t remaining = cps.size() - start;
            // One code point is accepted without a test, so the loop advances even in a box
            // narrower than a character. With characters 10 wide and a box of 55, 2 and 4 fit and
            // 8 does not, leaving 4 to 7 to search; 6 fails and 5 fits, so five go on the line.
            std::size_t count = 1, probe = 2;
            while (probe <= remaining && fits(probe)) {
                count = probe;
                probe *= 2;
            }
            std::size_t high = std::min(probe - 1, remaining);
            while (count < high) {
                // Rounds up so that mid is above count; rounding down would loop forever once high
                // is count + 1.
                std::size_t mid = count + (high - count + 1) / 2;
                if (fits(mid))
                    count = mid;
                else
                    high = mid - 1;
            }
            if (!lines_.back().runs.empty() &&
                lines_.back().width + Width(utf8::Encode(cps, start, count), st) > box_.x + kEpsilon) {
                NewWrappedLine();
                continue;
            }
            Append(utf8::Encode(cps, start, count), st, false);
            start += count;
            // Opens a line only when code points remain, so the next word can follow the tail of
            // this one.
            if (start < cps.size()) NewWrappedLine();
        }
    }

    void NewWrappedLine() {
        EndLine(TextStyle{});
        lines_.emplace_back();
        wrapped_ = true;
    }

    void Append(const std::string& text, const TextStyle& st, bool space) {
        Line& line = lines_.back();
        PlacedRun r = MakeRun(text, st, space);
        r.position.x = line.width;
        line.width += r.width;
        line.height = std::max(line.height, r.lineHeight);
        line.runs.push_back(std::move(r));
    }

    void EndLine(const TextStyle& st) {
        Line& line = lines_.back();
        // Trailing spaces leave the width so they do not shift centred or right-aligned text. The
        // height is not lowered, so a line of spaces alone keeps the height they gave it.
        while (!line.runs.empty() && line.runs.back().whitespace) {
            line.width -= line.runs.back().width;
            line.runs.pop_back();
        }
        if (line.height <= 0) line.height = m_.LineHeight(SizeOf(st));
    }

    const TextSettings& s_;
    Vector2 box_;
    const ITextMeasurer& m_;
    float fontSize_;
    std::vector<Line> lines_;
    bool wrapped_ = false;
};

bool IsStrongRtl(char32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

// Visual order for a right-to-left line: runs reversed, and the code points of right-to-left words reversed,
// while numbers and left-to-right words keep their own order.
void ToVisualOrder(Line& line) {
    std::reverse(line.runs.begin(), line.runs.end());
    float x = 0;
    for (PlacedRun& r : line.runs) {
        std::vector<char32_t> cps = utf8::Decode(r.text);
        // One right-to-left code point is enough to reverse the whole run. The width is kept from
        // before the reversal and not measured again.
        if (std::any_of(cps.begin(), cps.end(), IsStrongRtl)) {
            std::reverse(cps.begin(), cps.end());
            r.text = utf8::Encode(cps);
        }
        r.position.x = x;
        x += r.width;
    }
}

void MergeRuns(Line& line) {
    std::vector<PlacedRun> merged;
    for (PlacedRun& r : line.runs) {
        if (!merged.empty()) {
            PlacedRun& last = merged.back();
            // lineHeight is not compared because MakeRun derives it from the size. The merged run
            // keeps the first run's x, which is right only while the runs lie edge to edge.
            if (last.size == r.size && last.bold == r.bold && last.italic == r.italic && last.color == r.color &&
                last.link == r.link) {
                last.text += r.text;
                last.width += r.width;
                // A merged run counts as whitespace only if all its parts do; Text::Draw skips
                // such runs, and a word would vanish with them.
                last.whitespace = last.whitespace && r.whitespace;
                continue;
            }
        }
        merged.push_back(std::move(r));
    }
    line.runs = std::move(merged);
}

void Ellipsize(Line& line, const Builder& b, float boxWidth) {
    // The style is copied before the loop, which may remove every run. The link is not copied, so
    // the ellipsis does not become part of a link.
    TextStyle st;
    if (!line.runs.empty()) {
        const PlacedRun& last = line.runs.back();
        st.bold = last.bold;
        st.italic = last.italic;
        st.color = last.color;
        st.size = last.size;
    }
    const std::string ellipsis = "\xE2\x80\xA6";
    float ew = b.Width(ellipsis, st);
    // Spaces go even when the ellipsis fits, so it sits against a word. Take a box of 100,
    // characters and ellipsis 10 wide, and "abcdefgh ijk": the last word shrinks to "i", then
    // goes, the space follows, and the ellipsis ends the line at 90. In a box narrower than the
    // ellipsis, it is left alone.
    while (!line.runs.empty() && (line.width + ew > boxWidth + kEpsilon || line.runs.back().whitespace)) {
        PlacedRun& r = line.runs.back();
        std::vector<char32_t> cps = utf8::Decode(r.text);
        line.width -= r.width;
        if (cps.size() <= 1 || r.whitespace) {
            line.runs.pop_back();
            continue;
        }
        // The longest shorter prefix that leaves room for the ellipsis (searched by halving), else one code point.
        auto fits = [&](std::size_t n) {
            return line.width + b.Width(utf8::Encode(cps, 0, n), st) + ew <= boxWidth + kEpsilon;
        };
        // The upper bound is one below the present length, so each pass shortens the run and the
        // outer loop ends.
        std::size_t keep = 1, high = cps.size() - 1;
        while (keep < high) {
            std::size_t mid = keep + (high - keep + 1) / 2;
            if (fits(mid))
                keep = mid;
            else
                high = mid - 1;
        }
        r.text = utf8::Encode(cps, 0, keep);
        r.width = b.Width(r.text, st);
        line.width += r.width;
    }
    PlacedRun e = b.MakeRun(ellipsis, st, false);
    e.position.x = line.width;
    line.width += e.width;
    line.runs.push_back(std::move(e));
}

TextLayout BuildAt(const std::vector<Piece>& pieces, const TextSettings& s, Vector2 box, const ITextMeasurer& m,
                   float fontSize) {
    Builder builder(s, box, m, fontSize);
    std::vector<Line> lines = builder.Run(pieces);
    float y = 0;
    for (Line& line : lines) {
        line.y = y;
        // Spacing scales the step between lines but not the last line's own height: three lines of
        // 20 at 1.5 start at 0, 30 and 60 and total 80, not 90.
        y += line.height * s.lineSpacing;
    }
    TextLayout out;
    out.fontSize = fontSize;
    bool limited = box.y > 0 && s.overflow != TextOverflowMode::Overflow;
    std::size_t kept = lines.size();
    // Drops whole lines from the end until the last one fits. If not even the first fits, no lines
    // remain and the total height is 0.
    if (limited)
        while (kept > 0 && lines[kept - 1].y + lines[kept - 1].height > box.y + kEpsilon)
            --kept;
    out.truncated = kept < lines.size();
    lines.resize(kept);
    if (s.overflow == TextOverflowMode::Ellipsis && box.x > 0) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bool last = i + 1 == lines.size();
            if ((last && out.truncated) || lines[i].width > box.x + kEpsilon) {
                Ellipsize(lines[i], builder, box.x);
                out.truncated = true;
            }
        }
    }
    float total = lines.empty() ? 0 : lines.back().y + lines.back().height;
    float fx = AnchorFractionX(s.alignment), fy = AnchorFractionFromTop(s.alignment);
    // Negative when the text is taller than the box, so centred text of 120 in a box of 100 starts
    // at -10 and sticks out equally at both ends.
    float top = (box.y - total) * fy;
    for (Line& line : lines) {
        // Must come before merging: once words and numbers share a run, they could no longer be
        // reordered separately.
        if (s.rightToLeft) ToVisualOrder(line);
        MergeRuns(line);
        float left = (box.x - line.width) * fx;
        for (PlacedRun& r : line.runs) {
            // Shorter runs are set against the bottom of the line: a run 20 high in a line of 30
            // moves down by 10.
            r.position = {left + r.position.x, top + line.y + (line.height - r.lineHeight)};
            out.runs.push_back(std::move(r));
        }
        // Taken from line widths and not positions, so measuring in a box of zero width still
        // gives the true size.
        out.size.x = std::max(out.size.x, line.width);
    }
    out.size.y = total;
    out.lineCount = static_cast<int>(lines.size());
    return out;
}

TextLayout BuildSized(const std::vector<Piece>& pieces, const TextSettings& s, Vector2 box, const ITextMeasurer& m);

bool Fits(const TextLayout& l, Vector2 box, bool wrap) {
    // A dimension of zero or less sets no limit. Width is not tested when wrapping, as the line
    // builder has already broken the text to it.
    return (box.y <= 0 || l.size.y <= box.y + kEpsilon) && (wrap || box.x <= 0 || l.size.x <= box.x + kEpsilon);
}
} // namespace

TextLayout TextLayout::Build(const RichText& text, const TextSettings& s, Vector2 box, const ITextMeasurer& m) {
    bool capped = false;
    // The pieces do not depend on font size, so they are cut once and shared by all the sizes
    // tried.
    std::vector<Piece> pieces = Tokenize(text, capped);
    TextLayout layout = BuildSized(pieces, s, box, m);
    // BuildAt knows only of lines it cut, so text dropped by the code point cap is added here.
    layout.truncated |= capped;
    return layout;
}

namespace {

TextLayout BuildSized(const std::vector<Piece>& pieces, const TextSettings& s, Vector2 box, const ITextMeasurer& m) {
    if (!s.autoSize) return BuildAt(pieces, s, box, m, s.fontSize);
    // Limits become whole sizes from 1 to 1000, so 12.7 counts as 12 and an infinite limit as
    // 1000; the minimum and maximum may be given in either order.
    auto whole = [](float v) { return std::isfinite(v) ? std::clamp(std::floor(v), 1.0f, 1000.0f) : 1000.0f; };
    float lo = whole(std::min(s.fontSizeMin, s.fontSizeMax));
    float hi = std::max(lo, whole(std::max(s.fontSizeMin, s.fontSizeMax)));
    TextSettings probe = s;
    // A layout already cut to its box would pass Fits at sizes that are too large, so the trials
    // let the text overflow and only the final build cuts.
    probe.overflow = TextOverflowMode::Overflow;
    // The largest whole size that fits; the minimum when none does.
    int low = static_cast<int>(lo), high = static_cast<int>(hi), best = low;
    while (low <= high) {
        // Relies on larger text never fitting where smaller does not. From 10 to 40 with 22 the
        // largest that fits, it tries 25, 17, 21, 23 and 22: five builds and not 31.
        int mid = low + (high - low) / 2;
        if (Fits(BuildAt(pieces, probe, box, m, static_cast<float>(mid)), box, s.wordWrap)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return BuildAt(pieces, s, box, m, static_cast<float>(best));
}

} // namespace

} // namespace platform::ui
