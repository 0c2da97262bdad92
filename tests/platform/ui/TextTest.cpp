// Rich-text parsing (malformed tags shown as written), layout of lines (wrapping, overflow, auto-size, alignment,
// right-to-left), and link hit-testing on screen.
#include "platform/ui/Text.h"

#include "UiFixture.h"
#include "platform/ui/detail/RichText.h"
#include "platform/ui/detail/TextLayout.h"
#include "platform/ui/detail/Utf8.h"

namespace uitest {

namespace {
// "text|b|i|#rrggbb|size|link" per run; a trailing "/" marks a line break after the run.
std::string Describe(const RichText& r) {
    std::string out;
    for (const TextRun& run : r.runs) {
        if (!out.empty()) out += " ";
        out += "[" + run.text;
        if (run.style.bold) out += "|b";
        if (run.style.italic) out += "|i";
        // The colour is optional and is written only if a tag set it. An alpha other than 255
        // follows inside the brackets, as in "/128" for 80 hex, so it can't be mistaken for the
        // line break mark after them.
        if (run.style.color) {
            Color32 c = Color32::From(*run.style.color);
            char hex[16];
            std::snprintf(hex, sizeof hex, "|#%02x%02x%02x", c.r, c.g, c.b);
            out += hex;
            if (c.a != 255) out += "/" + std::to_string(c.a);
        }
        // A size of 0 or less and a link below 0 mean that the run has none; otherwise link is an
        // index into the links of the whole text.
        if (run.style.size > 0) out += "|" + std::to_string(static_cast<int>(run.style.size));
        if (run.style.link >= 0) out += "|link:" + r.links[static_cast<std::size_t>(run.style.link)];
        out += "]";
        if (run.lineBreak) out += "/";
    }
    return out;
}
} // namespace

TEST(RichText, ParsesTagsAndShowsMalformedOnesAsWritten) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // A tag that can't be used stays in the text, and its closing tag with it, without splitting
    // the run. In "<<b>x</b>" the first bracket is text and parsing picks up again at the second.
    // Names ignore case, the quotes round a link id are optional, an empty id is refused, and a
    // tag left open lasts to the end.
    const Case cases[] = {
        {"plain", "[plain]"},
        {"<b>bold</b> normal", "[bold|b] [ normal]"},
        {"<i><b>both</b></i>", "[both|b|i]"},
        {"<color=red>r</color><color=#00CC00>g</color>", "[r|#ff0000] [g|#00cc00]"},
        {"<color=#FF000080>half</color>", "[half|#ff0000/128]"},
        {"<COLOR=Cyan>c</color>", "[c|#00ffff]"},
        {"<size=48>big</size>small", "[big|48] [small]"},
        {"one<br>two\nthree", "[one]/ [two]/ [three]"},
        {"<link=\"shop\">Shop</link> now", "[Shop|link:shop] [ now]"},
        {"<link=faq>FAQ</link>", "[FAQ|link:faq]"},
        {"<wobble>x</wobble>", "[<wobble>x</wobble>]"},
        {"a < b > c", "[a < b > c]"},
        {"</b>closing nothing", "[</b>closing nothing]"},
        {"<color=notacolour>x</color>", "[<color=notacolour>x</color>]"},
        {"<color=#12345>x", "[<color=#12345>x]"},
        {"<size=-3>x<size=abc>", "[<size=-3>x<size=abc>]"},
        {"<link=\"\">x</link>", "[<link=\"\">x</link>]"},
        {"unclosed <b", "[unclosed <b]"},
        {"<<b>x</b>", "[<] [x|b]"},
        {"<b>open to the end", "[open to the end|b]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(RichText::Parse(c.input)), c.expected) << c.input;

    // The second argument turns tags off, but a line feed still breaks the line.
    EXPECT_EQ(Describe(RichText::Parse("<b>typed</b>\nby a player", false)), "[<b>typed</b>]/ [by a player]")
        << "markup off shows tags as text";
    EXPECT_EQ(RichText::Parse("<b>Hi</b> <color=red>there</color>").PlainText(), "Hi there");
}

TEST(TextLayoutTest, WrapsTruncatesAndAutoSizes) {
    FixedAdvanceTextMeasurer m; // 0.5 em per code point, 1.25 em lines
    TextSettings s;
    s.fontSize = 20; // 10 px per code point, 25 px lines
    RichText words = RichText::Parse("aaaa bbbb cccc dddd");

    // "aaaa bbbb" is 9 * 10 = 90 px and a third word would need 140, so two lines of 25 px result.
    // The height of 0 in the box sets no limit.
    TextLayout wrapped = TextLayout::Build(words, s, {100, 0}, m);
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_FLOAT_EQ(wrapped.size.y, 50);
    EXPECT_FLOAT_EQ(wrapped.size.x, 90) << "trailing spaces do not count";

    // 25 letters at ten to a line make 10 + 10 + 5.
    TextLayout longWord = TextLayout::Build(RichText::Parse("abcdefghijklmnopqrstuvwxy"), s, {100, 0}, m);
    EXPECT_EQ(longWord.lineCount, 3) << "a word wider than the box breaks between code points";

    s.overflow = TextOverflowMode::Truncate;
    // 30 px of height holds one line of 25, not two.
    TextLayout truncated = TextLayout::Build(words, s, {100, 30}, m);
    EXPECT_EQ(truncated.lineCount, 1);
    EXPECT_TRUE(truncated.truncated);

    s.overflow = TextOverflowMode::Ellipsis;
    TextLayout ellipsis = TextLayout::Build(words, s, {100, 30}, m);
    ASSERT_EQ(ellipsis.lineCount, 1);
    std::string line;
    for (const PlacedRun& r : ellipsis.runs)
        line += r.text;
    // The ellipsis is a single code point of three bytes, so 9 letters and spaces plus the
    // ellipsis fill the 100 px exactly.
    EXPECT_EQ(line, "aaaa bbbb\xE2\x80\xA6") << "the last visible line ends with an ellipsis";
    EXPECT_LE(ellipsis.size.x, 100);

    s.overflow = TextOverflowMode::Overflow;
    s.autoSize = true;
    s.fontSizeMin = 8;
    s.fontSizeMax = 40;
    // At size 12 the text takes two lines of 15 px, just filling the 30 px of height, so a fitting
    // size above the minimum exists.
    TextLayout fitted = TextLayout::Build(words, s, {100, 30}, m);
    EXPECT_LE(fitted.size.y, 30);
    EXPECT_LE(fitted.size.x, 100);
    EXPECT_GT(fitted.fontSize, 8);
    // Even at 8 px, 500 letters at 25 to a line need 20 lines of 10 px, far more than 30.
    TextLayout tooLong = TextLayout::Build(RichText::Parse(std::string(500, 'x')), s, {100, 30}, m);
    EXPECT_FLOAT_EQ(tooLong.fontSize, 8) << "nothing fits: the minimum";
}

// Counts the bytes it is asked to measure: the work a layout does.
class CountingMeasurer final : public FixedAdvanceTextMeasurer {
public:
    Vector2 Measure(const std::string& utf8, float size, bool bold) const override {
        measured += utf8.size();
        return FixedAdvanceTextMeasurer::Measure(utf8, size, bold);
    }
    // Mutable because Measure is const; a new measurer per layout starts the count at 0.
    mutable std::size_t measured = 0;
};

// A long unbroken run (a hostile name, a broken translation) is laid out in work that grows with what is shown:
// the run is broken line by line, and a label lays out at most its cap of code points, marked truncated.
TEST(TextLayoutTest, ALongUnbrokenRunIsCappedAndBrokenInLinearWork) {
    TextSettings s;
    s.fontSize = 20;
    for (TextOverflowMode overflow : {TextOverflowMode::Overflow, TextOverflowMode::Ellipsis}) {
        s.overflow = overflow;
        CountingMeasurer m;
        const TextLayout layout = TextLayout::Build(RichText::Parse(std::string(100000, 'x')), s, {100, 0}, m);
        EXPECT_TRUE(layout.truncated);
        std::size_t shown = 0;
        for (const PlacedRun& r : layout.runs)
            shown += r.text.size();
        // Holds in both modes, so stopping at the cap adds no ellipsis: its three bytes would show
        // up in this sum.
        EXPECT_EQ(shown, TextLayout::MaxLaidOutCodePoints);
        // Ten letters of 10 px fill a line; the extra one is the last line, which is not full.
        EXPECT_EQ(layout.lineCount, static_cast<int>(TextLayout::MaxLaidOutCodePoints / 10 + 1));
        // Measuring the whole remaining run again for every line would grow with the square of the
        // length and break this bound.
        EXPECT_LT(m.measured, 16 * TextLayout::MaxLaidOutCodePoints) << "measured bytes grow with the text";
    }
    // A short run in a narrow box ends in an ellipsis after as much as fits.
    s.overflow = TextOverflowMode::Ellipsis;
    CountingMeasurer m;
    // Here the height of 30 leaves one line, so the work is held against the 3000 letters put in.
    const TextLayout one = TextLayout::Build(RichText::Parse(std::string(3000, 'y')), s, {100, 30}, m);
    ASSERT_EQ(one.lineCount, 1);
    EXPECT_LE(one.size.x, 100);
    EXPECT_LT(m.measured, 16 * 3000u);
}

TEST(TextLayoutTest, AlignsLinesAndShowsRightToLeftTextInVisualOrder) {
    FixedAdvanceTextMeasurer m;
    TextSettings s;
    s.fontSize = 20;
    s.alignment = TextAnchor::MiddleRight;
    TextLayout right = TextLayout::Build(RichText::Parse("abc"), s, {200, 100}, m);
    ASSERT_EQ(right.runs.size(), 1u);
    // Three letters are 30 px wide, so x is 200 - 30 = 170; a 25 px line centred in 100 px starts
    // at 37.5.
    EXPECT_EQ(right.runs[0].position, (Vector2{170, 37.5f}));
    s.alignment = TextAnchor::MiddleLeft;
    EXPECT_EQ(TextLayout::Build(RichText::Parse("abc"), s, {200, 100}, m).runs[0].position, (Vector2{0, 37.5f}));

    // Hebrew letters alef, bet, gimel then a number: the letters are shown reversed, the number stays readable.
    s.rightToLeft = true;
    TextLayout rtl = TextLayout::Build(RichText::Parse("\xD7\x90\xD7\x91\xD7\x92 42"), s, {200, 100}, m);
    std::string shown;
    for (const PlacedRun& r : rtl.runs)
        shown += r.text;
    // The runs are joined from left to right as drawn: the number, the space, then gimel, bet and
    // alef.
    EXPECT_EQ(shown, "42 \xD7\x92\xD7\x91\xD7\x90");
}

TEST_F(UiTest, LinksAreFoundUnderTheirScreenPosition) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* o = Box(canvas, "Terms", {100, 100, 600, 100});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(20); // 10 px per code point, top line from y 200 down to 175
    text->SetText("Read the <link=\"terms\">terms</link> and <link=privacy>privacy</link>");
    // "Read the " is 9 code points, so the first link covers x 190 to 240 and the point at 210 is
    // inside. The second starts at code point 19, x 290.
    EXPECT_EQ(text->GetLinkID(text->FindIntersectingLink({100 + 9 * 10 + 20, 190})), "terms");
    EXPECT_EQ(text->GetLinkID(text->FindIntersectingLink({100 + 19 * 10 + 5, 180})), "privacy");
    EXPECT_EQ(text->FindIntersectingLink({100 + 2 * 10, 190}), -1) << "plain words";
    // Same column as the first link and still inside the text's rectangle, which reaches down to
    // 100, so only the height of the line rules it out.
    EXPECT_EQ(text->FindIntersectingLink({100 + 9 * 10 + 20, 150}), -1) << "below the line";
    // There are two links, and an index beyond them gives an empty id. The -1 above is what the
    // search returns when it finds none.
    EXPECT_EQ(text->GetLinkID(7), "");
    EXPECT_EQ(text->GetParsedText(), "Read the terms and privacy");
}

TEST_F(UiTest, TextDrawsOneEntryPerStyledRunInScreenPixels) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* o = Box(canvas, "Title", {0, 1820, 1080, 100});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(40);
    text->color = Color::White();
    text->SetText("<b>Level</b> <color=#FFCC00>12</color>");
    DrawList list;
    UiSystem::Render(list);
    ASSERT_EQ(list.texts.size(), 2u) << "spaces take room but draw nothing";
    EXPECT_EQ(list.texts[0].text, "Level");
    EXPECT_TRUE(list.texts[0].bold);
    // The rectangle's top, 1820 + 100, is the screen's top edge, which is y 0 here because the
    // draw list counts downwards.
    EXPECT_EQ(list.texts[0].position, (Vector2{0, 0})) << "top-left origin of the draw list";
    EXPECT_EQ(list.texts[1].text, "12");
    // At size 40 a code point takes 20 px and a bold one a tenth more: 5 * 22 = 110 for the word,
    // plus 20 for the space, is 130.
    EXPECT_EQ(list.texts[1].position, (Vector2{5 * 20 * 1.1f + 20, 0})) << "after the bold word and a space";
    EXPECT_EQ(list.texts[1].color, (Color32{255, 204, 0, 255}));
    EXPECT_FLOAT_EQ(list.texts[1].size, 40);
}

