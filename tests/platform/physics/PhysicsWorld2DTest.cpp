/*
 * Drives a 2D physics world directly, without an engine or components: bodies and colliders are
 * created by id, the world is stepped by hand, and positions, velocities and queries are read
 * back. Contacts and triggers are observed by subscribing to the world's events, which are raised
 * during a step, so tests clear their list just before the step they care about. CircleOverlap
 * sets up a row of kinematic balls for the query tests; the others build their own world. The
 * later tests deal with sleep and with reports being switched off, where the world may skip work
 * but must not lose track of what touches.
 */
#include "platform/physics/PhysicsWorld2D.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;
using namespace platform::physics;

namespace {

constexpr float Dt = 1.0f / 60.0f;

BodyId2D StaticEdge(PhysicsWorld2D& world, Vector2 a, Vector2 b, std::uint64_t owner = 0) {
    // Body and collider get the same owner number, and the edge's points are relative to a body
    // that sits at the origin.
    BodyId2D ground = world.CreateBody(BodyDef2D::Of(BodyType2D::Static, {}, owner));
    ColliderDef2D def = ColliderDef2D::Edge({a, b});
    def.owner = owner;
    world.CreateCollider(ground, def);
    return ground;
}

std::pair<BodyId2D, ColliderId2D> Ball(PhysicsWorld2D& world, Vector2 at, int layer = 0,
                                       BodyType2D type = BodyType2D::Dynamic) {
    BodyId2D b = world.CreateBody(BodyDef2D::Of(type, at));
    ColliderDef2D def = ColliderDef2D::Circle(0.25f);
    def.layer = layer;
    // Both ids are returned because some tests move the body while others look for the collider.
    // All balls made here have radius 0.25, on which the expected resting heights and distances
    // are based.
    return {b, world.CreateCollider(b, def)};
}

} // namespace

// The same drop onto every kind of ground, a counter-clockwise loop from inside included: the ball settles on the
// surface at y 0 and stays in one contact.
TEST(PhysicsWorld2D, BallDroppedOntoGroundComesToRestOnIt) {
    const ColliderDef2D grounds[] = {
        ColliderDef2D::Edge({{-5, 0}, {5, 0}}),
        ColliderDef2D::Edge({{-5, 1}, {0, 0}, {5, 1}}), // a shallow V: the ball rests on two segments at once
        ColliderDef2D::Edge({{-5, 0}, {5, 0}, {5, 5}, {-5, 5}}, true),
        ColliderDef2D::Box({10, 1}, {0, -0.5f}),
    };
    for (const ColliderDef2D& ground : grounds) {
        SCOPED_TRACE(ground.points.size());
        // A new world for each ground, so that nothing from the previous drop, such as a contact
        // or a sleeping body, carries over.
        PhysicsWorld2D world;
        world.CreateCollider(world.CreateBody(BodyDef2D::Of(BodyType2D::Static)), ground);
        BodyId2D ball = Ball(world, {0, 3}).first;
        std::vector<TouchPhase2D> phases;
        world.ContactReported += [&](const ContactEvent2D& e) { phases.push_back(e.phase); };
        // 240 steps are four seconds, time enough to fall from y 3 and settle.
        for (int i = 0; i < 240; ++i)
            world.Step(Dt);
        // The centre rests one radius above the surface. In the V, whose sides rise 1 in 5,
        // touching both segments puts it at 0.25 times the square root of 1.04, about 0.255, which
        // the tolerance of 0.02 covers.
        EXPECT_NEAR(world.Position(ball).y, 0.25f, 0.02f);
        EXPECT_NEAR(world.Position(ball).x, 0.0f, 1e-3f);
        EXPECT_LT(world.Velocity(ball).Magnitude(), 0.05f);
        ASSERT_FALSE(phases.empty());
        EXPECT_EQ(phases.front(), TouchPhase2D::Enter);
        // Contacts are counted per pair of colliders, not per segment: even in the V, where two
        // segments hold the ball, there is a single enter.
        EXPECT_EQ(std::count(phases.begin(), phases.end(), TouchPhase2D::Enter), 1);
        EXPECT_EQ(std::count(phases.begin(), phases.end(), TouchPhase2D::Exit), 0);
        EXPECT_EQ(phases.back(), TouchPhase2D::Stay);
    }
}

