/*
 * Checks dates, time spans and the test clock: calendar arithmetic, range limits, conversion
 * between zones, and text in both directions. Most text tests are tables that format a value,
 * parse the text and compare again, so the formatter and the parser must agree. Clock holds static
 * state that decides what local time and "now" mean, so the fixture sets its zone before each test
 * and clears everything after it. The TimeSpan tests need no clock and use no fixture.
 */
#include "platform/core/Exceptions.h"
#include "platform/text/Clock.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// A fixed local zone of +02:00 so that local conversions do not depend on the machine.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::SetTestLocalOffset(TimeSpan::FromHours(2)); }
    // Also clears the test time and the offset that a test may have set, which would otherwise
    // reach the tests after it.
    void TearDown() override { Clock::Reset(); }
};
} // namespace

TEST_F(DateTimeTest, CalendarFieldsAndDayOfWeek) {
    struct Case {
        int y, m, d;
        DayOfWeek dow;
        int dayOfYear;
    } cases[] = {{1, 1, 1, DayOfWeek::Monday, 1},          {1970, 1, 1, DayOfWeek::Thursday, 1},
                 {2000, 2, 29, DayOfWeek::Tuesday, 60},    {2024, 12, 31, DayOfWeek::Tuesday, 366},
                 {2026, 12, 26, DayOfWeek::Saturday, 360}, {9999, 12, 31, DayOfWeek::Friday, 365}};
    for (const Case& c : cases) {
        DateTime d(c.y, c.m, c.d, 13, 45, 30, 250);
        EXPECT_EQ(d.Year(), c.y);
        EXPECT_EQ(d.Month(), c.m);
        EXPECT_EQ(d.Day(), c.d);
        EXPECT_EQ(d.DayOfWeek(), c.dow) << c.y;
        EXPECT_EQ(d.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(d.Hour(), 13);
        EXPECT_EQ(d.Minute(), 45);
        EXPECT_EQ(d.Second(), 30);
        EXPECT_EQ(d.Millisecond(), 250);
        // Date() drops the time of day, so 13:45:30.250 must vanish.
        EXPECT_EQ(d.Date(), DateTime(c.y, c.m, c.d));
    }
    // 2023 is not a leap year, so its February ends at 28. The constructor refuses the date and
    // does not roll over into March.
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2023, 13, 1), ArgumentOutOfRangeException);
    // A single integer is a tick count, and the count may not be negative.
    EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, ArithmeticStaysInRange) {
    DateTime d(2024, 1, 31, 12, 0, 0);
    // A day that the target month lacks is cut to its last day: 31 January becomes 29 February.
    EXPECT_EQ(d.AddMonths(1), DateTime(2024, 2, 29, 12, 0, 0));
    // Goes through 31 January 2000, then 13 months on to February 2001, which has 28 days.
    EXPECT_EQ(d.AddYears(-24).AddMonths(13), DateTime(2001, 2, 28, 12, 0, 0));
    // The half day counts: 36 hours after noon on 31 January is midnight at the start of 2
    // February.
    EXPECT_EQ(d.AddDays(1.5), DateTime(2024, 2, 2, 0, 0, 0));
    EXPECT_EQ(d.AddHours(-12).AddMinutes(30).AddSeconds(15).AddMilliseconds(5), DateTime(2024, 1, 31, 0, 30, 15, 5));
    EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 1)).TotalDays(), 29.0);
    EXPECT_LT(DateTime(2024, 3, 1), DateTime(2024, 3, 2));
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), ArgumentOutOfRangeException);
    // Neither this number nor NaN can become a tick count. The range has to be judged while the
    // value is still a double, because converting such a value to an integer is undefined in C++.
    EXPECT_THROW(d.AddDays(1e300), ArgumentOutOfRangeException);
    EXPECT_THROW(d.AddSeconds(std::nan("")), ArgumentOutOfRangeException);
    // The smallest span has no positive counterpart in 64 bits, so subtracting cannot be done by
    // negating it and adding.
    EXPECT_THROW(DateTime::MinValue().Subtract(TimeSpan::MinValue()), ArgumentOutOfRangeException);
}

