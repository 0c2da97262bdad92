/*
 * Drives the coroutine tasks of the platform library frame by frame and checks when they finish,
 * with what result, and who hears of an error. Small coroutines in the anonymous namespace supply
 * one behaviour each (wait, throw, cancel, hold a resource), and the tests combine them with the
 * waits and combinators. Time moves only when a test calls Frame(), FramesUntil() or the
 * scheduler's ticks, so counts of frames are exact. Time, TaskScheduler and its
 * UnobservedException event are static state shared by the tests.
 */
#include "TaskFixture.h"
#include "platform/tasks/Combinators.h"
#include "platform/tasks/TaskCompletionSource.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using TaskTest = platform::testing::TaskFixture;

namespace {
Task<void> WaitScaled(double seconds, CancellationToken token) {
    co_await Delay(seconds, token);
}

Task<int> AddAfterFrame(int a, int b) {
    co_await NextFrame();
    co_return a + b;
}

// The message is taken by value so that the coroutine frame owns it. A reference could dangle,
// since it is read only after the suspension.
Task<void> Throwing(std::string message) {
    co_await NextFrame();
    throw InvalidOperationException(message);
}

Task<void> CanceledAfterFrame() {
    co_await NextFrame();
    throw OperationCanceledException("stop");
}

// Shows how an awaited outcome travels: an error or cancellation of inner leaves through the
// co_await, so 1 is returned only on success.
Task<int> Rethrowing(Task<void> inner) {
    co_await inner;
    co_return 1;
}

// Lives inside a coroutine frame and reports through a borrowed pointer when that frame is
// destroyed, whether or not the body ever resumed.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

Task<void> HoldsGuard(bool* destroyed, bool* resumed) {
    Guard g{destroyed};
    co_await Delay(100);
    *resumed = true;
}

Task<void> Steps(std::vector<int>* log) {
    log->push_back(1);
    co_await NextFrame();
    log->push_back(2);
}

Task<void> CancelOnResume(CancellationTokenSource* cts) {
    co_await NextFrame();
    cts->Cancel();
}
} // namespace

TEST_F(TaskTest, ScaledDelayTakesTwiceTheFramesAtHalfTimeScale) {
    // One second at full scale takes 10 frames of 0.1 s. At scale 0.5 each frame adds only 0.05 s,
    // hence 20 below.
    EXPECT_EQ(FramesUntil(WaitScaled(1.0, {})), 10);
    Time::SetTimeScale(0.5f);
    EXPECT_EQ(FramesUntil(WaitScaled(1.0, {})), 20);
    Time::SetTimeScale(0.0f);
    auto held = WaitScaled(0.1, {});
    // With the scale at 0 the wait gains no time, so the count stops at the limit of 50 frames and
    // the task is still pending.
    EXPECT_EQ(FramesUntil(held, 0.1, 50), 50);
    EXPECT_FALSE(held.IsCompleted());
    // Unscaled time runs on while the scale is 0.
    EXPECT_EQ(FramesUntil(DelayUnscaled(0.5)), 5);
    EXPECT_EQ(FramesUntil(DelayRealtime(300)), 3);
}

TEST_F(TaskTest, NegativeDelayIsAnArgumentError) {
    // The coroutine starts at the call, so the bad argument is already stored in the task here and
    // no frame is needed.
    auto t = WaitScaled(-0.5, {});
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_TRUE(FailsWith<ArgumentOutOfRangeException>(t));
}

TEST_F(TaskTest, CancellationIsNoticedAtTheNextFrameCheck) {
    CancellationTokenSource cts;
    auto t = WaitScaled(10, cts.Token());
    Frame();
    cts.Cancel();
    // Cancel() alone does not finish a delay. The wait looks at its token in the next frame,
    // unlike WithCancellation, which reacts at once.
    EXPECT_FALSE(t.IsCompleted());
    Frame();
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_TRUE(FailsWith<OperationCanceledException>(t));
    // Already cancelled: the wait ends at once.
    EXPECT_TRUE(WaitScaled(1, cts.Token()).IsCanceled());
}

TEST_F(TaskTest, EagerTaskRunsUntilItsFirstSuspension) {
    std::vector<int> log;
    auto t = Steps(&log);
    EXPECT_EQ(log, std::vector<int>{1});
    Frame();
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_TRUE(t.IsCompletedSuccessfully());
}

TEST_F(TaskTest, FrameWaitsEndInTheRightTick) {
    struct Case {
        const char* name;
        // A factory and not a ready task, because each wait has to be created inside the loop,
        // between BeginFrame and Tick.
        Task<void> (*make)();
        int frames;
    };
    const Case cases[] = {
        {"next frame", [] { return NextFrame(); }, 1},
        {"three frames", [] { return Frames(3); }, 3},
        {"delay 0", [] { return Delay(0); }, 1},
        {"end of frame", [] { return EndOfFrame(); }, 1},
        {"delay ms rounds up to frames", [] { return DelayMs(250); }, 3},
    };
    for (const auto& c : cases) {
        Time::BeginFrame(0.1); // created during a frame's updates, before its tick
        auto t = c.make();
        // Finishing the frame in which the task was made must not count as its next frame. A wait
        // of 250 ms made here therefore still needs 3 whole frames of 100 ms.
        TaskScheduler::Tick();
        TaskScheduler::EndOfFrameTick();
        int n = t.IsCompleted() ? 0 : FramesUntil(t);
        // The end-of-frame row is recognised by its position, so index 3 must follow it if the
        // table is reordered.
        if (c.make == cases[3].make)
            EXPECT_EQ(n, 0) << c.name; // end of frame comes in the same frame
        else
            EXPECT_EQ(n, c.frames) << c.name;
    }
}

