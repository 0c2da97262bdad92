// The rewarded-video state's timeline on a fixed UTC clock: cap windows measured from their first watch, day-long
// cooldowns ending at UTC midnights, re-arming through InitRvState, and the record across a restart.
#include "shell/rewarded/RvStateTracker.h"

#include "persistence/inventory/InventoryFixture.h"

#include <gtest/gtest.h>

namespace {

using platform::DateTime;
using shell::RvState;
using shell::RvStateTracker;

class RvStateTrackerTest : public fixture::InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        tracker = Load();
    }
    // Builds a separate tracker on the shared repo and runs frames until its initialisation has
    // finished. Calling it a second time therefore acts as a restart, with nothing but the saved
    // record carried over.
    std::shared_ptr<RvStateTracker> Load() {
        auto loaded = std::make_shared<RvStateTracker>(repo);
        auto init = loaded->Initialize({});
        FramesUntil(init);
        return loaded;
    }
    // Keeps the month fixed, so tests give only day, hour and minute. The UTC kind matters because
    // the expected cooldown ends are UTC times too.
    static DateTime Utc(int day, int hour, int minute) {
        return DateTime(2026, 3, day, hour, minute, 0, 0, platform::DateTimeKind::Utc);
    }
    static void At(int day, int hour, int minute) { platform::Clock::SetTestTime(Utc(day, hour, minute)); }
    // Dereferences the lookup directly, so it must not be used with an empty name, for which the
    // tracker returns null.
    RvState& State(const char* id) { return *tracker->GetRvState(id); }

    std::shared_ptr<RvStateTracker> tracker;
};

TEST_F(RvStateTrackerTest, ACapWindowRunsFromItsFirstWatchAndReArmsOnlyWhenItsTimeHasCome) {
    At(1, 9, 0);
    tracker->InitRvState("ExtraLife", 60, 3);
    EXPECT_EQ(State("ExtraLife").RemainingCount, 3);
    // Three watches use up the cap of 3. The window opens at 10:00 and lasts 60 minutes, so it
    // ends at 11:00 although the last watch is at 10:40.
    for (int minute : {0, 20, 40}) {
        At(1, 10, minute);
        tracker->UpdateRvState("ExtraLife");
    }
    EXPECT_EQ(State("ExtraLife").RemainingCount, 0);
    EXPECT_EQ(State("ExtraLife").CooldownTime, Utc(1, 11, 0)) << "one hour after the first watch, not the last";
    // One minute early the same call leaves the count at 0, and at exactly 11:00 it refills to 3,
    // so the end of the window counts as reached.
    At(1, 10, 59);
    tracker->InitRvState("ExtraLife", 60, 3);
    EXPECT_EQ(State("ExtraLife").RemainingCount, 0);
    At(1, 11, 0);
    tracker->InitRvState("ExtraLife", 60, 3);
    EXPECT_EQ(State("ExtraLife").RemainingCount, 3);
    EXPECT_FALSE(State("ExtraLife").ResetCapAfterCooldown);
}

TEST_F(RvStateTrackerTest, DayLongCooldownsEndAtUtcMidnights) {
    // From a day on, the cooldown is counted in whole days, rounded up: 1440 minutes is one day
    // and ends at the midnight opening day 2, while 2000 minutes counts as two and ends at the one
    // opening day 3. The hour of the watch plays no part.
    for (int cooldown : {1440, 2000}) {
        const std::string id = "cap" + std::to_string(cooldown);
        At(1, 9, 0);
        tracker->InitRvState(id, cooldown, 2);
        tracker->UpdateRvState(id);
        At(1, 15, 0);
        tracker->UpdateRvState(id);
        EXPECT_EQ(tracker->GetRvState(id)->CooldownTime, Utc(cooldown == 1440 ? 2 : 3, 0, 0)) << cooldown;
    }
}

TEST_F(RvStateTrackerTest, WithoutACapEachWatchMovesTheCooldown) {
    // A cap of 0 means no cap, so no window is kept: the watch at 12:05 gives 12:20 and the one at
    // 12:30 gives 12:45, each 15 minutes on.
    tracker->InitRvState("revive", 15, 0);
    At(1, 12, 5);
    tracker->UpdateRvState("revive");
    EXPECT_EQ(State("revive").CooldownTime, Utc(1, 12, 20));
    At(1, 12, 30);
    tracker->UpdateRvState("revive");
    EXPECT_EQ(State("revive").CooldownTime, Utc(1, 12, 45));
}

TEST_F(RvStateTrackerTest, AChangedCapReArmsAtOnceAndSoDoesAPartlyUsedOne) {
    tracker->InitRvState("DoublePayout", 1440, 2);
    tracker->UpdateRvState("DoublePayout");
    tracker->UpdateRvState("DoublePayout");
    ASSERT_EQ(State("DoublePayout").RemainingCount, 0);
    tracker->InitRvState("DoublePayout", 1440, 4);
    EXPECT_EQ(State("DoublePayout").RemainingCount, 4) << "mid-cooldown, a new cap re-arms";

    tracker->UpdateRvState("DoublePayout");
    ASSERT_EQ(State("DoublePayout").RemainingCount, 3);
    // Unlike a cap that is used up, which waits for its cooldown, one with watches left is
    // refilled by the same call, here from 3 back to 4.
    tracker->InitRvState("DoublePayout", 1440, 4);
    EXPECT_EQ(State("DoublePayout").RemainingCount, 4) << "the same values refill a partly used cap";
    EXPECT_FALSE(State("DoublePayout").IsDueForReArm());
}

TEST_F(RvStateTrackerTest, AnEmptyNameHasNoStateAndTheRecordSurvivesARestart) {
    EXPECT_EQ(tracker->GetRvState(""), nullptr);
    // Both calls ignore the empty name without failing, so no entry appears and no save is made.
    tracker->InitRvState("", 10, 2);
    tracker->UpdateRvState("");
    EXPECT_TRUE(tracker->GetAllRvStates()->empty());
    EXPECT_EQ(repo->saves, 0);
    tracker->GetRvState("seen_only");
    EXPECT_EQ(repo->saves, 0) << "a state only looked at is not saved yet";

    At(1, 10, 0);
    tracker->InitRvState("ExtraLife", 30, 3);
    tracker->UpdateRvState("ExtraLife");
    // Gives a pending save the frames it needs to reach the repo before the second tracker reads
    // from it.
    for (int i = 0; i < 3; ++i)
        Frame();
    auto restarted = Load();
    const RvState* state = restarted->GetRvState("ExtraLife");
    EXPECT_EQ(state->RemainingCount, 2);
    // The start of the window is stored along with the count, so a restart neither refills the cap
    // nor begins the 30 minutes again.
    EXPECT_EQ(state->WindowStartTime, Utc(1, 10, 0));
    EXPECT_TRUE(state->ResetCapAfterCooldown);
    EXPECT_TRUE(state->IsInitialized);
    EXPECT_EQ(state->CooldownMinutes, 30);
}

} // namespace
