// The 2D physics components in a running engine: bodies synced with transforms, static colliders, trigger and
// collision messages delivered to components, queries by layer, and objects that change or go mid-step.
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Receivers2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/testing/EngineHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {
// Writes every message it gets as "<kind>:<other object's name>".
struct MessageLog : Component, ITriggerReceiver2D, ICollisionReceiver2D {
    // Borrowed from the test, not owned. Add writes through it unchecked, so it must point to a
    // vector whenever a message arrives.
    std::vector<std::string>* out = nullptr;
    bool destroyOtherOnEnter = false;
    explicit MessageLog(std::vector<std::string>* o) : out(o) {}
    void Add(const char* kind, Collider2D* other) {
        out->push_back(std::string(kind) + ":" + other->gameObject()->name());
    }
    void OnTriggerEnter2D(Collider2D* other) override {
        Add("TriggerEnter", other);
        // The message is logged first because Add reads the other object's name, which must happen
        // before that object is destroyed. The destruction takes place inside the callback, while
        // the engine is still delivering messages for this pair.
        if (destroyOtherOnEnter) Object::DestroyImmediate(other->gameObject());
    }
    void OnTriggerStay2D(Collider2D* other) override { Add("TriggerStay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Add("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Add("CollisionEnter", c.collider);
        // Only an enter is kept here, and a later enter overwrites it; an exit leaves it as it
        // was, so a test can read the details once the simulation has run.
        lastCollision = c;
    }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c.collider); }
    Collision2D lastCollision;
};

// Collapses runs of the same message: {"A","A","B"} -> {"A x2","B"}.
std::vector<std::string> Runs(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    int n = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        ++n;
        // A run ends at the last entry or where the next one differs; testing for the last entry
        // first keeps log[i + 1] inside the vector. For {"A","A","B"}, n reaches 2 at index 1 and
        // "A x2" is written, then n restarts and "B" is written bare, since a run of one gets no
        // count.
        if (i + 1 == log.size() || log[i + 1] != log[i]) {
            out.push_back(n == 1 ? log[i] : log[i] + " x" + std::to_string(n));
            n = 0;
        }
    }
    return out;
}

// The harness is a member, so each test gets its own engine, and a frame is run before the test
// builds its objects. Tests then advance time themselves with StepFrames or AdvanceSeconds.
class PhysicsComponents : public ::testing::Test {
protected:
    void SetUp() override { harness.StepFrames(1); }
    // The body and the circle sit on the same object. The position is set before either component
    // is added, so both start out at the given place.
    SceneObject* Ball(const char* name, Vector2 at, RigidbodyType2D type, float radius = 0.25f) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetPosition({at.x, at.y, 0});
        o->AddComponent<Rigidbody2D>()->SetBodyType(type);
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return o;
    }
    // No Rigidbody2D is added, which is what makes the collider static.
    SceneObject* StaticBox(const char* name, Vector2 at, Vector2 size, bool trigger) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetPosition({at.x, at.y, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    EngineHarness harness;
};
} // namespace

TEST_F(PhysicsComponents, KinematicBallThroughAStaticTriggerGetsEnterStaysAndOneExit) {
    std::vector<std::string> laneLog, ballLog;
    StaticBox("lane", {0, 0}, {2, 2}, true)->AddComponent<MessageLog>(&laneLog);
    SceneObject* ball = Ball("ball", {-3, 0}, RigidbodyType2D::Kinematic);
    ball->AddComponent<MessageLog>(&ballLog);
    // At 6 units per second the ball goes from x -3 to x 3 in the one second run. The lane spans x
    // -1 to 1, so a ball of radius 0.25 overlaps it from -1.25 to 1.25, about 0.42 seconds, and is
    // well clear of it at the end.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({6, 0});
    harness.AdvanceSeconds(1.0);

    EXPECT_NEAR(ball->transform()->position().x, 3.0f, 0.15f) << "the body's motion is written to the transform";
    auto lane = Runs(laneLog);
    ASSERT_EQ(lane.size(), 3u) << ::testing::PrintToString(lane);
    EXPECT_EQ(lane[0], "TriggerEnter:ball");
    // Searching with rfind from position 0 can match only at the start, so this is a prefix test
    // that leaves the number of stays open. The "x" still demands at least two of them, because
    // Runs writes no count for a single message.
    EXPECT_EQ(lane[1].rfind("TriggerStay:ball x", 0), 0u);
    EXPECT_EQ(lane[2], "TriggerExit:ball");
    auto own = Runs(ballLog);
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0], "TriggerEnter:lane");
    EXPECT_EQ(own[2], "TriggerExit:lane");
}

