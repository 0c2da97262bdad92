/*
 * Drives RoutineRunner by hand: Start runs a routine up to its first co_yield, and each later step
 * needs Time::BeginFrame followed by Tick. The routines below record their progress through
 * pointers to locals of the test, so the log or counter shows exactly how far each got. The tests
 * cover waits, nesting, stopping from inside, errors and a tick made from within a tick.
 */
#include "TaskFixture.h"
#include "platform/tasks/RoutineRunner.h"

#include "platform/log/Assert.h"
#include "platform/log/LogCapture.h"

#include <string>
#include <vector>

using namespace platform;
using RoutineTest = platform::testing::TaskFixture;

namespace {
using Trace = std::vector<std::string>;

Routine Inner(Trace* log) {
    log->push_back("inner");
    co_yield RoutineWait::NextFrame();
    log->push_back("inner done");
}

Routine Outer(Trace* log) {
    log->push_back("start");
    co_yield RoutineWait::NextFrame();
    log->push_back("frame");
    // Yielding a routine runs it as a nested one; this line is passed only when Inner has
    // finished.
    co_yield Inner(log);
    log->push_back("after inner");
    co_yield RoutineWait::Seconds(0.25);
    log->push_back("seconds");
}

Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_yield RoutineWait::NextFrame();
    }
}

Routine StopsAll(RoutineRunner* runner, int* after) {
    co_yield RoutineWait::NextFrame();
    runner->StopAll();
    ++*after; // the frame is still alive until the step returns
    co_yield RoutineWait::NextFrame();
    // Must not be reached: after StopAll the routine is not resumed, so the counter stays at 1.
    ++*after;
}

Routine TicksItsOwnRunner(RoutineRunner* runner, int* steps) {
    for (;;) {
        ++*steps;
        co_yield RoutineWait::NextFrame();
        // The nested call is refused by an assertion and returns, so the loop goes on to count
        // once more and yield.
        runner->Tick();
    }
}

Routine Fails() {
    co_yield RoutineWait::NextFrame();
    throw InvalidOperationException("routine failed");
}
} // namespace

TEST_F(RoutineTest, StepsThroughWaitsAndNestedRoutines) {
    RoutineRunner runner;
    Trace log;
    auto id = runner.Start(Outer(&log));
    EXPECT_EQ(log, Trace{"start"});
    runner.Tick(); // same frame: nothing moves
    EXPECT_EQ(log.size(), 1u);
    // Two single-frame waits plus three frames of 0.1 to cover 0.25 seconds make five, so six
    // frames leave one to spare.
    for (int i = 0; i < 6; ++i) {
        Time::BeginFrame(0.1);
        runner.Tick();
    }
    EXPECT_EQ(log, (Trace{"start", "frame", "inner", "inner done", "after inner", "seconds"}));
    EXPECT_FALSE(runner.IsRunning(id));
}

TEST_F(RoutineTest, UnscaledAndConditionWaits) {
    RoutineRunner runner;
    // With the scale at zero, scaled time stands still, so the first wait can only end by unscaled
    // time.
    Time::SetTimeScale(0);
    bool open = false;
    int stage = 0;
    // The pointers are parameters and not captures: a coroutine copies its parameters into its
    // frame, while captures stay in the lambda object.
    auto body = [](bool* gate, int* s) -> Routine {
        co_yield RoutineWait::SecondsUnscaled(0.2);
        *s = 1;
        co_yield RoutineWait::Until([gate] { return *gate; });
        *s = 2;
    };
    runner.Start(body(&open, &stage));
    for (int i = 0; i < 2; ++i) {
        Time::BeginFrame(0.1);
        runner.Tick();
    }
    // Two frames of 0.1 complete the 0.2 second wait, and the closed condition then holds the
    // routine at stage 1.
    EXPECT_EQ(stage, 1);
    open = true;
    Time::BeginFrame(0.1);
    runner.Tick();
    EXPECT_EQ(stage, 2);
}

TEST_F(RoutineTest, StopAndStopAllEndRoutinesEvenFromInside) {
    RoutineRunner runner;
    int ticks = 0, after = 0;
    auto forever = runner.Start(Forever(&ticks));
    runner.Start(StopsAll(&runner, &after));
    EXPECT_TRUE(runner.Stop(forever));
    // The first Stop already removed it, so the same id finds nothing the second time.
    EXPECT_FALSE(runner.Stop(forever));
    auto again = runner.Start(Forever(&ticks));
    for (int i = 0; i < 3; ++i) {
        Time::BeginFrame(0.1);
        runner.Tick();
    }
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(runner.IsRunning(again));
    EXPECT_EQ(runner.Count(), 0u);
    EXPECT_EQ(ticks, 2); // the first step of each Forever; StopAll comes earlier in the first tick
}

TEST_F(RoutineTest, ErrorsEndTheRoutineAndAreReported) {
    int reports = 0;
    TaskScheduler::UnobservedException += [&](std::exception_ptr) { ++reports; };
    RoutineRunner runner;
    auto id = runner.Start(Fails());
    Time::BeginFrame(0.1);
    runner.Tick();
    // The exception does not escape from Tick; it reaches the scheduler's event once and ends the
    // routine.
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(runner.IsRunning(id));
}

TEST_F(RoutineTest, ARunnerTickedFromItsOwnRoutineIsAProgrammerErrorAndResumesNothing) {
    // Lets the failed assertion be logged instead of ending the process, so the test can go on and
    // count it.
    ScopedNonFatalAssertions nonFatal;
    LogCapture capture;
    RoutineRunner runner;
    int steps = 0, other = 0;
    runner.Start(TicksItsOwnRunner(&runner, &steps));
    runner.Start(Forever(&other));
    Time::BeginFrame(0.1);
    runner.Tick();
    // One step at Start and one in the outer tick. Had the inner tick resumed anything, one of the
    // two counters would be higher.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(other, 2) << "the inner tick stepped nothing a second time";
    EXPECT_EQ(capture.Count(LogLevel::Error, "assertion failed: depth_ == 0"), 1);
}
