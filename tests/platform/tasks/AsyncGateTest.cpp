/*
 * Checks the order, cancellation and disposal rules of AsyncGate, and how CoalescingRunner merges
 * overlapping runs. The coroutines run up to their first real wait as soon as they are called, and
 * after that Frame() moves them on, so the counts can be checked exactly between frames without
 * threads.
 */
#include "platform/tasks/AsyncGate.h"

#include "TaskFixture.h"
#include "platform/tasks/detail/CoalescingRunner.h"
#include "platform/tasks/Waits.h"

#include <string>
#include <vector>

using namespace platform;
using AsyncGateTest = platform::testing::TaskFixture;

namespace {
// Holds the gate for one frame and logs its name on entry.
Task<void> Holder(AsyncGate* gate, std::string name, std::vector<std::string>* log, CancellationToken token) {
    // A cancelled wait throws here, so that holder neither logs its name nor reaches Release for a
    // gate it never entered.
    co_await gate->WaitAsync(token);
    log->push_back(name);
    co_await NextFrame();
    gate->Release();
}

Task<void> CountedWork(int* runs) {
    ++*runs;
    co_await NextFrame();
}
} // namespace

TEST_F(AsyncGateTest, WaitersEnterInOrderAndACancelledOneLeavesTheQueue) {
    AsyncGate gate;
    std::vector<std::string> log;
    CancellationTokenSource cancelB;
    auto a = Holder(&gate, "a", &log, {});
    auto b = Holder(&gate, "b", &log, cancelB.Token());
    auto c = Holder(&gate, "c", &log, {});
    auto d = Holder(&gate, "d", &log, {});
    // The first holder entered during its own call, which leaves b, c and d waiting.
    EXPECT_EQ(gate.WaitingCount(), 3u);
    cancelB.Cancel();
    EXPECT_TRUE(b.IsCanceled());
    EXPECT_EQ(gate.WaitingCount(), 2u);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
    // The gate is free again with its single place back, so one more Release has no matching entry
    // and throws.
    EXPECT_EQ(gate.CurrentCount(), 1);
    EXPECT_THROW(gate.Release(), InvalidOperationException);
}

TEST_F(AsyncGateTest, DisposeFailsWaitersAndLaterWaits) {
    AsyncGate gate;
    EXPECT_TRUE(gate.TryEnter());
    EXPECT_FALSE(gate.TryEnter());
    auto waiting = gate.WaitAsync();
    gate.Dispose();
    EXPECT_TRUE(FailsWith<ObjectDisposedException>(waiting));
    EXPECT_TRUE(FailsWith<ObjectDisposedException>(gate.WaitAsync()));
    EXPECT_NO_THROW(gate.Release()); // the holder's clean-up after a dispose
}

TEST_F(AsyncGateTest, CoalescingRunnerKeepsOneRunAndOneBooked) {
    int runs = 0;
    CoalescingRunner runner([&runs] { return CountedWork(&runs); });
    auto first = runner.Run();
    auto second = runner.Run();
    auto third = runner.Run();
    // The second and third calls arrive during the first run and share one booked run, so three
    // calls cost two runs in all.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(runner.HasPending());
    Frame();
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    // The first run began before this call, so its end does not count for it; the booked run has
    // just started in this frame.
    EXPECT_FALSE(second.IsCompleted());
    EXPECT_EQ(runs, 2);
    Frame();
    EXPECT_TRUE(second.IsCompletedSuccessfully() && third.IsCompletedSuccessfully());
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(runner.IsRunning());

    CoalescingRunner failing([] { return Task<void>::FromException(std::make_exception_ptr(IOException("disk"))); });
    EXPECT_TRUE(FailsWith<IOException>(failing.Run()));
    EXPECT_FALSE(failing.IsRunning()); // a failed run does not wedge the runner
}
