/*
 * Checks the string helpers, the UTF-8 codec and the number parsers. Case folding touches ASCII
 * letters only, and text is otherwise handled as bytes, while the Utf8 functions count code
 * points. The parsers return false on bad text and leave the output as it was, which the tests
 * prove by carrying a known value through the failing rows.
 */
#include "platform/text/Strings.h"

#include "platform/core/Exceptions.h"
#include "platform/text/detail/NumberParse.h"
#include "platform/text/detail/Utf8.h"

#include <cmath>
#include <gtest/gtest.h>
#include <unordered_map>

using namespace platform;

TEST(Strings, OrdinalAndIgnoreCaseComparisons) {
    constexpr auto ic = StringComparison::OrdinalIgnoreCase;
    EXPECT_TRUE(Strings::Equals("Level_A", "level_a", ic));
    EXPECT_FALSE(Strings::Equals("Level_A", "level_a"));
    // Ordinal order compares bytes: upper case sorts before lower case, and non-ASCII after ASCII.
    EXPECT_LT(Strings::Compare("Zebra", "apple"), 0);
    // Folding removes the upper-case advantage, so z against a decides.
    EXPECT_GT(Strings::Compare("Zebra", "apple", ic), 0);
    // Bytes have to compare as unsigned. As a signed char, 0xC3 would be negative and sort before
    // z.
    EXPECT_GT(Strings::Compare("\xC3\xA9", "z"), 0);
    EXPECT_LT(Strings::Compare("abc", "abcd"), 0);
    EXPECT_EQ(Strings::Compare("ABC", "abc", ic), 0);
    EXPECT_TRUE(Strings::StartsWith("Booster_Hammer", "booster_", ic));
    EXPECT_FALSE(Strings::StartsWith("Boo", "Booster"));
    EXPECT_TRUE(Strings::EndsWith("file.JSON", ".json", ic));
    EXPECT_TRUE(Strings::Contains("Hello World", "O W", ic));
    // Starting at 1 skips the match at 0. The returned index still counts from the start of the
    // text.
    EXPECT_EQ(Strings::IndexOf("abcABC", "abc", ic, 1), 3u);
    EXPECT_EQ(Strings::IndexOf("abc", "abcd", ic), Strings::npos);

    // Hash and equality must both ignore case. A map needs equal keys to hash alike, or the lookup
    // could search the wrong bucket.
    std::unordered_map<std::string, int, Strings::OrdinalIgnoreCaseHash, Strings::OrdinalIgnoreCaseEqual> map;
    map["CoinsCount"] = 3;
    EXPECT_EQ(map.count("coinscount"), 1u);
}

