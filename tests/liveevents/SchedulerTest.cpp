/*
 * Drives CalendarScheduler through ticks at hand-picked times and checks its status, its
 * remembered window and the changes it announces. Make builds a scheduler whose handler appends
 * each new status to the fixture's list, so a test can tell a silent step from an announced one.
 * Time enters through the argument of Tick, never from a clock, so restarts and day changes are
 * played by building another scheduler with a saved start or by passing a later time. The last
 * test leaves the scheduler and checks how the saved state turns a missing window start into
 * ticks.
 */
#include "liveevents/core/CalendarScheduler.h"
#include "persistence/PersistenceFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace liveevents;
using platform::DateTime;
using S = LiveOpsStatus;

// Day d of March 2026, so Utc(5, 9, 59) is one minute before a 10:00 opening on the 5th.
DateTime Utc(int d, int h, int mi = 0) {
    return DateTime(2026, 3, d, h, mi, 0, 0, platform::DateTimeKind::Utc);
}

// A calendar answering one fixed window, or none.
class FixedCalendar : public ICalendar {
public:
    explicit FixedCalendar(std::optional<CalendarWindow> w) : window(w) {}
    // The asked time is ignored, so the scheduler can be handed a window that does not contain it.
    // The field is public because the table test swaps the answer after the scheduler was built.
    std::optional<CalendarWindow> GetWindowContaining(DateTime) const override { return window; }
    std::optional<CalendarWindow> window;
};

class SchedulerTest : public fixture::PersistenceTest {
protected:
    std::unique_ptr<CalendarScheduler> Make(std::shared_ptr<const ICalendar> calendar, S status,
                                            std::optional<DateTime> saved = std::nullopt) {
        // One list serves every scheduler a test makes, so it is emptied here. The handler holds
        // the fixture's pointer and must not be called after the fixture is gone.
        changes.clear();
        return std::make_unique<CalendarScheduler>(calendar, "test_event", saved, status,
                                                   [this](S s) { changes.push_back(s); });
    }
    std::vector<S> changes;
};

struct TickCase {
    S before;
    bool remembered;      // a window is remembered (today 10:00 to tomorrow 10:00)
    bool nowInRemembered; // now lies in it
    bool calendarFinds;   // the calendar answers a window containing now
    // Equal to before means the tick must announce nothing.
    S after;
    bool windowAfter;
};

// Each row gets a new scheduler and a single tick, so no row depends on an earlier one.
TEST_F(SchedulerTest, TickTableRowByRow) {
    const CalendarWindow today{Utc(5, 10), Utc(6, 10)};
    // Read a row as before, remembered, in, found, after, window kept. Waiting with its window
    // over drops to None and forgets the window, while Joined with its window over becomes Expired
    // and keeps it.
    const std::vector<TickCase> table = {
        {S::Expired, true, true, true, S::Expired, true},    {S::None, true, true, true, S::Waiting, true},
        {S::None, true, false, true, S::None, true},         {S::None, false, false, true, S::Waiting, true},
        {S::None, false, false, false, S::None, false},      {S::Waiting, true, true, true, S::Waiting, true},
        {S::Waiting, true, false, true, S::None, false},     {S::Waiting, false, false, true, S::Waiting, true},
        {S::Waiting, false, false, false, S::None, false},   {S::Joined, true, true, true, S::Joined, true},
        {S::Joined, true, false, true, S::Expired, true},    {S::Joined, false, false, true, S::Joined, true},
        {S::Joined, false, false, false, S::Expired, false},
    };
    for (const auto& row : table) {
        // The remembered window comes from the saved start; the calendar answers it at construction only when
        // the row remembers one, and after that what the row says.
        auto calendar = std::make_shared<FixedCalendar>(row.remembered ? std::optional(today) : std::nullopt);
        auto scheduler = Make(calendar, row.before, row.remembered ? std::optional(today.Start) : std::nullopt);
        ASSERT_EQ(scheduler->Window().has_value(), row.remembered);
        // The scheduler shares this calendar object, so the new answer is what its next Tick gets.
        calendar->window = row.calendarFinds ? std::optional(today) : std::nullopt;
        // 5 March 12:00 lies inside today's window and 6 March 11:00 is an hour past its end. Rows
        // that remember nothing also use 12:00, so a window the calendar finds does contain now.
        scheduler->Tick(row.nowInRemembered || !row.remembered ? Utc(5, 12) : Utc(6, 11));
        const std::string name = std::string(ToString(row.before)) + (row.remembered ? " remembered" : " none") +
                                 (row.nowInRemembered ? " in" : " out") + (row.calendarFinds ? " found" : " -");
        EXPECT_EQ(scheduler->Status(), row.after) << name;
        EXPECT_EQ(scheduler->Window().has_value(), row.windowAfter) << name;
        EXPECT_EQ(changes.size(), row.after == row.before ? 0u : 1u) << name;
    }
}

TEST_F(SchedulerTest, WithoutCalendarItIsReportedOnceAndKeepsTheSavedStatus) {
    // Construction and a tick four days after the saved start give one report between them, and
    // without a calendar nothing can end the joined run.
    auto scheduler = Make(nullptr, S::Joined, Utc(5, 10));
    scheduler->Tick(Utc(9, 10));
    EXPECT_EQ(scheduler->Status(), S::Joined);
    EXPECT_TRUE(changes.empty());
    ASSERT_EQ(bridge->reports.size(), 1u);
    EXPECT_EQ(bridge->reports[0], "test_event");
}

