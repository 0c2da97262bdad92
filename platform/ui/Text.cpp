/*
 * Lays out, measures, hit-tests and draws a label, with its results cached behind const methods.
 * Data flows from text_ through parsed() to layout(), whose runs are in box-local units with y
 * down; drawing scales them to the screen and link lookup takes screen points back the other way.
 * There is no explicit dirty flag for settings or size: each getter compares its inputs with those
 * of the last build. Because of this the const getters write to the object, and a reference from
 * layout() shows new contents after a rebuild.
 */
#include "platform/ui/Text.h"

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/detail/Utf8.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

const RichText& Text::parsed() const {
    // parsedValid is needed beside the comparisons because an empty text equals the cache's
    // initial text before anything has been parsed.
    if (!cache_.parsedValid || cache_.text != text_ || cache_.richText != richText) {
        cache_.parsed = RichText::Parse(text_, richText);
        cache_.text = text_;
        cache_.richText = richText;
        cache_.parsedValid = true;
        // The layout and preferred-size caches do not compare the text themselves, so they depend
        // on being cleared here.
        cache_.layoutValid = false;
        preferredWidthCache_.valid = preferredHeightCache_.valid = false;
    }
    return cache_.parsed;
}

const TextLayout& Text::layout() const {
    // Has to run before layoutValid is tested, since it clears that flag when the text or richText
    // changed.
    const RichText& rich = parsed();
    RectTransform* rt = rectTransform();
    Vector2 box = rt ? rt->rect().size() : Vector2{};
    const ITextMeasurer* m = &TextMeasurement::Instance();
    if (!cache_.layoutValid || cache_.box != box || !(cache_.settings == settings) || cache_.measurer != m) {
        cache_.layout = TextLayout::Build(rich, settings, box, *m);
        cache_.box = box;
        cache_.settings = settings;
        cache_.measurer = m;
        cache_.layoutValid = true;
    }
    return cache_.layout;
}

float Text::Preferred(PreferredCache& cache, float width, bool height) const {
    const RichText& rich = parsed(); // invalidates the caches when the text changed
    const ITextMeasurer* m = &TextMeasurement::Instance();
    // The height flag is not part of the key, so a cache must be used with one value of it:
    // preferredWidthCache_ with false, preferredHeightCache_ with true.
    if (cache.valid && cache.settings == settings && cache.width == width && cache.measurer == m) return cache.value;
    TextSettings s = settings;
    // Auto-sizing and cutting fit the text to a box, while this asks what the text wants at its
    // set size, so both are turned off in a copy. The cache keeps the original settings, as those
    // are what the next call compares.
    s.autoSize = false;
    s.overflow = TextOverflowMode::Overflow;
    // A zero dimension means no limit: height is always open here, and a width of 0 also turns
    // wrapping off, so lines end only at explicit breaks.
    Vector2 size = TextLayout::Build(rich, s, {width, 0}, *m).size;
    cache = {true, settings, width, m, height ? size.y : size.x};
    return cache.value;
}

float Text::preferredWidth() const {
    return Preferred(preferredWidthCache_, 0, false);
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    // Depends on the rectangle's present width, so the width has to be settled before this is
    // read; a narrower box wraps into more lines.
    return Preferred(preferredHeightCache_, rt ? rt->rect().width : 0, true);
}

Vector2 Text::ToLocal(Vector2 p) const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->screenRect();
    Vector2 scale = rt->worldScale();
    // A zero scale would divide by zero and is treated as 1; the sign is dropped so mirrored
    // objects still measure forward from the left edge.
    float sx = scale.x != 0 ? std::fabs(scale.x) : 1.0f, sy = scale.y != 0 ? std::fabs(scale.y) : 1.0f;
    // Screen y grows upwards and layout y downwards, hence yMax minus p.y: with a top edge at 300
    // and a scale of 2, a point at 260 becomes 20.
    return {(p.x - r.xMin()) / sx, (r.yMax() - p.y) / sy};
}

int Text::FindIntersectingLink(Vector2 screenPoint) const {
    Vector2 local = ToLocal(screenPoint);
    for (const PlacedRun& run : layout().runs) {
        if (run.link < 0) continue;
        if (Rect(run.position.x, run.position.y, run.width, run.lineHeight).Contains(local)) return run.link;
    }
    return -1;
}

std::string Text::GetLinkID(int index) const {
    const auto& ids = links();
    return index >= 0 && static_cast<std::size_t>(index) < ids.size() ? ids[static_cast<std::size_t>(index)] : "";
}

