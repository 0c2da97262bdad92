/*
 * Builds a new inventory record from the older progression and game-item records.
 * TryReadLegacyTyped starts from an empty record, maps coins and lives, then boosters, and last
 * mirrors the result to the settings store. A source that does not load is reported and skipped,
 * so the other one still counts. Amounts pass through TryMapAmount, which bounds them by the
 * state's cap.
 */
#include "persistence/inventory/InventoryMigratorSO.h"

#include "foundation/logging/LoggerUtils.h"
#include "persistence/inventory/InventoryLegacyMirror.h"
#include "persistence/settings/GameItems.h"
#include "persistence/settings/Progression.h"

#include <algorithm>

namespace persistence {

namespace {

void Report(const std::string& message) {
    Kettlevane::Essentials::LoggerUtils::LogException(platform::Exception(message));
}

std::string BoosterKeyOf(Dravelin::Common::PowerUpTypeEnum type) {
    using Dravelin::Common::PowerUpTypeEnum;
    switch (type) {
    case PowerUpTypeEnum::Shuffle:
        return "Shuffle";
    case PowerUpTypeEnum::Magnet:
        return "Magnet";
    case PowerUpTypeEnum::Cannon:
        return "Cannon";
    }
    // A value outside the three names becomes its number; MapGameItems reports that key if the
    // collection has no such booster.
    return std::to_string(static_cast<int>(type));
}

} // namespace

void InventoryMigratorSO::TryMapAmount(InventorySaveData& model, const InventoryItemSO& item, std::int64_t value) {
    auto state = model.Get(item);
    if (!state) return;
    const std::int64_t cap = state->Cap > 0 ? state->Cap : value;
    // With a cap of 5, 8 gives 5; without a cap, 3000000000 gives 2147483647; -2 gives 0.
    state->Amount = value < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>({value, cap, INT32_MAX}));
}

bool InventoryMigratorSO::TryReadLegacyTyped(std::shared_ptr<InventorySaveData>& model) {
    model = std::make_shared<InventorySaveData>();
    MapProgression(*model);
    MapGameItems(*model);
    InventoryLegacyMirror::WriteAll(collection.get(), *model);
    return true;
}

void InventoryMigratorSO::MapProgression(InventorySaveData& model) {
    auto progression = Progression::Load();
    if (!progression) {
        Report("Migrator::Progression file is corrupted");
        return;
    }
    if (!collection) return;
    if (collection->coin) TryMapAmount(model, *collection->coin, std::max(0, progression->Coins));
    const auto& lifeItem = collection->life;
    if (!lifeItem) return;
    auto life = model.Get(*lifeItem);
    if (!life) return;
    // Set before the amount, because TryMapAmount reads the cap from this same state: a default
    // cap of -1 becomes 5, one of 8 stays 8.
    life->Cap = std::max(5, lifeItem->GetDefaults().Cap);
    TryMapAmount(model, *lifeItem, std::max(0, progression->LivesLeft));
    if (progression->InfiniteLivesUntil != 0)
        life->UnlimitedTill = platform::DateTime::SpecifyKind(
            platform::DateTime::FromUnixSeconds(progression->InfiniteLivesUntil), platform::DateTimeKind::Utc);
    // The older record holds when the next life is due, the state when the last one came, one
    // timer earlier: due at 1700000000 with a timer of 1800 gives 1699998200. A due time below the
    // timer leaves the state's time as it was.
    const std::int64_t timer = lifeItem->GetRegen().Timer;
    if (std::int64_t{progression->NextLifeDueTime} >= timer && std::int64_t{progression->NextLifeDueTime} - timer >= 0)
        life->LastTimeRegenerated = platform::DateTime::SpecifyKind(
            platform::DateTime::FromUnixSeconds(progression->NextLifeDueTime - timer), platform::DateTimeKind::Utc);
}

void InventoryMigratorSO::MapGameItems(InventorySaveData& model) {
    auto items = GameItems::Load();
    if (!items) {
        Report("Migrator::GameItems file is corrupted");
        return;
    }
    if (!items->PowerUps) return;
    for (const PowerUps& entry : *items->PowerUps) {
        const std::string key = BoosterKeyOf(entry.PowerUpType);
        auto booster = collection ? collection->GetBooster(key) : nullptr;
        if (!booster) {
            Report("Migrator::Booster [" + key + "] not found in InventoryItemCollection");
            continue;
        }
        auto state = model.Get(*booster);
        if (!state) continue;
        std::int64_t amount = std::max(0, entry.Amount);
        if (state->Cap > 0) amount = std::min<std::int64_t>(amount, state->Cap);
        // Assigned, not added: if a type is listed twice, the later entry counts.
        TryMapAmount(model, *booster, amount);
    }
}

} // namespace persistence
