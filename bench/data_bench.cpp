// Reading a 1 MB JSON document into records, and one save of the settings store.
#include "platform/json/Record.h"
#include "platform/storage/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Times platform code on made-up data: a JSON parse into nested records, and a settings write to a
// temporary folder. Each record lists its members in one Fields template, so the writer that makes
// the input text and the reader being timed go by the same keys. The text is generated before the
// timed loop, and the settings folder is removed when its benchmark ends.
struct RewardLine {
    int Type = 0;
    int Amount = 0;
    std::optional<std::string> Item;
    template <class V> void Fields(V& v) {
        v("Type", Type);
        v("Amount", Amount);
        v("Item", Item);
    }
};

struct OfferRecord {
    std::string Id;
    int Priority = 0;
    float Price = 0.0f;
    bool Enabled = true;
    std::vector<std::string> Tags;
    std::vector<RewardLine> Rewards;
    std::map<std::string, int> Limits;
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Priority", Priority);
        v("Price", Price);
        v("Enabled", Enabled);
        v("Tags", Tags);
        v("Rewards", Rewards);
        v("Limits", Limits);
    }
};

struct OffersDocument {
    std::vector<OfferRecord> Offers;
    template <class V> void Fields(V& v) { v("Offers", Offers); }
};

// Adds offers in batches of 100 and serialises the whole document again before each batch, so the
// text ends at 1 MiB or more, past it by less than one batch.
std::string MegabyteDocument() {
    OffersDocument document;
    for (int i = 0; platform::json::WriteText(document).size() < 1024 * 1024; ++i) {
        for (int j = 0; j < 100; ++j) {
            OfferRecord offer;
            // Ids stay unique across batches: i = 2, j = 7 gives offer_207.
            offer.Id = "offer_" + std::to_string(i * 100 + j);
            offer.Priority = j;
            offer.Price = 1.99f + static_cast<float>(j);
            offer.Tags = {"visual:gold", "show_discount_badge", "anchor_text_key"};
            offer.Rewards = {{1, 500, "coins"}, {2, 3, std::nullopt}, {3, 60, "infinite_lives"}};
            offer.Limits = {{"perDay", 3}, {"total", 10}};
            document.Offers.push_back(std::move(offer));
        }
    }
    return platform::json::WriteText(document);
}

void BM_ParseAndReadOneMegabyteOfRecords(benchmark::State& state) {
    const std::string text = MegabyteDocument();
    for (auto _ : state) {
        // A new document for each pass: every parse fills empty containers, and their allocation
        // and release count in the time.
        OffersDocument document;
        platform::json::ReadReport report = platform::json::ReadText(text, document);
        benchmark::DoNotOptimize(document.Offers.data());
        if (!report.Clean()) state.SkipWithError("document did not read cleanly");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseAndReadOneMegabyteOfRecords)->Unit(benchmark::kMillisecond);

void BM_SettingsStoreSave(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "tl-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string must be writable and holds the real path
    // afterwards.
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        // The inner block destroys the store before its folder is removed.
        platform::storage::SettingsStore store(folder);
        for (int i = 0; i < 200; ++i)
            store.SetString("Feature.triedCountKey" + std::to_string(i), "value");
        store.SetString("Progression", std::string(2000, 'p'));
        int n = 0;
        for (auto _ : state) {
            // The value changes on each pass, so no save is of unchanged contents.
            store.SetInt("CoinsCount", ++n);
            if (!store.Save()) state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsStoreSave)->Unit(benchmark::kMicrosecond);

} // namespace