TEST_F(PhysicsComponents, BallFallsAndRestsOnAnEdgeReportingTheContactToBothSides) {
    std::vector<std::string> floorLog, ballLog;
    SceneObject* floor = SceneObject::Create("floor");
    auto* edge = floor->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-5, 0}, {5, 0}});
    floor->AddComponent<MessageLog>(&floorLog);
    // With radius 0.5 on an edge at y 0, the ball's centre must come to rest at y 0.5.
    SceneObject* ball = Ball("ball", {0, 3}, RigidbodyType2D::Dynamic, 0.5f);
    auto* log = ball->AddComponent<MessageLog>(&ballLog);
    harness.AdvanceSeconds(3.0);

    auto* rb = ball->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    ASSERT_FALSE(ballLog.empty());
    EXPECT_EQ(ballLog.front(), "CollisionEnter:floor");
    EXPECT_EQ(floorLog.front(), "CollisionEnter:ball");
    // Seen from the ball, collider and rigidbody describe the other side, while otherRigidbody is
    // the receiver's own body.
    EXPECT_EQ(log->lastCollision.collider, edge);
    EXPECT_EQ(log->lastCollision.rigidbody, nullptr) << "the edge is static";
    EXPECT_EQ(log->lastCollision.otherRigidbody, rb);
    EXPECT_GT(log->lastCollision.normal.y, 0.9f) << "the floor pushes the ball up";
}

TEST_F(PhysicsComponents, ChildColliderAddedBeforeItsBodyMovesWithItAndReportsToTheBodysObject) {
    std::vector<std::string> bodyLog, zoneLog;
    SceneObject* body = SceneObject::Create("body");
    body->transform()->SetPosition({0, 5, 0});
    SceneObject* shape = SceneObject::Create("shape", body->transform());
    // The collider exists before there is a body above it, so adding the body afterwards has to
    // take over a collider that was set up without one.
    shape->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    auto* rb = body->AddComponent<Rigidbody2D>();
    body->AddComponent<MessageLog>(&bodyLog);
    StaticBox("zone", {0, 0}, {4, 1}, true)->AddComponent<MessageLog>(&zoneLog);
    // Checked before any frame is run: the collider belongs to the new body as soon as that is
    // added.
    EXPECT_EQ(shape->GetComponent<CircleCollider2D>()->attachedRigidbody(), rb);
    // The circle's lowest point starts at y 4.75 and the zone's top is at 0.5, so the body has to
    // fall 4.25 units before the first message.
    harness.AdvanceSeconds(1.5);

    ASSERT_FALSE(bodyLog.empty());
    EXPECT_EQ(bodyLog.front(), "TriggerEnter:zone");
    // The two sides differ on purpose: the body's object receives the message although the
    // collider is on its child, while the zone is told of the collider and so logs the child's
    // name.
    EXPECT_EQ(zoneLog.front(), "TriggerEnter:shape");
    Vector3 p = body->transform()->position();
    EXPECT_NE(Physics2D::OverlapCircle({p.x, p.y}, 0.1f), nullptr) << "the child's shape fell with the body";
    EXPECT_EQ(Physics2D::OverlapCircle({0, 5}, 0.1f), nullptr);
}

