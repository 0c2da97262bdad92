/*
 * Checks that SettingsStore keeps typed values in settings.json and does not lose or mix them when
 * a save fails, a save is cut off or the file on disk is damaged. The usual pattern is to change
 * one store, save it, then open a second store on the same folder, so that the answers come from
 * the file and not from memory. Fault positions are counted in file operations by
 * FaultyFileSystem. Opening a store uses some of these as well, which is why most faults are set
 * relative to Steps() after the store is built.
 */
#include "platform/storage/SettingsStore.h"

#include "platform/storage/DataFolder.h"
#include "platform/storage/FaultyFileSystem.h"
#include "platform/storage/PosixFileSystem.h"
#include "platform/storage/StorageFixture.h"

#include <limits>
#include <memory>

namespace {

using platform::storage::FaultyFileSystem;
using platform::storage::PosixFileSystem;
using platform::storage::SettingsStore;

class SettingsStoreTest : public StorageFixture {};

TEST_F(SettingsStoreTest, ValuesReachTheFileOnlyAtSaveAndComeBackWithTheirKinds) {
    SettingsStore store(folder);
    store.SetInt("CoinsCount", 1800);
    store.SetFloat("Volume", 0.8f);
    store.SetFloat("Whole", 2.0f);
    store.SetString("Language", "fr");
    // Text that is itself JSON has to come back as the same string, not be taken for a nested
    // object.
    store.SetString("Progression", R"({"CurrentLevel":3})");
    EXPECT_FALSE(std::filesystem::exists(PathOf("settings.json")));
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());