TEST_F(DateTimeTest, UnixSecondsFileTimeAndZones) {
    // Equality ignores the kind: the same plain form of DateTime is compared with UTC values here
    // and with a local one further down. Kind() therefore needs its own checks.
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(1700000000).ToString("o"), "2023-11-14T22:13:20.0000000Z");
    // Half a second before the epoch rounds down to -1. Truncating toward zero would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);
    // 02:00 in the fixture's +02:00 zone is midnight UTC, the epoch itself.
    EXPECT_EQ(DateTime(1970, 1, 1, 2, 0, 0, 0, DateTimeKind::Local).ToUnixSeconds(), 0);
    // One second after the last second of the year 9999.
    EXPECT_THROW(DateTime::FromUnixSeconds(253402300800), ArgumentOutOfRangeException);
    EXPECT_EQ(DateTime::FromFileTimeUtc(0), DateTime(1601, 1, 1));
    EXPECT_EQ(DateTime::FromFileTimeUtc(0).Kind(), DateTimeKind::Utc);
    EXPECT_THROW(DateTime::FromFileTimeUtc(-1), ArgumentOutOfRangeException);

    DateTime utc(2024, 6, 1, 22, 30, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // 22:30 plus two hours crosses midnight, so the date has to change as well.
    EXPECT_EQ(local, DateTime(2024, 6, 2, 0, 30, 0));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeTest, ClockOffsetAndTestTime) {
    Clock::SetTestTime(DateTime(2025, 3, 1, 23, 0, 0));
    Clock::SetOffset(TimeSpan::FromHours(2));
    // The offset is added to the test time: 23:00 + 2 h = 01:00 on the next day. Now() then adds
    // the zone's two hours, giving 03:00.
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 3, 2, 1, 0, 0));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(2025, 3, 2, 3, 0, 0));
    EXPECT_EQ(DateTime::Today(), DateTime(2025, 3, 2));
    Clock::AdvanceTestTime(TimeSpan::FromMinutes(90));
    // Advancing moves the test time and keeps the offset: 01:00 + 90 min = 02:30.
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 3, 2, 2, 30, 0));
    Clock::SetOffset(TimeSpan::MaxValue());
    // An offset that would leave the range stops at the maximum. Reading the clock does not throw
    // here, unlike date arithmetic.
    EXPECT_EQ(DateTime::UtcNow(), DateTime::MaxValue());
}

TEST_F(DateTimeTest, RoundTripFormHonoursTheDesignator) {
    DateTime utc(2024, 2, 29, 23, 59, 58, 123, DateTimeKind::Utc);
    // The constructor stops at milliseconds, so the last four of the seven fraction digits are
    // added as ticks.
    utc = utc.AddTicks(4567);
    EXPECT_EQ(utc.ToString("o"), "2024-02-29T23:59:58.1234567Z");
    EXPECT_EQ(utc.ToLocalTime().ToString("o"), "2024-03-01T01:59:58.1234567+02:00");
    // The kind alone selects the ending: Z for UTC, the offset for local, nothing when
    // unspecified.
    EXPECT_EQ(DateTime::SpecifyKind(utc, DateTimeKind::Unspecified).ToString("o"), "2024-02-29T23:59:58.1234567");

    // The styles decide what a designator in the text does. With None, a Z time is converted to
    // local time. RoundtripKind keeps Z as UTC and turns an offset into local time: 18:29:58-05:30
    // is 23:59:58 UTC, so 01:59:58+02:00. Text without a designator stays unspecified even under
    // AdjustToUniversal. Digits beyond the seventh are cut, not rounded: .123456789 gives
    // .1234567.
    struct Case {
        const char* text;
        DateTimeStyles styles;
        DateTimeKind kind;
        const char* expected;
    } cases[] = {
        {"2024-02-29T23:59:58.1234567Z", DateTimeStyles::RoundtripKind, DateTimeKind::Utc,
         "2024-02-29T23:59:58.1234567Z"},
        {"2024-02-29T23:59:58.1234567Z", DateTimeStyles::None, DateTimeKind::Local,
         "2024-03-01T01:59:58.1234567+02:00"},
        {"2024-03-01T01:59:58.1234567+02:00", DateTimeStyles::AdjustToUniversal, DateTimeKind::Utc,
         "2024-02-29T23:59:58.1234567Z"},
        {"2024-02-29T18:29:58-05:30", DateTimeStyles::RoundtripKind, DateTimeKind::Local,
         "2024-03-01T01:59:58.0000000+02:00"},
        {"2024-02-29T23:59:58.5", DateTimeStyles::AdjustToUniversal, DateTimeKind::Unspecified,
         "2024-02-29T23:59:58.5000000"},
        {"2024-02-29 23:59:58Z", DateTimeStyles::AdjustToUniversal, DateTimeKind::Utc, "2024-02-29T23:59:58.0000000Z"},
        {"2024-02-29", DateTimeStyles::None, DateTimeKind::Unspecified, "2024-02-29T00:00:00.0000000"},
        {"02/29/2024 23:59:58", DateTimeStyles::None, DateTimeKind::Unspecified, "2024-02-29T23:59:58.0000000"},
        {"  2024-02-29T23:59:58.123456789Z ", DateTimeStyles::RoundtripKind, DateTimeKind::Utc,
         "2024-02-29T23:59:58.1234567Z"},
    };
    for (const Case& c : cases) {
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(c.text, parsed, c.styles)) << c.text;
        EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
        EXPECT_EQ(parsed.ToString("o"), c.expected) << c.text;
    }
}

