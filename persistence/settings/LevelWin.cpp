#include "persistence/settings/LevelWin.h"

#include "persistence/inventory/InventoryServiceExtensions.h"
#include "platform/log/Log.h"
#include "platform/storage/StorageWriter.h"

namespace persistence::LevelWin {
namespace {

void Pay(const PendingWin& win) {
    if (win.LevelCoins > 0) InventoryServiceExtensions::EarnCoins(win.LevelCoins, "level_win", true);
    if (win.StreakCoins > 0) InventoryServiceExtensions::EarnCoins(win.StreakCoins, "core_streak", true);
}

void DropNote() {
    auto& store = platform::storage::SettingsStore::Instance();
    PendingWin::ResetCache();
    if (!store.HasKey(PendingWin::Key())) return;
    store.DeleteKey(PendingWin::Key());
    store.Save();
}

} // namespace

void Save(std::shared_ptr<Progression> progression, std::int32_t levelCoins, std::int32_t streakCoins) {
    // An earlier note whose writes have long landed.
    Settle();
    PendingWin win;
    win.CoinsBefore = InventoryServiceExtensions::GetCoinsAmount();
    win.LevelCoins = levelCoins;
    win.StreakCoins = streakCoins;
    auto& store = platform::storage::SettingsStore::Instance();
    // One write of the settings file holds both; the storage writer lands it before the inventory's.
    store.SetString(PendingWin::Key(), platform::json::WriteText(win));
    Progression::Save(std::move(progression));
    Pay(win);
}

void Settle() {
    if (!platform::storage::SettingsStore::Instance().HasKey(PendingWin::Key())) return;
    platform::storage::StorageWriter::Flush();
    DropNote();
}

void Resume() {
    if (!platform::storage::SettingsStore::Instance().HasKey(PendingWin::Key())) return;
    auto win = PendingWin::Load(true);
    // Nothing can spend coins between the note and the payment: the inventory holds either the coins from before
    // or those after.
    if (InventoryServiceExtensions::GetCoinsAmount() == win->CoinsBefore &&
        (win->LevelCoins > 0 || win->StreakCoins > 0)) {
        platform::Log::Warning("[LevelWin] the last win's coins were not saved before the game stopped; paid now");
        Pay(*win);
    }
    Settle();
}

} // namespace persistence::LevelWin