std::vector<TextCharacter> Text::GetCharacters() const {
    std::vector<TextCharacter> out;
    const ITextMeasurer& m = TextMeasurement::Instance();
    for (const PlacedRun& run : layout().runs) {
        float x = run.position.x;
        for (char32_t cp : utf8::Decode(run.text)) {
            TextCharacter c;
            utf8::Append(c.text, cp);
            // Each character is measured alone and x advances by these widths, not by the run's
            // own width.
            c.width = m.Measure(c.text, run.size, run.bold).x;
            c.position = {x, run.position.y};
            c.size = run.size;
            c.baseline = run.position.y + run.size;
            // A run's own colour replaces the label's colour but still takes its alpha, so fading
            // the label fades coloured runs too.
            c.color = run.color ? *run.color * Color(1, 1, 1, color.a) : color;
            c.bold = run.bold;
            c.italic = run.italic;
            c.visible = cp != U' ';
            c.link = run.link;
            x += c.width;
            out.push_back(std::move(c));
        }
    }
    return out;
}

Rect Text::textBounds() const {
    const TextLayout& l = layout();
    if (l.runs.empty()) return {};
    // Seeded from the first run and not from 0, as centred or right-aligned text would otherwise
    // stretch the bounds to the box's left edge.
    float x0 = l.runs.front().position.x, y0 = l.runs.front().position.y, x1 = x0, y1 = y0;
    for (const PlacedRun& r : l.runs) {
        x0 = std::min(x0, r.position.x);
        y0 = std::min(y0, r.position.y);
        x1 = std::max(x1, r.position.x + r.width);
        y1 = std::max(y1, r.position.y + r.lineHeight);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void Text::DrawCharacters(UiDrawContext& ctx, Vector2 origin, float scale) const {
    // A fresh list for each draw, so a handler's edits do not build up from one draw to the next.
    std::vector<TextCharacter> chars = GetCharacters();
    try {
        onPreRender(chars);
    } catch (const std::exception& e) {
        // After a throw the characters are still drawn, with whatever the handler had changed by
        // then.
        Log::Exception(e, "Text.onPreRender");
    }
    for (const TextCharacter& ch : chars) {
        Color c = ch.color * tint();
        c.a *= ctx.alpha;
        if (!ch.visible || c.a <= 0) continue;
        DrawText t;
        t.text = ch.text;
        t.position = origin + ch.position * scale;
        t.size = ch.size * scale;
        t.color = Color32::From(c);
        t.bold = ch.bold;
        t.italic = ch.italic;
        ctx.list().AddText(std::move(t));
    }
}

void Text::Draw(UiDrawContext& ctx) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->screenRect();
    float scale = std::fabs(rt->worldScale().x);
    Vector2 origin = ctx.ToList(Vector2{r.xMin(), r.yMax()});
    if (onPreRender) {
        DrawCharacters(ctx, origin, scale);
        if (caretIndex >= 0) DrawCaret(ctx, r, scale);
        return;
    }
    for (const PlacedRun& run : layout().runs) {
        if (run.whitespace) continue;
        DrawText t;
        t.text = run.text;
        t.position = origin + run.position * scale;
        t.size = run.size * scale;
        Color base = run.color ? *run.color * Color(1, 1, 1, color.a) : color;
        Color c = base * tint();
        c.a *= ctx.alpha;
        if (c.a <= 0) continue;
        t.color = Color32::From(c);
        t.bold = run.bold;
        t.italic = run.italic;
        ctx.list().AddText(std::move(t));
    }
    if (caretIndex >= 0) DrawCaret(ctx, r, scale);
}

void Text::DrawCaret(UiDrawContext& ctx, const Rect& r, float scale) const {
    // Visible in the first half of each second; unscaled time keeps it blinking when the game's
    // time is stopped.
    if (std::fmod(Time::unscaledTime(), 1.0) >= 0.5) return;
    const ITextMeasurer& m = TextMeasurement::Instance();
    std::vector<char32_t> cps = utf8::Decode(parsed().PlainText());
    std::string prefix = utf8::Encode(cps, 0, static_cast<std::size_t>(caretIndex));
    const TextLayout& l = layout();
    // With no runs the alignment gives the start. The rectangle is in screen units, so it is
    // divided by the scale first: 400 wide at scale 2 and centred starts at 100.
    float lineStart = l.runs.empty() ? r.width / std::max(scale, 1e-3f) * AnchorFractionX(settings.alignment)
                                     : l.runs.front().position.x;
    float top = l.runs.empty() ? 0 : l.runs.front().position.y;
    // Uses the layout's font size and not settings.fontSize, because auto-sizing may have chosen
    // another.
    float x = lineStart + m.Measure(prefix, l.fontSize, settings.bold).x;
    Vector2 origin = ctx.ToList(Vector2{r.xMin(), r.yMax()});
    Vector2 a = origin + Vector2{x, top} * scale, b = a + Vector2{0, m.LineHeight(l.fontSize) * scale};
    Color c = caretColor;
    c.a *= ctx.alpha;
    ctx.list().AddLine(a, b, std::max(1.0f, 2 * scale), c);
}

} // namespace platform::ui
