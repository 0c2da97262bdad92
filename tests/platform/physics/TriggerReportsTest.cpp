/*
 * Steps a 2D physics world by a fixed interval and compares the trigger events it raises with
 * expected lists. The helper world owns a log that subscribes on construction and turns events
 * into short strings in the order raised. Tests place triggers and balls, step, then read or drain
 * the log, so a list holds only what came after the previous drain. Numbers in the strings are
 * collider owners chosen by the test, not ids. Changes made between steps show up as reports in
 * the next step.
 */
#include "platform/core/Exceptions.h"
#include "platform/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::physics;

namespace {

// At a speed of 3 one step moves a body 3 / 60 = 0.05 units.
constexpr float Dt = 1.0f / 60.0f;

// Records trigger reports as "Enter 7>9"-style strings: phase, trigger owner, other owner.
struct TriggerLog {
    std::vector<std::string> lines;
    // The handler captures this and is not removed again, so the log must stay at the same address
    // while the world can raise events.
    explicit TriggerLog(PhysicsWorld2D& world) {
        world.TriggerReported += [this](const TriggerEvent2D& e) {
            // Indexed by the numeric value of the phase, so the order must match the enumerators:
            // Enter 0, Stay 1, Exit 2.
            static const char* names[] = {"Enter", "Stay", "Exit"};
            lines.push_back(std::string(names[static_cast<int>(e.phase)]) + " " + std::to_string(e.trigger.owner) +
                            ">" + std::to_string(e.other.owner));
        };
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines)
            n += l == line;
        return n;
    }
    // Hands over the lines and leaves the log empty, so the next check sees only later reports.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

struct World {
    // Must be declared before the log: members are initialised in declaration order, and the log
    // subscribes to this world in its constructor.
    PhysicsWorld2D world{Vector2{0.0f, 0.0f}};
    TriggerLog log{world};

    // Puts the owner on the collider only, since that is the number the log prints; the body keeps
    // its default owner.
    BodyId2D StaticTrigger(Vector2 at, Vector2 size, std::uint64_t owner, int layer = 0) {
        BodyId2D b = world.CreateBody(BodyDef2D::Of(BodyType2D::Static, at));
        ColliderDef2D def = ColliderDef2D::Box(size);
        def.isTrigger = true;
        def.owner = owner;
        def.layer = layer;
        world.CreateCollider(b, def);
        return b;
    }
    // Returns both ids because some tests act on the body (move, destroy) and others on the
    // collider (disable, change layer).
    std::pair<BodyId2D, ColliderId2D> Ball(Vector2 at, BodyType2D type, std::uint64_t owner, int layer = 0) {
        BodyId2D b = world.CreateBody(BodyDef2D::Of(type, at, owner));
        ColliderDef2D def = ColliderDef2D::Circle(0.25f);
        def.owner = owner;
        def.layer = layer;
        return {b, world.CreateCollider(b, def)};
    }
};

} // namespace

// A ball carried through a trigger reports one Enter, a Stay every step inside, one Exit, whether the simulation
// moves it (dynamic) or it is moved by velocity or by teleports (kinematic, which Box2D never pairs with statics).
TEST(TriggerReports, OneEnterStayEachStepOneExitForEveryBodyKind) {
    enum class Drive { DynamicVelocity, KinematicVelocity, KinematicTeleport };
    for (Drive drive : {Drive::DynamicVelocity, Drive::KinematicVelocity, Drive::KinematicTeleport}) {
        SCOPED_TRACE(static_cast<int>(drive));
        World w;
        w.StaticTrigger({0, 0}, {1, 1}, 1);
        auto type = drive == Drive::DynamicVelocity ? BodyType2D::Dynamic : BodyType2D::Kinematic;
        BodyId2D ball = w.Ball({-3, 0}, type, 2).first;
        if (drive != Drive::KinematicTeleport) w.world.SetVelocity(ball, {3, 0});
        std::string perStep; // one digit per step: how many reports it raised
        for (int step = 0; step < 150; ++step) {
            // Follows the path of the velocity cases by hand: -2.95 before the first step, then
            // 0.05 further each time.
            if (drive == Drive::KinematicTeleport) w.world.SetPosition(ball, {-3.0f + 3.0f * Dt * (step + 1), 0});
            size_t before = w.log.lines.size();
            w.world.Step(Dt);
            perStep += std::to_string(w.log.lines.size() - before);
        }
        // 150 steps of 0.05 from -3 end near 4.5, well past the trigger.
        EXPECT_GT(w.world.Position(ball).x, 3.0f);
        // Quiet, then exactly one report on every step from Enter to Exit, then quiet again.
        size_t first = perStep.find('1'), last = perStep.rfind('1');
        // Stops here when nothing was reported, as the positions used below would be npos.
        ASSERT_NE(first, std::string::npos);
        // No other digit may precede the first 1; a step with two reports would show up as a 2.
        // For "00111100", first is 2, last is 5 and the middle must be "1111".
        EXPECT_EQ(perStep.find_first_not_of('0'), first);
        EXPECT_EQ(perStep.substr(first, last - first + 1), std::string(last - first + 1, '1'));
        EXPECT_EQ(perStep.find_first_not_of('0', last + 1), std::string::npos);
        // The ball is 0.5 wide and moves 0.05 per step, so it needs ten steps just to pass a point
        // and more to cross a box.
        EXPECT_GT(last - first, 10u);
        // With one report per step, one Enter and one Exit, the reports in between can only be
        // Stay.
        EXPECT_EQ(w.log.Count("Enter 1>2"), 1);
        EXPECT_EQ(w.log.Count("Exit 1>2"), 1);
        EXPECT_EQ(w.log.lines.front(), "Enter 1>2");
        EXPECT_EQ(w.log.lines.back(), "Exit 1>2");
    }
}

