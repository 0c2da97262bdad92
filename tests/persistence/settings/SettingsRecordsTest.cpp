/*
 * Checks how three settings records are loaded from the key-value store, cached, saved as JSON
 * text and recovered when that text is unreadable. Load returns the cached object unless it is
 * passed true, which reads the store again and replaces the cached object. Tests that write to the
 * store behind a record's back therefore have to force a reload or start from an empty cache.
 */
#include "persistence/PersistenceFixture.h"
#include "persistence/settings/GameItems.h"
#include "persistence/settings/GeneralSettings.h"
#include "persistence/settings/Progression.h"

namespace {

using persistence::GameItems;
using persistence::GeneralSettings;
using persistence::Progression;

class SettingsRecordsTest : public fixture::PersistenceTest {
protected:
    // The caches are static and would otherwise carry a record from one test into the next, hiding
    // what the store holds.
    void SetUp() override {
        PersistenceTest::SetUp();
        Progression::ResetCache();
        GeneralSettings::ResetCache();
        GameItems::ResetCache();
    }
};

TEST_F(SettingsRecordsTest, FreshRecordsAreNotWrittenAndTheCacheServesOneObject) {
    auto p = Progression::Load();
    EXPECT_EQ(p->CurrentLevel, 0);
    EXPECT_TRUE(p->TutorialFreeBoosterActive.empty());
    // Loading a missing record creates it in memory only; the key appears with the first Save.
    EXPECT_FALSE(Store().HasKey("Progression"));
    EXPECT_EQ(Progression::Load(), p);

    p->CurrentLevel = 4;
    Progression::Save(p);
    EXPECT_EQ(Progression::Load(), p);
    // A forced load builds a new object from the stored text, so pointers obtained earlier no
    // longer refer to the cached record.
    auto reread = Progression::Load(true);
    EXPECT_NE(reread, p);
    EXPECT_EQ(reread->CurrentLevel, 4);
    EXPECT_EQ(Progression::Load(), reread);

    Progression::ForceClearSettingsStore();
    EXPECT_FALSE(Store().HasKey("Progression"));
    EXPECT_EQ(Progression::Load()->CurrentLevel, 0);
    EXPECT_EQ(fixture::EngineLines().size(), 1u);
}

TEST_F(SettingsRecordsTest, StoredFormKeepsDeclarationOrderAndNulls) {
    auto s = GeneralSettings::Load();
    s->Version = 1;
    GeneralSettings::Save(s);
    // The whole text is compared, so renaming or reordering a member changes the stored format and
    // fails here.
    EXPECT_EQ(Store().GetString("GeneralSettings"), R"({"HapticsDisabled":false,"SoundsDisabled":false,"Version":1,)"
                                                    R"("EverPurchasedIAP":false,"InstallDay":0,"InstallHour":0})");
    GameItems::Save(GameItems::Load());
    // A list that was never set is written as null, not as an empty array.
    EXPECT_EQ(Store().GetString("GameItems"), R"({"PowerUps":null})");
}

TEST_F(SettingsRecordsTest, MissingMembersKeepDefaultsAndStoredListsReplaceTheirs) {
    Store().SetString("Progression", R"({"CurrentLevel":3,"Unknown":1})");
    auto p = Progression::Load();
    EXPECT_EQ(p->CurrentLevel, 3);
    EXPECT_TRUE(p->PostTutorialBoosterGranted.empty());

    Store().SetString("Progression", R"({"PostTutorialBoosterGranted":["Magnet"]})");
    // Load, save and load again must still give a single "Magnet"; reading that appended to an
    // existing list would show up as extra entries.
    Progression::Save(Progression::Load(true));
    EXPECT_EQ(Progression::Load(true)->PostTutorialBoosterGranted, std::vector<std::string>{"Magnet"});
}

// A damaged entry must not stop every later start: it is reported, kept aside and replaced by a fresh record.
TEST_F(SettingsRecordsTest, UnreadableStoredTextIsKeptAsideAndReplacedByAFreshRecord) {
    // The first text is cut off, while the other two are valid JSON but not objects. All three
    // count as damaged.
    for (const char* bad : {"{\"CurrentLevel\":", "null", "[1]"}) {
        bridge->reports.clear();
        // Frees the first backup name for this round; with it taken, the text would go to a higher
        // number.
        Store().DeleteKey("Progression.corrupt-1");
        Store().SetString("Progression", bad);
        auto p = Progression::Load(true);
        ASSERT_TRUE(p) << bad;
        EXPECT_EQ(p->CurrentLevel, 0) << bad;
        EXPECT_EQ(Store().GetString("Progression.corrupt-1"), bad);
        EXPECT_FALSE(Store().HasKey("Progression"));
        EXPECT_EQ(bridge->Count("[Progression]"), 1) << bad;
        // The damaged key is gone by now, so a second forced load finds nothing to complain about
        // and the report count stays at one.
        Progression::Load(true);
        EXPECT_EQ(bridge->reports.size(), 1u) << bad;
    }
    Store().SetString("GeneralSettings", "{oops");
    Store().SetString("GeneralSettings.corrupt-1", "older");
    EXPECT_EQ(GeneralSettings::Load()->Version, 0);
    // Slot 1 already holds an older backup, so the next free number is used and the earlier text
    // survives.
    EXPECT_EQ(Store().GetString("GeneralSettings.corrupt-2"), "{oops");
    EXPECT_EQ(Store().GetString("GeneralSettings.corrupt-1"), "older");
}

} // namespace
