// A won level saved as one step: its progression (level, streaks) and its coins. The progression with the win and
// a note of the coins still to be paid are written together into the settings file first; the coins are paid next
// (the inventory file), and the note is dropped once every write has landed. A start that finds the note pays the
// coins when the inventory does not hold them yet, so after a crash at any write the player has all of the win.
#pragma once

#include "persistence/settings/Progression.h"
#include "persistence/settings/SaveDataBase.h"

#include <cstdint>
#include <memory>

namespace persistence {

class PendingWin : public SaveDataBase<PendingWin> {
public:
    std::int32_t CoinsBefore = 0; // the inventory's coins before the win was paid
    std::int32_t LevelCoins = 0;
    std::int32_t StreakCoins = 0;

    template <class V> void Fields(V& v) {
        v("CoinsBefore", CoinsBefore);
        v("LevelCoins", LevelCoins);
        v("StreakCoins", StreakCoins);
    }
};

namespace LevelWin {

// Saves `progression` (already holding the win) with the note, then pays the coins.
void Save(std::shared_ptr<Progression> progression, std::int32_t levelCoins, std::int32_t streakCoins);
// Drops the note once the writes submitted so far have landed.
void Settle();
// At start-up, before anything else touches the coins: completes a win a crash interrupted.
void Resume();

} // namespace LevelWin
} // namespace persistence
