/*
 * Forwards static calls for coins, lives and boosters to one inventory service, which is fetched
 * on first use and kept in a static pointer. Readers fall back to a fixed value when there is no
 * service; writers funnel into AdjustCoin, AdjustLife or AdjustBooster, which report the absence
 * and return an empty receipt. The service holds the values, while the time arithmetic is done
 * here: regeneration, countdowns and the end of infinite lives are worked out from the UTC time at
 * the moment of the call. No timer runs here, so due lives are added when TryRegenerateLife is
 * called.
 */
#include "persistence/inventory/InventoryServiceExtensions.h"

#include "foundation/locator/ServiceLocator.h"
#include "foundation/logging/LoggerUtils.h"
#include "persistence/inventory/InventoryLegacyMirror.h"
#include "persistence/inventory/InventorySaveData.h"
#include "persistence/inventory/InventoryService.h"
#include "persistence/items/InventoryItemCollection.h"
#include "persistence/migrations/RepositoryMigrationSavedData.h"
#include "persistence/repository/LocalRepositoryService.h"
#include "platform/log/Log.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Clock.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace persistence {

using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::ServiceLocator;

namespace {

// Stands in for both the amount and the cap when there is no service, so that case reads as full
// lives with no countdown.
constexpr std::int32_t DefaultLives = 5;
constexpr std::int32_t DefaultRegen = 1800;

void Report(const std::string& message) {
    LoggerUtils::LogException(platform::Exception(message));
}

platform::DateTime Now() {
    return platform::Clock::UtcNow();
}

double SecondsFromNow(platform::DateTime to) {
    return (to - Now()).TotalSeconds();
}

// Floors a double into the 32-bit range; NaN gives 0.
std::int32_t FloorSaturated(double value) {
    // NaN compares false with both limits below and would reach the cast, where it is undefined
    // behaviour.
    if (std::isnan(value)) return 0;
    const double floored = std::floor(value);
    // The limits are tested before the cast because converting a double outside the 32-bit range
    // is undefined; 3e9 comes out as 2147483647.
    if (floored >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (floored <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(floored);
}

} // namespace

std::shared_ptr<IInventoryService> InventoryServiceExtensions::Inventory() {
    if (_inventory) return _inventory;
    // A failed lookup is not remembered, so the next call searches and reports again. A found
    // service is kept alive by this pointer, and a later registration goes unseen until Reset.
    _inventory = ServiceLocator::Get<IInventoryService>();
    if (!_inventory) Report("Inventory::IInventoryService is null through ServiceLocator");
    return _inventory;
}

std::int32_t InventoryServiceExtensions::SecondsBetweenSaturated(platform::DateTime from, platform::DateTime to) {
    // Ticks in 64 bits: an end set far ahead saturates instead of wrapping to a negative span.
    const std::int64_t seconds = (to.Ticks() - from.Ticks()) / platform::TimeSpan::TicksPerSecond;
    // The 32-bit limit is about 68 years of seconds; an end 100 years ahead, roughly 3.16 billion
    // seconds, becomes 2147483647.
    if (seconds > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (seconds < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(seconds);
}

void InventoryServiceExtensions::DeleteAllInventory() {
    // A developer reset: without debug access the player's inventory is never wiped.
    if (!platform::sdk::TolmicBrask::IsDebugAccessGranted()) {
        platform::Log::Warning("[Inventory] DeleteAllInventory needs debug access; nothing was deleted.");
        return;
    }
    // The exception is held back so that Dispose runs on either path. If the first Delete throws,
    // the second is skipped.
    std::exception_ptr error;
    {
        LocalRepositoryService local;
        try {
            local.Delete<InventorySaveData>();
            local.Delete<RepositoryMigrationSavedData>();
        } catch (...) {
            error = std::current_exception();
        }
        local.Dispose();
    }
    // A failed deletion leaves here, before the settings keys and the service's cache are touched.
    if (error) std::rethrow_exception(error);
    auto& store = platform::storage::SettingsStore::Instance();
    for (const char* key : {InventoryLegacyMirror::CoinsCount, InventoryLegacyMirror::LifeCount,
                            InventoryLegacyMirror::LastLifeRegenTime, InventoryLegacyMirror::UnlimitedLifeUntilTime})
        store.DeleteKey(key);
    // Booster keys are built from the item collection, so without a registered collection they
    // stay in the store.
    std::shared_ptr<InventoryItemCollection> items;
    if (ServiceLocator::TryGet(items)) {
        for (const auto& b : items->boosters)
            if (b) store.DeleteKey(InventoryLegacyMirror::BoosterKey(b->key));
    }
    // The service may still hold the record in memory after its file is gone, so its cache is
    // cleared as well.
    if (auto inventory = Inventory()) inventory->ClearCache();
    store.Save();
}

std::int32_t InventoryServiceExtensions::GetCoinsAmount() {
    auto inventory = Inventory();
    return inventory ? inventory->GetCoinsAmount() : 0;
}

// The sign of the amount is ignored: 50 and -50 both ask for a change of -50. Zero gives no
// receipt and does not reach the service.
InventoryServiceExtensions::Receipt InventoryServiceExtensions::SpendCoins(std::int32_t amount,
                                                                           const TransactionCost& cost, bool save) {
    if (amount == 0) return std::nullopt;
    // The magnitude in 64 bits: spending INT32_MIN is spending the most that can be expressed.
    const std::int64_t magnitude = std::llabs(std::int64_t{amount});
    // Capping before the negation keeps the value in range: INT32_MIN has the magnitude
    // 2147483648, is cut to 2147483647 and goes on as -2147483647.
    const auto spend = static_cast<std::int32_t>(-std::min<std::int64_t>(magnitude, INT32_MAX));
    return AdjustCoin(spend, cost, InventoryAdjustment::Modify, save);
}

InventoryServiceExtensions::Receipt InventoryServiceExtensions::SpendCoins(std::int32_t amount,
                                                                           const std::string& placement, bool save) {
    return SpendCoins(amount, TransactionCost::Coins(placement, 1), save);
}

// Unlike spending, a negative amount is refused rather than turned round, so this call cannot ask
// for a decrease.
InventoryServiceExtensions::Receipt InventoryServiceExtensions::EarnCoins(std::int32_t amount,
                                                                          const TransactionCost& cost, bool save) {
    if (amount <= 0) return std::nullopt;
    return AdjustCoin(amount, cost, InventoryAdjustment::Modify, save);
}

InventoryServiceExtensions::Receipt InventoryServiceExtensions::EarnCoins(std::int32_t amount,
                                                                          const std::string& placement, bool save) {
    return EarnCoins(amount, TransactionCost::Free(placement), save);
}

// Zero is passed on here, unlike in spending and earning, because overwriting with zero is a real
// change.
InventoryServiceExtensions::Receipt InventoryServiceExtensions::SetCoins(std::int32_t amount,
                                                                         const TransactionCost& cost, bool save) {
    return AdjustCoin(amount, cost, InventoryAdjustment::Overwrite, save);
}

InventoryServiceExtensions::Receipt InventoryServiceExtensions::AdjustCoin(std::int32_t amount,
                                                                           const TransactionCost& cost,
                                                                           InventoryAdjustment adjust, bool save) {
    auto inventory = Inventory();
    if (!inventory) {
        Report("Inventory::InventoryService is null for AdjustCoin");
        return std::nullopt;
    }
    return inventory->AdjustCoin(amount, cost, adjust, save);
}

std::int32_t InventoryServiceExtensions::GetLifeAmount() {
    auto inventory = Inventory();
    return inventory ? inventory->GetLifeAmount() : DefaultLives;
}

std::int32_t InventoryServiceExtensions::GetLifeCap() {
    auto inventory = Inventory();
    return inventory ? inventory->GetLifeCap() : DefaultLives;
}

std::int32_t InventoryServiceExtensions::GetLifeRegen() {
    auto inventory = Inventory();
    const std::int32_t period = inventory ? inventory->GetLifeRegen() : DefaultRegen;
    // A period of zero or less is replaced by 1800, since TryRegenerateLife divides by this value.
    return period > 0 ? period : DefaultRegen;
}

platform::DateTime InventoryServiceExtensions::GetLifeLastTimeRegenerated() {
    auto inventory = Inventory();
    return inventory ? inventory->GetLifeLastTimeRegenerated() : platform::DateTime::MinValue();
}

platform::DateTime InventoryServiceExtensions::GetLifeUnlimitedTill() {
    auto inventory = Inventory();
    // The earliest date lies before the current time, so having no service means having no
    // infinite lives.
    return inventory ? inventory->GetLifeUnlimitedTill() : platform::DateTime::MinValue();
}

bool InventoryServiceExtensions::HasInfiniteLives() {
    // The comparison is strict: at the very moment of the end, infinite lives are already over.
    return GetLifeUnlimitedTill() > Now();
}

bool InventoryServiceExtensions::InventoryLoadedFromSave() {
    // The flag is not part of what the interface pointer is used for here, so the concrete class
    // is needed; no service, or another implementation, answers false.
    auto service = std::dynamic_pointer_cast<InventoryService>(Inventory());
    return service && service->LoadedFromSave();
}

bool InventoryServiceExtensions::HasLivesLeft() {
    return HasInfiniteLives() || GetLifeAmount() > 0;
}

double InventoryServiceExtensions::GetTimeToNextLifeSeconds() {
    // At or above the cap no life is pending, so there is nothing to wait for.
    if (GetLifeAmount() >= GetLifeCap()) return 0;
    const platform::DateTime last = GetLifeLastTimeRegenerated();
    const double elapsed = (Now() - last).TotalSeconds();
    // With a period of 1800 and 600 seconds elapsed this gives 1200. An overdue life gives 0, not
    // a negative wait.
    return std::max(0.0, GetLifeRegen() - elapsed);
}

double InventoryServiceExtensions::GetRemainingInfiniteLivesDurationSeconds() {
    return std::max(0.0, SecondsFromNow(GetLifeUnlimitedTill()));
}

InventoryServiceExtensions::Receipt InventoryServiceExtensions::SetLifeAmount(std::int32_t amount,
                                                                              const TransactionCost& cost, bool save) {
    // The current time goes along as the last regeneration time, so the countdown is measured from
    // this overwrite and not from an older refill.
    return AdjustLife(amount, InventoryField::Amount, InventoryAdjustment::Overwrite, cost, Now(), save);
}

InventoryServiceExtensions::Receipt InventoryServiceExtensions::SetLifeAmount(std::int32_t amount,
                                                                              const std::string& placement, bool save) {
    return SetLifeAmount(amount, TransactionCost::Free(placement), save);
}

InventoryServiceExtensions::Receipt
InventoryServiceExtensions::SetLifeUnlimitedTill(platform::DateTime until, const TransactionCost& cost, bool save) {
    // The service takes a 32-bit amount, so the end date travels as whole seconds from now: 90.7
    // seconds ahead is sent as 90, and a past date as zero or a negative number.
    const std::int32_t seconds = SecondsBetweenSaturated(Now(), until);
    return AdjustLife(seconds, InventoryField::UnlimitedTill, InventoryAdjustment::Overwrite, cost, std::nullopt, save);
}

std::uint32_t InventoryServiceExtensions::GetInfiniteLivesUntilUnix() {
    const platform::DateTime until = GetLifeUnlimitedTill();
    // Zero means that no infinite lives are running, whether they ended or were never given.
    if (until <= Now()) return 0;
    const std::int64_t unix = (until.Ticks() - platform::DateTime::UnixEpochTicks) / platform::TimeSpan::TicksPerSecond;
    if (unix <= 0) return 0;
    // Clamped because the result is unsigned 32-bit; a later end would otherwise wrap to a small,
    // early time.
    return unix >= std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                             : static_cast<std::uint32_t>(unix);
}

InventoryServiceExtensions::Receipt InventoryServiceExtensions::DecreaseLife(const TransactionCost& cost, bool save) {
    std::optional<platform::DateTime> regen;
    // Regeneration starts from now only when the count was full. Going from 5 of 5 passes the
    // current time; going from 4 of 5 passes none, as a countdown is already under way and
    // replacing its start would lose the time waited.
    if (GetLifeAmount() >= GetLifeCap()) regen = Now();
    return AdjustLife(-1, InventoryField::Amount, InventoryAdjustment::Modify, cost, regen, save);
}

InventoryServiceExtensions::Receipt InventoryServiceExtensions::DecreaseLife(const std::string& placement, bool save) {
    return DecreaseLife(TransactionCost::Usage(placement), save);
}

// Adds the lives earned since the last refill, up to the cap, and keeps the unused part of the
// period. With 3 of 5 lives, a period of 1800 and 4000 seconds elapsed, two periods have passed
// and two lives are missing, so 2 are added; the remaining 400 seconds put the new reference 400
// seconds before now, and the next period ends in 1400.
InventoryServiceExtensions::Receipt InventoryServiceExtensions::TryRegenerateLife(const TransactionCost& cost,
                                                                                  bool save) {
    const std::int32_t amount = GetLifeAmount();
    const std::int32_t cap = GetLifeCap();
    const platform::DateTime last = GetLifeLastTimeRegenerated();
    const double period = GetLifeRegen();
    // Read once, so that the elapsed time and the new reference are measured from the same
    // instant.
    const platform::DateTime now = Now();
    const double elapsed = (now - last).TotalSeconds();
    const std::int32_t q = FloorSaturated(static_cast<float>(elapsed / period));
    // Subtracted in 64 bits so that extreme counts cannot overflow. A count above the cap makes
    // this negative.
    const std::int64_t missing = std::int64_t{cap} - amount;
    const std::int64_t n = std::min<std::int64_t>(missing, q);
    // Covers full or overfull lives, an unfinished period and a last refill later than now; the
    // stored reference is then left alone.
    if (n < 1) return std::nullopt;
    const double carry = std::fmod(elapsed, period);
    const platform::DateTime reference =
        now.AddTicks(-static_cast<std::int64_t>(carry * platform::TimeSpan::TicksPerSecond));
    // The cast cannot lose anything, as n is at least 1 here and no greater than the 32-bit q.
    return AdjustLife(static_cast<std::int32_t>(n), InventoryField::Amount, InventoryAdjustment::Modify, cost,
                      reference, save);
}

InventoryServiceExtensions::Receipt InventoryServiceExtensions::TryRegenerateLife(const std::string& placement,
                                                                                  bool save) {
    return TryRegenerateLife(TransactionCost::Free(placement), save);
}

InventoryServiceExtensions::Receipt
InventoryServiceExtensions::AdjustLife(std::int32_t amount, InventoryField field, InventoryAdjustment adjust,
                                       const TransactionCost& cost, std::optional<platform::DateTime> lastTimeRegen,
                                       bool save) {
    auto inventory = Inventory();
    if (!inventory) {
        Report("Inventory::InventoryService is null for AdjustLife");
        return std::nullopt;
    }
    return inventory->AdjustLife(amount, field, adjust, cost, lastTimeRegen, save);
}

std::int32_t InventoryServiceExtensions::GetBoosterAmount(const std::string& name) {
    auto inventory = Inventory();
    return inventory ? inventory->GetBoosterAmount(name) : 0;
}

// Short form for a relative change of the count: a positive amount adds boosters, a negative one
// takes them away, and no regeneration time is passed.
InventoryServiceExtensions::Receipt InventoryServiceExtensions::AdjustBooster(const std::string& name,
                                                                              std::int32_t amount,
                                                                              const TransactionCost& cost, bool save) {
    return AdjustBooster(name, amount, InventoryField::Amount, InventoryAdjustment::Modify, cost, std::nullopt, save);
}

InventoryServiceExtensions::Receipt
InventoryServiceExtensions::AdjustBooster(const std::string& name, std::int32_t amount, InventoryField field,
                                          InventoryAdjustment adjust, const TransactionCost& cost,
                                          std::optional<platform::DateTime> lastTimeRegen, bool save) {
    auto inventory = Inventory();
    if (!inventory) {
        Report("Inventory::InventoryService is null for AdjustBooster");
        return std::nullopt;
    }
    return inventory->AdjustBooster(name, amount, field, adjust, cost, lastTimeRegen, save);
}

} // namespace persistence
