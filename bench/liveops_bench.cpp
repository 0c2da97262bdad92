// Reading a 1 MB offers document (every offer type and price kind, repeated) into its records, in milliseconds per
// megabyte beside the goal, and the JSON library parsing the same text into its own values (objects as maps) as the
// anchor to measure it against on a loaded machine.
#include "liveops/config/FeaturesConfig.h"
#include "platform/json/Json.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using platform::json::Json;

// The index picks the kind by its remainder: Offer(6) gives 6 % 4 = 2, a spin with id "offer_6".
// Four consecutive indices cover the four shapes, and the index in the ids and quantities keeps
// the records from being identical.
Json Offer(int i) {
    const std::string id = std::to_string(i);
    // A brace list made up of pairs that start with a string becomes an object, so the two pairs
    // form one item, and Json::array puts that item in a list. Offer(5) grants 105 coins.
    Json reward = {{"hashId", "h" + id}, {"items", Json::array({{{"itemId", "coins"}, {"quantity", 100 + i}}})}};
    Json conditions = {{"capping", 3},
                       {"frequency", 2},
                       {"cooldownAfterPurchaseInHours", 24},
                       {"startDate", "2026-01-01T00:00:00"},
                       {"endDate", "2027-01-01T00:00:00"},
                       {"activeTime", {{"type", "Absolute"}, {"from", "08:00:00"}, {"to", "23:59:00"}}},
                       {"day", {"Monday", "Friday", "Saturday"}},
                       {"tags", {"level>3"}}};
    Json common = {{"id", "offer_" + id},
                   {"name", "Offer " + id},
                   {"triggers", {"AppOpen", "LevelLose"}},
                   {"title", "OFFER"},
                   {"highlightTexts", {"value: 200%"}},
                   {"offerConditions", conditions}};
    Json single = common;
    single["type"] = "1PO";
    single["reward"] = reward;
    switch (i % 4) {
    case 0:
        single["price"] = {{"type", "IAP"}, {"productId", "sku_" + id}};
        return single;
    case 1:
        single["price"] = {{"type", "VIRTUAL_CURRENCY"}, {"currencyType", "Coins"}, {"amount", 300}};
        return single;
    case 2: {
        // Starts again from the common part, not from the single offer, so the spin carries no
        // top-level reward or price.
        Json spin = common;
        spin["type"] = "SPIN";
        // One weight per entry of the rewards list below, adding up to 100.
        spin["probabilities"] = {50, 30, 20};
        spin["rewards"] = {reward, reward, reward};
        spin["spinPrice"] = {{"type", "FREE"}};
        spin["rerollPrice"] = {{"type", "REWARD_VIDEO"}, {"amount", 1}};
        return spin;
    }
    default: {
        Json chain = common;
        chain["type"] = "NPO";
        chain["isChained"] = true;
        // The steps are bare single offers without id, triggers or conditions; those stay on the
        // chain itself.
        Json step = {{"type", "1PO"}, {"title", "Step"}, {"reward", reward}, {"price", {{"type", "FREE"}}}};
        chain["Features"] = {step, step, step};
        return chain;
    }
    }
}

// Built on the first call and kept until the program ends, so the returned reference stays valid
// and both benchmarks read the same bytes. They fetch it before their loops, which keeps the
// building untimed.
const std::string& Document() {
    static const std::string text = [] {
        Json document = {{"items", Json::array({{{"id", "coins"}, {"name", "Coins"}}})}, {"offers", Json::array()}};
        // Each size check serializes the whole document, so offers are added 16 at a time between
        // checks. The text passes one million bytes by less than one batch, and the four kinds
        // appear in equal numbers.
        for (int i = 0; platform::json::WriteCompact(document).size() < 1'000'000; i += 16)
            for (int j = i; j < i + 16; ++j)
                document["offers"].push_back(Offer(j));
        return platform::json::WriteCompact(document);
    }();
    return text;
}

void BM_ReadOffersDocument(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        // A new report for each read, so that entries from one iteration do not pile up in the
        // next.
        platform::json::ReadReport report;
        auto config = liveops::OffersDocument::Read(text, report);
        benchmark::DoNotOptimize(config);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    // Milliseconds per megabyte beside the goal: at most 10.
    const double megabytes = static_cast<double>(text.size()) / 1e6;
    // A rate divides the value by the elapsed seconds and the invert flag turns the result over.
    // For 100 reads of 1 MB in 0.8 s: 0.1 / 0.8 = 0.125, inverted 8 ms per megabyte.
    state.counters["ms_per_MB"] = benchmark::Counter(static_cast<double>(state.iterations()) * megabytes / 1000.0,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["goal_ms_per_MB"] = 10;
}
BENCHMARK(BM_ReadOffersDocument)->Unit(benchmark::kMillisecond);

void BM_ParseOffersDocumentIntoLibraryValues(benchmark::State& state) {
    const std::string& text = Document();
    for (auto _ : state) {
        auto json = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(json);
    }
    const double megabytes = static_cast<double>(text.size()) / 1e6;
    // The same formula as for the reader, so the two figures can be divided by each other
    // directly.
    state.counters["ms_per_MB"] = benchmark::Counter(static_cast<double>(state.iterations()) * megabytes / 1000.0,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseOffersDocumentIntoLibraryValues)->Unit(benchmark::kMillisecond);

} // namespace
