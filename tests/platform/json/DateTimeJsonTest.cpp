/*
 * Checks that date-times and time spans survive a trip through JSON text as record fields, and
 * that unreadable text leaves the default in place.
 */
#include "platform/json/DateTimeJson.h"

#include "platform/json/Record.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
struct Stamped {
    DateTime When = DateTime::MinValue();
    TimeSpan Span;
    int Count = 7;
    template <class V> void Fields(V& v) {
        v("When", When);
        v("Span", Span);
        v("Count", Count);
    }
};
} // namespace

TEST(DateTimeJson, RoundTripKeepsKindAndTicks) {
    Stamped s;
    // A tick is 100 ns, so 1234567 ticks are 0.1234567 s and fill all seven fraction digits
    // expected in the text.
    s.When = DateTime(2026, 12, 26, 9, 30, 15, 0, DateTimeKind::Utc).AddTicks(1234567);
    s.Span = TimeSpan::FromSeconds(3725);
    std::string text = json::WriteText(s);
    EXPECT_NE(text.find("\"2026-12-26T09:30:15.1234567Z\""), std::string::npos) << text;
    Stamped back;
    ASSERT_TRUE(json::ReadText(text, back).Clean());
    EXPECT_EQ(back.When, s.When);
    EXPECT_EQ(back.When.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.Span, s.Span);
}

TEST(DateTimeJson, BadTextKeepsDefaultAndReports) {
    Stamped back;
    auto report = json::ReadText(R"({"When":"yesterday","Span":5,"Count":3})", back);
    EXPECT_TRUE(report.Usable());
    EXPECT_FALSE(report.Clean());
    EXPECT_EQ(back.When, DateTime::MinValue());
    // The fault in When doesn't stop the fields after it from being read.
    EXPECT_EQ(back.Count, 3);
}