TEST(PhysicsWorld2D, ContactsEndOnTeleportAndObeyTheLayerMatrix) {
    PhysicsWorld2D world;
    world.IgnoreLayerCollision(0, 3);
    StaticEdge(world, {-5, 0}, {5, 0});
    // At height 0.24 with radius 0.25 the ball already overlaps the edge by 0.01, so the first
    // step reports the contact without a fall.
    auto [ball, ballCollider] = Ball(world, {0, 0.24f});
    BodyId2D ghost = Ball(world, {2, 0.5f}, 3).first;
    std::vector<ContactEvent2D> seen;
    world.ContactReported += [&](const ContactEvent2D& e) { seen.push_back(e); };
    world.Step(Dt);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].phase, TouchPhase2D::Enter);
    EXPECT_EQ(seen[0].b.collider, ballCollider); // the edge was made first, so it is `a`
    EXPECT_NEAR(seen[0].normal.y, 1.0f, 1e-3f);  // from the edge to the ball
    // Moving the ball away raises nothing by itself; the step that follows finds the pair apart
    // and reports the exit.
    world.SetPosition(ball, {0, 4});
    seen.clear();
    world.Step(Dt);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].phase, TouchPhase2D::Exit);
    for (int i = 0; i < 60; ++i)
        world.Step(Dt);
    EXPECT_LT(world.Position(ghost).y, -1.0f); // its layer ignores the edge's, so it fell through
}

TEST(PhysicsWorld2D, ContinuousForceLastsOneStepAndImpulseActsAtOnce) {
    PhysicsWorld2D world({0, 0});
    BodyId2D ball = Ball(world, {0, 0}).first;
    // Density 1 times the area of a circle of radius 0.25, about 0.196.
    float mass = 1.0f * Mathf::PI * 0.25f * 0.25f;
    world.AddForce(ball, {6, 0});
    world.Step(Dt);
    // Force over mass times the step: 6 / 0.196 / 60 is about 0.51. The second step must leave it
    // there, because the force is dropped after the step it was applied in; a force that stayed on
    // would double it.
    EXPECT_NEAR(world.Velocity(ball).x, 6.0f / mass * Dt, 1e-4f);
    world.Step(Dt);
    EXPECT_NEAR(world.Velocity(ball).x, 6.0f / mass * Dt, 1e-4f);
    world.AddForce(ball, {0, 2}, ForceMode2D::Impulse);
    // Read without another step: an impulse changes the velocity immediately and is not multiplied
    // by the step time.
    EXPECT_NEAR(world.Velocity(ball).y, 2.0f / mass, 1e-4f);
}

TEST(PhysicsWorld2D, PoseTypeAndGravitySettingsTakeEffect) {
    PhysicsWorld2D world;
    BodyId2D a = Ball(world, {0, 0}).first;
    BodyId2D b = Ball(world, {5, 0}).first;
    world.SetPosition(a, {1, 2});
    world.SetAngle(a, 90);
    EXPECT_EQ(world.Position(a), Vector2(1, 2));
    EXPECT_NEAR(world.Angle(a), 90.0f, 1e-4f);
    world.SetVelocity(a, {0, 5});
    world.SetType(a, BodyType2D::Kinematic); // keeps its velocity, ignores gravity
    world.SetGravityScale(b, 0.0f);
    for (int i = 0; i < 60; ++i)
        world.Step(Dt);
    // It starts at y 2 and keeps 5 units per second for 60 steps, one second, which gives 7.
    // Gravity would have pulled it below that.
    EXPECT_NEAR(world.Position(a).y, 7.0f, 1e-3f);
    EXPECT_NEAR(world.Position(b).y, 0.0f, 1e-6f);
    world.SetType(a, BodyType2D::Dynamic);
    world.Step(Dt);
    EXPECT_LT(world.Velocity(a).y, 5.0f);
    world.SetType(a, BodyType2D::Static);
    // Turning a body static must clear its velocity, because a static body does not move.
    EXPECT_EQ(world.Velocity(a), Vector2::Zero());
    world.SetBodyEnabled(b, false);
    // Gravity is switched back on for the disabled body, so it stays at y 0 only because it is
    // disabled.
    world.SetGravityScale(b, 1.0f);
    world.Step(Dt);
    EXPECT_NEAR(world.Position(b).y, 0.0f, 1e-6f);
}

