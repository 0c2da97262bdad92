/*
 * Checks the text that Format produces for numbers, dates, spans and strings, and the errors it
 * raises for bad format strings. Each table pairs the expected text with a finished call, so the
 * formatting happens while the table is built and the loop merely compares. Standard formats,
 * custom patterns and composite items with alignment have a test each, and a last one covers
 * malformed input.
 */
#include "platform/text/Format.h"

#include "platform/core/Exceptions.h"
#include "platform/text/Clock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace platform;

TEST(Format, StandardNumberFormats) {
    // With no format, exponents start at 1E+15 and are used for 1E-06, while 15 digits and 0.0001
    // stay plain. G writes at least two exponent digits and E at least three. Hex shows the bits
    // at the argument's width, so an int of -1 is eight f's. A float is printed from its own
    // shortest digits, hence 0.1.
    const std::pair<std::string, std::string> cases[] = {
        {"7", Format("{0}", 7)},
        {"07", Format("{0:D2}", 7)},
        {"-007", Format("{0:D3}", -7)},
        {"123", Format("{0:D2}", 123)},
        {"-9223372036854775808", Format("{0}", std::numeric_limits<std::int64_t>::min())},
        {"18446744073709551615", Format("{0}", std::numeric_limits<std::uint64_t>::max())},
        {"12,345", Format("{0:N0}", 12345)},
        {"-1,234,567.89", Format("{0:N}", -1234567.891)},
        {"1,000", Format("{0:N0}", 999.5)},
        {"3.14", Format("{0:F2}", 3.14159)},
        {"2.68", Format("{0:F2}", 2.675)},
        {"0.13", Format("{0:F2}", 0.125)},
        {"3", Format("{0:F0}", 2.5)},
        {"-3", Format("{0:F0}", -2.5)},
        {"0.00", Format("{0:F2}", -0.001)},
        {"5.000", Format("{0:F3}", 5)},
        {"0.10", Format("{0:F2}", 0.1f)},
        {"12.50 %", Format("{0:P}", 0.125)},
        {"50 %", Format("{0:P0}", 0.5f)},
        {"FF", Format("{0:X}", 255)},
        {"ffffffff", Format("{0:x}", -1)},
        {"00ff", Format("{0:x4}", static_cast<std::uint8_t>(255))},
        {"0.1", Format("{0}", 0.1)},
        {"0.1", Format("{0}", 0.1f)},
        {"1E+15", Format("{0}", 1e15)},
        {"123456789012345", Format("{0}", 123456789012345.0)},
        {"1E-06", Format("{0:G}", 0.000001)},
        {"0.0001", Format("{0:G}", 0.0001)},
        {"12346", Format("{0:G5}", 12345.6)},
        {"1.23E+04", Format("{0:G3}", 12345)},
        {"1.234560E+003", Format("{0:E}", 1234.56)},
        {"-1.2e-005", Format("{0:e1}", -0.0000123)},
        {"0.30000000000000004", Format("{0:R}", 0.1 + 0.2)},
        {"NaN", Format("{0:F2}", std::nan(""))},
        {"-Infinity", Format("{0:N0}", -std::numeric_limits<double>::infinity())},
    };
    for (const auto& [expected, actual] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(Format, CustomNumberPatterns) {
    // Sections split by semicolons serve positive, negative and zero values. The choice respects
    // rounding: -0.001 becomes 0 and uses the zero section. A negative section writes its own
    // sign, while a lone section gets a minus in front, even before a literal. Extra integer
    // digits are never cut: 123 in "00" stays 123. A comma after the last digit place divides by
    // 1000, so 1234567 with K reads 1,235K.
    const std::pair<std::string, std::string> cases[] = {
        {"1.500", Format("{0:0.000}", 1.5)},
        {"0.333", Format("{0:0.000}", 1.0 / 3)},
        {"1,234,567", Format("{0:#,##0}", 1234567)},
        {"0", Format("{0:#,##0}", 0)},
        {"-1,234", Format("{0:#,##0}", -1234.4)},
        {"+1.5", Format("{0:+0.##;-0.##;0}", 1.5)},
        {"-0.25", Format("{0:+0.##;-0.##;0}", -0.254)},
        {"0", Format("{0:+0.##;-0.##;0}", 0)},
        {"0", Format("{0:+0.##;-0.##;0}", -0.001)},
        {"+2", Format("{0:+0.##;-0.##}", 2.0)},
        {"-2", Format("{0:+0.##;-0.##}", -2.0)},
        {"05", Format("{0:00}", 5)},
        {"123", Format("{0:00}", 123)},
        {"50%", Format("{0:0%}", 0.5)},
        {"1235", Format("{0:#}", 1234.5)},
        {"", Format("{0:#}", 0)},
        {".50", Format("{0:.00}", 0.5)},
        {"12.50", Format("{0:.00}", 12.5)},
        {"1.2", Format("{0:0.#}", 1.23)},
        {"2", Format("{0:0.#}", 1.96)},
        {"1.23E+03", Format("{0:0.00E+00}", 1234)},
        {"12.3e-3", Format("{0:00.0e0}", 0.0123)},
        {"1,235K", Format("{0:#,##0,K}", 1234567)},
        {"x=5 #", Format("{0:'x='0 \\#}", 5)},
        {"-x5", Format("{0:'x'0}", -5)},
        {"(12)", Format("{0:0;(0)}", -12)},
        {"(555) 0123", Format("{0:(###) ####}", 5550123)},
    };
    for (const auto& [expected, actual] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(Format, CompositeItemsAlignmentAndOtherArguments) {
    // The local row depends on this zone: 09:30:05 UTC is 06:30:05 at -03:00.
    Clock::SetTestLocalOffset(TimeSpan::FromHours(-3));
    DateTime when(2026, 12, 26, 9, 30, 5, 0, DateTimeKind::Utc);
    // A positive width pads on the left, a negative one on the right. Doubled braces are literals,
    // so "{{{0}}}" is a brace, the item and a brace. A null C string formats as empty text.
    const std::pair<std::string, std::string> cases[] = {
        {"Level 3 of 05", Format("Level {0} of {1:D2}", 3, 5)},
        {"[    5|5    |  x]", Format("[{0,5}|{0,-5}|{1,3}]", 5, "x")},
        {"{5}", Format("{{{0}}}", 5)},
        {"} {", Format("}} {{")},
        {"True False", Format("{0} {1}", true, false)},
        {"a b c", Format("{0} {1} {2}", 'a', std::string("b"), std::string_view("c"))},
        {"26/12/2026 09:30", Format("{0:dd/MM/yyyy HH:mm}", when)},
        {"2026-12-26T09:30:05.0000000Z", Format("{0:o}", when)},
        {"2026-12-26T06:30:05.0000000-03:00", Format("{0:o}", when.ToLocalTime())},
        {"01:02:03", Format("{0}", TimeSpan(1, 2, 3))},
        {"02:03", Format("{0:mm\\:ss}", TimeSpan(1, 2, 3))},
        {"1:02:03", Format("{0:g}", TimeSpan(1, 2, 3))},
        {"x{1}", Format("x{{1}}")},
        {"a", Format("{0}", static_cast<const char*>(nullptr)) + "a"},
    };
    for (const auto& [expected, actual] : cases)
        EXPECT_EQ(actual, expected);
    // There is no fixture here, so the static zone is cleared by hand. The loop uses EXPECT, which
    // does not return on a mismatch, so this line is still reached.
    Clock::Reset();
}

TEST(Format, MalformedFormatStringsThrow) {
    // With a single argument, index 1 is out of range. Excessive widths and precisions are refused
    // too.
    const char* bad[] = {"{",    "}",           "{0",     "{x}",   "{1}",   "{0:D2",   "{0,}",
                         "{-1}", "{0,9999999}", "{0:{}}", "a } b", "{0:Q}", "{0:N100}"};
    for (const char* format : bad)
        EXPECT_THROW(Format(format, 1.5), FormatException) << format;
    // D and X take integers only; a double or float is refused, not converted.
    EXPECT_THROW(Format("{0:D2}", 1.5), FormatException);
    EXPECT_THROW(Format("{0:X}", 1.5f), FormatException);
    EXPECT_THROW(Format("{0:yyyy 'x}", DateTime()), FormatException);
    // Only the first colon ends the index. The second belongs to the span's pattern, where it
    // would need escaping.
    EXPECT_THROW(Format("{0:hh:mm}", TimeSpan()), FormatException);
}
