/*
 * Checks which window, if any, a daily, weekly or date-listed calendar gives for an instant, and
 * how calendar text is turned into a calendar. The calendars are built directly from values and
 * queried with UTC times, so no clock is involved. In these cases a window includes its opening
 * instant and excludes its end. The text tests use the persistence fixture because failures are
 * also observed as messages counted on its bridge.
 */
#include "liveevents/core/Calendars.h"
#include "liveevents/core/LiveOpsExtentions.h"
#include "persistence/PersistenceFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace liveevents;
using platform::DateTime;
using platform::DateTimeKind;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}

TEST(DailyCalendar, TheOpeningInstantBelongsToTheNewWindow) {
    const DailyCalendar calendar(10, 0);
    // One tick is 100 nanoseconds, so this is the last representable instant of the window that
    // opened on 4 March; one tick later the 5 March window applies.
    const DateTime justBefore = Utc(2026, 3, 5, 10).AddTicks(-1); // 09:59:59.9999999
    EXPECT_EQ(calendar.GetWindowContaining(justBefore), (CalendarWindow{Utc(2026, 3, 4, 10), Utc(2026, 3, 5, 10)}));
    EXPECT_EQ(calendar.GetWindowContaining(Utc(2026, 3, 5, 10)),
              (CalendarWindow{Utc(2026, 3, 5, 10), Utc(2026, 3, 6, 10)}));
    EXPECT_EQ(DailyCalendar(0, 0).GetWindowContaining(Utc(2026, 3, 5, 23, 59)),
              (CalendarWindow{Utc(2026, 3, 5), Utc(2026, 3, 6)}));
}

TEST(DailyCalendar, AnOpeningOutsideTheDayIsInvalidAndItsWindowsMissTheTime) {
    // The list includes the first values past each range, hour 24 and minute 60, along with -1 on
    // either side.
    for (auto [hour, minute] : {std::pair{25, 0}, {48, 0}, {-1, 0}, {24, 0}, {10, 60}, {10, -1}}) {
        const DailyCalendar calendar(hour, minute);
        EXPECT_FALSE(calendar.IsValid()) << hour << ":" << minute;
    }
    EXPECT_TRUE(DailyCalendar(23, 59).IsValid());
    EXPECT_TRUE(DailyCalendar(0, 0).IsValid());
    // What the scheduler guards against: with the hour 48 every window lies in the future.
    const auto window = DailyCalendar(48, 0).GetWindowContaining(Utc(2026, 3, 5, 12));
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->IsInWindow(Utc(2026, 3, 5, 12)));
}

// A row reads hour, minute, first weekday, last weekday, with Sunday as 0. The window closes at
// the opening time on the day after the last weekday: {20, 0, 5, 1} opens Friday 20:00, runs
// through Monday and closes Tuesday 20:00. An empty expected value means no window.
struct WeeklyCase {
    const char* name;
    std::vector<WeeklySlotEntry> rows;
    DateTime at;
    std::optional<CalendarWindow> expected;
};

