// Board delays and motions run on the platform's frame clock: a delay of s seconds scheduled in frame N fires in the
// first frame by which s seconds have passed since N, never in N itself or a frame early.
#include "gameplay/core/DelayList.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenExtensions.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace {
using namespace gameplay;

// Gives each test a fresh frame clock and a way to count frames until something happens. The
// expected counts follow from a default step of 1/60 s: 0.05 s is 3 frames and 0.1 s is 6.
class Scheduling : public ::testing::Test {
protected:
    Scheduling() { harness.StepFrames(1); }
    // Frames stepped until `done`, at most `limit`; -1 when it never happened.
    template <typename F> int FramesUntil(F done, int limit = 120) {
        // The step comes before the check, so the result is at least 1. A callback that ran in the
        // scheduling frame would also be reported as 1, which is why tests check for that
        // separately.
        for (int frames = 1; frames <= limit; ++frames) {
            harness.StepFrames(1);
            if (done()) return frames;
        }
        // Tests also use this value to assert that something does not happen within the limit.
        return -1;
    }
    platform::EngineHarness harness;
};

TEST_F(Scheduling, ADelayFiresOnTheFrameItIsDueNotOneEarly) {
    struct Case {
        float seconds;
        // 0.125 s is 7.5 frames and so fires on frame 8, the first by which the time has passed; a
        // zero delay still waits for frame 1.
        int frame;
    } cases[] = {{0.0f, 1}, {1.0f / 60.0f, 1}, {0.05f, 3}, {0.1f, 6}, {0.125f, 8}, {0.5f, 30}, {1.5f, 90}};
    // The clock runs on from case to case, so the later delays start at other points in time and
    // must still land on the exact frame.
    for (const auto& c : cases) {
        DelayList delays;
        bool fired = false;
        delays.Schedule(c.seconds, [&fired]() { fired = true; });
        EXPECT_FALSE(fired) << "never in the scheduling frame";
        EXPECT_EQ(FramesUntil([&fired]() { return fired; }), c.frame) << c.seconds << " s";
        EXPECT_TRUE(delays.Empty());
    }
}

// Scheduled from a component's update, as the board schedules: the frame's own time still does not count.
class Scheduler : public platform::Component {
public:
    DelayList delays;
    std::int64_t scheduledAt = -1, firedAt = -1;

protected:
    void Update() override {
        // Schedules once only, on the first update; without this guard scheduledAt would move on
        // every frame and the measured distance would be wrong.
        if (scheduledAt >= 0) return;
        scheduledAt = platform::Time::frameCount();
        delays.Schedule(0.05f, [this]() { firedAt = platform::Time::frameCount(); });
    }
};

TEST_F(Scheduling, ADelayScheduledDuringTheUpdatesSkipsThatFrame) {
    auto* scheduler = platform::SceneObject::Create("scheduler")->AddComponent<Scheduler>();
    harness.StepFrames(6);
    ASSERT_GE(scheduler->scheduledAt, 0);
    // Measures from the frame in which Update really ran, so the result does not depend on when
    // the component got its first update. Six steps leave room for the three frames of delay.
    EXPECT_EQ(scheduler->firedAt - scheduler->scheduledAt, 3);
}

TEST_F(Scheduling, DelaysChainCancelAndDieWithTheirList) {
    auto delays = std::make_unique<DelayList>();
    std::vector<int> order;
    // A delay scheduled from a callback counts from the frame it was scheduled in.
    delays->Schedule(0.1f, [&]() {
        order.push_back(1);
        // The inner delay starts at frame 6, when the outer one fires, and takes 6 more, which
        // gives the 12 expected below. Adding to the list from inside its own callback must work.
        delays->Schedule(0.1f, [&]() { order.push_back(2); });
    });
    // Would be due on frame 3, before both others. If the cancel failed, 99 would come first and
    // the order would reach two entries at frame 6.
    const DelayList::Id cancelled = delays->Schedule(0.05f, [&]() { order.push_back(99); });
    EXPECT_TRUE(delays->IsPending(cancelled));
    EXPECT_TRUE(delays->Cancel(cancelled));
    EXPECT_FALSE(delays->Cancel(cancelled));
    EXPECT_EQ(FramesUntil([&]() { return order.size() == 2; }), 12);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    bool fired = false;
    delays->Schedule(0.05f, [&fired]() { fired = true; });
    delays.reset();
    // The callback was due after 3 frames, so 10 frames without it show that it went with the
    // list.
    EXPECT_EQ(FramesUntil([&fired]() { return fired; }, 10), -1) << "a destroyed list runs nothing";
}

TEST_F(Scheduling, ATimeScaleOfZeroHoldsDelaysAndMotions) {
    DelayList delays;
    bool fired = false;
    delays.Schedule(0.05f, [&fired]() { fired = true; });
    // Ten frames pass with no scaled time, so the delay keeps its full 0.05 s and still needs 3
    // frames once the scale is back at 1.
    platform::Time::SetTimeScale(0);
    harness.StepFrames(10);
    EXPECT_FALSE(fired);
    platform::Time::SetTimeScale(1);
    EXPECT_EQ(FramesUntil([&fired]() { return fired; }), 3);
}

TEST_F(Scheduling, AMotionArrivesOnItsFrameAndStopsWithItsObject) {
    platform::SceneObject* object = platform::SceneObject::Create("mover");
    bool done = false;
    const platform::Tween motion = platform::TweenExtensions::DOMove(object->transform(), {3, 0, 0}, 0.1f)
                                       .SetDelay(0.05f)
                                       .SetEase(platform::Ease::Linear)
                                       .OnComplete([&done]() { done = true; });
    EXPECT_EQ(object->transform()->position(), platform::Vector3(0, 0, 0));
    EXPECT_EQ(FramesUntil([&done]() { return done; }), 9) << "0.05 s of delay and 0.1 s of motion";
    EXPECT_EQ(object->transform()->position(), platform::Vector3(3, 0, 0));
    EXPECT_FALSE(motion.IsActive());

    done = false;
    platform::TweenExtensions::DOMove(object->transform(), {0, 0, 0}, 0.1f)
        .SetEase(platform::Ease::Linear)
        .OnComplete([&done]() { done = true; });
    // Three of the motion's six frames, so the object is on its way between 3 and 0 when it is
    // destroyed. The motion must then end without calling OnComplete.
    harness.StepFrames(3);
    const float x = object->transform()->position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_LT(x, 3.0f);
    platform::SceneObject::Destroy(object);
    EXPECT_EQ(FramesUntil([&done]() { return done; }, 20), -1) << "the motion died with its transform";
}

} // namespace
