// Damaged input for the text readers: dates, time spans, numbers, format strings, UTF-8 and rich text. Each case
// must give a usable result or a refusal, and the only exception a format string may raise is FormatException.
#include "platform/core/Exceptions.h"
#include "platform/robustness/Mutator.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/detail/NumberParse.h"
#include "platform/text/TimeSpan.h"
#include "platform/text/detail/Utf8.h"
#include "platform/ui/detail/RichText.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using robustness::Mutator;
using namespace platform;

// Rounds for each test in this group. The tests use separate seeds, 11 to 15, so the cases of one
// do not depend on another having run.
constexpr int Cases = 3000;

TEST(TextReadersRobustness, DateTimeParsersRefuseOrGiveAnInRangeValue) {
    // Chosen at the edges: a leap day, the first instant, and the last one with offset -14:00,
    // which lies 14 hours later in universal time and so beyond the year 9999.
    const std::vector<std::string> seeds = {"2024-02-29T23:59:59.9999999Z", "2024-03-10T12:00:00.5+05:30",
                                            "0001-01-01T00:00:00", "9999-12-31T23:59:59.9999999-14:00",
                                            "2024-01-01 10:00:00"};
    // Mixes one-letter standard formats with spelled-out patterns, including one without any
    // separators, where field widths alone decide the split.
    const std::vector<std::string> formats = {"o", "yyyy-MM-dd", "dd/MM/yyyy HH:mm:ss", "yyyyMMddHHmmssfffffff",
                                              "s", "u",          "MMM d, yyyy"};
    Mutator m(11);
    for (int i = 0; i < Cases; ++i) {
        const std::string text = m.Mutate(seeds[m.Below(seeds.size())]);
        // Three formats in four stay intact, so that damaged texts also meet formats that work.
        const std::string format =
            m.OneIn(4) ? m.Mutate(formats[m.Below(formats.size())]) : formats[m.Below(formats.size())];
        // Shared by all attempts of a round, so it is looked at only after a call has returned
        // true.
        DateTime result;
        for (auto styles : {DateTimeStyles::None, DateTimeStyles::AdjustToUniversal, DateTimeStyles::RoundtripKind}) {
            if (DateTime::TryParse(text, result, styles)) {
                EXPECT_GE(result.Ticks(), 0) << "case " << i;
                EXPECT_LE(result.Ticks(), DateTime::MaxTicks) << "case " << i;
            }
            if (DateTime::TryParseExact(text, format, result, styles)) {
                EXPECT_LE(result.Ticks(), DateTime::MaxTicks) << "case " << i;
            }
        }
        // Parse reports refusal by throwing. FormatException is the only one caught, so any other
        // exception leaves the loop and fails the test.
        try {
            (void)DateTime::Parse(text);
        } catch (const FormatException&) {}
    }
}

TEST(TextReadersRobustness, TimeSpanAndNumberParsersNeverOverflow) {
    // Includes lower limits: the long time span is -2^63 ticks of 100 nanoseconds, and -2147483648
    // is the smallest int. Neither has a positive counterpart in its type, so reading the digits
    // first and negating afterwards would overflow.
    const std::vector<std::string> seeds = {
        "1.02:03:04.5", "-10675199.02:48:05.4775808", "00:00:01", "42", "3.14159", "-2147483648", "1e38", " +17 "};
    Mutator m(12);
    for (int i = 0; i < Cases; ++i) {
        const std::string text = m.Mutate(seeds[m.Below(seeds.size())]);
        TimeSpan span;
        (void)TimeSpan::TryParse(text, span);
        int n = 7;
        std::int64_t wide = 7;
        std::uint32_t u = 7;
        float f = 7;
        double d = 7;
        // A text read as an int reads as the same 64-bit value.
        if (TryParseInt(text, n)) {
            // ASSERT and not EXPECT, since without a value read the comparison below would only
            // see the initial 7.
            ASSERT_TRUE(TryParseInt64(text, wide)) << "case " << i << " \"" << text << "\"";
            EXPECT_EQ(wide, n);
        }
        (void)TryParseInt64(text, wide);
        (void)TryParseUInt32(text, u);
        (void)TryParseFloat(text, f);
        (void)TryParseDouble(text, d);
    }
}

