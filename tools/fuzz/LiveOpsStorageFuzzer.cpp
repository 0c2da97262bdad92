// libFuzzer entry for the live-operations files kept in the data folder: the input is a blackboard's file (read
// through its file reader, the previous generation as fallback), a cache file and the transaction receipts.
#include "liveops/storage/CacheSystem.h"
#include "liveops/storage/FileIO.h"
#include "liveops/storage/SafeFileName.h"
#include "liveops/transactions/TransactionReceipt.h"
#include "tools/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::EmptyScratchFolder("liveops-storage-fuzzer");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::string blackboard = liveops::SafeFileName::ForBlackboard("fuzz");
    { std::ofstream(folder / blackboard, std::ios::binary | std::ios::trunc) << text; }
    liveops::FileIO(std::string("fuzz")).Read();
    liveops::CacheSystem cache("fuzz_cache.json", "{}");
    cache.UpdateCacheIfNeeded(text);
    cache.ReadCache();
    platform::json::ReadReport report;
    if (auto receipts = liveops::ReceiptsFromText(text, report)) liveops::ReceiptsToJson(*receipts);
    return 0;
}