TEST_F(DateTimeTest, BadTextIsRefusedWithoutChangingTheResult) {
    // Besides bad fields and stray characters, two rows fail only through their offsets: midnight
    // on 0001-01-01 at +01:00 lies before the first UTC moment, and 9999-12-31T23:00 at -01:00 is
    // already the year 10000 in UTC.
    const char* bad[] = {"",
                         "2024",
                         "2024-02-30",
                         "2023-02-29T00:00:00",
                         "2024-01-01T24:00:00",
                         "2024-01-01T10:60",
                         "2024-01-01T10:00:00+15:00",
                         "2024-01-01T10:00:00 Z",
                         "2024-01-01X10:00",
                         "13/01/2024",
                         "0001-01-01T00:00:00+01:00",
                         "9999-12-31T23:00:00-01:00",
                         "2024-01-01T10:00:00.",
                         "abcd-ef-gh"};
    for (const char* text : bad) {
        // Set anew for each text, so a parser that writes partial results before failing is caught
        // on the row at fault.
        DateTime kept(2000, 1, 1);
        EXPECT_FALSE(DateTime::TryParse(text, kept)) << text;
        EXPECT_EQ(kept, DateTime(2000, 1, 1));
    }
    EXPECT_THROW(DateTime::Parse("nonsense"), FormatException);
}

TEST_F(DateTimeTest, CustomPatternsFormatAndParseExactly) {
    DateTime d(2026, 7, 4, 9, 5, 3, 70);
    struct Case {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2026-07-04 09:05:03"},
        {"dd/MM/yyyy HH:mm", "04/07/2026 09:05"},
        {"d/M/yy H:m:s", "4/7/26 9:5:3"},
        {"hh:mm tt", "09:05 AM"},
        {"yyyy-MM-dd HH:mm:ss'Z'", "2026-07-04 09:05:03Z"},
        {"HH:mm:ss.fff", "09:05:03.070"},
        {"ddd, dd MMM yyyy", "Sat, 04 Jul 2026"},
        {"dddd d MMMM", "Saturday 4 July"},
        {"'Day' d \\o\\f MMMM", "Day 4 of July"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.ToString(c.pattern), c.text) << c.pattern;
        DateTime parsed;
        // Rows without a year are tested for success only, since the text does not carry the whole
        // date.
        ASSERT_TRUE(DateTime::TryParseExact(c.text, c.pattern, parsed)) << c.pattern;
        // Patterns with a year and a day name must read back to the same text.
        if (std::string_view(c.pattern).find("yy") != std::string_view::npos) {
            EXPECT_EQ(parsed.ToString(c.pattern), c.text) << c.pattern;
        }
    }
    EXPECT_EQ(DateTime(2026, 1, 1, 13, 0, 0).ToString("h tt"), "1 PM");
    // Midnight is 12 on the 12-hour clock. FFF drops trailing zeros, and the point goes too when
    // no digit is left; fff would keep them.
    EXPECT_EQ(DateTime(2026, 1, 1, 0, 0, 0).ToString("hh:mm:ss.FFF"), "12:00:00");
    EXPECT_EQ(d.ToString("HH:mm:ss.FFF"), "09:05:03.07");
    EXPECT_EQ(d.ToString(), "07/04/2026 09:05:03");
    EXPECT_EQ(d.ToString("s"), "2026-07-04T09:05:03");
    EXPECT_EQ(DateTime::SpecifyKind(d, DateTimeKind::Utc).ToString("yyyy zzz K"), "2026 +00:00 Z");
    // This value was made without a kind, and zz then prints the local offset.
    EXPECT_EQ(d.ToString("zz"), "+02");
    // A single letter is looked up as a standard format name, and an unknown one is an error.
    EXPECT_THROW(d.ToString("Q"), FormatException);
    EXPECT_THROW(d.ToString("yyyy 'open"), FormatException);

    DateTime parsed;
    ASSERT_TRUE(
        DateTime::TryParseExact("2026-07-04T09:05:03.0700000+02:00", "o", parsed, DateTimeStyles::AdjustToUniversal));
    // The text reads 09:05:03 at +02:00, so adjusting to UTC gives 07:05:03.
    EXPECT_EQ(parsed, DateTime(2026, 7, 4, 7, 5, 3, 70));
    ASSERT_TRUE(DateTime::TryParseExact("01:30 pm", "hh:mm tt", parsed));
    EXPECT_EQ(parsed.Hour(), 13);
    // The text must fill the pattern exactly: MM wants two digits, hh stops at 12, and nothing may
    // follow. The unclosed quote in the last row makes parsing return false, whereas ToString
    // throws for such a pattern.
    const char* badExact[][2] = {{"2026-07-04", "yyyy-MM-dd HH"}, {"2026-7-04", "yyyy-MM-dd"},
                                 {"13:00 PM", "hh:mm tt"},        {"2026-07-04x", "yyyy-MM-dd"},
                                 {"04 Jux 2026", "dd MMM yyyy"},  {"2026", "yyyy 'x"}};
    for (auto& c : badExact)
        EXPECT_FALSE(DateTime::TryParseExact(c[0], c[1], parsed)) << c[0];
}

