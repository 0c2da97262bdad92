/*
 * Covers StorageWriter, which runs writes on its own thread once started and at once on the
 * caller's thread otherwise. Jobs carry a key, and waiting jobs with the same key merge into the
 * newest. Completions run on the thread that polls or flushes, so a queued save reports its real
 * outcome only after Flush or Stop. The SettingsStore tests repeat the failure and crash rules
 * along that path.
 */
#include "platform/storage/FaultyFileSystem.h"
#include "platform/storage/PosixFileSystem.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageWriter.h"
#include "platform/storage/StorageFixture.h"

#include <future>

namespace {

using platform::storage::FaultyFileSystem;
using platform::storage::FsStatus;
using platform::storage::PosixFileSystem;
using platform::storage::SettingsStore;
using platform::storage::StorageWriter;

class StorageWriterTest : public StorageFixture {
protected:
    void TearDown() override {
        // Stopped before the base class clears the reporter and deletes the folder, since a job
        // still running could use both.
        StorageWriter::Stop();
        StorageFixture::TearDown();
    }
};

TEST_F(StorageWriterTest, WithoutTheThreadAWriteRunsAtOnce) {
    int runs = 0;
    bool done = false;
    StorageWriter::Submit(
        "a",
        [&] {
            ++runs;
            return FsStatus::Success();
        },
        [&](const FsStatus& s) { done = s.Ok; });
    // Nothing is started or flushed here, so both the write and its completion must have run
    // inside Submit.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(done);
}

// Saves of one file made while the writer is busy cost one write, the newest; every caller hears of it, on the
// thread that polls.
TEST_F(StorageWriterTest, WaitingWritesOfOneFileAreCoalescedAndTheNewestLands) {
    StorageWriter::Start();
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    // Keeps the writer thread busy, so the five saves below have to wait in the queue and can
    // merge.
    StorageWriter::Submit("gate", [gate] {
        gate.wait();
        return FsStatus::Success();
    });
    // These two are atomic because the job changes them on the writer thread. completions is a
    // plain int because its callbacks run on this thread, inside Flush.
    std::atomic<int> runs = 0;
    std::atomic<int> landed = -1;
    int completions = 0;
    for (int i = 1; i <= 5; ++i)
        StorageWriter::Submit(
            "settings",
            [&, i] {
                ++runs;
                landed = i;
                return FsStatus::Success();
            },
            [&](const FsStatus&) { ++completions; });
    EXPECT_EQ(completions, 0);
    // Two, not six: the blocked gate job and the one entry into which the five saves have merged.
    EXPECT_EQ(StorageWriter::Pending(), 2u);
    release.set_value();
    StorageWriter::Flush();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(landed.load(), 5);
    EXPECT_EQ(completions, 5);
    EXPECT_EQ(StorageWriter::Pending(), 0u);
}

TEST_F(StorageWriterTest, AQueuedSettingsSaveLandsAtFlushAndAFailureKeepsTheChanges) {
    StorageWriter::Start();
    auto faulty = std::make_shared<FaultyFileSystem>(PosixFileSystem::Shared());
    SettingsStore store(folder, faulty);
    store.SetInt("CoinsCount", 9);
    // The very next file operation crashes, which is the first one of the save.
    faulty->CrashAt(faulty->Steps());
    EXPECT_TRUE(store.Save()); // queued
    StorageWriter::Flush();
    // Save cleared nothing for good: the failure arrives with the completion during Flush, and the
    // changes count as unsaved again.
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_FALSE(reports.empty());
    // A crash also fails the operations after it, so it has to be lifted before the retry.
    faulty->ClearFaults();
    EXPECT_TRUE(store.Save());
    StorageWriter::Stop();
    EXPECT_EQ(SettingsStore(folder).GetInt("CoinsCount"), 9);
    EXPECT_FALSE(store.HasUnsavedChanges());
}

// The kill-at-every-step rule holds on the writer thread too.
TEST_F(StorageWriterTest, ACrashAtEveryStepOfAQueuedSaveLeavesTheOldOrTheNewValues) {
    {
        SettingsStore old(folder);
        old.SetInt("LifeCount", 1);
        old.Save();
    }
    StorageWriter::Start();
    bool reachedTheEnd = false;
    // The number of operations is not measured first; the crash moves one step later each round
    // until a save finishes without meeting it. 40 just bounds the loop, and the check after it
    // fails if that bound was too low.
    for (int step = 0; step < 40 && !reachedTheEnd; ++step) {
        auto faulty = std::make_shared<FaultyFileSystem>(PosixFileSystem::Shared());
        SettingsStore store(folder, faulty);
        const int old = store.GetInt("LifeCount");
        store.SetInt("LifeCount", old + 1);
        faulty->CrashAt(faulty->Steps() + step);
        // The result is ignored because it only tells that the save was queued; Crashed() after
        // the Flush tells how it ended.
        store.Save();
        StorageWriter::Flush();
        reachedTheEnd = !faulty->Crashed();
        const int now = SettingsStore(folder).GetInt("LifeCount");
        EXPECT_TRUE(now == old || now == old + 1) << "crash at step " << step;
        if (reachedTheEnd) {
            EXPECT_EQ(now, old + 1);
        }
        EXPECT_FALSE(std::filesystem::exists(PathOf("settings.json.corrupt-1"))) << "crash at step " << step;
    }
    EXPECT_TRUE(reachedTheEnd);
}

} // namespace