TEST(TextReadersRobustness, BadFormatStringsThrowOnlyFormatException) {
    // The indexes refer to the seven arguments of the first call below. The second call passes
    // three, so "{3:c}" asks for one that is not there even when undamaged.
    const std::vector<std::string> seeds = {
        "{0} of {1}", "{0:D2}:{1:F2}", "{0,-8:N0}|{1,6}", "{2:yyyy-MM-dd HH:mm}", "{0:+0.##;-0.##}",
        "{3:c}",      "{0:0.000}",     "{{{0}}}",         "{1:X8} {0:P1}",        "{0:E3} {1:G}"};
    const DateTime when(638'000'000'000'000'000);
    const TimeSpan span(0, 1, 2, 3, 500);
    Mutator m(13);
    for (int i = 0; i < Cases; ++i) {
        const std::string format = m.Mutate(seeds[m.Below(seeds.size())]);
        // Both calls share one try, so a format refused by the first is not tried on the second.
        // Handlers are tested in order, so FormatException has to stand before the general one to
        // count as a proper refusal.
        try {
            (void)Format(format, 1234567, -2.5, when, span, "text", true, std::numeric_limits<std::int64_t>::min());
            (void)Format(format, std::nan(""), INFINITY, 0u);
        } catch (const FormatException&) {
        } catch (const std::exception& e) {
            // Records the failure without ending the test, so the remaining formats still run.
            ADD_FAILURE() << "case " << i << " \"" << format << "\": " << e.what();
        }
    }
}

TEST(TextReadersRobustness, Utf8HelpersAgreeOnMalformedText) {
    Mutator m(14);
    for (int i = 0; i < Cases; ++i) {
        // Holds characters of one, two, three and four bytes, so cuts and flips hit sequences of
        // each length.
        const std::string text = m.Mutate("Héllo wörld – 日本語 🎉 ok");
        const std::u32string decoded = Utf8::Decode(text);
        // Length must count a broken sequence just as Decode does, or positions taken from one
        // would not fit the other.
        EXPECT_EQ(decoded.size(), Utf8::Length(text));
        const std::string clean = Utf8::Sanitize(text);
        EXPECT_TRUE(Utf8::IsValid(clean));
        // Runs from 0 to one more than the decoded length, so cutting to nothing and asking for
        // more than there is both occur.
        const std::size_t keep = m.Below(decoded.size() + 2);
        const std::string_view cut = Utf8::Truncate(text, keep);
        EXPECT_LE(Utf8::Length(cut), keep);
        // The cut must be an unchanged prefix of the input, with no repair of broken bytes on the
        // way.
        EXPECT_EQ(cut, std::string_view(text).substr(0, cut.size()));
    }
}

TEST(TextReadersRobustness, RichTextGivesConsistentRunsForMalformedMarkup) {
    const std::vector<std::string> seeds = {
        "<b>Bold</b> and <i>it<color=red>al</color>ic</i>", "<size=40>Big</size><br>next",
        "<link=\"shop\">Tap <color=#FF00FFAA>here</color></link>", "plain\nlines\n", "<color=#12>x</color>"};
    Mutator m(15);
    for (int i = 0; i < Cases; ++i) {
        const std::string text = m.Mutate(seeds[m.Below(seeds.size())]);
        // One text in four is parsed with markup off.
        const bool markup = !m.OneIn(4);
        const ui::RichText rich = ui::RichText::Parse(text, markup);
        for (const auto& run : rich.runs) {
            // A link is an index into rich.links. Casting the size keeps the comparison signed, so
            // a negative index passes instead of turning into a huge unsigned number.
            EXPECT_TRUE(run.style.link < static_cast<int>(rich.links.size())) << "case " << i;
            // Sizes come from the text, and damage can insert "<size=99999999999>" or change the
            // digits. The finite test is needed too, as infinity alone would satisfy >= 0.
            EXPECT_TRUE(std::isfinite(run.style.size) && run.style.size >= 0) << "case " << i;
        }
        // With markup off, tags are plain text, so no run may differ from the default style.
        if (!markup) {
            for (const auto& run : rich.runs)
                EXPECT_EQ(run.style, ui::TextStyle{}) << "case " << i;
        }
    }
}

} // namespace