TEST_F(PhysicsComponents, QueriesFollowLayersMovesAndDeactivation) {
    // Along x the boxes cover -0.5 to 0.5 (a), 0 to 1 (b) and -1 to 0 (c), so all three lie within
    // reach of a query at the origin.
    SceneObject* a = StaticBox("a", {0, 0}, {1, 1}, false);
    SceneObject* b = StaticBox("b", {0.5f, 0}, {1, 1}, false);
    SceneObject* c = StaticBox("c", {-0.5f, 0}, {1, 1}, true);
    a->SetLayer(1);
    b->SetLayer(2);
    c->SetLayer(2);
    harness.StepFrames(1);
    Collider2D* hits[4] = {};
    // Both b and c are counted, although c is a trigger: these queries include triggers here.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 1.0f, hits, physics::MaskOf(2)), 2);
    Collider2D* one[1] = {};
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 1.0f, one), 1) << "never more than the array holds";

    // One of the two leaves the mask by changing its layer, the other leaves the area by moving,
    // so the same query must now come back empty.
    b->SetLayer(1);
    c->transform()->SetPosition({20, 0, 0});
    harness.StepFrames(1);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 1.0f, hits, physics::MaskOf(2)), 0);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({20, 0}, 0.1f, hits), 1) << "a moved static collider moves";
    EXPECT_EQ(hits[0], c->GetComponent<Collider2D>());

    // No frame is stepped around the two SetActive calls, so leaving and rejoining the queries has
    // to take effect at once. Within 0.2 of the origin lie a and the left edge of b, hence one hit
    // without a and two with it.
    a->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.2f, hits), 1);
    EXPECT_EQ(hits[0]->gameObject(), b);
    a->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.2f, hits), 2);

    // Both a and b are on layer 1 by now. The left face of a is at x -0.5, 9.5 from the start, and
    // that of b at x 0, 10 away, so a is the nearest.
    RaycastHit2D ray = Physics2D::Raycast({-10, 0}, {1, 0}, 100.0f, physics::MaskOf(1));
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.transform, a->transform());
    EXPECT_NEAR(ray.distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsComponents, IgnoredLayersAndDestroyedPartnersGetNoMessages) {
    std::vector<std::string> zoneLog, ballLog;
    Physics2D::SetGravity({0, 0});
    SceneObject* zone = StaticBox("zone", {0, 0}, {2, 2}, true);
    // The destroying receiver is added before the second log, so the ball is already gone when the
    // second one's turn comes.
    zone->AddComponent<MessageLog>(&zoneLog)->destroyOtherOnEnter = true;
    std::vector<std::string> secondLog;
    zone->AddComponent<MessageLog>(&secondLog);
    SceneObject* ignored = Ball("ignored", {0, 0}, RigidbodyType2D::Kinematic);
    ignored->SetLayer(5);
    // Set before the first step, because the ignored ball lies right inside the zone and would
    // otherwise be reported at once.
    Physics2D::IgnoreLayerCollision(0, 5);
    Ball("ball", {0, 0.5f}, RigidbodyType2D::Kinematic)->AddComponent<MessageLog>(&ballLog);
    harness.StepFrames(3);

    // Three frames are run, yet a single enter is all that is logged: the destroyed ball yields
    // neither stays nor an exit.
    EXPECT_EQ(zoneLog, (std::vector<std::string>{"TriggerEnter:ball"}));
    EXPECT_TRUE(secondLog.empty()) << "the ball was destroyed by the first receiver";
    // The ball's own receiver hears nothing either, since the zone's receiver destroyed it before
    // its turn.
    EXPECT_TRUE(ballLog.empty());
    EXPECT_EQ(SceneObject::Find("ball"), nullptr);
}

