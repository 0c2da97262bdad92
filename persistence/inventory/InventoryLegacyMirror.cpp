/*
 * Copies the coin, life and booster values to the settings store and can rebuild the inventory
 * record from them. The service mirrors a single applied change through WriteChange, which leaves
 * the flush to its caller; the migrator writes a whole record through WriteAll, which flushes
 * itself. Recover goes the other way: ReadInt and ReadTime give nothing for an absent key, and the
 * value then falls back to a default or keeps what the state had. Without a collection no item can
 * be told to be coin, life or booster, so nothing is copied in either direction.
 */
#include "persistence/inventory/InventoryLegacyMirror.h"

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"

#include <algorithm>
#include <charconv>

namespace persistence {

namespace {

platform::storage::SettingsStore& Store() {
    return platform::storage::SettingsStore::Instance();
}

bool IsBooster(const InventoryItemCollection* collection, const InventoryItemSO& item) {
    if (!collection) return false;
    for (const auto& b : collection->boosters)
        if (b && SameItem(b.get(), &item)) return true;
    return false;
}

// A mirrored count brought inside 0 .. cap (no upper bound for a cap of 0 or less); a change is reported.
std::optional<std::int32_t> CheckedCount(const std::string& key, std::optional<std::int32_t> value, std::int32_t cap) {
    // An absent value passes through unreported, so that the caller's value_or can supply its own
    // fallback.
    if (!value) return value;
    std::int32_t checked = std::max(0, *value);
    // With a cap of 5, a stored 8 becomes 5 and a stored -3 becomes 0, both reported; with a cap
    // of -1, 8 stays 8.
    if (cap > 0) checked = std::min(checked, cap);
    if (checked != *value)
        Kettlevane::Essentials::LoggerUtils::LogException(platform::FormatException(
            "InventoryLegacyMirror::" + key + " " + std::to_string(*value) + " clamped to " + std::to_string(checked)));
    return checked;
}

} // namespace

std::optional<std::int32_t> InventoryLegacyMirror::ReadInt(const std::string& key) {
    if (!Store().HasKey(key)) return std::nullopt;
    return Store().GetInt(key);
}

std::optional<platform::DateTime> InventoryLegacyMirror::ReadTime(const std::string& key) {
    if (!Store().HasKey(key)) return std::nullopt;
    const std::string text = Store().GetString(key);
    std::int64_t fileTime = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), fileTime);
    // The whole text must be one number: "12x" stops before the end and is refused, as is a number
    // too large for 64 bits.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    try {
        return platform::DateTime::FromFileTimeUtc(fileTime);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void InventoryLegacyMirror::WriteTime(const std::string& key, platform::DateTime value) {
    // The minimum date-time lies before the file-time epoch: it is kept as 0.
    const std::int64_t fileTime = value.Ticks() >= platform::DateTime::FileTimeEpochTicks ? value.ToFileTimeUtc() : 0;
    Store().SetString(key, std::to_string(fileTime));
}

void InventoryLegacyMirror::WriteChange(const InventoryItemCollection* collection, const TransactionRequest& request,
                                        const InventoryItemState& state) {
    // The item must not be null here; AdjustState gets this far only after GetState has accepted
    // it.
    const InventoryItemSO& item = *request.Item;
    if (collection && SameItem(collection->coin.get(), &item)) {
        Store().SetInt(CoinsCount, state.Amount);
    } else if (collection && SameItem(collection->life.get(), &item)) {
        if (request.Field == InventoryField::UnlimitedTill) {
            WriteTime(UnlimitedLifeUntilTime, state.UnlimitedTill);
            // After a change of unlimited use the count key holds the cap, not the amount.
            // WriteAll does the same for a life state with an end set.
            Store().SetInt(LifeCount, state.Cap);
        } else if (request.Field == InventoryField::Amount) {
            Store().SetInt(LifeCount, state.Amount);
        }
        // Tested apart from the field, since a refill time can come with a change of any field.
        if (request.LastTimeRegenerated) WriteTime(LastLifeRegenTime, *request.LastTimeRegenerated);
    } else if (IsBooster(collection, item)) {
        Store().SetInt(BoosterKey(item.key), state.Amount);
    }
}

void InventoryLegacyMirror::WriteAll(const InventoryItemCollection* collection, InventorySaveData& data) {
    if (collection && collection->coin) {
        // Get creates a missing coin or life state from its defaults, so this method can add
        // entries to the record; boosters are looked up with find below and stay absent.
        if (auto coin = data.Get(*collection->coin)) Store().SetInt(CoinsCount, coin->Amount);
    }
    if (collection && collection->life) {
        if (auto life = data.Get(*collection->life)) {
            Store().SetInt(LifeCount, life->Amount);
            if (life->UnlimitedTill > platform::DateTime::MinValue()) {
                WriteTime(UnlimitedLifeUntilTime, life->UnlimitedTill);
                Store().SetInt(LifeCount, life->Cap);
            }
            if (life->LastTimeRegenerated > platform::DateTime::MinValue())
                WriteTime(LastLifeRegenTime, life->LastTimeRegenerated);
        }
    }
    if (collection) {
        for (const auto& b : collection->boosters) {
            if (!b || b->key.empty()) continue;
            auto it = data.Items.find(b->key);
            if (it != data.Items.end() && it->second) Store().SetInt(BoosterKey(b->key), it->second->Amount);
        }
    }
    Store().Save();
}

void InventoryLegacyMirror::Recover(const InventoryItemCollection* collection, InventorySaveData& data) {
    // Why the record is rebuilt (none yet, or one that could not be read) was reported by the caller.
    platform::Log::Info("InventoryService: inventory rebuilt from the settings store");
    if (!collection) return;
    if (collection->coin) {
        if (auto coin = data.Get(*collection->coin))
            coin->Amount = CheckedCount(CoinsCount, ReadInt(CoinsCount), coin->Cap)
                               .value_or(collection->coin->GetDefaults().Amount);
    }
    if (collection->life) {
        if (auto life = data.Get(*collection->life)) {
            // The mirror has no key for the cap, so it is set to 5 first and then bounds the
            // count: a stored 8 gives 5, and so does no stored count.
            life->Cap = 5;
            life->Amount = CheckedCount(LifeCount, ReadInt(LifeCount), life->Cap).value_or(5);
            if (auto until = ReadTime(UnlimitedLifeUntilTime)) life->UnlimitedTill = *until;
            if (auto regen = ReadTime(LastLifeRegenTime)) life->LastTimeRegenerated = *regen;
        }
    }
    for (const auto& b : collection->boosters) {
        if (!b || b->key.empty()) continue;
        if (auto state = data.Get(*b)) {
            const std::string key = BoosterKey(b->key);
            // Without a stored count the booster keeps the amount it already has, which for a new
            // state is the item's default.
            state->Amount = CheckedCount(key, ReadInt(key), state->Cap).value_or(state->Amount);
        }
    }
}

} // namespace persistence