TEST_F(TaskTest, WaitUntilChecksAtOnceThenEachFrame) {
    int polls = 0;
    bool ready = true;
    auto immediate = WaitUntil([&] { return ++polls, ready; });
    EXPECT_TRUE(immediate.IsCompletedSuccessfully());
    ready = false;
    auto later = WaitUntil([&] { return ++polls, ready; });
    Frame();
    Frame();
    ready = true;
    Frame();
    EXPECT_TRUE(later.IsCompletedSuccessfully());
    // One check for the immediate wait, one when the second wait is created, and one in each of
    // the three frames: 1 + 1 + 3 = 5.
    EXPECT_EQ(polls, 5);
    int left = 2;
    // The check at creation sees 2 and the first frame sees 1, both above zero. The second frame
    // sees 0 and ends the wait.
    EXPECT_EQ(FramesUntil(WaitWhile([&] { return left-- > 0; })), 2);
    auto failing = WaitUntil([]() -> bool { throw InvalidOperationException("bad predicate"); });
    EXPECT_TRUE(FailsWith<InvalidOperationException>(failing));
}

TEST_F(TaskTest, AwaitingPropagatesResultsAndErrors) {
    auto sum = AddAfterFrame(2, 3);
    auto outer = Rethrowing(Throwing("boom"));
    // One frame is enough for both: the throwing task resumes, fails, and its waiter fails in the
    // same tick.
    Frame();
    EXPECT_EQ(sum.GetResult(), 5);
    EXPECT_TRUE(outer.IsFaulted());
    try {
        outer.GetResult();
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "boom");
    }
    // The body of AddAfterFrame does not throw. The exception comes from asking for a result
    // before any frame has run.
    EXPECT_TRUE(FailsWith<InvalidOperationException>(AddAfterFrame(1, 1))); // still running
}

TEST_F(TaskTest, UnobservedErrorsAreReportedOnceAndCancellationsNever) {
    // Declared before the tasks so that it outlives them, because the handler below holds it by
    // reference.
    std::vector<std::string> reports;
    TaskScheduler::UnobservedException += [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            reports.push_back(ex.what());
        }
    };
    Throwing("forgotten").Forget();
    CanceledAfterFrame().Forget();
    { auto dropped = Throwing("dropped"); } // never awaited, never forgotten
    // Awaiting moves the duty to report: the error of observed passes to awaited, which stays
    // alive to the end of the test. Neither adds a report, while the dropped task above runs on
    // without its handle and does.
    auto observed = Throwing("observed");
    auto awaited = Rethrowing(observed);
    Frame();
    Frame();
    auto failedEarly = Task<void>::FromException(std::make_exception_ptr(InvalidOperationException("late forget")));
    failedEarly.Forget();
    // A second Forget() on the same failed task must not add a second report.
    failedEarly.Forget();
    EXPECT_EQ(reports, (std::vector<std::string>{"forgotten", "dropped", "late forget"}));
    EXPECT_TRUE(awaited.IsFaulted()); // its error is held by a live task, not yet lost
}

TEST_F(TaskTest, WhenAllAndWhenAny) {
    auto all = WhenAll(std::vector<Task<int>>{AddAfterFrame(1, 1), FromResult(7), AddAfterFrame(2, 2)});
    EXPECT_FALSE(all.IsCompleted());
    Frame();
    // Results follow the order of the inputs, not of completion: 7 was ready first but stays in
    // the middle.
    EXPECT_EQ(all.GetResult(), (std::vector<int>{2, 7, 4}));

    // The second and third tasks both end in frame 1, one with an error and one cancelled. The
    // combined task must show the error.
    auto failing = WhenAll(WaitScaled(0.2, {}), Throwing("first"), CanceledAfterFrame());
    FramesUntil(failing);
    EXPECT_TRUE(FailsWith<InvalidOperationException>(failing));
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());

    // The waits need 5, 2 and 1 frames, so the third wins. The result is its index, 2, and not its
    // value, 3.
    auto any = WhenAny(Delay(0.5), Frames(2), AddAfterFrame(1, 2));
    EXPECT_EQ(FramesUntil(any), 1);
    EXPECT_EQ(any.GetResult(), 2);

    // Must stay in scope while its task is used, because destroying an unfinished source cancels
    // the task and would end the WhenAny early.
    TaskCompletionSource<void> never;
    auto timedOut = WhenAny(std::vector<Task<void>>{never.Task()}, 0.3);
    EXPECT_EQ(FramesUntil(timedOut), 3);
    // -1 marks the timeout, as no input has that index.
    EXPECT_EQ(timedOut.GetResult(), -1);
    auto beforeTimeout = WhenAny(std::vector<Task<void>>{never.Task(), NextFrame()}, 0.3);
    Frame();
    EXPECT_EQ(beforeTimeout.GetResult(), 1);
    EXPECT_THROW((void)WhenAny(std::vector<Task<void>>{}), ArgumentException);
}

