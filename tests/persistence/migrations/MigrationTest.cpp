/*
 * Runs the repository migration service over fake migrators and checks what it leaves in the
 * record files, in the settings store and in the reports. A test builds a collection with Of and
 * passes it to Run, which starts a new service on the fixture's one repository and drives frames
 * until the service has finished. State that must outlast a pass therefore sits in two places: the
 * integer TQ_HasMigrated, which reads 2 once a pass is complete, and MigrationData.sav, which
 * holds one flag per migrator key. Tests edit or remove these between runs to imitate a later
 * start or a lost file.
 */
#include "persistence/PersistenceFixture.h"
#include "persistence/migrations/RepositoryMigrationService.h"
#include "persistence/repository/RepositoryService.h"

namespace {

using persistence::RepositoryMigrationService;
using persistence::RepositoryMigratorCollection;

// The model's name appears in lower case inside the flag key, as in "migrated.legacymodel.v1", and
// its file is LegacyModel.sav. Renaming it would break the key texts expected below.
struct LegacyModel : persistence::SaveableRecord<LegacyModel> {
    int Value = 0;
    std::string GetLocalFileName() const override { return "LegacyModel"; }
    template <class V> void Fields(V& v) { v("Value", Value); }
};

// An empty optional stands for an install that has no legacy data. A number is handed out as the
// legacy Value.
class FakeMigrator : public persistence::RepositoryMigratorSOOf<LegacyModel> {
public:
    explicit FakeMigrator(std::optional<int> legacy) : legacy_(legacy) {}
    int reads = 0;

protected:
    bool TryReadLegacyTyped(std::shared_ptr<LegacyModel>& model) override {
        // Counted before the check for data, so a read that finds nothing counts as well. A count
        // of 0 proves that the service never asked.
        ++reads;
        if (!legacy_) return false;
        model = std::make_shared<LegacyModel>();
        model->Value = *legacy_;
        return true;
    }

private:
    std::optional<int> legacy_;
};

class MigrationTest : public fixture::PersistenceTest {
protected:
    // A failed ASSERT returns from this helper alone; the calling test goes on to its next line.
    void Run(std::shared_ptr<RepositoryMigratorCollection> collection) {
        RepositoryMigrationService service(repo, std::move(collection));
        auto task = service.Initialize({});
        FramesUntil(task);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // Null entries are copied into the collection as they are, which lets a test check how the
    // service treats them.
    static std::shared_ptr<RepositoryMigratorCollection> Of(std::vector<std::shared_ptr<FakeMigrator>> list) {
        auto c = std::make_shared<RepositoryMigratorCollection>();
        c->migrators.assign(list.begin(), list.end());
        return c;
    }
    // Goes through the repository, so it shows what a migration stored and not what the migrator
    // handed over.
    int LoadedValue() { return repo->Load<LegacyModel>().GetResult().Record->Value; }

    std::shared_ptr<persistence::RepositoryService> repo = std::make_shared<persistence::RepositoryService>();
};

TEST_F(MigrationTest, LegacyDataIsMigratedOnceAndFlagged) {
    auto migrator = std::make_shared<FakeMigrator>(42);
    EXPECT_EQ(migrator->FlagKey(), "migrated.legacymodel.v1");
    Run(Of({migrator}));
    EXPECT_EQ(LoadedValue(), 42);
    EXPECT_EQ(Store().GetInt("TQ_HasMigrated"), 2);
    EXPECT_EQ(Contents("MigrationData.sav"), R"({"Items":{"migrated.legacymodel.v1":1}})");

    // A second service with the same migrator imitates the next start. The settings key is already
    // 2, so the read count stays at 1.
    Run(Of({migrator}));
    EXPECT_EQ(migrator->reads, 1); // the pass is done: no migrator is looked at again
}

TEST_F(MigrationTest, AFreshInstallWithoutLegacyDataMarksTheMigratorDone) {
    Run(Of({std::make_shared<FakeMigrator>(std::nullopt)}));
    EXPECT_EQ(Store().GetInt("TQ_HasMigrated"), 2);
    EXPECT_EQ(Contents("MigrationData.sav"), R"({"Items":{"migrated.legacymodel.v1":1}})");

    // The same pass run by hand on a fresh install reports how it counted the migrator.
    std::filesystem::remove(PathOf("MigrationData.sav"));
    RepositoryMigrationService service(repo, Of({std::make_shared<FakeMigrator>(std::nullopt)}));
    auto load = service.Initialize({}); // the key is already 2: this only loads the flags
    FramesUntil(load);
    // Called directly, the pass runs although the settings key is already 2. The migrator is
    // counted under SkippedAlreadyDone and not under NoLegacy, and the flag file removed above is
    // written again.
    auto report = service.MigrateIfNeeded({}).GetResult();
    EXPECT_EQ(report.ToString(),
              "RepositoryMigrationService :: Attempted[1] Migrated[0] SkippedAlreadyDone[1] NoLegacy[0] Models:");
    EXPECT_EQ(Store().GetInt("TQ_HasMigrated"), 2);
    EXPECT_TRUE(Has("MigrationData.sav"));
}

TEST_F(MigrationTest, OnlyTheLastMigratorOfATypeIsUsed) {
    auto first = std::make_shared<FakeMigrator>(1);
    auto last = std::make_shared<FakeMigrator>(2);
    // Both migrators serve LegacyModel, so the later one wins: Value is 2 and the first is never
    // read. The null between them is passed over.
    Run(Of({first, nullptr, last}));
    EXPECT_EQ(first->reads, 0);
    EXPECT_EQ(LoadedValue(), 2);
}

TEST_F(MigrationTest, AnEmptyListStillCompletesThePass) {
    Run(Of({}));
    EXPECT_EQ(Store().GetInt("TQ_HasMigrated"), 2);
}

TEST_F(MigrationTest, NoCollectionLeavesThePassPending) {
    // Initialize still completes successfully without a collection. The key stays unset, which
    // leaves a later start free to run the pass.
    Run(nullptr);
    EXPECT_EQ(bridge->Count("RepositoryMigrationService::Collection is null"), 1);
    EXPECT_FALSE(Store().HasKey("TQ_HasMigrated"));
}

// Legacy data must never overwrite records written since: an unreadable flag record marks everything done.
TEST_F(MigrationTest, ACorruptMigrationRecordMarksAllDoneWithoutReadingLegacyData) {
    Put("MigrationData.sav", "{broken");
    auto migrator = std::make_shared<FakeMigrator>(7);
    Run(Of({migrator}));
    EXPECT_EQ(migrator->reads, 0);
    EXPECT_EQ(bridge->Count("Repo.Load failed (potentially corrupted file). MarkAllDone()"), 1);
    EXPECT_EQ(Store().GetInt("TQ_HasMigrated"), 2);
    EXPECT_EQ(Contents("MigrationData.sav"), R"({"Items":{"migrated.legacymodel.v1":1}})");
    // The value 7 was never read, so no model record may have been written either.
    EXPECT_FALSE(Has("LegacyModel.sav"));
}

// A migration fills only a fresh record: a new migrator version, or a lost migration record, never brings legacy
// data back over a record the player has.
TEST_F(MigrationTest, AStoredRecordIsNeverOverwrittenByAMigration) {
    auto v1 = std::make_shared<FakeMigrator>(1);
    Run(Of({v1}));
    // Setting the key back to 0 reopens the pass, while the v1 flag and the stored record with
    // Value 1 stay in place.
    Store().SetInt("TQ_HasMigrated", 0);
    auto v2 = std::make_shared<FakeMigrator>(2);
    // The version is part of the flag key, so it has to be set before the run. With 2 the key ends
    // in v2 and the existing v1 flag does not cover it.
    v2->version = 2;
    Run(Of({v2}));
    EXPECT_EQ(v2->reads, 0);
    EXPECT_EQ(LoadedValue(), 1);
    EXPECT_EQ(Contents("MigrationData.sav"), R"({"Items":{"migrated.legacymodel.v1":1,"migrated.legacymodel.v2":1}})");

    // The backup has to go too: the repository recovers a record from its .bak file, and the flags
    // would then come back instead of being lost.
    std::filesystem::remove(PathOf("MigrationData.sav"));
    std::filesystem::remove(PathOf("MigrationData.sav.bak"));
    Store().SetInt("TQ_HasMigrated", 0);
    auto again = std::make_shared<FakeMigrator>(3);
    Run(Of({again}));
    EXPECT_EQ(again->reads, 0);
    EXPECT_EQ(LoadedValue(), 1);
}

} // namespace
