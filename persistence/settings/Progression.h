// The player's progression: current level, streaks, flags and times. The coin and life fields are legacy data,
// read only by the inventory migration.
#pragma once

#include "persistence/settings/SaveDataBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace persistence {

// The type's short name is the key of the stored record, so renaming the class would make Load
// look under another key. Save flushes the whole settings store, not just this record:
// LevelWin::Save relies on that by setting its PendingWin note just before, so that one write
// holds both.
class Progression : public SaveDataBase<Progression> {
public:
    std::int32_t CurrentLevelInList = 0;
    std::int32_t CurrentLevel = 0;
    std::int32_t FailureCount = 0;
    std::int32_t Coins = 0;
    bool FirstTimeInitDone = false;
    bool TutorialDone = false;
    std::uint32_t LastActivity = 0;
    std::uint32_t LevelStarted = 0;
    std::int32_t ExtraMoves = 0;
    std::uint32_t NextLifeDueTime = 0;
    std::int32_t LivesLeft = 0;
    bool ReviveUsed = false;
    bool FreeReviveUsed = false;
    std::int32_t ShopOpens = 0;
    std::int32_t MaxWinStreak = 0;
    std::int32_t CurrentWinStreak = 0;
    std::int32_t ConsumablePurchaseCount = 0;
    bool PreviousLevelStatus = false;
    std::uint32_t InfiniteLivesUntil = 0;
    std::vector<std::string> TutorialFreeBoosterActive;
    std::vector<std::string> PostTutorialBoosterGranted;

    // Levels and counts below 0 are brought up to 0.
    void ClampToRange(std::vector<std::string>& clamped) {
        // Repairs one member and notes the change, which Load reports as a warning. A CurrentLevel
        // of -3 becomes 0 and adds "CurrentLevel -3 clamped to 0". Each member is checked alone
        // and has no upper limit.
        auto atLeastZero = [&](const char* name, std::int32_t& value) {
            if (value >= 0) return;
            clamped.push_back(std::string(name) + " " + std::to_string(value) + " clamped to 0");
            value = 0;
        };
        // The signed numbers are all listed here; the times are unsigned and cannot be negative. A
        // new signed count needs its own line.
        atLeastZero("CurrentLevelInList", CurrentLevelInList);
        atLeastZero("CurrentLevel", CurrentLevel);
        atLeastZero("FailureCount", FailureCount);
        atLeastZero("Coins", Coins);
        atLeastZero("ExtraMoves", ExtraMoves);
        atLeastZero("LivesLeft", LivesLeft);
        atLeastZero("ShopOpens", ShopOpens);
        atLeastZero("MaxWinStreak", MaxWinStreak);
        atLeastZero("CurrentWinStreak", CurrentWinStreak);
        atLeastZero("ConsumablePurchaseCount", ConsumablePurchaseCount);
    }

    // Names the members for the JSON text. The strings are what saved records are matched by, so
    // changing one cuts the member off from values already stored, and a member left out here is
    // not kept between runs.
    template <class V> void Fields(V& v) {
        v("CurrentLevelInList", CurrentLevelInList);
        v("CurrentLevel", CurrentLevel);
        v("FailureCount", FailureCount);
        v("Coins", Coins);
        v("FirstTimeInitDone", FirstTimeInitDone);
        v("TutorialDone", TutorialDone);
        v("LastActivity", LastActivity);
        v("LevelStarted", LevelStarted);
        v("ExtraMoves", ExtraMoves);
        v("NextLifeDueTime", NextLifeDueTime);
        v("LivesLeft", LivesLeft);
        v("ReviveUsed", ReviveUsed);
        v("FreeReviveUsed", FreeReviveUsed);
        v("ShopOpens", ShopOpens);
        v("MaxWinStreak", MaxWinStreak);
        v("CurrentWinStreak", CurrentWinStreak);
        v("ConsumablePurchaseCount", ConsumablePurchaseCount);
        v("PreviousLevelStatus", PreviousLevelStatus);
        v("InfiniteLivesUntil", InfiniteLivesUntil);
        v("TutorialFreeBoosterActive", TutorialFreeBoosterActive);
        v("PostTutorialBoosterGranted", PostTutorialBoosterGranted);
    }
};

} // namespace persistence