TEST(PhysicsWorld2D, SetShapeKeepsTheIdLayerAndTriggerFlag) {
    PhysicsWorld2D world({0, 0});
    BodyId2D body = world.CreateBody(BodyDef2D::Of(BodyType2D::Kinematic));
    ColliderDef2D def = ColliderDef2D::Circle(0.25f);
    def.isTrigger = true;
    def.layer = 3;
    ColliderId2D id = world.CreateCollider(body, def);
    ColliderId2D found[4];
    // The query circle reaches in to x 0.8 while the collider ends at 0.25, so nothing is found
    // until the radius becomes 1.
    EXPECT_EQ(world.OverlapCircle({0.9f, 0}, 0.1f, AllLayers, found, 4), 0);
    world.SetShape(id, ColliderDef2D::Circle(1.0f));
    ASSERT_EQ(world.OverlapCircle({0.9f, 0}, 0.1f, MaskOf(3), found, 4), 1);
    EXPECT_EQ(found[0], id);
    EXPECT_TRUE(world.IsTrigger(id));
    // The new shape replaces the old one under the same id instead of being added beside it.
    EXPECT_EQ(world.Colliders(body).size(), 1u);
}

TEST(PhysicsWorld2D, StaleIdsAndBadDefinitionsAreRejected) {
    PhysicsWorld2D world;
    auto [body, collider] = Ball(world, {0, 0});
    world.DestroyBody(body);
    EXPECT_FALSE(world.IsValid(body));
    EXPECT_FALSE(world.IsValid(collider));
    BodyId2D reused = world.CreateBody();
    // The body's destruction takes its collider along, and the next body is given the same index.
    // An old id therefore has to be told apart by more than its index, or it would now refer to
    // the wrong body.
    EXPECT_EQ(reused.index, body.index);
    EXPECT_FALSE(world.IsValid(body));
    EXPECT_THROW(world.Position(body), ArgumentException);
    EXPECT_THROW(world.SetLayer(collider, 1), ArgumentException);
    // Destroying through a stale id does nothing, unlike the reads and writes above, which throw.
    // It must not hit the new body that took over the slot.
    world.DestroyBody(body); // ignored
    EXPECT_TRUE(world.IsValid(reused));

    // Two neighbouring points are equal, which gives a segment of length zero.
    ColliderDef2D repeated = ColliderDef2D::Edge({{0, 0}, {1, 0}, {1, 0}});
    ColliderDef2D badLayer = ColliderDef2D::Circle(0.5f);
    badLayer.layer = 32;
    // Besides the zero and NaN sizes, an edge needs at least two points, and a closed one more
    // than two, since a loop through two points would run back over itself.
    const ColliderDef2D bad[] = {ColliderDef2D::Circle(0.0f),
                                 ColliderDef2D::Circle(NAN),
                                 ColliderDef2D::Box({1, 0}),
                                 ColliderDef2D::Edge({{0, 0}}),
                                 ColliderDef2D::Edge({{0, 0}, {1, 0}}, true),
                                 repeated,
                                 badLayer};
    for (const ColliderDef2D& def : bad)
        EXPECT_THROW(world.CreateCollider(reused, def), ArgumentException);
    EXPECT_THROW(world.SetPosition(reused, {NAN, 0}), ArgumentException);
    // A step may not go back in time; the negative value is refused with an exception.
    EXPECT_THROW(world.Step(-1.0f), ArgumentException);
    EXPECT_THROW(world.IgnoreLayerCollision(0, 40), ArgumentException);
}

// A row of ten balls 0.6 apart on the x axis, ids in x order; odd ones on layer 1, the last one a trigger.
class CircleOverlap : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 10; ++i) {
            // With 0.6 between centres and a radius of 0.25, neighbours are 0.1 apart and do not
            // touch.
            BodyId2D b = world.CreateBody(BodyDef2D::Of(BodyType2D::Kinematic, {0.6f * i, 0}));
            ColliderDef2D def = ColliderDef2D::Circle(0.25f);
            def.layer = i % 2;
            def.isTrigger = i == 9;
            ids.push_back(world.CreateCollider(b, def));
        }
    }
    std::vector<ColliderId2D> Query(Vector2 c, float r, int mask, int cap, bool nearest) {
        // The buffer has exactly cap entries and is then cut to the number returned, so a count
        // that is too large would show up as extra default ids. For cap 0 the vector's data may be
        // null, which the query has to accept.
        std::vector<ColliderId2D> out(static_cast<size_t>(cap));
        int n = nearest ? world.OverlapCircleNearest(c, r, mask, out.data(), cap)
                        : world.OverlapCircle(c, r, mask, out.data(), cap);
        out.resize(static_cast<size_t>(n));
        return out;
    }
    std::vector<ColliderId2D> Ids(std::initializer_list<int> which) {
        std::vector<ColliderId2D> out;
        for (int i : which)
            out.push_back(ids[static_cast<size_t>(i)]);
        return out;
    }
    PhysicsWorld2D world{Vector2{0, 0}};
    std::vector<ColliderId2D> ids;
};

