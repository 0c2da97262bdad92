/*
 * Covers the storage layer with real files below the fixture's root: file names made from document
 * ids, a text cache that writes only on change, and blackboards that save key-value pairs in the
 * background. A FaultyFileSystem around the POSIX one counts file operations or stops them at a
 * chosen step. Blackboard tests have to step frames until IsSaving() turns false before they look
 * at the disk.
 */
#include "LiveOpsFixture.h"
#include "liveops/storage/CacheSystem.h"
#include "liveops/storage/FileIO.h"
#include "liveops/storage/PersistentData.h"
#include "liveops/storage/SafeFileName.h"
#include "platform/storage/FaultyFileSystem.h"
#include "platform/storage/PosixFileSystem.h"

using namespace liveops;
using namespace liveops::testing;
using platform::storage::DataFolder;
using platform::storage::FaultyFileSystem;
using platform::storage::PosixFileSystem;

namespace {

class StorageTest : public LiveOpsTest {};

TEST_F(StorageTest, FileNamesFromDocumentIdsStayInsideTheFolderAndNeverHitTheClientsFiles) {
    struct Case {
        const char* id;
        bool kept;
    };
    // An id marked true becomes the file name as it stands, so "offer_1" gives "offer_1.json"; the
    // others get a different, valid name. Some are refused because they match the client's own
    // files: "dadorirora_campaigns_cache_x" is what ForCampaign makes of "x". The upper-case entry
    // shows that this comparison ignores case.
    const Case cases[] = {{"offer_1", true},
                          {"Spring-Sale.2026", true},
                          {"../x", false},
                          {"a/b", false},
                          {"..", false},
                          {".", false},
                          {"", false},
                          {"with space", false},
                          {"dadorirora_local_transactions", false},
                          {"DADORIRORA_LOCAL_OFFERS_CACHE", false},
                          {"settings", false},
                          {"dadorirora_campaigns_cache_x", false},
                          {"sha256-0000", false}};
    for (const Case& c : cases) {
        const std::string name = SafeFileName::ForBlackboard(c.id);
        EXPECT_TRUE(DataFolder::IsValidName(name)) << c.id;
        EXPECT_EQ(name == std::string(c.id) + ".json", c.kept) << c.id << " -> " << name;
        EXPECT_FALSE(SafeFileName::IsReserved(name)) << c.id;
    }
    // Different ids never share a hashed name; the global blackboard keeps its own file.
    EXPECT_NE(SafeFileName::ForBlackboard("../x"), SafeFileName::ForBlackboard("../y"));
    // The flag marks the global blackboard. The same id without it belongs to an ordinary
    // blackboard and gets another name, so an offer with that id cannot overwrite the global file.
    EXPECT_EQ(SafeFileName::ForBlackboard("DadoriRora_Global", true), "DadoriRora_Global.json");
    EXPECT_NE(SafeFileName::ForBlackboard("DadoriRora_Global"), "DadoriRora_Global.json");
    EXPECT_EQ(SafeFileName::ForCampaign("summer"), "dadorirora_campaigns_cache_summer.json");
    EXPECT_TRUE(DataFolder::IsValidName(SafeFileName::ForCampaign("../../etc/passwd")));
}

TEST_F(StorageTest, CacheReadsAsItsSeedUntilWrittenAndIsRewrittenOnlyWhenItsContentChanges) {
    auto faulty = std::make_shared<FaultyFileSystem>(PosixFileSystem::Shared());
    DataFolder folder(Root(), faulty);
    // The second argument is the seed, the text to read while no file exists.
    CacheSystem cache("offers.json", "{\"seed\":1}", folder);
    EXPECT_FALSE(FileExists("offers.json")) << "a first start writes nothing";
    EXPECT_EQ(cache.ReadCache(), "{\"seed\":1}");
    // The seed's own content is no change: still nothing written.
    EXPECT_TRUE(cache.UpdateCacheIfNeeded("{\"seed\":1}"));
    EXPECT_FALSE(FileExists("offers.json"));
    EXPECT_TRUE(cache.UpdateCacheIfNeeded("{\"seed\":3}"));
    CacheSystem again("offers.json", "{\"seed\":2}", folder);
    EXPECT_EQ(again.ReadCache(), "{\"seed\":3}") << "a written file wins over a newer seed";

    // Measures the file operations of two updates that change nothing, one with the same text and
    // one with an empty text. Both report success.
    const int before = faulty->Steps();
    EXPECT_TRUE(cache.UpdateCacheIfNeeded("{\"seed\":3}"));
    EXPECT_TRUE(cache.UpdateCacheIfNeeded(""));
    const int readsOnly = faulty->Steps() - before;
    EXPECT_TRUE(cache.UpdateCacheIfNeeded("{\"v\":2}"));
    // The difference still includes those two updates, so the real write must take at least three
    // operations of its own.
    EXPECT_GT(faulty->Steps() - before, readsOnly + 2); // the write's open, write, flush, rename steps
    EXPECT_EQ(ReadFile("offers.json"), "{\"v\":2}");
    EXPECT_FALSE(FileExists("offers.json.tmp"));

    cache.DeleteCache();
    EXPECT_FALSE(FileExists("offers.json"));
    // Deleting does not bring the seed back; the cache then reads as empty.
    EXPECT_EQ(cache.ReadCache(), "");
}

TEST_F(StorageTest, ACrashAtAnyStepOfACacheWriteLeavesTheOldOrTheNewFile) {
    const std::string oldText = "{\"pendingTransactions\":[\"paid\"]}";
    const std::string newText = "{\"pendingTransactions\":[\"paid\",\"next\"]}";
    bool finishedWithoutCrash = false;
    for (int step = 0; step < 40 && !finishedWithoutCrash; ++step) {
        // Restored on each pass, since an earlier crash may already have left the new text in
        // place.
        WriteFile("receipts.json", oldText);
        auto faulty = std::make_shared<FaultyFileSystem>(PosixFileSystem::Shared());
        CacheSystem cache("receipts.json", "", DataFolder(Root(), faulty));
        // The step is counted from the operations already done, so step 0 is the first operation
        // of the update and not one of the constructor's.
        faulty->CrashAt(faulty->Steps() + step);
        cache.UpdateCacheIfNeeded(newText);
        finishedWithoutCrash = !faulty->Crashed();
        const std::string onDisk = ReadFile("receipts.json");
        EXPECT_TRUE(onDisk == oldText || onDisk == newText) << "crash at step " << step << ": " << onDisk;
        if (finishedWithoutCrash) {
            EXPECT_EQ(onDisk, newText);
        }
    }
    // The loop ends at the first update that runs through without reaching its crash step. Should
    // a write ever need 40 operations or more, this check fails instead of leaving the later steps
    // untested.
    EXPECT_TRUE(finishedWithoutCrash);
}

TEST_F(StorageTest, BlackboardKeysAreTrimmedAndCaseFolded) {
    PersistentData board("offer_a");
    const platform::DateTime shown = Utc(2026, 3, 2, 10, 30, 0);
    board.Set("  LastTimeShown ", shown);
    for (const char* key : {"lasttimeshown", "LASTTIMESHOWN", "LastTimeShown", " lastTimeShown"}) {
        EXPECT_TRUE(board.HasKey(key)) << key;
        EXPECT_EQ(board.Get<platform::DateTime>(key), shown) << key;
    }
    // The normalised form is what is stored: "  LastTimeShown " is kept as "lasttimeshown", and
    // lookups and removals normalise their key in the same way.
    EXPECT_EQ(board.GetAll().count("lasttimeshown"), 1u);
    board.Remove("LASTTIMESHOWN");
    EXPECT_FALSE(board.HasKey("lasttimeshown"));
    EXPECT_EQ(board.Get<platform::DateTime>("lasttimeshown"), platform::DateTime::MinValue());
}

TEST_F(StorageTest, BlackboardValuesSurviveAReloadAndMistypedReadsGiveDefaults) {
    {
        PersistentData board("offer_b");
        board.Set("count", 3);
        board.Set("label", std::string("gold \"pack\""));
        board.Set("when", Utc(2026, 3, 2, 10, 0, 0));
        // Saving goes on over several frames, so the board is kept alive until it is done and the
        // file can be read below.
        ASSERT_TRUE(StepUntil([&] { return !board.IsSaving(); }));
    }
    const std::string file = ReadFile("offer_b.json");
    // Values are held as texts, so the number 3 is written as "3". Dates are written in UTC with
    // seven decimals and a Z, which lets the reload restore their kind.
    EXPECT_NE(file.find("\"count\": \"3\""), std::string::npos) << file;
    EXPECT_NE(file.find("2026-03-02T10:00:00.0000000Z"), std::string::npos) << file;

    PersistentData reloaded("offer_b");
    EXPECT_EQ(reloaded.Get<int>("count"), 3);
    EXPECT_EQ(reloaded.Get<std::string>("label"), "gold \"pack\"");
    EXPECT_EQ(reloaded.Get<platform::DateTime>("when").Kind(), platform::DateTimeKind::Utc);
    log_.Clear();
    // "gold \"pack\"" is no number, so the read gives 0 and logs one error. The log is cleared
    // first so that nothing earlier is counted.
    EXPECT_EQ(reloaded.Get<int>("label"), 0);
    EXPECT_EQ(log_.Count(platform::LogLevel::Error), 1);
}

TEST_F(StorageTest, EmptyKeysAndMissingValuesChangeNothing) {
    PersistentData board("offer_c");
    board.Set("", 5);
    board.Set("key", std::optional<int>{});
    board.Set("key", static_cast<const char*>(nullptr));
    EXPECT_TRUE(board.GetAll().empty());
    EXPECT_FALSE(board.IsSaving());
    // Gives a save started by mistake the time to reach the disk before the file is looked for.
    Frames(3);
    EXPECT_FALSE(FileExists("offer_c.json"));
}

TEST_F(StorageTest, ChangesDuringARunningSaveCostExactlyOneMoreWrite) {
    PersistentData board("offer_d");
    const int before = FileIO::WriteCount();
    board.Set("first", 1);
    // The ten changes below have to fall into a running save, so the test stops here if the first
    // one did not start it.
    ASSERT_TRUE(board.IsSaving());
    for (int i = 0; i < 10; ++i)
        board.Set("k" + std::to_string(i), i);
    ASSERT_TRUE(StepUntil([&] { return !board.IsSaving(); }));
    Frames(3);
    // Eleven changes cost two writes: the first with "first" alone, the second with everything set
    // meanwhile. The extra frames before this would reveal a third. WriteCount is shared by all
    // blackboards, hence the difference.
    EXPECT_EQ(FileIO::WriteCount() - before, 2);
    PersistentData reloaded("offer_d");
    EXPECT_EQ(reloaded.GetAll().size(), 11u);
    EXPECT_EQ(reloaded.Get<int>("k9"), 9);
}

TEST_F(StorageTest, UnreadableBlackboardFilesLoadEmptyWithAnError) {
    // An array, broken syntax and a value that is a number instead of a text are all refused as a
    // whole, with one error per load.
    for (const char* text : {"[]", "{broken", "{\"a\": 3}"}) {
        WriteFile("offer_e.json", text);
        log_.Clear();
        PersistentData board("offer_e");
        EXPECT_TRUE(board.GetAll().empty()) << text;
        EXPECT_EQ(log_.Count("Content deserialization failed with content:"), 1) << text;
    }
}

TEST_F(StorageTest, ClearThenSetWritesBackEveryKeyStillInMemory) {
    PersistentData board("offer_f");
    board.Set("a", 1);
    board.Set("b", 2);
    ASSERT_TRUE(StepUntil([&] { return !board.IsSaving(); }));
    // Clear removes the file but not the values in memory, so the save after setting "c" writes
    // "a" and "b" again and a fresh board finds 3 keys.
    board.Clear();
    EXPECT_FALSE(FileExists("offer_f.json"));
    board.Set("c", 3);
    ASSERT_TRUE(StepUntil([&] { return !board.IsSaving(); }));
    EXPECT_EQ(PersistentData("offer_f").GetAll().size(), 3u);
}

} // namespace
