/*
 * Splits text into runs of one style each, reading a small set of tags on the way. Parse() scans
 * the input and hands plain stretches to Parser::Text() and tag bodies to Parser::Apply(). The
 * parser collects text in a buffer and turns it into a run when the style is about to change, a
 * line ends or the input ends. A tag that is not accepted stays in the text as written.
 */
#include "platform/ui/detail/RichText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace platform::ui {

namespace {
constexpr std::size_t kMaxTagLength = 256;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is required because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The whole string must be a finite number above 0 and up to 1000, so "24" passes while "24px",
// "nan" and "0" fail. On failure out is left untouched.
bool ParseSize(std::string_view v, float& out) {
    std::string s(Unquote(v));
    if (s.empty() || s.size() > 16) return false;
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(f) || f <= 0 || f > 1000) return false;
    out = f;
    return true;
}

// Holds the open tags by kind: counters for bold and italic, stacks for the rest. Kinds are
// independent, so tags of different kinds may close in a different order than they opened.
class Parser {
public:
    RichText out;

    void Text(std::string_view s) { pending_.append(s); }
    void Break() { Flush(true); }
    void Finish() { Flush(false); }

    // Applies a tag's meaning; false when the tag means nothing here and must be shown as text.
    bool Apply(std::string_view raw) {
        std::string tag = Lower(raw);
        if (tag == "br" || tag == "br/" || tag == "br /") return Break(), true;
        // Flush comes before the counter changes, here and in the other tags, because it stamps
        // the buffered text with the style in force at that moment.
        if (tag == "b" || tag == "i") return Flush(false), ++(tag == "b" ? bold_ : italic_), true;
        if (tag == "/b") return Pop(bold_);
        if (tag == "/i") return Pop(italic_);
        if (tag == "/color") return PopStack(colors_);
        if (tag == "/size") return PopStack(sizes_);
        if (tag == "/link") return PopStack(links_);
        // Values are cut from the raw tag, not the lowered copy, so link ids keep their case.
        auto value = [&](std::string_view name) { return raw.substr(name.size()); };
        if (tag.rfind("color=", 0) == 0) return OpenColor(Unquote(value("color=")));
        if (tag.rfind("size=", 0) == 0) {
            float size;
            if (!ParseSize(value("size="), size)) return false;
            Flush(false);
            sizes_.push_back(size);
            return true;
        }
        if (tag.rfind("link=", 0) == 0) {
            std::string_view id = Unquote(value("link="));
            if (id.empty()) return false;
            Flush(false);
            // The style stores an index into out.links, taken before the id is added: the first
            // link gets 0. A repeated id gets a new entry.
            links_.push_back(static_cast<int>(out.links.size()));
            out.links.emplace_back(id);
            return true;
        }
        return false;
    }

private:
    bool OpenColor(std::string_view v) {
        Color c;
        bool ok = !v.empty() && v.front() == '#'
                      ? (v.size() == 7 || v.size() == 9) && Color::TryParseHtmlString(std::string(v).c_str(), c)
                      : RichText::TryNamedColor(Lower(v), c);
        if (!ok) return false;
        Flush(false);
        colors_.push_back(c);
        return true;
    }
    bool Pop(int& counter) {
        // A closing tag with nothing open is refused and therefore appears as text.
        if (counter == 0) return false;
        Flush(false);
        --counter;
        return true;
    }
    template <typename T> bool PopStack(std::vector<T>& stack) {
        if (stack.empty()) return false;
        Flush(false);
        stack.pop_back();
        return true;
    }
    TextStyle Current() const {
        TextStyle s;
        s.bold = bold_ > 0;
        s.italic = italic_ > 0;
        if (!colors_.empty()) s.color = colors_.back();
        if (!sizes_.empty()) s.size = sizes_.back();
        if (!links_.empty()) s.link = links_.back();
        return s;
    }
    void Flush(bool lineBreak) {
        // A line break passes even with an empty buffer, so blank lines produce a run too.
        if (pending_.empty() && !lineBreak) return;
        TextStyle style = Current();
        // Joins text to the previous run when the style came back unchanged, as in "a<b></b>c",
        // which gives one run "ac". A run that ends a line is not extended.
        if (!lineBreak && !out.runs.empty() && !out.runs.back().lineBreak && out.runs.back().style == style) {
            out.runs.back().text += pending_;
        } else {
            out.runs.push_back({pending_, style, lineBreak});
        }
        pending_.clear();
    }

    std::string pending_;
    int bold_ = 0, italic_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<int> links_;
};
} // namespace

// Matches lower-case names exactly; the caller lowers them first.
bool RichText::TryNamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", Color::Black()},
        {"white", Color::White()},
        {"red", Color::Red()},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", Color::Green()},
        {"blue", Color::Blue()},
        {"yellow", {1, 1, 0, 1}},
        {"cyan", Color::Cyan()},
        {"aqua", Color::Cyan()},
        {"magenta", Color::Magenta()},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"silver", {0.75f, 0.75f, 0.75f, 1}},
        {"navy", {0, 0, 0.5f, 1}},
        {"teal", {0, 0.5f, 0.5f, 1}},
    };
    for (const auto& n : kNames)
        if (name == n.name) return out = n.color, true;
    return false;
}

RichText RichText::Parse(std::string_view text, bool markup) {
    Parser p;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            p.Break();
            ++i;
            continue;
        }
        if (c == '<' && markup) {
            // Stopping at either bracket makes a second '<' before any '>' mark the first as plain
            // text, so in "1 < 2 <b>" the bold tag is still found.
            std::size_t close = text.find_first_of("<>", i + 1);
            if (close != std::string_view::npos && text[close] == '>' && close - i - 1 <= kMaxTagLength &&
                p.Apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // Searching from i + 1 consumes at least one character, which keeps a refused '<' from
        // being examined forever.
        std::size_t next = text.find_first_of(markup ? "<\n" : "\n", i + 1);
        if (next == std::string_view::npos) next = text.size();
        p.Text(text.substr(i, next - i));
        i = next;
    }
    p.Finish();
    // The member would be copied without the explicit move, since it is not a local variable
    // itself.
    return std::move(p.out);
}

std::string RichText::PlainText() const {
    std::string s;
    for (const auto& r : runs) {
        s += r.text;
        if (r.lineBreak) s += '\n';
    }
    return s;
}

} // namespace platform::ui