TEST_F(PhysicsComponents, TemplateCopiesGetTheirOwnBodiesAndALostBodyLeavesItsColliderStatic) {
    // The function builds the template's content. Two objects made from it must not share a body,
    // which the ids and the opposite velocities below bring out.
    Templates::Register("Ball", [](SceneObject& root) {
        root.AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        root.AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    });
    SceneObject* a = Instantiate("Ball", Vector3{0, 0, 0}, Quaternion::Identity());
    SceneObject* b = Instantiate("Ball", Vector3{5, 0, 0}, Quaternion::Identity());
    auto* ra = a->GetComponent<Rigidbody2D>();
    auto* rb = b->GetComponent<Rigidbody2D>();
    ASSERT_NE(ra->bodyId(), rb->bodyId());
    // With gravity scale 0 only these velocities act: 2 units per second for half a second moves
    // one ball up by 1 and the other down by 1.
    ra->SetVelocity({0, 2});
    rb->SetVelocity({0, -2});
    harness.AdvanceSeconds(0.5);
    EXPECT_NEAR(a->transform()->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(b->transform()->position().y, -1.0f, 0.05f);

    // Only the body component is destroyed, not its object. The frame stepped next lets the
    // deferred destruction happen before the collider is looked at.
    Object::Destroy(ra);
    harness.StepFrames(1);
    auto* shape = a->GetComponent<CircleCollider2D>();
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);
    float y = a->transform()->position().y;
    harness.AdvanceSeconds(0.5);
    // The comparison is exact because nothing may write to this transform any more; the old
    // velocity of 2 would otherwise have carried it a whole unit further.
    EXPECT_EQ(a->transform()->position().y, y) << "a static collider does not move";
    EXPECT_EQ(Physics2D::OverlapCircle({0, y}, 0.1f), shape);
    Object::Destroy(b);
    harness.StepFrames(2);
    EXPECT_EQ(Physics2D::OverlapCircle({5, -1}, 0.5f), nullptr);
}

namespace {
struct Thrower : Component, ITriggerReceiver2D {
    // Thrown out of the callback into the engine's message delivery, which has to log it and go
    // on.
    void OnTriggerEnter2D(Collider2D*) override { throw InvalidOperationException("receiver failed"); }
};
} // namespace

TEST_F(PhysicsComponents, DeactivationEndsTheOverlapAndAFailingReceiverDoesNotStopTheOthers) {
    std::vector<std::string> zoneLog;
    SceneObject* zone = StaticBox("zone", {0, 0}, {2, 2}, true);
    // The failing receiver is added ahead of the log, so the log gets its messages only if
    // delivery goes on after the exception.
    zone->AddComponent<Thrower>();
    zone->AddComponent<MessageLog>(&zoneLog);
    SceneObject* ball = Ball("ball", {0, 0}, RigidbodyType2D::Kinematic);
    harness.StepFrames(1);
    // Deactivation has to end the overlap as if the ball had left, so that switching it back on in
    // the same place counts as a fresh enter rather than a stay.
    ball->SetActive(false);
    harness.StepFrames(2);
    ball->SetActive(true);
    harness.StepFrames(1);

    EXPECT_EQ(zoneLog, (std::vector<std::string>{"TriggerEnter:ball", "TriggerExit:ball", "TriggerEnter:ball"}));
    // There are two exceptions because Thrower handles only enters, and the ball enters twice.
    EXPECT_EQ(harness.log().Count(LogLevel::Exception, "receiver failed"), 2);
}

TEST_F(PhysicsComponents, ABrokenTransformDoesNotStopTheOtherBodies) {
    SceneObject* broken = Ball("broken", {0, 0}, RigidbodyType2D::Dynamic);
    SceneObject* fine = Ball("fine", {5, 0}, RigidbodyType2D::Dynamic);
    harness.StepFrames(1);
    // The bad position is written after a frame has been run, so the body already exists with a
    // good pose when the NaN arrives.
    broken->transform()->SetPosition({std::nanf(""), 0, 0});
    harness.AdvanceSeconds(0.5);
    EXPECT_LT(fine->transform()->position().y, -0.5f);
}