TEST(TimeSpan, TextForms) {
    // The field c is the default text and g the shorter "g" form. The default pads hours and
    // writes seven fraction digits if there is a fraction; "g" does neither and parts the days
    // with a colon.
    struct Case {
        TimeSpan span;
        const char* c;
        const char* g;
    } cases[] = {
        {TimeSpan(0), "00:00:00", "0:00:00"},
        {TimeSpan(1, 2, 3, 4, 5), "1.02:03:04.0050000", "1:2:03:04.005"},
        {-TimeSpan::FromMinutes(90), "-01:30:00", "-1:30:00"},
        {TimeSpan(1), "00:00:00.0000001", "0:00:00.0000001"},
        {TimeSpan::MinValue(), "-10675199.02:48:05.4775808", "-10675199:2:48:05.4775808"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.span.ToString(), k.c);
        EXPECT_EQ(k.span.ToString("g"), k.g);
        TimeSpan parsed;
        // The row with MinValue requires parsing to reach the lowest tick count, whose magnitude
        // does not fit in a positive 64-bit number.
        ASSERT_TRUE(TimeSpan::TryParse(k.c, parsed)) << k.c;
        EXPECT_EQ(parsed, k.span);
    }
    TimeSpan t(0, 1, 5, 9, 250);
    EXPECT_EQ(t.ToString("hh\\:mm\\:ss"), "01:05:09");
    // A custom pattern prints just the parts it names, so the hour disappears without being added
    // to the minutes.
    EXPECT_EQ(t.ToString("mm\\:ss"), "05:09");
    EXPECT_EQ(t.ToString("h'h 'm'm'"), "1h 5m");
    EXPECT_EQ(t.ToString("G"), "0:01:05:09.2500000");
    // A colon in a custom TimeSpan pattern has to be escaped or quoted, although DateTime patterns
    // accept it bare.
    EXPECT_THROW(t.ToString("hh:mm"), FormatException);
    EXPECT_THROW(t.ToString("x"), FormatException);
}

TEST(TimeSpan, ComponentsTotalsAndOverflow) {
    TimeSpan t = TimeSpan::FromHours(-25.5);
    // Each component carries the sign of the whole: -25.5 h is -1 day, -1 hour and -30 minutes.
    EXPECT_EQ(t.Days(), -1);
    EXPECT_EQ(t.Hours(), -1);
    EXPECT_EQ(t.Minutes(), -30);
    EXPECT_DOUBLE_EQ(t.TotalMinutes(), -1530.0);
    // Fractions of a millisecond survive: at 10,000 ticks each, 1.5 ms is 15,000 ticks.
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15000);
    EXPECT_THROW(TimeSpan::FromDays(1e20), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), ArgumentOutOfRangeException);
    // The absolute value of the lowest span would overflow, so it throws.
    EXPECT_THROW(TimeSpan::MinValue().Duration(), ArgumentOutOfRangeException);
    TimeSpan parsed;
    // A bare number means days, not seconds or ticks.
    EXPECT_TRUE(TimeSpan::TryParse("3", parsed));
    EXPECT_EQ(parsed, TimeSpan::FromDays(3));
    // Hours stop at 23 and minutes at 59, so "24:00" is refused and not read as one day. The last
    // text is a valid number of days but too large for a span.
    for (const char* bad : {"", "1:", "24:00", "10:60", "1.2.3", "00:00:00.", "x", "99999999999"})
        EXPECT_FALSE(TimeSpan::TryParse(bad, parsed)) << bad;
}
