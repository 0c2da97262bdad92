// A whole shipped level played headless by the bot (simulated game seconds per wall-clock second), and one frame
// of a full board with 30 balls riding the dock.
#include "content/gameplay/BoardBot.h"
#include "content/gameplay/GameplayScene.h"
#include "content/gameplay/SampleLevels.h"
#include "content/gameplay/ShippedLevels.h"
#include "gameplay/ball/BallComponent.h"
#include "gameplay/dock/DockHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/testing/EngineHarness.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {
using namespace content::gameplay;

// Times the game at two scales: a level the bot plays through, and a single frame stepped by the
// harness on a board whose dock is filled by hand. The first sums the game seconds of its runs and
// reports them per second measured: 120 simulated seconds in 0.5 s show as 240. The second starts
// its harness before it builds the scene and places the balls before timing begins.
void BM_PlayShippedLevel(benchmark::State& state) {
    static const ShippedTrack track = LoadShippedMainTrack();
    if (track.Levels.empty()) {
        state.SkipWithError("no shipped level track");
        return;
    }
    // A zero-based index held to the last level: on a track of 10, argument 21 becomes 9. The
    // empty check must come first, since size() - 1 wraps round at zero.
    const std::size_t index = std::min(static_cast<std::size_t>(state.range(0)), track.Levels.size() - 1);
    const BoardLevel& level = track.Levels[index];
    double simulated = 0;
    BotOptions options;
    options.MaxAttempts = 0;
    options.TrailingFrames = 0;
    for (auto _ : state) {
        BotResult result = BoardBot::Play(level, options);
        simulated += result.GameSeconds;
        benchmark::DoNotOptimize(result.Won);
    }
    state.counters["sim_seconds_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayShippedLevel)->Arg(4)->Arg(21)->Unit(benchmark::kMillisecond);

void BM_FrameOfAFullBoard(benchmark::State& state) {
    platform::EngineHarness harness;
    harness.StepFrames(1);
    BoardLevel level = SampleLevels()[5];
    BoardSceneRefs refs = GameplayScene::Build(level);
    harness.StepFrames(2);
    for (int i = 29; i >= 0; --i) {
        auto* ball = platform::SceneObject::Create("ball")->AddComponent<gameplay::BallComponent>();
        ball->Init(Dravelin::Common::ItemTypesEnum::Color18_Grey);
        refs.dock->AddPrePlacedBallToDock(ball, i);
    }
    refs.dock->ReOrderList(false);
    for (auto _ : state) {
        platform::input::Input::BeginFrame();
        harness.StepFrames(1);
    }
    // Read after the loop, so it shows how many balls are on the dock after the last timed frame.
    state.counters["dock_balls"] = refs.dock->GetBallsCount();
}
BENCHMARK(BM_FrameOfAFullBoard)->Unit(benchmark::kMicrosecond);

} // namespace
