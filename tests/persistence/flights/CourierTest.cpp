/*
 * Tests single flights along a curve and the maths that shapes them. Move takes a courier from a
 * static pool and fixes its control point, then frame steps advance it, calling OnUpdate with the
 * new position and OnEnded at the end, after which it returns to the pool. The fixture records
 * positions in path and endings in ended, so the tests can compare the whole route. The pool is
 * reset around each test because a leftover courier would change counts and identities.
 */
#include "persistence/PersistenceFixture.h"
#include "persistence/flights/CourierExtentions.h"
#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"

namespace {

using persistence::Courier;
using persistence::CourierExtentions;
using platform::Vector3;

void ExpectNear(Vector3 a, Vector3 b, const char* what = "") {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class CourierTest : public fixture::PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        CourierExtentions::ResetPool();
        harness = std::make_unique<platform::EngineHarness>(0.1f);
        harness->StepFrames(1);
    }
    void TearDown() override {
        // The harness goes first, so no frame can run on couriers while the pool is being emptied.
        harness.reset();
        CourierExtentions::ResetPool();
        PersistenceTest::TearDown();
    }
    // Turns off the random side, so the curve is repeatable. The flight still bows: the control
    // point lies half the distance to the side of the midpoint.
    static std::shared_ptr<Courier::Params> Straight(float duration = 0.5f) {
        auto p = std::make_shared<Courier::Params>();
        p->RandomizeSide = false;
        p->Duration = duration;
        return p;
    }
    Courier::Args Flight(Vector3 from, Vector3 to, std::shared_ptr<Courier::Params> p) {
        Courier::Args args;
        args.StartPosition = from;
        args.EndPosition = to;
        args.Parameters = std::move(p);
        args.OnUpdate = [this](Courier& c) { path.push_back(c.transform()->position()); };
        args.OnEnded = [this](Courier&) { ++ended; };
        return args;
    }
    // At the default 0.1 s a flight of 0.5 s takes five steps.
    void Step(double dt = 0.1) { EngineFrame(*harness, dt); }

    std::unique_ptr<platform::EngineHarness> harness;
    std::vector<Vector3> path;
    int ended = 0;
};

TEST_F(CourierTest, CurveHelpers) {
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x is 0.5 * 1 + 0.25 * 2 = 1 and y is 0.5 *
    // 2 = 1.
    ExpectNear(CourierExtentions::GetQuadraticBezierPoint(0.5f, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}), {1, 1, 0});
    // The midpoint (2, 0, 0) is moved along the up direction by the distance 4 times 0.5, which is
    // 2, and the last vector flips the sign of y, giving -2.
    ExpectNear(CourierExtentions::CalculateQuadraticControlPoint({0, 0, 0}, {4, 0, 0}, {0, 1, 0}, 0.5f, {1, -1, 1}),
               {2, -2, 0});
    ExpectNear(CourierExtentions::GetCubicBezierPoint(1, {0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}), {3, 0, 0});
    Vector3 p1, p2;
    // The two points lie on opposite sides of the midpoint (1, 0, 0), each 2 * 0.5 = 1 away at
    // right angles to the line, so the curve swings in an S.
    CourierExtentions::CalculateCurvedControlPoints({0, 0, 0}, {2, 0, 0}, {0, 0, 1}, 0.5f, p1, p2);
    ExpectNear(p1, {1, -1, 0});
    ExpectNear(p2, {1, 1, 0});
    // A normal that is almost zero has no usable direction, so the point comes back unchanged. A
    // longer normal such as (0, 5, 0) mirrors just like a unit one.
    ExpectNear(CourierExtentions::MirrorAcrossPlane({1, 2, 3}, {0, 0.000001f, 0}), {1, 2, 3});
    ExpectNear(CourierExtentions::MirrorAcrossPlane({1, 2, 3}, {0, 5, 0}), {1, -2, 3});
}

// The flight keeps its pace in unscaled time: a paused game does not hold it.
TEST_F(CourierTest, AFlightFollowsTheCurveInUnscaledTimeAndReturnsToThePool) {
    platform::Time::SetTimeScale(0);
    Courier* courier = CourierExtentions::Move(Flight({0, 0, 0}, {4, 0, 0}, Straight()));
    ASSERT_TRUE(courier);
    ExpectNear(courier->ControlPoint(), {4, 0, 0});
    for (int i = 0; i < 5; ++i)
        Step();
    ASSERT_EQ(path.size(), 5u);
    // The second step is 0.2 s into a 0.5 s flight, so t is 0.4 and x is 0.48 * 4 + 0.16 * 4 =
    // 2.56.
    ExpectNear(path[1], CourierExtentions::GetQuadraticBezierPoint(0.4f, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}));
    ExpectNear(path.back(), {4, 0, 0});
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(courier->IsInPool());
    EXPECT_FALSE(courier->gameObject()->activeSelf());
    EXPECT_EQ(CourierExtentions::PooledCount(), 1u);
    // One more frame shows that a resting courier no longer moves or reports.
    Step();
    EXPECT_EQ(path.size(), 5u);
}

