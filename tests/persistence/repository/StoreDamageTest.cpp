// Damaged save files against the real stores: what each kind of damage keeps aside, what is recovered from the
// previous generation, and what is reported. The player's level, coins, lives and boosters survive any single
// damaged file.
#include "persistence/PersistenceFixture.h"
#include "persistence/inventory/InventoryFixture.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "persistence/settings/Progression.h"
#include "platform/log/LogCapture.h"
#include "platform/sdk/TolmicBrask.h"

#include <string>
#include <vector>

namespace {

using persistence::InventoryAdjustment;
using persistence::Progression;
using persistence::TransactionCost;

// One damaged file text. The kind is printed with each failed check, to tell which round of the
// loop it belongs to.
struct Damage {
    const char* kind;
    std::string text;
    bool unreadable; // else read, with its out-of-range members clamped
};

// Adds a second list of reports: the storage layer speaks through a reporter of its own, separate
// from the bridge that the base fixture collects from.
class StoreDamageTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        platform::storage::SetReporter(
            [this](platform::storage::ReportLevel, std::string_view text) { storageReports.emplace_back(text); });
    }
    // Counts the reports that contain the text, not how often it occurs within one report.
    int StorageReports(const std::string& text) const {
        int n = 0;
        for (const auto& r : storageReports)
            n += r.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // Gives each round of a loop the state of a first start. Files go first and the settings store
    // is opened last, so it finds an empty folder and holds none of the values from the round
    // before.
    void Clear() {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            std::filesystem::remove_all(entry.path());
        storageReports.clear();
        bridge->reports.clear();
        Progression::ResetCache();
        platform::storage::SettingsStore::OpenInstance(folder);
    }

    std::vector<std::string> storageReports;
};

// The previous generation used as backup. Its amounts, 400, 3 and 4, appear in none of the damaged
// texts as complete values, so finding them proves that the backup was read.
const char* const GoodInventory =
    R"({"Items":{"coins":{"Key":"coins","Amount":400},"lives":{"Key":"lives","Amount":3,"Cap":5},)"
    R"("Shuffle":{"Key":"Shuffle","Amount":4,"Cap":10}}})";

TEST_F(StoreDamageTest, TheInventoryRecordComesBackFromItsPreviousGeneration) {
    // A single member of the wrong type or too large for its type makes the whole record
    // unreadable; it is not dropped or clamped alone. A number that fits its type but lies outside
    // the allowed range leaves the record readable.
    const std::vector<Damage> cases = {
        {"garbage", "\x01\x02 not a save", true},
        {"truncated", R"({"Items":{"coins":{"Key":"coins","Amount":4)", true},
        {"empty", "", true},
        {"amount as text", R"({"Items":{"coins":{"Key":"coins","Amount":"500"}}})", true},
        {"huge amount", R"({"Items":{"coins":{"Key":"coins","Amount":99999999999}}})", true},
        {"items of the wrong kind", R"({"Items":[1,2,3]})", true},
        {"not a record", "null", true},
        {"negative amount",
         R"({"Items":{"coins":{"Key":"coins","Amount":-20},"lives":{"Key":"lives","Amount":9,"Cap":5}}})", false},
    };
    for (const Damage& c : cases) {
        Clear();
        Put("InventoryData.sav", c.text);
        Put("InventoryData.sav.bak", GoodInventory);
        // The service loads the record here, so both files have to be in place before this call.
        Start();
        if (c.unreadable) {
            EXPECT_EQ(inventory->GetCoinsAmount(), 400) << c.kind;
            EXPECT_EQ(inventory->GetLifeAmount(), 3) << c.kind;
            EXPECT_EQ(inventory->GetBoosterAmount("Shuffle"), 4) << c.kind;
            EXPECT_EQ(Contents("InventoryData.sav.corrupt-1"), c.text) << c.kind; // the bytes are kept
            EXPECT_EQ(StorageReports("kept as"), 1) << c.kind;
            EXPECT_EQ(StorageReports("the previous generation"), 1) << c.kind;
        } else {
            // The damaged file itself is used, not the backup: -20 coins become 0 instead of 400,
            // and 9 lives are cut to their cap of 5. These are the two clamped reports counted
            // below.
            EXPECT_EQ(inventory->GetCoinsAmount(), 0) << c.kind;
            EXPECT_EQ(inventory->GetLifeAmount(), 5) << c.kind;
            EXPECT_FALSE(Has("InventoryData.sav.corrupt-1")) << c.kind;
            EXPECT_EQ(StorageReports("clamped"), 2) << c.kind;
        }
    }
}