TEST(Strings, TrimSplitJoinReplace) {
    EXPECT_EQ(Strings::Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(Strings::Trim("--x--", "-"), "x");
    EXPECT_TRUE(Strings::IsNullOrWhiteSpace(" \t"));
    EXPECT_EQ(Strings::Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    // Trimming comes before the removal of empty parts, so the lone space between the commas
    // disappears too.
    EXPECT_EQ(Strings::Split(" a , ,b ", ',', StringSplitOptions::RemoveEmptyAndTrim),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Strings::Split("a::b", "::"), (std::vector<std::string>{"a", "b"}));
    // Empty text gives one empty part, not an empty list.
    EXPECT_EQ(Strings::Split("", ','), (std::vector<std::string>{""}));
    EXPECT_EQ(Strings::Join(", ", {"a", "b", "c"}), "a, b, c");
    EXPECT_EQ(Strings::Replace("aAaA", "a", "xy", StringComparison::OrdinalIgnoreCase), "xyxyxyxy");
    // Matches do not overlap and the output is not scanned again: the first two letters become a,
    // and the third is copied.
    EXPECT_EQ(Strings::Replace("aaa", "aa", "a"), "aa");
    EXPECT_THROW(Strings::Replace("a", "", "b"), ArgumentException);
    EXPECT_EQ(Strings::ToUpper("straße"), "STRAßE");
}

TEST(Utf8, DecodesEncodesAndReplacesMalformedBytes) {
    // One character each of 1, 2, 3 and 4 bytes: 10 bytes but 4 code points. Truncating to 2
    // therefore keeps 3 bytes.
    std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_TRUE(Utf8::IsValid(text));
    EXPECT_EQ(Utf8::Decode(text), (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
    EXPECT_EQ(Utf8::Length(text), 4u);
    EXPECT_EQ(Utf8::Truncate(text, 2), "a\xC3\xA9");
    EXPECT_EQ(Utf8::Truncate(text, 10), text);

    const char* malformed[] = {"\xC3", "\x80",    "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                               "\xFF", "\xE2\x82"};
    for (const char* bad : malformed) {
        EXPECT_FALSE(Utf8::IsValid(bad)) << bad;
        std::u32string decoded = Utf8::Decode(bad);
        // Each byte of a broken sequence gets its own replacement, so "\xE2\x82", a character cut
        // short, yields two.
        EXPECT_EQ(decoded.size(), std::string_view(bad).size());
        for (char32_t cp : decoded)
            EXPECT_EQ(cp, Utf8::ReplacementCharacter);
    }
    // The replacement character is itself valid text, so validity cannot be judged by finding it
    // in decoded output.
    EXPECT_TRUE(Utf8::IsValid("\xEF\xBF\xBD"));
    EXPECT_EQ(Utf8::Sanitize("ok\xFF"), "ok\xEF\xBF\xBD");
    EXPECT_EQ(Utf8::Encode(char32_t{0xD800}), "\xEF\xBF\xBD");
}

TEST(NumberParse, NeverThrowsAndLeavesTheResultOnBadText) {
    int i = 7;
    EXPECT_TRUE(TryParseInt(" -42 ", i));
    EXPECT_EQ(i, -42);
    EXPECT_TRUE(TryParseInt("+5", i));
    EXPECT_EQ(i, 5);
    for (const char* bad : {"", " ", "2147483648", "12a", "1.5", "+-1", "++1", "1 2", "0x10"}) {
        EXPECT_FALSE(TryParseInt(bad, i)) << bad;
        // Still 5 from the last success. The rows include 2147483648, one more than an int holds.
        EXPECT_EQ(i, 5);
    }
    std::int64_t big = 0;
    // The magnitude of this value does not fit in a positive 64-bit integer, so it cannot be
    // parsed first and negated afterwards.
    EXPECT_TRUE(TryParseInt64("-9223372036854775808", big));
    EXPECT_EQ(big, INT64_MIN);
    std::uint32_t u = 1;
    // A minus sign is refused and does not wrap round to a large value.
    EXPECT_FALSE(TryParseUInt32("-1", u));
    EXPECT_TRUE(TryParseUInt32("4294967295", u));
    EXPECT_EQ(u, 4294967295u);

    float f = 0;
    EXPECT_TRUE(TryParseFloat(" 1.5e2 ", f));
    EXPECT_EQ(f, 150.0f);
    EXPECT_TRUE(TryParseFloat("-.25", f));
    EXPECT_EQ(f, -0.25f);
    EXPECT_TRUE(TryParseFloat("-Infinity", f));
    EXPECT_TRUE(std::isinf(f) && f < 0);
    EXPECT_TRUE(TryParseFloat("NaN", f));
    EXPECT_TRUE(std::isnan(f));
    // Needed because f holds NaN here, which is unequal even to itself and could not show that the
    // value was kept.
    f = 2;
    // Infinity is accepted by its full name only, and a number too large for a float is a failure,
    // not infinity.
    for (const char* bad : {"", "1,5", "1e", "abc", "inf", "0x1p3", "1e999", "--1", "1.2.3"}) {
        EXPECT_FALSE(TryParseFloat(bad, f)) << bad;
        EXPECT_EQ(f, 2.0f);
    }
    double d = 0;
    EXPECT_TRUE(TryParseDouble("0.30000000000000004", d));
    // Exact equality is intended: these 17 digits identify one double, the sum 0.1 + 0.2, and not
    // its neighbour 0.3.
    EXPECT_EQ(d, 0.1 + 0.2);
}