TEST(TriggerReports, SwitchingTypeInsideATriggerKeepsThePair) {
    World w;
    w.StaticTrigger({0, 0}, {2, 2}, 1);
    BodyId2D ball = w.Ball({0, 0}, BodyType2D::Dynamic, 2).first;
    w.world.Step(Dt);
    EXPECT_EQ(w.log.Take(), std::vector<std::string>{"Enter 1>2"});
    // Kinematic and dynamic bodies are paired with a static trigger by different means, so a
    // switch could look like an Exit and a new Enter. Two Stay lines show that the pair survives
    // both directions.
    w.world.SetType(ball, BodyType2D::Kinematic);
    w.world.Step(Dt);
    w.world.SetType(ball, BodyType2D::Dynamic);
    w.world.Step(Dt);
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(w.log.Take(), (std::vector<std::string>{"Stay 1>2", "Stay 1>2"}));
}

TEST(TriggerReports, ReportsCarryTheAttachedBody) {
    World w;
    w.StaticTrigger({0, 0}, {2, 2}, 1);
    // The owner 50 is set on the body alone; the collider keeps its default, so the check below
    // can tell the two apart.
    BodyId2D body = w.world.CreateBody(BodyDef2D::Of(BodyType2D::Dynamic, {0, 0}, 50));
    ColliderId2D child = w.world.CreateCollider(body, ColliderDef2D::Circle(0.2f, {0.3f, 0}));
    // Keeps whole events, because the log's strings drop the collider and body ids.
    std::vector<TriggerEvent2D> seen;
    w.world.TriggerReported += [&](const TriggerEvent2D& e) { seen.push_back(e); };
    w.world.Step(Dt);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].other.collider, child);
    EXPECT_EQ(seen[0].other.body, body);
    EXPECT_EQ(seen[0].other.bodyOwner, 50u);
}

// Leaving a trigger without moving: disabling, destroying, a layer the matrix ignores. Each gives one Exit on the
// next step, and re-enabling gives a fresh Enter.
TEST(TriggerReports, DisableDestroyAndLayerChangesEndThePairOnce) {
    World w;
    w.StaticTrigger({0, 0}, {2, 2}, 1);
    ColliderId2D colliderA = w.Ball({0, 0}, BodyType2D::Kinematic, 2).second;
    BodyId2D b = w.Ball({0.5f, 0}, BodyType2D::Kinematic, 3).first;
    ColliderId2D colliderC = w.Ball({-0.5f, 0}, BodyType2D::Dynamic, 4).second;
    w.world.Step(Dt);
    EXPECT_EQ(w.log.Take(), (std::vector<std::string>{"Enter 1>2", "Enter 1>3", "Enter 1>4"}));

    w.world.SetColliderEnabled(colliderA, false);
    // The Exit must still name owner 3 although its body is gone by the time of the step.
    w.world.DestroyBody(b);
    // Layer 0 is the trigger's default layer. Ignoring 0 with 5 affects only the third ball, and
    // only once it moves to layer 5 on the next line.
    w.world.IgnoreLayerCollision(0, 5);
    w.world.SetLayer(colliderC, 5);
    w.world.Step(Dt);
    EXPECT_EQ(w.log.Take(), (std::vector<std::string>{"Exit 1>2", "Exit 1>3", "Exit 1>4"}));
    w.world.Step(Dt);
    EXPECT_TRUE(w.log.Take().empty());

    w.world.SetColliderEnabled(colliderA, true);
    // Passing false lifts the ignore. The third ball is still on layer 5, so its pair comes back
    // as Enter; the destroyed ball does not return.
    w.world.IgnoreLayerCollision(0, 5, false);
    w.world.Step(Dt);
    EXPECT_EQ(w.log.Take(), (std::vector<std::string>{"Enter 1>2", "Enter 1>4"}));
}