TEST_F(SchedulerTest, AnOpeningOutsideTheDayNeverFlipsTheStatus) {
    // An hour of 48 answers a window of tomorrow for every time of today: never taken, the event stays None.
    auto scheduler = Make(std::make_shared<DailyCalendar>(48, 0), S::None);
    // Several ticks are needed: a status going to Waiting and back would leave entries in changes
    // even if it ended at None.
    for (int second = 0; second < 5; ++second)
        scheduler->Tick(Utc(5, 12).AddSeconds(second));
    EXPECT_EQ(scheduler->Status(), S::None);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(scheduler->Window());
}

TEST_F(SchedulerTest, RestoredFromTheSavedStateAcrossRestarts) {
    auto daily = std::make_shared<DailyCalendar>(10, 0);
    // Yesterday's window: remembered, still running before today's opening, expired at it.
    auto joined = Make(daily, S::Joined, Utc(4, 10));
    ASSERT_TRUE(joined->Window());
    joined->Tick(Utc(5, 9, 59));
    EXPECT_EQ(joined->Status(), S::Joined);
    // The end of a window is exclusive: at 10:00 sharp yesterday's window is over. The tick only
    // expires it and does not take today's window in its place.
    joined->Tick(Utc(5, 10));
    EXPECT_EQ(joined->Status(), S::Expired);
    EXPECT_EQ(joined->Window()->Start, Utc(4, 10));

    // The opening moved to 11:00: yesterday's 10:00 start is no window's start any more; today's is taken.
    auto moved = Make(std::make_shared<DailyCalendar>(11, 0), S::Joined, Utc(4, 10));
    EXPECT_FALSE(moved->Window());
    moved->Tick(Utc(5, 12));
    EXPECT_EQ(moved->Status(), S::Joined);
    EXPECT_EQ(moved->Window()->Start, Utc(5, 11));

    // Expired stays expired across days until reset.
    auto expired = Make(daily, S::Expired, Utc(1, 10));
    expired->Tick(Utc(9, 12));
    EXPECT_EQ(expired->Status(), S::Expired);
}

TEST_F(SchedulerTest, JoinExpireResetAndSwitchRules) {
    auto daily = std::make_shared<DailyCalendar>(10, 0);
    auto scheduler = Make(daily, S::None);
    // Joining needs a waiting event, so it does nothing from None, and switching to the status
    // already held announces nothing.
    scheduler->TryJoinEvent();
    scheduler->SwitchStatus(S::None);
    EXPECT_TRUE(changes.empty());
    scheduler->Tick(Utc(5, 12));
    scheduler->TryExpire(); // Waiting: the window is forgotten
    EXPECT_EQ(scheduler->Status(), S::None);
    EXPECT_FALSE(scheduler->Window());
    // The same time takes the same window again, because expiring from Waiting left nothing that
    // blocks it.
    scheduler->Tick(Utc(5, 12));
    scheduler->TryJoinEvent();
    scheduler->TryExpire();
    EXPECT_EQ(changes, (std::vector<S>{S::Waiting, S::None, S::Waiting, S::Joined, S::Expired}));
    EXPECT_TRUE(scheduler->Window());
    // An expired event cannot be joined, so the reset to None is the sixth change.
    scheduler->TryJoinEvent();
    scheduler->ResetEvent();
    EXPECT_EQ(scheduler->Status(), S::None);
    EXPECT_FALSE(scheduler->Window());
    scheduler->Dispose();
    // After Dispose the handler is no longer called, hence six changes and not seven.
    scheduler->SwitchStatus(S::Joined);
    EXPECT_EQ(changes.size(), 6u);
}

TEST_F(SchedulerTest, AThrowingHandlerIsReportedAndTheChangeStands) {
    // The handler throws on the first change. The exception must not leave Tick, and the status
    // must not roll back to None.
    CalendarScheduler scheduler(std::make_shared<DailyCalendar>(10, 0), "test_event", std::nullopt, S::None,
                                [](S) { throw std::runtime_error("handler broke"); });
    scheduler.Tick(Utc(5, 12));
    EXPECT_EQ(scheduler.Status(), S::Waiting);
    EXPECT_EQ(bridge->Count("handler broke"), 1);
}

// The smallest state that can be built: it adds no field of its own and passes the visitor on to
// the base fields.
struct PlainState : LiveOpsStateOf<PlainState> {
    std::string GetLocalFileName() const override { return "PlainState"; }
    template <class V> void Fields(V& v) { BaseFields(v); }
};

TEST(LiveOpsStateTest, WindowStartDateOverTicks) {
    PlainState state;
    EXPECT_FALSE(state.WindowStartDate());
    state.SetWindowStartDate(Utc(5, 10));
    EXPECT_EQ(state.WindowStartDateTicks, Utc(5, 10).Ticks());
    state.SetWindowStartDate(std::nullopt);
    // Zero ticks stand for no date, so clearing the date writes 0 and a new state reads as having
    // none.
    EXPECT_EQ(state.WindowStartDateTicks, 0);
}

} // namespace
