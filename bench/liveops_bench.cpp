// The live-operations client's hot paths: the start-up check of an unchanged cached document (one read and two
// hashes, no write), and reading offer tags into operators.
#include "liveops/operators/BuiltInOperators.h"
#include "liveops/operators/OperatorFactory.h"
#include "liveops/storage/CacheSystem.h"
#include "liveops/storage/PersistentData.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path BenchFolder() {
    auto path = std::filesystem::temp_directory_path() / ("liveops-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path;
}

std::string OffersDocument(std::size_t bytes) {
    std::string text = "{\"features\":[";
    for (int i = 0; text.size() < bytes; ++i)
        text += "{\"id\":\"offer_" + std::to_string(i) + "\",\"triggers\":[\"appopen\",\"levellose\"]},";
    text.back() = ']';
    return text + "}";
}

void BM_UnchangedOffersCacheCheck(benchmark::State& state) {
    const auto folder = BenchFolder();
    const std::string document = OffersDocument(static_cast<std::size_t>(state.range(0)));
    liveops::CacheSystem cache("bench_offers_cache.json", document, platform::storage::DataFolder(folder.string()));
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.UpdateCacheIfNeeded(document));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_UnchangedOffersCacheCheck)->Arg(64 << 10)->Arg(512 << 10);

void BM_TagsIntoOperators(benchmark::State& state) {
    liveops::OperatorFactory factory;
    factory.Register([](const std::string& name) -> std::shared_ptr<liveops::IOperator> {
        if (name == "Frequency") return std::make_shared<liveops::FrequencyOperator>();
        if (name == "Time") return std::make_shared<liveops::TimeOperator>();
        return nullptr;
    });
    const auto folder = BenchFolder();
    platform::storage::DataFolder::SetCurrent(folder.string());
    liveops::PersistentData board("bench_board");
    for (auto _ : state) {
        benchmark::DoNotOptimize(factory.CreateOperator("Frequency(3, 2)", &board));
        benchmark::DoNotOptimize(
            factory.CreateOperator("Time(2024-06-01T18:00:00,2024-06-01T20:00:00,Daily,1,,)", &board));
    }
    platform::storage::DataFolder::ResetCurrent();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TagsIntoOperators);

} // namespace