// Without a readable previous generation the record is rebuilt, and the damaged file is still kept.
TEST_F(StoreDamageTest, ADamagedRecordWithoutItsCompanionIsKeptAsideAndRebuilt) {
    // The cast gives both entries one type; a bare nullptr beside a string literal would leave the
    // type of the list undetermined.
    for (const char* backup : {static_cast<const char*>(nullptr), "{also broken"}) {
        Clear();
        Put("InventoryData.sav", "{broken");
        if (backup) Put("InventoryData.sav.bak", backup);
        // With both generations gone, the counts mirrored in the settings store are the source for
        // the rebuilt record: 250 coins are taken over, and -5 lives become 0.
        Store().SetInt("CoinsCount", 250);
        Store().SetInt("LifeCount", -5); // a mirror count out of range is not taken as it is
        inventory = std::make_shared<persistence::InventoryService>(repo, items);
        auto load = inventory->Initialize({});
        FramesUntil(load);
        EXPECT_EQ(Contents("InventoryData.sav.corrupt-1"), "{broken");
        // A backup that cannot be read is set aside under its own name as well, so neither set of
        // bytes is lost.
        if (backup) {
            EXPECT_EQ(Contents("InventoryData.sav.bak.corrupt-1"), backup);
        }
        EXPECT_EQ(inventory->GetCoinsAmount(), 250);
        EXPECT_EQ(inventory->GetLifeAmount(), 0);
        // At least one report is required, not exactly one, so reading the mirror count more than
        // once does not fail the test.
        EXPECT_GE(bridge->Count("LifeCount -5 clamped to 0"), 1);
    }
}

// The progression record lives in the settings store: a damaged store file, or a damaged record inside a readable
// one, gives the record of the store's previous generation.
TEST_F(StoreDamageTest, TheProgressionComesBackFromTheSettingsStoresPreviousGeneration) {
    // The progression is stored as JSON text inside a string member of the store's own JSON. That
    // is why the outer file can be readable while the record inside it is damaged.
    auto storeWith = [](const std::string& record) {
        platform::json::Json doc = platform::json::Json::object();
        doc["Progression"] = record;
        doc["CoinsCount"] = 400;
        return platform::json::WriteCompact(doc);
    };
    const std::string good = storeWith(R"({"CurrentLevel":7,"CurrentLevelInList":7})");
    // The first four cases break the store file itself. The next two break the inner record alone:
    // a level written as text, and 1e40, which no integer type can hold. The last one is readable
    // but below 0.
    const std::vector<Damage> cases = {
        {"garbage", "garbage", true},
        {"truncated", good.substr(0, good.size() / 2), true},
        {"empty", "", true},
        {"not an object", "[1]", true},
        {"level of the wrong type", storeWith(R"({"CurrentLevel":"7","CurrentLevelInList":7})"), true},
        {"level beyond its type", storeWith(R"({"CurrentLevel":7,"CurrentLevelInList":1e40})"), true},
        {"negative level", storeWith(R"({"CurrentLevel":-3,"CurrentLevelInList":-3})"), false},
    };
    for (const Damage& c : cases) {
        Clear();
        Put("settings.json", c.text);
        Put("settings.json.bak", good);
        // Clear opened the store on an empty folder, so it has to be opened again to read the
        // files just written.
        platform::storage::SettingsStore::OpenInstance(folder);
        auto progression = Progression::Load(true);
        if (c.unreadable) {
            EXPECT_EQ(progression->CurrentLevel, 7) << c.kind;
            EXPECT_EQ(progression->CurrentLevelInList, 7) << c.kind;
            EXPECT_EQ(Store().GetInt("CoinsCount"), 400) << c.kind;
            // The whole file kept aside, or the one record kept under a key of its own.
            EXPECT_TRUE(Contents("settings.json.corrupt-1") == c.text || Store().HasKey("Progression.corrupt-1"))
                << c.kind;
        } else {
            // A negative level does not send the load to the backup, which holds 7. Both level
            // members become 0, one report for each.
            EXPECT_EQ(progression->CurrentLevel, 0) << c.kind;
            EXPECT_EQ(StorageReports("clamped to 0"), 2) << c.kind;
        }
        // Whatever the damage was, at least one of the two report lists must mention it.
        EXPECT_FALSE(storageReports.empty() && bridge->reports.empty()) << c.kind;
    }
}