TEST_F(TaskTest, CompletionSourceFinishesOnce) {
    TaskCompletionSource<int> tcs;
    auto waiting = Rethrowing(Task<void>()); // an empty void task counts as done
    EXPECT_EQ(waiting.GetResult(), 1);
    auto t = tcs.Task();
    tcs.SetResult(4);
    // The first result stands. The Try form answers a late call with false, while the plain
    // setters throw.
    EXPECT_FALSE(tcs.TrySetResult(5));
    EXPECT_THROW(tcs.SetCanceled(), InvalidOperationException);
    EXPECT_EQ(t.GetResult(), 4);

    TaskCompletionSource<void> failing;
    failing.SetException(std::make_exception_ptr(TimeoutException("slow")));
    EXPECT_TRUE(FailsWith<TimeoutException>(failing.Task()));

    Task<void> orphan;
    {
        TaskCompletionSource<void> dropped;
        orphan = dropped.Task();
    }
    EXPECT_TRUE(orphan.IsCanceled()); // its waiters are not left hanging
}

TEST_F(TaskTest, WithCancellationAbandonsTheWaitButNotTheTask) {
    std::vector<std::string> reports;
    TaskScheduler::UnobservedException += [&](std::exception_ptr) { reports.push_back("x"); };
    TaskCompletionSource<int> slow;
    CancellationTokenSource cts;
    auto bounded = WithCancellation(slow.Task(), cts.Token());
    cts.Cancel(); // noticed at once, not at the next frame
    // No Frame() comes between the cancel and this check, so the wrapper cannot be polling its
    // token.
    EXPECT_TRUE(bounded.IsCanceled());
    slow.SetException(std::make_exception_ptr(IOException("late")));
    EXPECT_EQ(reports.size(), 1u); // nobody awaits the abandoned task any more

    TaskCompletionSource<int> fast;
    CancellationTokenSource unused;
    auto passes = WithCancellation(fast.Task(), unused.Token());
    fast.SetResult(9);
    EXPECT_EQ(passes.GetResult(), 9);
}

TEST_F(TaskTest, CancelAfterUsesUnscaledTimeAndTheLastCallWins) {
    Time::SetTimeScale(0);
    CancellationTokenSource cts;
    cts.CancelAfter(0.2);
    cts.CancelAfter(0.5);
    // The first deadline, 0.2, would give 2 frames if it survived the second call. The limit of
    // 100 ends the loop should the cancellation not arrive.
    int frames = 0;
    while (!cts.IsCancellationRequested() && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    EXPECT_THROW(cts.CancelAfter(-1), ArgumentOutOfRangeException);
}

TEST_F(TaskTest, ResetDestroysSuspendedFramesWithoutResumingThem) {
    bool destroyed = false, resumed = false;
    auto t = HoldsGuard(&destroyed, &resumed);
    auto waiter = Rethrowing(t);
    TaskScheduler::Reset();
    // Destroying the suspended frame runs the destructor of its local Guard, but the line after
    // the co_await is not reached.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(t.IsCanceled());
    EXPECT_TRUE(waiter.IsCanceled());
    EXPECT_EQ(TaskScheduler::PendingWaits(), 0u);
}

TEST_F(TaskTest, TaskCancellingAnotherDuringATickIsSafe) {
    CancellationTokenSource cts;
    // Must be created before the victim: its wait then comes first in the tick, and the token is
    // already cancelled when the victim's wait is checked.
    auto canceller = CancelOnResume(&cts);
    auto victim = WaitScaled(5, cts.Token());
    Frame();
    EXPECT_TRUE(canceller.IsCompletedSuccessfully());
    EXPECT_TRUE(victim.IsCanceled()); // checked later in the same snapshot
    EXPECT_EQ(TaskScheduler::PendingWaits(), 0u);
}

TEST(DelayRounding, HalvesFollowTheChosenRule) {
    struct Case {
        double seconds;
        int even, away;
    };
    // In milliseconds the first four rows are 0.5, 1.5, 2.5 and -0.5, exact halves where the two
    // rules may differ. The last is too large for 32 bits and saturates. NaN, tested below, gives
    // 0.
    const Case cases[] = {
        {0.0005, 0, 1}, {0.0015, 2, 2}, {0.0025, 2, 3}, {-0.0005, 0, -1}, {1e12, INT32_MAX, INT32_MAX}};
    for (const auto& c : cases) {
        EXPECT_EQ(SecondsToMilliseconds(c.seconds, DelayRounding::ToEven), c.even) << c.seconds;
        EXPECT_EQ(SecondsToMilliseconds(c.seconds, DelayRounding::AwayFromZero), c.away) << c.seconds;
    }
    EXPECT_EQ(SecondsToMilliseconds(std::nan(""), DelayRounding::ToEven), 0);
}