TEST_F(CourierTest, TheBowSideFollowsTheScreenOrderWhenAsked) {
    struct Case {
        Vector3 start, end;
        float expectedBowX; // (1, 0, 0) bows along +x; NegateVector (-1, 1, 1) along -x
    };
    // The bow is half the distance: 2 for a length of 4, 1.5 for a length of 3. It is negated only
    // for the flight whose end lies left of its start. With equal x, as in the first case, it
    // keeps its sign.
    for (const Case& c :
         {Case{{3, 0, 0}, {3, 4, 0}, 2.0f}, Case{{3, 4, 0}, {0, 4, 0}, -1.5f}, Case{{0, 4, 0}, {3, 4, 0}, 1.5f}}) {
        auto p = Straight();
        p->ScreenBasedSide = true;
        p->NegateVector = {-1, 1, 1};
        Courier* courier = CourierExtentions::Move(Flight(c.start, c.end, p));
        const Vector3 mid = (c.start + c.end) * 0.5f;
        EXPECT_NEAR(courier->ControlPoint().x - mid.x, c.expectedBowX, 1e-4f);
        courier->StopDespawn();
    }
}

TEST_F(CourierTest, ShortAndEmptyFlightsEndNormally) {
    // Start and end coincide, so the distance and with it the bow are 0. The flight must still run
    // to its end without dividing by that length.
    Courier* courier = CourierExtentions::Move(Flight({1, 1, 0}, {1, 1, 0}, Straight(0.5f)));
    ExpectNear(courier->ControlPoint(), {1, 1, 0});
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(ended, 1);
    ExpectNear(path.back(), {1, 1, 0});

    path.clear();
    // The 0.01 s duration is far shorter than the step, so progress has to stop at 1 instead of
    // overshooting the end.
    CourierExtentions::Move(Flight({0, 0, 0}, {2, 0, 0}, Straight(0.01f)));
    Step();
    ASSERT_EQ(path.size(), 1u); // OnUpdate at the end point, then OnEnded, in the same step
    ExpectNear(path[0], {2, 0, 0});
    EXPECT_EQ(ended, 2);
}

TEST_F(CourierTest, AMovingTargetIsFollowedToItsFinalPosition) {
    auto* target = platform::SceneObject::Create("Target");
    auto args = Flight({0, 0, 0}, {9, 9, 9}, Straight());
    // The transform takes precedence over the fixed end (9, 9, 9). The end is read anew as the
    // target moves, while the control point stays as it was at launch.
    args.TargetTransform = platform::Handle<platform::Transform>(target->transform());
    Courier* courier = CourierExtentions::Move(args);
    const Vector3 control = courier->ControlPoint();
    for (int i = 0; i < 5; ++i) {
        target->transform()->SetPosition({static_cast<float>(i), 5, 0});
        Step();
    }
    ExpectNear(path.back(), {4, 5, 0});
    ExpectNear(courier->ControlPoint(), control);
}

TEST_F(CourierTest, CancellingMidFlightReturnsTheCourierWithoutEnding) {
    platform::CancellationTokenSource cts;
    auto args = Flight({0, 0, 0}, {1, 0, 0}, Straight());
    args.CancellationToken = cts.Token();
    Courier* courier = CourierExtentions::Move(args);
    Step();
    // Cancelling acts at once: the courier is in the pool before the next frame, and OnEnded is
    // left out because the flight did not arrive.
    cts.Cancel();
    EXPECT_TRUE(courier->IsInPool());
    Step();
    EXPECT_EQ(path.size(), 1u);
    EXPECT_EQ(ended, 0);
}

TEST_F(CourierTest, AReusedCourierIsClearedOfItsPreviousLoad) {
    auto* parent = platform::SceneObject::Create("Window");
    Courier* first = CourierExtentions::GetCourier(parent->transform());
    auto* icon = platform::SceneObject::Create("Icon");
    // Leaves a load on the courier when it despawns. The next user must not find this icon still
    // attached.
    icon->transform()->SetParent(first->transform());
    first->Despawn();
    Courier* again = CourierExtentions::GetCourier(parent->transform());
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform()->parent(), parent->transform());
    // The old child is checked after a frame, since destroyed objects may leave the hierarchy only
    // then.
    Step();
    EXPECT_EQ(again->transform()->childCount(), 0);
    EXPECT_TRUE(again->gameObject()->activeSelf());
}

} // namespace
