// Building the largest shipped level, with and without the controller's colour set-up, and reading its file.
#include "levels/builder/LevelBuilder.h"
#include "levels/io/LevelFileReader.h"
#include "levels/io/LevelRegistry.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/validation/LevelValidator.h"
#include "platform/assets/Assets.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/testing/EngineHarness.h"

#include <benchmark/benchmark.h>

namespace {

using namespace levels;

// Finds the shipped level with the most boxes and times two steps on it: building its scene
// objects, and parsing its JSON text. The search loads the whole registry, so its result is kept
// in a static and both benchmarks share it. Configuration, descriptors and file text are fetched
// before the loops, which leaves only the build or the parse in the time.
Data::LevelRef LargestShippedLevel() {
    static Data::LevelRef largest = [] {
        // Stays empty if the registry has no levels, and both benchmarks need one. On equal box
        // counts the strict comparison keeps the level met first.
        Data::LevelRef best;
        const auto registry = io::LevelRegistry::LoadFromAssets();
        for (const auto& [name, level] : registry->Levels)
            if (!best || LevelValidator::Totals(*level).Boxes > LevelValidator::Totals(*best).Boxes) best = level;
        return best;
    }();
    return largest;
}

void BuildLargestLevel(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    platform::EngineHarness harness;
    harness.StepFrames(0);
    const auto level = LargestShippedLevel();
    const auto config = LevelBuilderConfigSO::Default();
    const auto descriptors = Data::MechanicDescriptorRegistry::CreateForRuntime();
    // Argument 0 skips the colour set-up, argument 1 includes it.
    const bool skipInit = state.range(0) == 0;
    for (auto _ : state) {
        platform::SceneObject* root = LevelBuilder::Build(*level, config, *descriptors, {0, 8.3f, 0}, skipInit);
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        // Destroyed at once and off the clock, so that built levels do not pile up in the scene
        // from pass to pass.
        platform::Object::DestroyImmediate(root);
        state.ResumeTiming();
    }
    state.SetLabel(level->name + ", " + std::to_string(LevelValidator::Totals(*level).Boxes) + " boxes");
    platform::Log::SetMinimumLevel(platform::LogLevel::Info);
}
BENCHMARK(BuildLargestLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ReadLargestLevelFile(benchmark::State& state) {
    const auto level = LargestShippedLevel();
    // A file that cannot be read becomes an empty JSON object, and the figure is then that of a
    // trivial parse.
    const auto text = platform::Assets::ReadText("levels/" + level->name + ".json").value_or("{}");
    const auto& resources = Dravelin::Common::ResourceLibrary::Default();
    for (auto _ : state) {
        // The scheme lookups made through the callback count in the parse time.
        auto result = io::LevelFileReader::Parse(text, level->name, level->name,
                                                 [&](const std::string& n) { return resources.FindScheme(n); });
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ReadLargestLevelFile)->Unit(benchmark::kMicrosecond);

} // namespace
