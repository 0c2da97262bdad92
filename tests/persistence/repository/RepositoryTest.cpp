/*
 * Exercises the save and load path of the repositories with one small record, both on the real
 * file system and on one that fails or crashes at a chosen step. A save leaves the new text in the
 * .sav file and moves the text it replaces to .sav.bak; a load tries the main file first and then
 * the backup, and sets unreadable main bytes aside. Loads report their outcome through a status
 * next to the record, so tests check both. The crash and retry tests write through a damaged data
 * folder and read back through a healthy repository, as a restart would.
 */
#include "persistence/PersistenceFixture.h"
#include "persistence/repository/RepositoryService.h"
#include "persistence/repository/SettingsStoreJsonSaver.h"
#include "platform/storage/FaultyFileSystem.h"
#include "platform/storage/PosixFileSystem.h"
#include "platform/storage/StorageWriter.h"

#include <vector>

namespace {

using persistence::LocalRepositoryService;
using persistence::RepositoryLoadStatus;
using persistence::RepositoryService;

// The file name differs from the type name on purpose of the checks: files and saver reports say
// InventoryData, while the repository's own error says Sample. The order of the calls in Fields
// sets the order of the members in the expected JSON text.
struct Sample : persistence::SaveableRecord<Sample> {
    int Value = 1;
    // A list that is not empty from the start shows whether a load replaces the elements or
    // appends to them.
    std::vector<int> List{1, 2};
    std::string GetLocalFileName() const override { return "InventoryData"; }
    template <class V> void Fields(V& v) {
        v("Value", Value);
        v("List", List);
    }
};

std::shared_ptr<Sample> WithValue(int value) {
    auto s = std::make_shared<Sample>();
    s->Value = value;
    return s;
}

class RepositoryTest : public fixture::PersistenceTest {
protected:
    // Drives no frames: a load is expected to be complete when the call returns.
    persistence::RepositoryLoad<Sample> LoadNow(persistence::IRepositoryService& repo,
                                                platform::CancellationToken token = {}) {
        auto task = repo.Load<Sample>(token);
        EXPECT_TRUE(task.IsCompleted());
        return task.GetResult();
    }
};

TEST_F(RepositoryTest, FirstStartGivesAFreshRecordAndSavesKeepThePreviousGeneration) {
    RepositoryService repo;
    auto first = LoadNow(repo);
    ASSERT_TRUE(first.Record);
    EXPECT_EQ(first.Status, RepositoryLoadStatus::Nonexistent);
    EXPECT_EQ(first.Record->Value, 1);

    auto saved = repo.Save(WithValue(5));
    EXPECT_TRUE(saved.IsCompletedSuccessfully());
    EXPECT_EQ(Contents("InventoryData.sav"), R"({"Value":5,"List":[1,2]})");
    // The first save had no earlier file to keep, so there is no backup yet.
    EXPECT_FALSE(Has("InventoryData.sav.bak"));

    // The second save moves the text with 5 to the backup and puts 6 in the main file. The
    // temporary file must be gone once the save is done.
    repo.Save(WithValue(6)).GetResult();
    EXPECT_FALSE(Has("InventoryData.sav.tmp"));
    EXPECT_EQ(Contents("InventoryData.sav.bak"), R"({"Value":5,"List":[1,2]})");
    auto again = LoadNow(repo);
    EXPECT_EQ(again.Status, RepositoryLoadStatus::Success);
    EXPECT_EQ(again.Record->Value, 6);
    EXPECT_TRUE(bridge->reports.empty());
}

TEST_F(RepositoryTest, AListFilledByTheConstructorIsReplacedOnLoad) {
    Put("InventoryData.sav", R"({"Value":2,"List":[7]})");
    RepositoryService repo;
    // The second round loads what the first one saved. If loading appended, the list would read 1,
    // 2, 7 at once and grow with each round.
    for (int i = 0; i < 2; ++i) {
        auto loaded = LoadNow(repo);
        EXPECT_EQ(loaded.Record->List, std::vector<int>{7});
        repo.Save(loaded.Record).GetResult();
    }
}

TEST_F(RepositoryTest, UnreadableMainFileFallsBackToTheBackup) {
    Put("InventoryData.sav", "{not json");
    Put("InventoryData.sav.bak", R"({"Value":9})");
    RepositoryService repo;
    auto loaded = LoadNow(repo);
    EXPECT_EQ(loaded.Status, RepositoryLoadStatus::Success);
    // Two reports are expected for one recovery: the saver names the file it could not read, and
    // then the attempt on the backup is announced.
    EXPECT_EQ(loaded.Record->Value, 9);
    EXPECT_EQ(bridge->reports.size(), 2u);
    EXPECT_EQ(bridge->Count("Failed to load file at InventoryData.sav. File may be corrupted."), 1);
    EXPECT_EQ(bridge->Count("Primary save InventoryData corrupted. Attempting backup recovery."), 1);
    // The unreadable bytes are kept aside, never written over; the backup stays as it was.
    EXPECT_FALSE(Has("InventoryData.sav"));
    EXPECT_EQ(Contents("InventoryData.sav.corrupt-1"), "{not json");
    EXPECT_EQ(Contents("InventoryData.sav.bak"), R"({"Value":9})");
    // The unreadable main file has been moved aside, so this save has nothing to push into the
    // backup. The good generation with 9 survives it.
    repo.Save(WithValue(10)).GetResult();
    EXPECT_EQ(Contents("InventoryData.sav.bak"), R"({"Value":9})");
    EXPECT_EQ(Contents("InventoryData.sav.corrupt-1"), "{not json");
}

TEST_F(RepositoryTest, ABackupAloneIsLoadedAndReplacedByTheSecondSave) {
    Put("InventoryData.sav.bak", R"({"Value":4})");
    RepositoryService repo;
    auto loaded = LoadNow(repo);
    EXPECT_EQ(loaded.Status, RepositoryLoadStatus::Success);
    EXPECT_EQ(loaded.Record->Value, 4);
    EXPECT_EQ(bridge->Count("Attempting backup recovery"), 1);

    // Trace of the backup: it holds 4 after the first save, since no main file existed to move,
    // and 5 after the second, which replaces the main file written by the first.
    repo.Save(WithValue(5)).GetResult();
    EXPECT_TRUE(Has("InventoryData.sav"));
    EXPECT_EQ(Contents("InventoryData.sav.bak"), R"({"Value":4})"); // until a save over the record file
    repo.Save(WithValue(6)).GetResult();
    EXPECT_EQ(Contents("InventoryData.sav.bak"), R"({"Value":5,"List":[1,2]})");
}

TEST_F(RepositoryTest, FilesThatCannotBeReadGiveAFreshRecordWithFailed) {
    struct Case {
        const char* main;
        const char* backup;
        int reports;
    };
    // An empty file fails without a bridge report, a JSON array gives one, and null with a broken
    // backup gives three. In all three cases the status is Failed and not Nonexistent, because a
    // file was there, and the caller still gets a usable record with Value 1.
    for (const Case& c : {Case{"", nullptr, 0}, Case{"[1,2]", nullptr, 1}, Case{"null", "{bad", 3}}) {
        // Removes the backup of the case before, which a case without one would otherwise try to
        // load.
        std::filesystem::remove(PathOf("InventoryData.sav.bak"));
        Put("InventoryData.sav", c.main);
        if (c.backup) Put("InventoryData.sav.bak", c.backup);
        bridge->reports.clear();
        RepositoryService repo;
        auto loaded = LoadNow(repo);
        ASSERT_TRUE(loaded.Record) << c.main;
        EXPECT_EQ(loaded.Status, RepositoryLoadStatus::Failed) << c.main;
        EXPECT_EQ(loaded.Record->Value, 1) << c.main;
        EXPECT_EQ(static_cast<int>(bridge->reports.size()), c.reports) << c.main;
    }
}

TEST_F(RepositoryTest, CancelledTokensWriteNothingAndLoadNothing) {
    platform::CancellationTokenSource cts;
    cts.Cancel();
    RepositoryService repo;
    // A cancelled save completes successfully although it wrote nothing, so success alone does not
    // prove that a file exists.
    EXPECT_TRUE(repo.Save(WithValue(3), cts.Token()).IsCompletedSuccessfully());
    EXPECT_FALSE(Has("InventoryData.sav"));
    auto loaded = LoadNow(repo, cts.Token());
    // Unlike an unreadable file, a cancelled load gives no record at all. Callers that pass a
    // token have to check the pointer before using it.
    EXPECT_FALSE(loaded.Record);
    EXPECT_EQ(loaded.Status, RepositoryLoadStatus::Failed);
    EXPECT_EQ(bridge->Count("RepositoryService::Loading failed"), 1);
}

TEST_F(RepositoryTest, UseAfterDisposeFails) {
    RepositoryService repo;
    repo.Dispose();
    // Disposing twice is allowed and has no further effect.
    repo.Dispose();
    // The failure is carried by the returned task and not thrown at the call. LoadSync below has
    // no task to carry it and throws instead.
    EXPECT_TRUE(repo.Load<Sample>().IsFaulted());
    EXPECT_TRUE(repo.Save(WithValue(2)).IsFaulted());
    EXPECT_TRUE(bridge->reports.empty()); // the repository itself reports nothing

    LocalRepositoryService local;
    local.Dispose();
    EXPECT_TRUE(local.Load<Sample>().IsFaulted());
    EXPECT_THROW(local.LoadSync<Sample>(), platform::ObjectDisposedException);
    // The report list was still empty before this repository was made, so both reports come from
    // its own two failed loads.
    EXPECT_EQ(bridge->Count("LocalRepositoryService"), 2);
}

TEST_F(RepositoryTest, LoadSyncAndDeleteWorkWithoutTheGate) {
    LocalRepositoryService local;
    EXPECT_EQ(local.LoadSync<Sample>()->Value, 1);
    local.Save(WithValue(8)).GetResult();
    // Leftover files with an empty record: read by mistake, they would give the default 1 instead
    // of 8. They also give Delete all three names to remove.
    Put("InventoryData.sav.bak", "{}");
    Put("InventoryData.sav.tmp", "{}");
    EXPECT_EQ(local.LoadSync<Sample>()->Value, 8);
    local.Delete<Sample>();
    for (const char* name : {"InventoryData.sav", "InventoryData.sav.bak", "InventoryData.sav.tmp"})
        EXPECT_FALSE(Has(name)) << name;
}

// A crash at any step of a save leaves the old or the new record readable, through the backup when needed; the
// same on the storage writer, where the game thread only hands the text over and the write lands by the flush.
TEST_F(RepositoryTest, ASaveSurvivesACrashAtEveryStep) {
    // Works on the healthy folder throughout. It prepares the old record and later reads the
    // result, as the game would after a restart.
    RepositoryService plain;
    for (const bool onWriter : {false, true}) {
        if (onWriter) platform::storage::StorageWriter::Start();
        bool reachedTheEnd = false;
        // Crashes at step 0, then 1, and so on, until a save gets through without reaching its
        // crash step. The limit of 40 merely stops the loop if that never happens, and the check
        // after it then fails.
        for (int step = 0; step < 40 && !reachedTheEnd; ++step) {
            // Clears what the last crash left behind and writes Value 1 again, so every step
            // starts with a readable old record.
            std::filesystem::remove(PathOf("InventoryData.sav.bak"));
            std::filesystem::remove(PathOf("InventoryData.sav.tmp"));
            plain.Save(WithValue(1)).GetResult();
            // The old record must be on disk before the faulty save begins; with the writer
            // running it might still be queued.
            platform::storage::StorageWriter::Flush();

            auto faulty =
                std::make_shared<platform::storage::FaultyFileSystem>(platform::storage::PosixFileSystem::Shared());
            faulty->CrashAt(step);
            // The repository gets a pointer to this folder, so the folder is declared first and is
            // destroyed after it.
            platform::storage::DataFolder crashing(folder, faulty);
            RepositoryService repo(&crashing);
            repo.Save(WithValue(2)).GetResult();
            // Without this flush, Crashed could be asked before the writer has carried out the
            // save, and the loop could end too early.
            platform::storage::StorageWriter::Flush();
            reachedTheEnd = !faulty->Crashed();

            auto loaded = LoadNow(plain);
            ASSERT_EQ(loaded.Status, RepositoryLoadStatus::Success) << "crash at step " << step;
            EXPECT_TRUE(loaded.Record->Value == 1 || loaded.Record->Value == 2) << "crash at step " << step;
            // A save that met no crash must have landed, so here the old value 1 is no longer
            // acceptable.
            if (reachedTheEnd) {
                EXPECT_EQ(loaded.Record->Value, 2);
            }
        }
        // Also runs after the round in which the writer was never started, where it has nothing to
        // stop.
        platform::storage::StorageWriter::Stop();
        EXPECT_TRUE(reachedTheEnd) << (onWriter ? "on the writer" : "at once");
        // A crash may leave an old file or a missing one but no half-written main file, which a
        // load would have set aside under this name.
        EXPECT_FALSE(Has("InventoryData.sav.corrupt-1"));
    }
}

// Saves made while the writer is busy are coalesced: the newest record is the one in the file.
TEST_F(RepositoryTest, QueuedSavesOfOneRecordLandTheNewest) {
    RepositoryService repo;
    platform::storage::StorageWriter::Start();
    for (int value = 1; value <= 20; ++value)
        repo.Save(WithValue(value)).GetResult();
    // Stopping finishes the queued work before it returns, so the load that follows sees the last
    // value, 20, and no temporary file.
    platform::storage::StorageWriter::Stop();
    EXPECT_EQ(LoadNow(repo).Record->Value, 20);
    EXPECT_FALSE(Has("InventoryData.sav.tmp"));
}

// One failing step is retried: the second attempt writes the new record.
TEST_F(RepositoryTest, OneFailedStepIsRetriedOnce) {
    RepositoryService plain;
    // Moves the single failure through steps 0 to 8, so that different operations of a save get
    // their turn.
    for (int step = 0; step < 9; ++step) {
        plain.Save(WithValue(1)).GetResult();
        auto faulty =
            std::make_shared<platform::storage::FaultyFileSystem>(platform::storage::PosixFileSystem::Shared());
        // FailAt breaks one step and lets the later ones work, which gives the second attempt a
        // chance. CrashAt, used above, leaves the file system dead from that step on.
        faulty->FailAt(step);
        platform::storage::DataFolder failing(folder, faulty);
        RepositoryService repo(&failing);
        bridge->reports.clear();
        repo.Save(WithValue(2)).GetResult();
        EXPECT_EQ(LoadNow(plain).Record->Value, 2) << "failure at step " << step;
        // A failure that the retry makes good is not reported as a save error.
        EXPECT_EQ(bridge->Count("JsonSaver::Save Error"), 0) << "failure at step " << step;
    }
}

TEST_F(RepositoryTest, ASaveThatFailsTwiceIsReportedAndKeepsTheOldRecord) {
    RepositoryService plain;
    plain.Save(WithValue(1)).GetResult();
    auto alwaysFailing =
        std::make_shared<platform::storage::FaultyFileSystem>(platform::storage::PosixFileSystem::Shared());
    // A crash at step 0 lets no operation through, so the retry fails as well and the old file is
    // never touched.
    alwaysFailing->CrashAt(0);
    platform::storage::DataFolder dead(folder, alwaysFailing);
    RepositoryService deadRepo(&dead);
    deadRepo.Save(WithValue(2)).GetResult();
    // The failure is reported twice, by two layers: the saver names the file and the attempt, and
    // the repository names the record type.
    EXPECT_EQ(bridge->Count("JsonSaver::Save Error for InventoryData (Attempt 2)"), 1);
    EXPECT_EQ(bridge->Count("LocalRepository::Critical error saving Sample"), 1);
    EXPECT_EQ(LoadNow(plain).Record->Value, 1);
}

TEST_F(RepositoryTest, SettingsStoreSaverKeepsRecordsUnderPrefixedKeys) {
    persistence::SettingsStoreJsonSaver saver;
    // The saver takes a plain pointer. The temporary shared pointer lives until the end of this
    // statement, which covers the call.
    saver.Save(WithValue(3).get());
    EXPECT_EQ(Store().GetString("Kettlevane_InventoryData"), R"({"Value":3,"List":[1,2]})");
    RepositoryLoadStatus status{};
    // The stored text carries no type, so the factory supplies the object to fill. It comes back
    // as a base pointer and has to be cast to Sample.
    auto loaded = saver.Load("InventoryData", status, persistence::FactoryOf<Sample>());
    EXPECT_EQ(status, RepositoryLoadStatus::Success);
    EXPECT_EQ(std::dynamic_pointer_cast<Sample>(loaded)->Value, 3);

    // A key that exists with an empty text is Failed. The same load after Delete is Nonexistent,
    // so callers can tell a damaged entry from a first start.
    Store().SetString("Kettlevane_InventoryData", "");
    EXPECT_FALSE(saver.Load("InventoryData", status, persistence::FactoryOf<Sample>()));
    EXPECT_EQ(status, RepositoryLoadStatus::Failed);
    EXPECT_EQ(bridge->Count("[Kettlevane_InventoryData]. string is null or empty."), 1);
    Store().SetString("Kettlevane_InventoryData", "{x");
    // Text that does not parse gives a null pointer here, where the repository would have handed
    // out a fresh record.
    EXPECT_FALSE(saver.Load("InventoryData", status, persistence::FactoryOf<Sample>()));
    EXPECT_EQ(bridge->Count("[Kettlevane_InventoryData]. Data may be corrupted."), 1);

    saver.Delete("InventoryData");
    EXPECT_FALSE(saver.Load("InventoryData", status, persistence::FactoryOf<Sample>()));
    EXPECT_EQ(status, RepositoryLoadStatus::Nonexistent);
}

} // namespace
