// One engine frame of a board scene through the standard systems: 60 dynamic balls with circle colliders under a
// 7 x 7 grid of boxes (each with a 2D box collider and a 3D box collider for taps), a walled tray, a trigger area
// whose receiver counts the balls in it, and one tap ray cast per frame.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Receivers2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <benchmark/benchmark.h>

namespace {
using namespace platform;

struct BallCounter : Component, ITriggerReceiver2D {
    int inside = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++inside; }
    void OnTriggerExit2D(Collider2D*) override { --inside; }
};

struct Tapper : Component {
    void Update() override {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(Ray({3.5f, 9.0f, -10.0f}, {0, 0, 1}), hit));
    }
};

void BuildBoard() {
    SceneObject* tray = SceneObject::Create("tray");
    tray->AddComponent<EdgeCollider2D>()->SetPoints({{0, 5}, {0, 0}, {7, 0}, {7, 5}});
    for (int i = 0; i < 49; ++i) {
        SceneObject* box = SceneObject::Create("box");
        box->transform()->SetPosition({0.5f + static_cast<float>(i % 7), 6.5f + static_cast<float>(i / 7), 0});
        box->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        box->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
    }
    for (int i = 0; i < 60; ++i) {
        SceneObject* ball = SceneObject::Create("ball");
        ball->transform()->SetPosition(
            {0.5f + 0.6f * static_cast<float>(i % 10) + 0.05f * static_cast<float>(i / 10 % 2),
             0.5f + 0.6f * static_cast<float>(i / 10), 0});
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.22f);
    }
    SceneObject* dock = SceneObject::Create("dock");
    dock->transform()->SetPosition({3.5f, 1.5f, 0});
    auto* area = dock->AddComponent<BoxCollider2D>();
    area->SetSize({7, 3});
    area->SetIsTrigger(true);
    dock->AddComponent<BallCounter>();
    dock->AddComponent<Tapper>();
}

void BM_BoardFrame60Balls49Boxes(benchmark::State& state) {
    Engine engine;
    engine.Boot();
    BuildBoard();
    for (int i = 0; i < 5; ++i)
        engine.Step(1.0 / 60.0);
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardFrame60Balls49Boxes);

} // namespace
