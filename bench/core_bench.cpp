// One engine frame over a scene of active components that each move their transform a little.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {
using namespace platform;

struct Drifter : Component {
    float speed = 1;
    void Update() override {
        Vector3 p = transform()->localPosition();
        p.x += speed * Time::deltaTime();
        if (p.x > 10) p.x = -10;
        transform()->SetLocalPosition(p);
    }
    void LateUpdate() override { benchmark::DoNotOptimize(transform()->position()); }
};

void BM_FrameWith1000Components(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.Boot();
    // Ten boards of a hundred: components under parents, as the game's boxes are.
    for (int b = 0; b < count / 100; ++b) {
        SceneObject* board = SceneObject::Create("board");
        for (int i = 0; i < 100; ++i) {
            SceneObject* o = SceneObject::Create("cell", board->transform());
            o->AddComponent<Drifter>()->speed = static_cast<float>(i % 7) * 0.1f;
        }
    }
    engine.Step(1.0 / 60.0);
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWith1000Components)->Arg(1000);

} // namespace