TEST_F(CircleOverlap, CapsAtNAndSortsNearestFirstWhenAsked) {
    EXPECT_EQ(Query({0, 0}, 100, AllLayers, 4, false), Ids({0, 1, 2, 3}));
    // Distances from 3.1 to the centres are 0.1 for ball 5, 0.5 for ball 6, 0.7 for ball 4 and 1.1
    // for ball 7. With only odd balls on the mask the third place goes to ball 3, at 1.3.
    EXPECT_EQ(Query({3.1f, 0}, 100, AllLayers, 4, true), Ids({5, 6, 4, 7}));
    EXPECT_EQ(Query({3.1f, 0}, 100, MaskOf(1), 3, true), Ids({5, 7, 3}));
    EXPECT_EQ(Query({3.1f, 0}, 0.1f, AllLayers, 16, false), Ids({5}));
    // Ball 2 ends at 1.45 and ball 3 begins at 1.55, while the query covers only 1.46 to 1.54.
    EXPECT_EQ(Query({1.5f, 0}, 0.04f, AllLayers, 16, false), Ids({})); // in the gap between two balls
    EXPECT_EQ(Query({0, 0}, 100, AllLayers, 0, false), Ids({}));
}

TEST_F(CircleOverlap, SkipsDisabledCollidersAndTriggersWhenToldTo) {
    // One collider is switched off itself and the next through its body; both ways must hide it.
    // The query reaches from 4.4 to 6.4 and would otherwise meet balls 7, 8 and 9.
    world.SetColliderEnabled(ids[8], false);
    world.SetBodyEnabled(world.ColliderBody(ids[7]), false);
    EXPECT_EQ(Query({5.4f, 0}, 1.0f, AllLayers, 16, false), Ids({9}));
    world.SetQueriesHitTriggers(false);
    EXPECT_EQ(Query({5.4f, 0}, 1.0f, AllLayers, 16, false), Ids({}));
    // A null buffer is refused as soon as there is room claimed for results.
    EXPECT_THROW(world.OverlapCircle({0, 0}, 1, AllLayers, nullptr, 4), ArgumentNullException);
}