TEST_F(StoreDamageTest, AGoodStoreSavedTwiceKeepsThePreviousGenerationBesideIt) {
    Clear();
    auto progression = std::make_shared<Progression>();
    progression->CurrentLevel = 4;
    // Two saves give two generations: level 5 in settings.json and level 4 beside it. Once the
    // main file is broken, 5 is lost and 4 comes back.
    Progression::Save(progression);
    auto next = std::make_shared<Progression>();
    next->CurrentLevel = 5;
    Progression::Save(next);
    Put("settings.json", "{\"Progression\":");
    // Without this reset, the load could answer from memory and never touch the damaged file.
    Progression::ResetCache();
    platform::storage::SettingsStore::OpenInstance(folder);
    EXPECT_EQ(Progression::Load()->CurrentLevel, 4);
}

// The developer reset wipes the inventory only with debug access.
TEST_F(StoreDamageTest, DeleteAllInventoryNeedsDebugAccess) {
    Clear();
    // The reset is a free function without arguments, so the item collection is made available
    // through the service locator.
    Kettlevane::Essentials::ServiceLocator::RegisterOrReplace<persistence::InventoryItemCollection>(items);
    Start();
    // Adds 50 to the default of 100, so 150 shows an untouched inventory and 100 a wiped one.
    inventory->AdjustCoin(50, TransactionCost::Debug(), InventoryAdjustment::Modify, true);
    // The reset also covers the migration flags and the mirrored counts, so one of each is put in
    // place for it to remove.
    Put("MigrationData.sav", R"({"Items":{}})");
    Store().SetInt("Booster_Magnet", 3);
    Store().Save();
    auto& backend = platform::sdk::TolmicBrask::Backend();
    backend.SetDebugAccessGranted(false);
    // Has to exist before the call, as it counts the log lines written while it is alive.
    platform::LogCapture log;
    Ext::DeleteAllInventory();
    EXPECT_EQ(log.Count("DeleteAllInventory needs debug access"), 1);
    EXPECT_TRUE(Has("InventoryData.sav"));
    EXPECT_TRUE(Has("MigrationData.sav"));
    EXPECT_EQ(inventory->GetCoinsAmount(), 150);

    backend.SetDebugAccessGranted(true);
    Ext::DeleteAllInventory();
    // Access is withdrawn before the checks, so a failing one cannot leave it granted on the
    // shared backend.
    backend.SetDebugAccessGranted(false);
    for (const char* name : {"InventoryData.sav", "InventoryData.sav.bak", "MigrationData.sav"})
        EXPECT_FALSE(Has(name)) << name;
    for (const char* key : {"CoinsCount", "LifeCount", "Booster_Magnet"})
        EXPECT_FALSE(Store().HasKey(key)) << key;
    EXPECT_EQ(inventory->GetCoinsAmount(), 100); // the cache is cleared: the item's default again
}

} // namespace
