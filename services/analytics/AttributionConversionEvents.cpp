/*
 * Two events can lead to an attribution token: a completed level and a successful store purchase.
 * Each handler turns its event into a number, looks that number up in its own table and passes a
 * hit to TrackAttributionEvent. All state is static and so shared by the process, and Initialize
 * and Dispose attach and detach both handlers as a pair. The purchase number comes from the saved
 * progression, so it carries on across sessions.
 */
#include "services/analytics/AttributionConversionEvents.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "liveops/payments/Prices.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "liveops/transactions/Transaction.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "persistence/settings/Progression.h"
#include "platform/sdk/TolmicBrask.h"

namespace services {

namespace ge = Kettlevane::Essentials::GameEvents;
using Kettlevane::Essentials::LoggerUtils;
using Kettlevane::Essentials::MessageBusStatic;

// Returns the table itself, not a copy, so entries put in through the reference are seen by
// OnLevelCompleted. Keys are one-based levels.
AttributionConversionEvents::TokenTable& AttributionConversionEvents::LevelTokens() {
    static TokenTable tokens; // configured per product; empty in this build
    return tokens;
}

// Keys are the running number of the consumable purchase, starting at 1.
AttributionConversionEvents::TokenTable& AttributionConversionEvents::ConsumableOrdinalTokens() {
    static TokenTable tokens; // configured per product; empty in this build
    return tokens;
}

// A second attachment would count one purchase twice and shift all later ordinals, hence the flag.
void AttributionConversionEvents::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    MessageBusStatic::Bus().Bind<ge::CompletedAnalytics>(
        Kettlevane::Essentials::MessageHandler<ge::CompletedAnalytics>::Of(&OnLevelCompleted));
    purchaseToken_ = offers::TLPurchaseEvents::OnPurchaseSuccess.Subscribe(&OnPurchaseSuccess);
}

void AttributionConversionEvents::Dispose() {
    if (!initialized_) return;
    initialized_ = false;
    // Must name the same function that Initialize bound, since no token is kept for this binding.
    MessageBusStatic::Bus().UnBind<ge::CompletedAnalytics>(
        Kettlevane::Essentials::MessageHandler<ge::CompletedAnalytics>::Of(&OnLevelCompleted));
    offers::TLPurchaseEvents::OnPurchaseSuccess.Unsubscribe(purchaseToken_);
    purchaseToken_ = 0;
}

// Level 4 in the message looks up key 5 and is logged as "level_5_completed". The table alone
// decides which levels count; MilestoneLevels is not consulted.
void AttributionConversionEvents::OnLevelCompleted(const ge::CompletedAnalytics& message) {
    const int level = message.Level + 1;
    const auto& tokens = LevelTokens();
    auto it = tokens.find(level);
    if (it != tokens.end()) TrackAttributionEvent(it->second, "level_" + std::to_string(level) + "_completed");
}

// A transaction without rewards counts as consumable. One non-consumable line is enough for true,
// even in a bundle with consumables. A failure is logged and gives no value, which keeps it apart
// from a plain false.
std::optional<bool> AttributionConversionEvents::IsNonConsumableTransaction(const liveops::Transaction& transaction) {
    try {
        const auto* rewards = transaction.Rewards();
        if (!rewards || !*rewards) return false;
        for (const auto& line : **rewards)
            if (liveops::NonConsumablesHelper::IsItemNonConsumable(line.item)) return true;
        return false;
    } catch (...) {
        LoggerUtils::LogException(std::current_exception());
        return std::nullopt;
    }
}

void AttributionConversionEvents::OnPurchaseSuccess(liveops::Transaction* transaction) {
    if (!transaction || !transaction->Receipt() || !transaction->Receipt()->price) return;
    // Only purchases priced in real currency go on; those paid with anything else are not counted.
    if (!dynamic_cast<const liveops::RealCurrencyPrice*>(transaction->Receipt()->price.get())) return;
    // Both true and no value differ from false, so a purchase that could not be classified is left
    // out of the count too.
    if (IsNonConsumableTransaction(*transaction) != std::optional<bool>(false)) return;
    auto progression = persistence::Progression::Load();
    progression->ConsumablePurchaseCount += 1;
    // Saved before the table is consulted, so the count advances even when this ordinal has no
    // token. The third purchase looks up key 3 and is logged as "Third_purchase_consumable".
    persistence::Progression::Save(progression);
    const int count = progression->ConsumablePurchaseCount;
    const auto& tokens = ConsumableOrdinalTokens();
    auto it = tokens.find(count);
    if (it != tokens.end()) TrackAttributionEvent(it->second, Ordinal(count) + "_purchase_consumable");
}

std::string AttributionConversionEvents::Ordinal(int count) {
    static const char* names[] = {"First", "Second", "Third", "Fourth", "Fifth"};
    // The range test guards the array index: 5 reads names[4], while 0 and 6 come back as "0" and
    // "6".
    if (count >= 1 && count <= 5) return names[count - 1];
    return std::to_string(count);
}

// The debug name goes to the log only; the SDK receives just the token.
void AttributionConversionEvents::TrackAttributionEvent(const std::string& token, const std::string& debugName) {
    if (token.empty()) return;
    LoggerUtils::Log("[Attribution] conversion " + debugName + ": " + token);
    platform::sdk::TolmicBrask::TrackAttributionEvent(token);
}

} // namespace services
