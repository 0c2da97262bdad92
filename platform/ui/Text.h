// A text label: rich text (or plain player text), font size with optional auto-sizing, alignment, wrapping,
// overflow handling, right-to-left display and link hit-testing. Its preferred size feeds layout groups.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/detail/LayoutInputs.h"
#include "platform/ui/detail/LayoutInterfaces.h"
#include "platform/ui/detail/TextLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::ui {

// One laid-out character, for effects that move or recolour characters one by one.
struct TextCharacter {
    std::string text; // the code point, UTF-8
    Vector2 position; // top-left, box-local, y down
    float width = 0, size = 0;
    float baseline = 0; // box-local y of the baseline (the measurer gives no ascent: top plus the font size)
    Color color;
    bool bold = false, italic = false;
    bool visible = true; // false for spaces
    int link = -1;
};

class Text : public Graphic, public ILayoutElement, public detail::LayoutFieldsWatch {
public:
    Text() { ListWhileEnabled(EnabledComponents<Text>::List()); }
    const std::string& text() const { return text_; }
    void SetText(std::string value) {
        if (value == text_) return;
        text_ = std::move(value);
        detail::LayoutInputs::NoteChange();
    }

    // Markup is interpreted when on; switch off for text a player typed.
    bool richText = true;
    std::string font = "DejaVuSans";
    TextSettings settings;

    float fontSize() const { return settings.fontSize; }
    void SetFontSize(float size) { settings.fontSize = size > 0 ? size : settings.fontSize; }
    TextAnchor alignment() const { return settings.alignment; }
    void SetAlignment(TextAnchor a) { settings.alignment = a; }
    bool isRightToLeftText() const { return settings.rightToLeft; }
    void SetIsRightToLeftText(bool rtl) { settings.rightToLeft = rtl; }

    // The layout for the current text, settings and rectangle (cached).
    const TextLayout& layout() const;
    const RichText& parsed() const;
    // The text as shown, without markup.
    std::string GetParsedText() const { return parsed().PlainText(); }
    // Index of the link under a screen point, or -1.
    int FindIntersectingLink(Vector2 screenPoint) const;
    // The id of a link by index; empty when out of range.
    std::string GetLinkID(int index) const;
    const std::vector<std::string>& links() const { return parsed().links; }

    // The characters as laid out, in visual order, with their colours resolved.
    std::vector<TextCharacter> GetCharacters() const;
    // Box-local bounds of the laid-out text (y down from the top-left of the rectangle).
    Rect textBounds() const;
    // Runs just before drawing; when set, each character is drawn on its own as the handler left it.
    std::function<void(std::vector<TextCharacter>&)> onPreRender;

    // Set by input fields: draws a caret before this code point of the first line (-1: none).
    int caretIndex = -1;
    Color caretColor = Color::Black();

    void Draw(UiDrawContext& ctx) const override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

protected:
    bool LayoutFieldsChanged() override {
        bool changed = Seen(seenSettings_, settings);
        return Seen(seenRichText_, richText) || changed;
    }

private:
    TextSettings seenSettings_;
    bool seenRichText_ = true;
    // Box-local (y down) point from a screen point.
    Vector2 ToLocal(Vector2 screenPoint) const;
    void DrawCaret(UiDrawContext& ctx, const Rect& screen, float scale) const;
    void DrawCharacters(UiDrawContext& ctx, Vector2 origin, float scale) const;

    // Preferred sizes are asked for many times per layout pass; each is kept until what it depends on changes.
    struct PreferredCache {
        bool valid = false;
        TextSettings settings;
        float width = 0;
        const ITextMeasurer* measurer = nullptr;
        float value = 0;
    };
    float Preferred(PreferredCache& cache, float width, bool height) const;

    std::string text_;
    mutable PreferredCache preferredWidthCache_, preferredHeightCache_;
    mutable struct Cache {
        std::string text;
        bool richText = true;
        bool parsedValid = false;
        RichText parsed;
        TextSettings settings;
        Vector2 box{-1, -1};
        const ITextMeasurer* measurer = nullptr;
        bool layoutValid = false;
        TextLayout layout;
    } cache_;
};

} // namespace platform::ui
