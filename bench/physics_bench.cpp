// One 2D physics step of a board-sized scene: 60 balls settling in a walled box, with and without a trigger
// area that sees every ball (the trigger pass runs shape overlap queries each step).
#include "platform/physics/PhysicsWorld2D.h"

#include <benchmark/benchmark.h>

using namespace platform;
using namespace platform::physics;

namespace {

void BuildBallsInABox(PhysicsWorld2D& world, bool withTrigger) {
    BodyId2D walls = world.CreateBody(BodyDef2D::Of(BodyType2D::Static));
    world.CreateCollider(walls, ColliderDef2D::Edge({{0, 0}, {6, 0}, {6, 12}, {0, 12}}, true));
    for (int i = 0; i < 60; ++i) {
        Vector2 at{0.5f + 0.5f * static_cast<float>(i % 10) + 0.05f * static_cast<float>(i / 10 % 2),
                   0.5f + 0.6f * static_cast<float>(i / 10)};
        BodyId2D ball = world.CreateBody(BodyDef2D::Of(BodyType2D::Dynamic, at, static_cast<std::uint64_t>(i)));
        world.CreateCollider(ball, ColliderDef2D::Circle(0.22f));
    }
    if (withTrigger) {
        BodyId2D dock = world.CreateBody(BodyDef2D::Of(BodyType2D::Static, {3, 3}));
        ColliderDef2D area = ColliderDef2D::Box({6, 6});
        area.isTrigger = true;
        world.CreateCollider(dock, area);
    }
}

void PhysicsStep60Balls(benchmark::State& state) {
    PhysicsWorld2D world;
    BuildBallsInABox(world, state.range(0) != 0);
    int reports = 0;
    world.TriggerReported += [&](const TriggerEvent2D&) { ++reports; };
    world.ContactReported += [&](const ContactEvent2D&) { ++reports; };
    // Shake the pile now and then so the step measures moving balls, not a pile gone to sleep.
    int step = 0;
    for (auto _ : state) {
        if (++step % 120 == 0) world.SetGravity({(step / 120) % 2 == 0 ? 3.0f : -3.0f, -9.81f});
        world.Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(reports);
}

} // namespace

BENCHMARK(PhysicsStep60Balls)->Arg(0)->Arg(1)->ArgName("trigger");
