#include "platform/tasks/Combinators.h"
#include "platform/tasks/TaskCompletionSource.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>
#include <string>

using namespace platform;

namespace {
class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        TaskScheduler::Reset();
    }
    void TearDown() override {
        TaskScheduler::Reset();
        Time::Reset();
    }
    // One frame of the loop: the clock moves, then the scheduler ticks.
    static void Frame(double dt = 0.1) {
        Time::BeginFrame(dt);
        TaskScheduler::Tick();
    }
    static int FramesUntil(const Task<void>& t, double dt = 0.1, int limit = 1000) {
        int n = 0;
        while (!t.IsCompleted() && n < limit) {
            Frame(dt);
            ++n;
        }
        return n;
    }
};

Task<void> WaitScaled(double seconds, CancellationToken token) {
    co_await Delay(seconds, token);
}
} // namespace

TEST_F(TaskTest, ScaledDelayTakesTwiceTheFramesAtHalfTimeScale) {
    EXPECT_EQ(FramesUntil(WaitScaled(1.0, {})), 10);
    Time::SetTimeScale(0.5f);
    EXPECT_EQ(FramesUntil(WaitScaled(1.0, {})), 20);
    Time::SetTimeScale(0.0f);
    auto held = WaitScaled(0.1, {});
    EXPECT_EQ(FramesUntil(held, 0.1, 50), 50);
    EXPECT_FALSE(held.IsCompleted());
}
