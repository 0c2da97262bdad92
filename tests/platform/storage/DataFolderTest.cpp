/*
 * Runs DataFolder on a real temporary directory to pin down which names it accepts, how text files
 * are written, read, moved, listed and deleted, and what a crash in the middle of a replace may
 * leave. Expected contents are placed and read through the fixture's Put and Contents, which go to
 * the disk without DataFolder, so both sides cannot share one mistake. The crash test passes in a
 * FaultyFileSystem; the last test works on the process-wide folder, which is shared state and has
 * to be reset around it.
 */
#include "platform/storage/DataFolder.h"

#include "platform/storage/FaultyFileSystem.h"
#include "platform/storage/PosixFileSystem.h"
#include "platform/storage/StorageFixture.h"

#include <memory>

namespace {

using platform::storage::DataFolder;
using platform::storage::FaultyFileSystem;
using platform::storage::PosixFileSystem;

class DataFolderTest : public StorageFixture {};

TEST_F(DataFolderTest, NamesOutsideTheFolderAreRefusedAndTouchNothing) {
    DataFolder data(folder);
    Put("inside.txt", "keep");
    for (const char* name : {"", "/etc/passwd", "../x", "a/../../x", "a//b", "./x", "a/", ".."}) {
        // Emptied for each name, so that the report check below proves this name was reported and
        // not an earlier one.
        reports.clear();
        EXPECT_FALSE(data.WriteAllText(name, "x")) << name;
        EXPECT_FALSE(data.AtomicReplace(name, "x")) << name;
        EXPECT_FALSE(data.ReadAllText(name)) << name;
        // The source exists, so the refusal cannot come from a missing file; it has to come from
        // the destination name.
        EXPECT_FALSE(data.Move("inside.txt", name)) << name;
        EXPECT_FALSE(data.Delete(name)) << name;
        EXPECT_FALSE(reports.empty()) << name;
    }
    EXPECT_EQ(Contents("inside.txt"), "keep");
    EXPECT_TRUE(DataFolder::IsValidName("cache/offers.json"));
    EXPECT_TRUE(DataFolder::IsValidName("InventoryData.sav.tmp"));
}

TEST_F(DataFolderTest, TextFilesMovesAndDeletes) {
    DataFolder data(folder);
    ASSERT_TRUE(data.WriteAllText("sub/a.sav", "caf\xC3\xA9"));
    EXPECT_EQ(Contents("sub/a.sav"), "caf\xC3\xA9"); // no byte-order mark written
    Put("bom.txt", "\xEF\xBB\xBFtext");
    EXPECT_EQ(data.ReadAllText("bom.txt"), "text");
    EXPECT_FALSE(data.ReadAllText("missing.txt"));

    ASSERT_TRUE(data.WriteAllText("b.sav", "b"));
    EXPECT_FALSE(data.Move("b.sav", "sub/a.sav")); // never overwrites
    EXPECT_EQ(Contents("sub/a.sav"), "caf\xC3\xA9");
    EXPECT_TRUE(data.Move("b.sav", "c.sav"));
    EXPECT_FALSE(data.Exists("b.sav"));
    EXPECT_EQ(data.ListFiles(), (std::vector<std::string>{"bom.txt", "c.sav"}));
    EXPECT_EQ(data.ListFiles("sub"), (std::vector<std::string>{"a.sav"}));

    EXPECT_TRUE(data.Delete("c.sav"));
    EXPECT_TRUE(data.Delete("c.sav")); // already gone
    EXPECT_FALSE(data.Exists("c.sav"));
}

TEST_F(DataFolderTest, AtomicReplaceSurvivesACrashAtEveryStep) {
    DataFolder plain(folder);
    ASSERT_TRUE(plain.AtomicReplace("doc.json", "old"));
    for (int step = 0; step < 12; ++step) {
        auto faulty = std::make_shared<FaultyFileSystem>(PosixFileSystem::Shared());
        faulty->CrashAt(step);
        DataFolder data(folder, faulty);
        const bool done = data.AtomicReplace("doc.json", "new content");
        const std::string now = Contents("doc.json");
        // Both complete texts are allowed because the crash may fall before or after the swap. A
        // missing or emptied file reads as "" through Contents, and a partial one as a fragment,
        // so both fail here.
        EXPECT_TRUE(now == "old" || now == "new content") << "crash at step " << step << ": " << now;
        if (done) {
            EXPECT_EQ(now, "new content");
        }
        // Put back through the folder without faults, so the next step starts from "old" again.
        ASSERT_TRUE(plain.AtomicReplace("doc.json", "old"));
    }
}

TEST_F(DataFolderTest, TheProcessWideFolderIsUnsetUntilTheAppSetsIt) {
    DataFolder::ResetCurrent();
    EXPECT_FALSE(DataFolder::Instance().WriteAllText("a.txt", "x"));
    DataFolder::SetCurrent(folder);
    EXPECT_TRUE(DataFolder::Instance().WriteAllText("a.txt", "x"));
    EXPECT_EQ(Contents("a.txt"), "x");
    // The fixture removes the directory after the test, so the shared folder must not go on
    // pointing at it.
    DataFolder::ResetCurrent();
}

} // namespace
