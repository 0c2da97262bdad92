/*
 * Serves and changes the player's inventory on top of one cached record. Until LoadData or
 * ClearCache has set that record, GetState reports and returns null, and the amount getters fall
 * back to fixed values. The Adjust methods look up their item and pass a request to AdjustState,
 * which changes the shared state in place, raises the event, starts the save and updates the
 * mirror, in that order. Unlimited use is first brought in line with the clock by FollowClock, on
 * reading as well as on changing it.
 */
#include "persistence/inventory/InventoryService.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "persistence/inventory/InventoryEvents.h"
#include "persistence/inventory/InventoryLegacyMirror.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/tasks/Waits.h"
#include "platform/text/Clock.h"

#include <algorithm>
#include <cmath>

namespace persistence {

using Kettlevane::Essentials::LoggerUtils;

namespace {

void Report(const std::string& message) {
    LoggerUtils::LogException(platform::Exception(message));
}

// `base` + `seconds`, held inside the range of date-times.
platform::DateTime AddSecondsClamped(platform::DateTime base, std::int64_t seconds) {
    // Whole seconds left up to the maximum and down to tick 0. Clamping before the multiplication
    // keeps the tick sum in range: with 10 s left to the maximum, +60 adds 10; from tick 0, -5
    // takes nothing away.
    const std::int64_t maxSeconds = (platform::DateTime::MaxTicks - base.Ticks()) / platform::TimeSpan::TicksPerSecond;
    const std::int64_t minSeconds = -base.Ticks() / platform::TimeSpan::TicksPerSecond;
    const std::int64_t clamped = std::clamp(seconds, minSeconds, maxSeconds);
    return platform::DateTime(base.Ticks() + clamped * platform::TimeSpan::TicksPerSecond, base.Kind());
}

} // namespace

InventoryService::InventoryService(std::shared_ptr<IRepositoryService> repository,
                                   std::shared_ptr<InventoryItemCollection> items)
    : _repository(std::move(repository)), _items(std::move(items)) {}

std::shared_ptr<InventoryItemSO> InventoryService::GetCoinItem() const {
    if (!_items) {
        Report("Inventory::ItemsCollection is null GetCoinItem");
        return nullptr;
    }
    return _items->coin;
}

std::shared_ptr<InventoryItemSO> InventoryService::GetLifeItem() const {
    if (!_items) {
        Report("Inventory::ItemsCollection is null GetLifeItem");
        return nullptr;
    }
    return _items->life;
}

std::shared_ptr<InventoryItemSO> InventoryService::GetBoosterItem(const std::string& name) const {
    if (!_items) {
        Report("Inventory::ItemsCollection is null GetBoosterItem");
        return nullptr;
    }
    if (name.empty()) {
        Report("Inventory::booster key is null or empty GetBoosterItem");
        return nullptr;
    }
    auto booster = _items->GetBooster(name);
    if (!booster) Report("Inventory::Couldnt find [" + name + "] booster in ItemsCollection");
    return booster;
}

std::shared_ptr<InventoryItemState> InventoryService::GetState(const std::shared_ptr<InventoryItemSO>& item) {
    if (!item || item->key.empty()) {
        Report("Inventory::ItemSO or its Key is null");
        return nullptr;
    }
    if (!_cachedData) {
        Report("Inventory::_cachedData while getting state of " + item->key + " is null");
        return nullptr;
    }
    // Get creates an absent state from the item's defaults, so asking for a state can add it to
    // the record.
    return _cachedData->Get(*item);
}

std::shared_ptr<InventoryItemState> InventoryService::CoinState() {
    // A null result is not kept: a call made before the record exists is tried again next time.
    // ResetState works on the same object, so the pointer stays good after a reset.
    if (!_coinState) {
        if (auto item = GetCoinItem()) _coinState = GetState(item);
    }
    return _coinState;
}

std::shared_ptr<InventoryItemState> InventoryService::LifeState() {
    if (!_lifeState) {
        if (auto item = GetLifeItem()) _lifeState = GetState(item);
    }
    return _lifeState;
}

std::optional<TransactionReceipt> InventoryService::AdjustState(const TransactionRequest& request) {
    auto state = GetState(request.Item);
    if (!state) return std::nullopt;
    // Built before the change, because the old values are taken from *state here. The new side is
    // the shared state itself, so it shows what is applied below and any later change too.
    TransactionReceipt receipt{request.Item, request.Field,  request.Adjustment, *state,
                               state,        request.Amount, request.Cost};
    ApplyField(request, *state);
    if (request.LastTimeRegenerated) state->LastTimeRegenerated = *request.LastTimeRegenerated;
    // Listeners run after the change but before the save and the mirror, so they see the new
    // values.
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(InventoryEvents::OnInventoryChanged, receipt);
    if (request.Save) platform::Forget(_repository->Save(_cachedData));
    // The mirror is updated with or without Save; the flag decides whether the record is saved and
    // the settings store flushed. A caller passing false relies on a later save, such as SaveAll.
    InventoryLegacyMirror::WriteChange(_items.get(), request, *state);
    if (request.Save) platform::storage::SettingsStore::Instance().Save();
    return receipt;
}

void InventoryService::ApplyField(const TransactionRequest& request, InventoryItemState& state) {
    const std::int64_t a = request.Amount;
    const bool overwrite = request.Adjustment == InventoryAdjustment::Overwrite;
    switch (request.Field) {
    case InventoryField::Amount:
        ApplyAmount(request, state);
        break;
    case InventoryField::Cap: {
        // `a` is 64-bit, so a sum near the 32-bit limits cannot wrap before the clamp. With amount
        // 5 and cap 5, a change of -2 gives cap 3 and amount 3. A resulting cap of 0 or less means
        // no bound and leaves the amount alone.
        const std::int64_t c = std::clamp<std::int64_t>(overwrite ? a : state.Cap + a, INT32_MIN, INT32_MAX);
        if (c > 0) state.Amount = static_cast<std::int32_t>(std::clamp<std::int64_t>(state.Amount, 0, c));
        state.Cap = static_cast<std::int32_t>(c);
        break;
    }
    case InventoryField::IsPremium:
        // The adjustment kind plays no part: an amount above 0 sets the flag, 0 or below clears
        // it.
        state.IsPremium = a > 0;
        break;
    case InventoryField::UnlimitedTill:
        ApplyUnlimitedTill(request, state);
        break;
    }
}

void InventoryService::ApplyAmount(const TransactionRequest& request, InventoryItemState& state) {
    const bool overwrite = request.Adjustment == InventoryAdjustment::Overwrite;
    // 64-bit sums: a large grant on a large balance must not wrap.
    const std::int64_t target = overwrite ? request.Amount : std::int64_t{state.Amount} + request.Amount;
    // Life takes its bound from GetLifeCap, which raises a stored cap below the default, so such a
    // cap cannot hold the lives down; other items use their own cap.
    const std::int64_t bound = SameItem(request.Item, _items ? _items->life : nullptr) ? GetLifeCap() : state.Cap;
    std::int64_t value = target;
    if (target < 0)
        value = 0;
    else if (bound > 0)
        value = std::min(target, bound);
    // From 4 with a bound of 5, +3 gives 5 and -9 gives 0. Without a bound the limit is the 32-bit
    // maximum.
    state.Amount = static_cast<std::int32_t>(std::min<std::int64_t>(value, INT32_MAX));
}

void InventoryService::ApplyUnlimitedTill(const TransactionRequest& request, InventoryItemState& state) {
    const platform::DateTime now = platform::Clock::UtcNow();
    // Done first, so that a clock set back shortens the time left before more is added to it.
    FollowClock(state, now);
    // An overwrite counts from now, a change from the present end, or from now if that end has
    // passed. At 11:00 with an end of 12:00, 1800 s gives 11:30 for an overwrite and 12:30 for a
    // change.
    const platform::DateTime base =
        request.Adjustment == InventoryAdjustment::Overwrite ? now : state.GetUnlimitedTillClamped(now);
    state.UnlimitedTill = AddSecondsClamped(base, request.Amount);
    // A grant of time also fills the amount to the cap; taking time away leaves the amount as it
    // is.
    if (request.Amount > 0 && state.Cap > 0) state.Amount = state.Cap;
}

std::optional<TransactionReceipt> InventoryService::ResetState(const std::shared_ptr<InventoryItemSO>& item,
                                                               const TransactionCost& cost, bool save) {
    auto state = GetState(item);
    if (!state) return std::nullopt;
    // The receipt describes the reset as an overwrite of the amount with 0, though the other
    // fields are reset too. It must be built before Reset clears the old values.
    TransactionReceipt receipt{item, InventoryField::Amount, InventoryAdjustment::Overwrite, *state, state, 0, cost};
    state->Reset();
    // The defaults go over the blank values Reset has set; the times have no default here and stay
    // at the minimum.
    state->Amount = item->GetDefaults().Amount;
    state->Cap = item->GetDefaults().Cap;
    state->IsPremium = item->GetDefaults().IsPremium;
    _cachedData->Items[item->key] = state;
    Kettlevane::Essentials::DelegateExtentions::InvokeSafe(InventoryEvents::OnInventoryChanged, receipt);
    if (save) platform::Forget(_repository->Save(_cachedData));
    return receipt;
}

std::optional<TransactionReceipt> InventoryService::AdjustCoin(std::int32_t amount, const TransactionCost& cost,
                                                               InventoryAdjustment adjust, bool save) {
    auto item = GetCoinItem();
    if (!item) {
        Report("Inventory::Coin ItemSO is null for AdjustCoin");
        return std::nullopt;
    }
    return AdjustState({item, InventoryField::Amount, adjust, amount, cost, std::nullopt, save});
}

// What the amount means depends on the field: lives for Amount and Cap, seconds for UnlimitedTill,
// on (above 0) or off for IsPremium.
std::optional<TransactionReceipt> InventoryService::AdjustLife(std::int32_t amount, InventoryField field,
                                                               InventoryAdjustment adjust, const TransactionCost& cost,
                                                               std::optional<platform::DateTime> lastTimeRegen,
                                                               bool save) {
    auto item = GetLifeItem();
    if (!item) {
        Report("Inventory::Life ItemSO is null for AdjustLife");
        return std::nullopt;
    }
    return AdjustState({item, field, adjust, amount, cost, lastTimeRegen, save});
}

std::optional<TransactionReceipt> InventoryService::AdjustBooster(const std::string& name, std::int32_t amount,
                                                                  InventoryField field, InventoryAdjustment adjust,
                                                                  const TransactionCost& cost,
                                                                  std::optional<platform::DateTime> lastTimeRegen,
                                                                  bool save) {
    auto item = GetBoosterItem(name);
    if (!item) {
        Report("Inventory::Booster [" + name + "] ItemSO is null for AdjustBooster");
        return std::nullopt;
    }
    return AdjustState({item, field, adjust, amount, cost, lastTimeRegen, save});
}

std::int32_t InventoryService::GetCoinsAmount() {
    auto state = CoinState();
    return state ? state->Amount : 0;
}

std::int32_t InventoryService::GetLifeAmount() {
    auto state = LifeState();
    // Without a state, life reads as the default cap, while coins and boosters read as 0.
    return state ? state->Amount : LIFE_DEFAULT_CAP;
}

std::int32_t InventoryService::GetLifeCap() {
    auto state = LifeState();
    if (!state) return LIFE_DEFAULT_CAP;
    if (state->Cap >= LIFE_DEFAULT_CAP) return state->Cap;
    Report("Inventory::LifeCap is " + std::to_string(state->Cap));
    // The raised cap goes into the shared state, so the next call finds it in order and does not
    // report again. It is stored with the next save of the record.
    state->Cap = LIFE_DEFAULT_CAP;
    return LIFE_DEFAULT_CAP;
}

std::int32_t InventoryService::GetLifeRegen() {
    auto item = GetLifeItem();
    // A timer of 0 or below would never regenerate (or divide by zero): the standard period stands in.
    if (!item || item->GetRegen().Timer <= 0) return LIFE_REGEN_PERIOD_SECONDS;
    return item->GetRegen().Timer;
}

platform::DateTime InventoryService::GetLifeLastTimeRegenerated() {
    auto state = LifeState();
    return state ? state->LastTimeRegenerated : platform::DateTime::MinValue();
}

platform::DateTime InventoryService::GetLifeUnlimitedTill() {
    auto state = LifeState();
    if (!state) return platform::DateTime::MinValue();
    // Reading the end can shorten the stored one when the clock was set back; no save is started
    // here.
    FollowClock(*state, platform::Clock::UtcNow());
    return state->UnlimitedTill;
}

bool InventoryService::FollowClock(InventoryItemState& state, platform::DateTime now) {
    const platform::TimeSpan shortened = state.FollowClock(now);
    if (shortened <= platform::TimeSpan::Zero()) return false;
    Report("InventoryService: the clock was set back; the unlimited use of " + state.Key + " ends " +
           std::to_string(static_cast<long long>(shortened.TotalSeconds())) + " s earlier, at " +
           state.UnlimitedTill.ToString("o"));
    return true;
}

std::int32_t InventoryService::GetBoosterAmount(const std::string& name) {
    auto item = GetBoosterItem(name);
    if (!item) return 0;
    auto state = GetState(item);
    return state ? state->Amount : 0;
}

void InventoryService::SaveAll() {
    if (_cachedData) platform::Forget(_repository->Save(_cachedData));
    platform::storage::SettingsStore::Instance().Save();
}

void InventoryService::ClearCache() {
    _cachedData = std::make_shared<InventorySaveData>();
    // Both pointers refer to states of the record just replaced; if kept, they would go on serving
    // its values.
    _coinState.reset();
    _lifeState.reset();
}

bool InventoryService::BringBackFutureRefills(InventorySaveData& data) {
    // A clock set forward and back again, or a damaged save, would stop refills until that time.
    const platform::DateTime now = platform::Clock::UtcNow();
    // The day of slack leaves small clock differences alone: at noon today, a refill time up to
    // noon tomorrow is kept and a later one is set to now.
    const platform::DateTime limit = now + platform::TimeSpan::FromDays(1);
    bool changed = false;
    for (auto& [key, state] : data.Items) {
        if (!state || state->LastTimeRegenerated <= limit) continue;
        Report("InventoryService: the saved refill time of " + key + " (" + state->LastTimeRegenerated.ToString("o") +
               ") is more than a day ahead of now; brought back to now");
        state->LastTimeRegenerated = now;
        changed = true;
    }
    // Unlimited use counted at a later clock than now: the clock was set back while the game was closed.
    for (auto& [key, state] : data.Items)
        if (state && FollowClock(*state, now)) changed = true;
    return changed;
}

platform::Task<void> InventoryService::Initialize(platform::CancellationToken cancellation) {
    co_await platform::NextFrame(cancellation);
    co_await LoadData(cancellation);
}

platform::Task<std::shared_ptr<InventorySaveData>>
InventoryService::LoadData(platform::CancellationToken cancellation) {
    bool recover = false;
    try {
        auto loaded = co_await _repository->Load<InventorySaveData>(cancellation);
        if (loaded.Status == RepositoryLoadStatus::Nonexistent) {
            // A first launch: nothing saved yet, the inventory starts from the settings store's counts.
            platform::Log::Info("InventoryService: no saved inventory yet, starting from the settings store");
            recover = true;
        } else if (loaded.Status == RepositoryLoadStatus::Failed) {
            Report("InventoryService::Loading InventorySaveData has failed");
            recover = true;
        }
        // The record can be null here; the check below then makes a new one. An exception skips
        // this line, so a record cached earlier is kept and refilled from the mirror.
        _cachedData = loaded.Record;
        _loadedFromSave = loaded.Status == RepositoryLoadStatus::Success && loaded.Record;
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "InventoryService:: Couldnt load [InventorySaveData]");
        recover = true;
    }
    if (!_cachedData) {
        _cachedData = std::make_shared<InventorySaveData>();
        recover = true;
    }
    // A rebuilt record is saved at once, so that the next start can load it instead of rebuilding
    // it again; a loaded one is saved only if a time in it was corrected.
    if (recover) {
        InventoryLegacyMirror::Recover(_items.get(), *_cachedData);
        SaveAll();
    } else if (BringBackFutureRefills(*_cachedData)) {
        SaveAll();
    }
    co_return _cachedData;
}

} // namespace persistence