TEST(TriggerReports, LayerMatrixAndStaticPairsAreRespected) {
    World w;
    w.world.IgnoreLayerCollision(1, 2);
    // The last two arguments are owner 1 and layer 1; the ignore above speaks of layers, not
    // owners.
    w.StaticTrigger({0, 0}, {2, 2}, 1, 1);
    w.Ball({0, 0}, BodyType2D::Kinematic, 2, 2);    // ignored layer pair
    w.Ball({0.2f, 0}, BodyType2D::Kinematic, 3, 3); // seen
    w.world.CreateCollider(w.world.CreateBody(BodyDef2D::Of(BodyType2D::Static)),
                           ColliderDef2D::Circle(0.3f)); // static with static: never
    w.world.Step(Dt);
    EXPECT_EQ(w.log.Take(), std::vector<std::string>{"Enter 1>3"});
}

// Two overlapping triggers make one pair reported from the lower id; reports come ordered by trigger, then other.
TEST(TriggerReports, OrderIsByTriggerThenOtherAndTriggerPairsAreReportedOnce) {
    World w;
    // Creation order is 9, 1, 8, 7, so neither creation order alone nor sorting by owner gives the
    // expected list. Trigger 1 comes before trigger 7, and within each trigger 9 comes before 8.
    w.Ball({0.1f, 0}, BodyType2D::Kinematic, 9);
    w.StaticTrigger({0, 0}, {2, 2}, 1);
    w.Ball({-0.1f, 0}, BodyType2D::Kinematic, 8);
    BodyId2D moving = w.world.CreateBody(BodyDef2D::Of(BodyType2D::Kinematic));
    ColliderDef2D def = ColliderDef2D::Circle(0.5f);
    def.isTrigger = true;
    def.owner = 7;
    w.world.CreateCollider(moving, def);
    w.world.Step(Dt);
    EXPECT_EQ(w.log.Take(),
              (std::vector<std::string>{"Enter 1>9", "Enter 1>8", "Enter 1>7", "Enter 7>9", "Enter 7>8"}));
}

TEST(TriggerReports, HandlersMayChangeTheWorldButNotStepIt) {
    World w;
    w.StaticTrigger({0, 0}, {2, 2}, 1);
    BodyId2D ball = w.Ball({0, 0}, BodyType2D::Kinematic, 2).first;
    bool threw = false;
    w.world.TriggerReported += [&](const TriggerEvent2D& e) {
        // Runs for the Exit as well, when the ball is already gone, so destroying it again must
        // not throw.
        w.world.DestroyBody(e.other.body);
        try {
            w.world.Step(Dt);
        } catch (const InvalidOperationException&) {
            threw = true;
        }
    };
    w.world.Step(Dt);
    EXPECT_TRUE(threw);
    EXPECT_FALSE(w.world.IsValid(ball));
    // The ball destroyed during the Enter report is noticed only in this step, which adds the
    // Exit.
    w.world.Step(Dt);
    EXPECT_EQ(w.log.Take(), (std::vector<std::string>{"Enter 1>2", "Exit 1>2"}));
}

TEST(TriggerReports, AFailingHandlerGoesToTheSinkAndTheOthersStillRun) {
    World w;
    w.StaticTrigger({0, 0}, {2, 2}, 1);
    w.Ball({0, 0}, BodyType2D::Kinematic, 2);
    w.Ball({0.3f, 0}, BodyType2D::Kinematic, 3);
    w.world.TriggerReported += [](const TriggerEvent2D&) { throw InvalidOperationException("handler failed"); };
    EXPECT_THROW(w.world.Step(Dt), InvalidOperationException); // without a sink the failure escapes
    int failures = 0;
    w.world.SetHandlerErrorSink([&](std::exception_ptr) { ++failures; });
    // Drops whatever the failed step logged, so that only the next step is compared.
    w.log.Take();
    w.world.Step(Dt);
    // One failure per report: the handler throws for both balls, and the first throw does not stop
    // the second report.
    EXPECT_EQ(failures, 2);
    // Stay rather than Enter: the pairs count as begun even though the step that found them ended
    // in an exception.
    EXPECT_EQ(w.log.Take(), (std::vector<std::string>{"Stay 1>2", "Stay 1>3"}));
}
