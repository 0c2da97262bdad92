// The live-operations files against damage: a blackboard, a cache and the receipts file each keep their previous
// generation beside them and read it when the current file cannot be used; a damaged file is kept aside by the
// next write, never written over.
#include "LiveOpsFixture.h"
#include "liveops/storage/CacheSystem.h"
#include "liveops/storage/FileIO.h"
#include "liveops/transactions/TransactionRegistry.h"

using namespace liveops;
using namespace liveops::testing;

namespace {

class StoreFilesTest : public LiveOpsTest {};

struct Damage {
    const char* kind;
    const char* text;
};

const Damage Damages[] = {
    {"garbage", "\x01\x02garbage"},
    {"truncated", "{\"shown\": \"3\""},
    {"empty", ""},
    {"not an object", "[\"3\"]"},
};

TEST_F(StoreFilesTest, ABlackboardReadsItsPreviousGenerationAndTheNextWriteKeepsTheDamageAside) {
    // Values of the wrong type are a damage of their own for a blackboard (it holds texts only).
    std::vector<Damage> cases(std::begin(Damages), std::end(Damages));
    cases.push_back({"wrong types", "{\"shown\": 3}"});
    for (const Damage& c : cases) {
        FileIO io("offer_a");
        io.Delete();
        for (int n = 1; n <= 3; ++n)
            std::filesystem::remove(Root() + "/" + io.fileName() + ".corrupt-" + std::to_string(n));
        WriteFile(io.fileName() + ".bak", "{\"shown\": \"2\"}");
        WriteFile(io.fileName(), c.text);
        EXPECT_EQ(io.Read(), (FileIO::Content{{"shown", "2"}})) << c.kind;

        auto saved = io.Save({{"shown", "4"}});
        while (!saved.IsCompleted())
            Frame();
        EXPECT_EQ(ReadFile(io.fileName() + ".corrupt-1"), c.text) << c.kind;
        EXPECT_EQ(io.Read(), (FileIO::Content{{"shown", "4"}})) << c.kind;
        EXPECT_EQ(ReadFile(io.fileName() + ".bak"), "{\"shown\": \"2\"}") << c.kind; // the good one stays
    }
}

TEST_F(StoreFilesTest, ACacheAndTheReceiptsFileReadTheirPreviousGeneration) {
    for (const char* name : {"dadorirora_campaigns_cache_journeys.json", TransactionRegistry::FileName}) {
        for (const Damage& c : Damages) {
            CacheSystem cache(name, "");
            cache.DeleteCache();
            WriteFile(std::string(name) + ".bak", "{\"v\":1}");
            WriteFile(name, c.text);
            EXPECT_EQ(cache.ReadCache(), "{\"v\":1}") << name << ": " << c.kind;
            EXPECT_TRUE(log_.Contains("the previous generation")) << name << ": " << c.kind;
            log_.Clear();
        }
        // Without a companion the damaged text reaches its reader, which reports it.
        CacheSystem cache(name, "");
        cache.DeleteCache();
        WriteFile(name, "{broken");
        EXPECT_EQ(cache.ReadCache(), "{broken");
        EXPECT_TRUE(cache.UpdateCacheIfNeeded("{\"v\":2}"));
        EXPECT_EQ(ReadFile(std::string(name) + ".corrupt-1"), "{broken");
        std::filesystem::remove(Root() + "/" + name + ".corrupt-1");
    }
}

} // namespace