TEST_F(UiTest, PreRenderHandlerMovesCharactersOneByOne) {
    SceneObject* canvas = MakeCanvas();
    auto* text = Box(canvas, "Wave", {0, 1820, 1080, 100})->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("a <color=red>b</color>c");
    // Taken before the handler is set, so these are the plain positions. Every code point has an
    // entry, the space included, which is why "b" has index 2 and x 20.
    std::vector<TextCharacter> chars = text->GetCharacters();
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[2].text, "b");
    EXPECT_EQ(chars[2].position.x, 20);
    EXPECT_EQ(chars[2].color, Color::Red());
    EXPECT_FALSE(chars[1].visible);
    // The baseline lies one font size, 20 px, below the top of the 25 px line.
    EXPECT_FLOAT_EQ(chars[2].baseline, chars[2].position.y + 20);
    ExpectRect(text->textBounds(), {0, 0, 40, 25}, "bounds of one line of four characters");

    // The handler gets the characters by reference and its edits are what is drawn. The index
    // counts the hidden space too, so "b" rises by 2 * 5 = 10 and "c" by 15; smaller y is higher
    // up in the draw list.
    text->onPreRender = [](std::vector<TextCharacter>& cs) {
        for (std::size_t i = 0; i < cs.size(); ++i)
            cs[i].position.y -= static_cast<float>(i) * 5;
    };
    DrawList list;
    UiSystem::Render(list);
    ASSERT_EQ(list.texts.size(), 3u) << "the space draws nothing";
    EXPECT_EQ(list.texts[1].text, "b");
    EXPECT_EQ(list.texts[1].position, (Vector2{20, -10}));
    EXPECT_EQ(list.texts[2].position, (Vector2{30, -15}));
}

TEST(Utf8, BadBytesBecomeReplacementCharacters) {
    // Counts code points, not bytes: the accented letter takes two of the six bytes.
    EXPECT_EQ(utf8::Length("h\xC3\xA9llo"), 5u);
    EXPECT_FALSE(utf8::IsValid("\xC0\xAF"));     // overlong
    EXPECT_FALSE(utf8::IsValid("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(utf8::IsValid("\xE2\x82"));     // cut short
    EXPECT_TRUE(utf8::IsValid("\xF0\x9F\x98\x80"));
    // The bad byte gives one U+FFFD and decoding goes on with the next byte. The literal is split
    // because "b" is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(utf8::Decode("a\xFF"
                           "b"),
              (std::vector<char32_t>{U'a', 0xFFFD, U'b'}));
}

} // namespace uitest