// 2026-03-02 is a Monday; 2026-03-01 a Sunday.
TEST(WeeklyCalendar, FindsTheWindowOfTheRowsInOrder) {
    const std::vector<WeeklyCase> cases = {
        {"monday row", {{10, 0, 1, 1}}, Utc(2026, 3, 2, 12), CalendarWindow{Utc(2026, 3, 2, 10), Utc(2026, 3, 3, 10)}},
        {"monday row ends at tuesday opening", {{10, 0, 1, 1}}, Utc(2026, 3, 3, 10), std::nullopt},
        {"friday to tuesday found through the previous sunday",
         {{20, 0, 5, 1}},
         Utc(2026, 3, 2, 9),
         CalendarWindow{Utc(2026, 2, 27, 20), Utc(2026, 3, 3, 20)}},
        {"whole week", {{0, 0, 0, 6}}, Utc(2026, 3, 7, 23), CalendarWindow{Utc(2026, 3, 1), Utc(2026, 3, 8)}},
        {"overlapping rows: the earlier row wins",
         {{8, 0, 1, 2}, {10, 0, 1, 1}},
         Utc(2026, 3, 2, 12),
         CalendarWindow{Utc(2026, 3, 2, 8), Utc(2026, 3, 4, 8)}},
        {"invalid rows skipped",
         {{24, 0, 1, 1}, {10, 60, 1, 1}, {10, 0, 7, 1}, {10, 0, -1, 1}, {10, 0, 1, 1}},
         Utc(2026, 3, 2, 12),
         CalendarWindow{Utc(2026, 3, 2, 10), Utc(2026, 3, 3, 10)}},
    };
    for (const auto& c : cases) {
        const WeeklyCalendar calendar(c.rows);
        // One usable row is enough for a valid calendar, which is why the case with four bad rows
        // still passes here.
        EXPECT_TRUE(calendar.IsValid()) << c.name;
        EXPECT_EQ(calendar.GetWindowContaining(c.at), c.expected) << c.name;
    }
}

TEST(WeeklyCalendar, OnlyInvalidOrNoRowsNeverMatch) {
    const WeeklyCalendar invalid(std::vector<WeeklySlotEntry>{{24, 0, 1, 1}, {10, 60, 1, 1}, {10, 0, 7, 7}});
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_FALSE(invalid.GetWindowContaining(Utc(2026, 3, 2, 12)));
    const WeeklyCalendar none(nullptr);
    EXPECT_FALSE(none.IsValid());
    // A null row is tolerated, and a default-constructed entry counts as a valid one.
    std::vector<std::shared_ptr<WeeklySlotEntry>> rows = {nullptr, std::make_shared<WeeklySlotEntry>()};
    EXPECT_TRUE(WeeklyCalendar(&rows).IsValid());
}

TEST(LocalCalendar, RowsWithoutAValidWindowNeverMatchAndDefaultsAreKept) {
    LocalCalendar calendar;
    // The first three rows have equal ends, a zero start and an end before the start, and are
    // passed over. The last keeps its default window, 10:00 to 14:00 on 1 January 2026, which is
    // the one found at 11:00.
    calendar.DateWindows = {{5, 5}, {0, 639028728000000000}, {639028728000000000, 639028584000000000}, {}};
    EXPECT_EQ(calendar.GetWindowContaining(Utc(2026, 1, 1, 11)),
              (CalendarWindow{Utc(2026, 1, 1, 10), Utc(2026, 1, 1, 14)}));
    EXPECT_FALSE(calendar.GetWindowContaining(Utc(2026, 1, 1, 14)));

    // An entry without members is still an entry: it takes the same default window, so 10:00 that
    // day lies inside it.
    auto parsed = LiveOpsExtentions::GetConvertedCalendar(R"({"DateWindows":[{}]})", "test");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->DateWindows.size(), 1u);
    EXPECT_TRUE(parsed->GetWindowContaining(Utc(2026, 1, 1, 10)));
}

class CalendarTextTest : public fixture::PersistenceTest {};

TEST_F(CalendarTextTest, EmptyOrMalformedCalendarTextIsReportedAndGivesNone) {
    EXPECT_FALSE(LiveOpsExtentions::GetConvertedCalendar("", "race-LiveOpsTTConfigSO"));
    EXPECT_EQ(bridge->Count("race-LiveOpsTTConfigSO::CalendarJsonStr is null or empty"), 1);
    // Truncated JSON, a JSON null and an array in place of an object share one message, hence the
    // count of 3. Empty text has a message of its own.
    for (const char* text : {"{\"DateWindows\":[", "null", "[1,2]"})
        EXPECT_FALSE(LiveOpsExtentions::GetConvertedCalendar(text, "race-LiveOpsTTConfigSO")) << text;
    EXPECT_EQ(bridge->Count("race-LiveOpsTTConfigSO::couldnt deserialize CalendarJsonStr to LocalCalendar"), 3);
}

} // namespace