    SettingsStore back(folder);
    EXPECT_EQ(back.GetInt("CoinsCount"), 1800);
    EXPECT_EQ(back.GetFloat("Volume"), 0.8f);
    EXPECT_EQ(back.GetFloat("Whole"), 2.0f);
    // 2.0 has no fraction, so its kind would be lost if it were written like an integer; the
    // fallback of -1 shows that it was not.
    EXPECT_EQ(back.GetInt("Whole", -1), -1); // a float stays a float
    EXPECT_EQ(back.GetString("Language"), "fr");
    EXPECT_EQ(back.GetString("Progression"), R"({"CurrentLevel":3})");
    EXPECT_EQ(back.GetString("CoinsCount", "none"), "none");
    EXPECT_EQ(back.GetInt("Missing", 5), 5);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsStoreTest, NonFiniteFloatsAreRefusedSoTheFileStaysReadable) {
    SettingsStore store(folder);
    store.SetFloat("Volume", 0.5f);
    store.SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("Scale", std::numeric_limits<float>::infinity());
    // One report for the NaN and one for the infinity. The refused NaN leaves the earlier 0.5 in
    // place, which the reopened store confirms below.
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_FALSE(store.HasKey("Scale"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(folder).GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(std::filesystem::exists(PathOf("settings.json.corrupt-1")));
}

TEST_F(SettingsStoreTest, DeletesAreSavedToo) {
    SettingsStore store(folder);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Save();
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    store.Save();
    EXPECT_FALSE(SettingsStore(folder).HasKey("a"));
    EXPECT_TRUE(SettingsStore(folder).HasKey("b"));
    store.DeleteAll();
    store.Save();
    EXPECT_FALSE(SettingsStore(folder).HasKey("b"));
}

TEST_F(SettingsStoreTest, CrashAtEveryStepOfASaveLeavesTheOldOrTheNewValues) {
    {
        SettingsStore old(folder);
        old.SetInt("LifeCount", 1);
        old.SetString("Language", "en");
        old.Save();
    }
    // A run with no fault set, to learn how many file operations a save takes.
    auto counter = std::make_shared<FaultyFileSystem>(PosixFileSystem::Shared());
    SettingsStore probe(folder, counter);
    probe.SetInt("LifeCount", 2);
    // Opening the store may already have counted operations, so they are subtracted to leave those
    // of the save alone.
    const int before = counter->Steps();
    probe.Save();
    const int saveSteps = counter->Steps() - before;
    ASSERT_GE(saveSteps, 6);

    // The last round is included on purpose: a crash at offset saveSteps lies one past the last
    // operation the probe counted, so the range also covers the end of the save.
    for (int step = 0; step <= saveSteps; ++step) {
        auto faulty = std::make_shared<FaultyFileSystem>(PosixFileSystem::Shared());
        SettingsStore store(folder, faulty);
        // Read from the disk rather than assumed, because an earlier round may have left either
        // its old or its new values.
        const auto old = std::make_pair(store.GetInt("LifeCount"), store.GetString("Language"));
        // Both values change together, so a mixture is visible. After the probe the file holds 2
        // and "en", so the first round writes 3 and "en+"; finding 3 with "en" would match neither
        // pair.
        const auto next = std::make_pair(old.first + 1, old.second + "+");
        store.SetInt("LifeCount", next.first);
        store.SetString("Language", next.second);
        faulty->CrashAt(faulty->Steps() + step);
        const bool saved = store.Save();

        SettingsStore reopened(folder);
        const auto now = std::make_pair(reopened.GetInt("LifeCount"), reopened.GetString("Language"));
        // A save that returned true must show the new pair. One that returned false may show
        // either, since the crash can come after the new file is already in place.
        EXPECT_TRUE(now == (saved ? next : old) || (!saved && now == next)) << "crash at step " << step;
        // Opening a damaged file would have set it aside under this name, so its absence shows
        // that no round left a torn file.
        EXPECT_FALSE(std::filesystem::exists(PathOf("settings.json.corrupt-1"))) << "crash at step " << step;
    }
}

TEST_F(SettingsStoreTest, AFailedSaveKeepsTheChangesForTheNextSave) {
    auto faulty = std::make_shared<FaultyFileSystem>(PosixFileSystem::Shared());
    SettingsStore store(folder, faulty);
    store.SetInt("CoinsCount", 9);
    // A single failure, unlike CrashAt: the second Save below goes through the same file system
    // and succeeds.
    faulty->FailAt(faulty->Steps() + 3);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_FALSE(reports.empty());
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(folder).GetInt("CoinsCount"), 9);
    // The temporary file of the failed attempt must not outlive the successful one.
    EXPECT_FALSE(std::filesystem::exists(PathOf("settings.json.tmp")));
}

TEST_F(SettingsStoreTest, UnreadableFilesAreKeptAsideNeverSilentlyReplaced) {
    struct Case {
        const char* text;
        bool keepsGoodEntries;
    };
    const Case cases[] = {
        {"{\"CoinsCount\":5", false},                   // cut short
        {"[1,2]", false},                               // not an object
        {"\x01\x02garbage", false},                     // not JSON
        {R"({"CoinsCount":5,"Bad":[1]})", true},        // one entry of a kind the store never writes
        {R"({"CoinsCount":5,"Big":9999999999})", true}, // an integer beyond the store's range
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Put("settings.json", c.text);
        // Takes the first free number, so the damaged file has to go to corrupt-2 and the earlier
        // copy must survive.
        Put("settings.json.corrupt-1", "earlier");
        reports.clear();

        SettingsStore store(folder);
        EXPECT_FALSE(reports.empty()) << c.text;
        EXPECT_EQ(Contents("settings.json.corrupt-2"), c.text);
        EXPECT_EQ(Contents("settings.json.corrupt-1"), "earlier");
        // Where the file parses as an object, the good entry is kept beside the bad one; otherwise
        // the store opens empty and GetInt gives its default of 0.
        EXPECT_EQ(store.GetInt("CoinsCount"), c.keepsGoodEntries ? 5 : 0) << c.text;
        store.SetInt("LifeCount", 3);
        ASSERT_TRUE(store.Save()) << c.text;
        EXPECT_EQ(SettingsStore(folder).GetInt("LifeCount"), 3);
    }
}

TEST_F(SettingsStoreTest, ABadFileThatCannotBeKeptAsideIsNeverOverwritten) {
    Put("settings.json", "not json");
    auto faulty = std::make_shared<FaultyFileSystem>(PosixFileSystem::Shared());
    // Set before the store is built, because the file is read and moved aside during opening.
    // Counting starts at zero, so 4 is the fifth operation, the rename.
    faulty->FailAt(4); // exists(previous), exists, read, exists(corrupt-1), rename
    SettingsStore store(folder, faulty);
    store.SetInt("CoinsCount", 1);
    // The fault is over by now, yet the save is still refused: settings.json is the sole copy of
    // the unreadable data.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Contents("settings.json"), "not json");
}

TEST_F(SettingsStoreTest, TheProcessWideStoreOpensInTheDataFolder) {
    platform::storage::DataFolder::ResetCurrent();
    SettingsStore::ResetInstance();
    SettingsStore::Instance().SetInt("x", 1);
    EXPECT_FALSE(SettingsStore::Instance().Save()); // no folder yet: reported, not lost in silence

    platform::storage::DataFolder::SetCurrent(folder);
    // The instance in use was opened without a folder, so it is dropped after SetCurrent and the
    // next Instance() call opens in the new one.
    SettingsStore::ResetInstance();
    SettingsStore::Instance().SetInt("x", 2);
    EXPECT_TRUE(SettingsStore::Instance().Save());
    // Opened again from the folder, so the 2 has to come from the file.
    SettingsStore::OpenInstance(folder);
    EXPECT_EQ(SettingsStore::Instance().GetInt("x"), 2);
    SettingsStore::ResetInstance();
    platform::storage::DataFolder::ResetCurrent();
}

} // namespace
