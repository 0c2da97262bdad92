/*
 * Drives delayed events through a headless engine, stepping 0.1 s frames and watching counters
 * that the listeners raise. The fixture installs a recording bridge and runs one boot frame first,
 * so an error thrown from a delayed raise lands in bridge->reports, while one from an immediate
 * raise reaches the code that called Invoke. Waits are checked with a tolerance of 0.15 s because
 * a raise can come only on a frame boundary.
 */
#include "EngineFixture.h"
#include "foundation/delayed/EventWithDelayHelper.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace {

using namespace Kettlevane::Essentials;

class DelayedEventsTest : public fixture::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bridge = InstallBridge();
        Step(); // boot
    }
    // Seconds of scaled time at which `fired` turned positive, stepping 0.1 s frames up to `limit` frames.
    double RunUntilFired(const int& fired, int limit = 40) {
        // Time is returned even if nothing fired: at scale 1 the default limit gives about 4 s,
        // which fails a caller expecting about 1 s.
        double start = platform::Time::time();
        for (int i = 0; i < limit && fired == 0; ++i)
            Step();
        return platform::Time::time() - start;
    }
    std::shared_ptr<fixture::RecordingBridge> bridge;
};

TEST_F(DelayedEventsTest, ZeroDelayRaisesAtOnceAndCancelsThePendingOne) {
    EventWithDelay<> e(1.0f);
    int fired = 0;
    e.event->AddListener([&] { ++fired; });
    e.Invoke(); // pending
    e.delay = 0.0f;
    e.Invoke();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(e.HasPendingSource());
    // 1.5 s outlasts the first 1 s delay, so a pending raise that survived would make the count 2.
    Step(15);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedEventsTest, ReinvokeRestartsTheFullDelay) {
    EventWithDelay<> e(1.0f);
    int fired = 0;
    e.event->AddListener([&] { ++fired; });
    e.Invoke();
    // 0.6 s of the 1 s delay is used up. If the second Invoke kept the old deadline, the raise
    // would come after about 0.4 s.
    Step(6);
    e.Invoke();
    EXPECT_NEAR(RunUntilFired(fired), 1.0, 0.15);
    Step(15);
    EXPECT_EQ(fired, 1);
}

TEST_F(DelayedEventsTest, StopBeforeTheDelayEndsRaisesNothing) {
    EventWithDelay<> e(0.5f);
    int fired = 0;
    e.event->AddListener([&] { ++fired; });
    e.Invoke();
    Step(2);
    e.Stop();
    Step(10);
    EXPECT_EQ(fired, 0);
    // Stopping is a normal end of the wait and must not be reported as an error.
    EXPECT_TRUE(bridge->reports.empty());
}

TEST_F(DelayedEventsTest, DelayedHandlerErrorIsReportedOnceAndLaterInvokesWork) {
    EventWithDelay<> e(0.2f);
    int fired = 0;
    bool fail = true;
    e.event->AddListener([&] {
        // Counted before the throw, so the failing call and the later good one add up to 2.
        ++fired;
        if (fail) throw std::runtime_error("boom");
    });
    e.Invoke();
    Step(5);
    // Must be an ASSERT, since the next check indexes the first report.
    ASSERT_EQ(bridge->reports.size(), 1u);
    EXPECT_EQ(fixture::MessageOf(bridge->reports[0]), "EventWithDelay::Error during delayed invocation");
    fail = false;
    e.Invoke();
    Step(5);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(bridge->reports.size(), 1u);
}

TEST_F(DelayedEventsTest, ImmediateHandlerErrorReachesTheCaller) {
    EventWithDelay<> e(0.0f);
    e.event->AddListener([] { throw platform::InvalidOperationException("now"); });
    EXPECT_THROW(e.Invoke(), platform::InvalidOperationException);
}

TEST_F(DelayedEventsTest, TimeScaleStretchesTheWait) {
    EventWithDelay<> e(1.0f);
    int fired = 0;
    e.event->AddListener([&] { ++fired; });
    platform::Time::SetTimeScale(2.0f);
    double start = platform::Time::unscaledTime();
    e.Invoke();
    RunUntilFired(fired);
    // Measured in unscaled time: 1 s of scaled delay at scale 2 passes in 0.5 s.
    EXPECT_NEAR(platform::Time::unscaledTime() - start, 0.5, 0.15);
}

TEST_F(DelayedEventsTest, PendingRaiseOutlivesItsOwnerAndSkipsDestroyedTargets) {
    auto* listener = platform::SceneObject::Create("listener");
    int toObject = 0, toNothing = 0;
    {
        auto owner = std::make_unique<EventWithDelay<>>(0.3f);
        // Bound to an object, so destroying that object silences this listener; the next one has
        // no target and still runs.
        owner->event->AddListener(listener, [&] { ++toObject; });
        owner->event->AddListener([&] { ++toNothing; });
        owner->Invoke();
    } // the owner is gone with its invocation still pending
    platform::Object::Destroy(listener);
    Step(6);
    EXPECT_EQ(toObject, 0);
    EXPECT_EQ(toNothing, 1);
    EXPECT_TRUE(bridge->reports.empty());
}

TEST_F(DelayedEventsTest, GenericTwinPassesTheLastArgumentOnce) {
    EventWithDelay<int> e(0.5f);
    std::vector<int> got;
    e.event->AddListener([&](int v) { got.push_back(v); });
    e.Invoke(1);
    // 0.2 s in, the first delay is still running, so the second Invoke replaces it and the value 1
    // is dropped.
    Step(2);
    e.Invoke(2);
    Step(10);
    EXPECT_EQ(got, std::vector<int>{2});
}

TEST_F(DelayedEventsTest, ListSkipsAbsentEntriesAndKeepsOrder) {
    EventWithDelayList<> list;
    std::vector<int> order;
    for (int i : {1, 2}) {
        auto e = std::make_shared<EventWithDelay<>>(0.0f);
        e->event->AddListener([&order, i] { order.push_back(i); });
        list.list.push_back(e);
        // Puts the null between the two events, giving 1, null, 2, so stopping at it would lose
        // the 2.
        if (i == 1) list.list.push_back(nullptr);
    }
    list.Invoke();
    EXPECT_EQ(order, std::vector<int>({1, 2}));
}

TEST_F(DelayedEventsTest, HelperRaisesOnlyAtTheFlaggedMoments) {
    auto* object = platform::SceneObject::Create("helper");
    // Kept inactive until Type and Events are set, so the first enable already sees them.
    object->SetActive(false);
    auto* helper = object->AddComponent<EventWithDelayHelper>();
    helper->Type = RaiseType::Disabled;
    auto e = std::make_shared<EventWithDelay<>>(0.2f);
    int fired = 0;
    e->event->AddListener([&] { ++fired; });
    helper->Events.list.push_back(e);
    object->SetActive(true); // created, enabled: not flagged
    Step(5);
    EXPECT_EQ(fired, 0);
    helper->SetEnabled(false); // starts the delay; not a stop
    EXPECT_EQ(fired, 0);
    Step(5);
    EXPECT_EQ(fired, 1);
}

} // namespace