TEST_F(CircleOverlap, RaycastFindsTheNearestOnTheMask) {
    auto hit = world.Raycast({-1, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.collider, ids[0]);
    // Ball 0 begins at x -0.25, so the ray from -1 travels 0.75; a limit of 0.5 falls short of it.
    EXPECT_NEAR(hit->distance, 0.75f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    hit = world.Raycast({-1, 0}, {1, 0}, 100, MaskOf(1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.collider, ids[1]);
    EXPECT_FALSE(world.Raycast({-1, 0}, {1, 0}, 0.5f));
    hit = world.Raycast({0, 0}, {1, 0}, 100); // starts inside ball 0
    ASSERT_TRUE(hit);
    // The collider the ray starts in is not reported, so the next ball along is the first hit.
    EXPECT_EQ(hit->collider.collider, ids[1]);
}

// A kinematic body carried along without waking falls asleep like a resting one, yet queries and trigger areas
// still meet it where it was put; carried the usual way it stays awake.
TEST(PhysicsWorld2D, KinematicBodyMovedWithoutWakingSleepsButIsStillFound) {
    for (bool wake : {false, true}) {
        SCOPED_TRACE(wake);
        PhysicsWorld2D world;
        BodyId2D area = world.CreateBody(BodyDef2D::Of(BodyType2D::Static, {5, 0}));
        ColliderDef2D areaDef = ColliderDef2D::Box({1, 1});
        areaDef.isTrigger = true;
        world.CreateCollider(area, areaDef);
        auto [carried, shape] = Ball(world, {0, 0}, 0, BodyType2D::Kinematic);
        int entered = 0;
        world.TriggerReported += [&](const TriggerEvent2D& e) { entered += e.phase == TouchPhase2D::Enter ? 1 : 0; };
        for (int i = 1; i <= 100; ++i) {
            // A hundred moves of 0.05 bring the ball to x 5, the middle of an area that spans 4.5
            // to 5.5. Only the last argument differs between the two runs.
            world.SetPosition(carried, {0.05f * static_cast<float>(i), 0}, wake);
            world.Step(Dt);
        }
        EXPECT_EQ(world.IsAwake(carried), wake);
        // The enter has to arrive exactly once in both runs, so the trigger check cannot leave out
        // a body merely because it sleeps.
        EXPECT_EQ(entered, 1);
        ColliderId2D found[2];
        ASSERT_EQ(world.OverlapCircle({5, 0}, 0.1f, AllLayers, found, 2), 2);
        // The area itself is the other result, and the order of the two is not relied on.
        EXPECT_TRUE(found[0] == shape || found[1] == shape);
    }
}

// Once everything has gone to sleep a step has nothing to move, but a change made to the resting world still acts on
// the very next step: here each one parts the resting ball from its ground, which ends their contact.
TEST(PhysicsWorld2D, AChangeToAWorldAtRestActsOnTheNextStep) {
    struct Case {
        const char* name;
        // A plain function pointer, so the changes below can capture nothing and are handed the
        // world and both ids.
        void (*change)(PhysicsWorld2D&, ColliderId2D ground, ColliderId2D ball);
    };
    const Case cases[] = {
        {"ground disabled", [](PhysicsWorld2D& w, ColliderId2D g, ColliderId2D) { w.SetColliderEnabled(g, false); }},
        {"ball to an ignored layer", [](PhysicsWorld2D& w, ColliderId2D, ColliderId2D b) { w.SetLayer(b, 3); }},
        {"layers told to ignore", [](PhysicsWorld2D& w, ColliderId2D, ColliderId2D) { w.IgnoreLayerCollision(0, 0); }},
        {"ground made a trigger", [](PhysicsWorld2D& w, ColliderId2D g, ColliderId2D) { w.SetIsTrigger(g, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld2D world;
        // Prepares the case that moves the ball to layer 3: this pair of layers is already
        // ignored, so the move alone must end the contact.
        world.IgnoreLayerCollision(0, 3);
        BodyId2D groundBody = world.CreateBody(BodyDef2D::Of(BodyType2D::Static));
        ColliderId2D ground = world.CreateCollider(groundBody, ColliderDef2D::Box({10, 1}, {0, -0.5f}));
        auto [ball, ballCollider] = Ball(world, {0, 0.25f});
        for (int i = 0; i < 240; ++i)
            world.Step(Dt);
        // Without a sleeping ball the cases would show only that an awake world reacts, so the
        // test stops here if it has not gone to sleep.
        ASSERT_FALSE(world.IsAwake(ball));
        std::vector<TouchPhase2D> phases;
        world.ContactReported += [&](const ContactEvent2D& e) { phases.push_back(e.phase); };
        world.Step(Dt);
        c.change(world, ground, ballCollider);
        // Drops what was reported by the step at rest and by the change itself, so the list holds
        // only what the next step reports.
        phases.clear();
        world.Step(Dt);
        // Exactly one exit and no stay beside it, though the ball has not moved: the change to the
        // settings alone ends the contact.
        EXPECT_EQ(phases, std::vector<TouchPhase2D>{TouchPhase2D::Exit});
    }
}

// Without reports wanted nothing is raised, yet the world keeps following which pairs touch: taken up again, the
// reports go on from there (a pair that kept touching stays, one that parted meanwhile is not reported).
TEST(PhysicsWorld2D, ContactReportsLeftOutAndTakenUpAgainGoOnFromThePairsState) {
    PhysicsWorld2D world;
    StaticEdge(world, {-5, 0}, {5, 0});
    BodyId2D resting = Ball(world, {0, 0.24f}).first;
    BodyId2D leaving = Ball(world, {3, 0.24f}).first;
    std::vector<TouchPhase2D> phases;
    world.ContactReported += [&](const ContactEvent2D& e) { phases.push_back(e.phase); };
    // Switched off before the first step, so both enters happen unreported and the world alone
    // knows that the pairs touch.
    world.SetContactReportsWanted(false);
    world.Step(Dt);
    world.SetPosition(leaving, {3, 4});
    world.Step(Dt);
    EXPECT_TRUE(phases.empty());
    world.SetContactReportsWanted(true);
    world.Step(Dt);
    // The resting ball is reported as a stay, not as an enter, because its contact began two steps
    // ago. The other ball's exit took place while reports were off and is not made up for later.
    EXPECT_EQ(phases, std::vector<TouchPhase2D>{TouchPhase2D::Stay});
    world.SetPosition(resting, {0, 4});
    phases.clear();
    world.Step(Dt);
    EXPECT_EQ(phases, std::vector<TouchPhase2D>{TouchPhase2D::Exit});
}