// Bodies and static colliders are placed again only when their transform or a parent moved: a parent's move
// reaches a kinematic body and a static collider under it, a still one stays where physics left it, and a body
// that physics moves is written back while its transform is left alone.
TEST_F(PhysicsComponents, ParentMovesReachBodiesAndStaticCollidersUnderThem) {
    SceneObject* rig = SceneObject::Create("rig");
    SceneObject* kinematic = Ball("kinematic", {0, 0}, RigidbodyType2D::Kinematic);
    kinematic->transform()->SetParent(rig->transform());
    SceneObject* wall = StaticBox("wall", {5, 0}, {1, 1}, false);
    wall->transform()->SetParent(rig->transform());
    SceneObject* falling = Ball("falling", {-20, 10}, RigidbodyType2D::Dynamic);
    harness.StepFrames(2);
    Collider2D* hits[4] = {};
    ASSERT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.1f, hits), 1);

    // Only the parent is written here. Neither child's own transform is touched, so the engine has
    // to notice that a parent moved.
    rig->transform()->SetPosition({0, 30, 0});
    harness.StepFrames(1);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 0.1f, hits), 0);
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 30}, 0.1f, hits), 1) << "the body follows its parent";
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({5, 30}, 0.1f, hits), 1) << "the static collider follows its parent";
    EXPECT_NEAR(kinematic->GetComponent<Rigidbody2D>()->position().y, 30.0f, 1e-4f);

    const float before = falling->transform()->position().y;
    harness.StepFrames(3);
    EXPECT_LT(falling->transform()->position().y, before) << "a dynamic body's fall is written back";
    EXPECT_NEAR(falling->GetComponent<Rigidbody2D>()->position().y, falling->transform()->position().y, 1e-5f);
    // The engine has just written this same transform itself, so it must tell a caller's write
    // from its own. If it took this one for a write-back, the body would stay near y 10 and
    // overwrite the 50 on the next frame.
    falling->transform()->SetPosition({-20, 50, 0});
    harness.StepFrames(1);
    EXPECT_GT(falling->transform()->position().y, 45.0f) << "a transform write after a write-back teleports it";
}

// A body taken out of the simulation is found by no query, ends its trigger overlap, is not moved by the world,
// and comes back where its transform was moved meanwhile, also the first step after; a frozen rotation holds.
TEST_F(PhysicsComponents, ABodyOutOfTheSimulationIsLeftAloneAndComesBackWhereItsTransformIs) {
    std::vector<std::string> laneLog;
    StaticBox("lane", {0, 0}, {2, 2}, true)->AddComponent<MessageLog>(&laneLog);
    SceneObject* ball = Ball("ball", {0, 0}, RigidbodyType2D::Dynamic);
    auto* body = ball->GetComponent<Rigidbody2D>();
    // Without gravity the ball stays inside the lane, so the exit checked below can come only from
    // taking the body out of the simulation.
    body->SetGravityScale(0);
    harness.StepFrames(2);
    ASSERT_EQ(laneLog.front(), "TriggerEnter:ball");
    Collider2D* hits[4] = {};
    body->SetSimulated(false);
    // Three frames at this velocity would visibly shift the ball if the world still moved it, so
    // the x of exactly 0 below proves it was left alone.
    body->SetVelocity({5, 0});
    harness.StepFrames(3);
    EXPECT_EQ(laneLog.back(), "TriggerExit:ball");
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 1.0f, hits, physics::MaskOf(0)), 1) << "only the lane";
    EXPECT_EQ(ball->transform()->position().x, 0.0f) << "not moved by its velocity while out";
    ball->transform()->SetPosition({6, 1, 0});
    harness.StepFrames(1);
    body->SetSimulated(true);
    // Read before another frame is run: rejoining the simulation must itself take over the
    // transform's position, not the one the body had when it left.
    EXPECT_EQ(body->position(), (Vector2{6, 1}));
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({6, 1}, 0.1f, hits), 1);
    EXPECT_EQ(hits[0]->gameObject(), ball);

    // The velocity given while the body was out is cleared first, so that from here on only the
    // rotation is under test.
    body->SetVelocity({});
    body->SetFreezeRotation(true);
    // A spin of 90 is asked for after the freeze, and the angle must still be exactly 0 ten frames
    // later.
    body->SetAngularVelocity(90);
    harness.StepFrames(10);
    EXPECT_EQ(body->rotation(), 0.0f);
}
