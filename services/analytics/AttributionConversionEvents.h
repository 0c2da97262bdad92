// The attribution conversions: a token at each of 22 level milestones (one-based level numbers) and at the first
// five consumable store purchases. The tokens are issued by the attribution provider for this product and ship
// empty: with an empty table nothing is sent. Tests set a table of their own.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "platform/core/Event.h"

#include <map>
#include <optional>
#include <string>

namespace liveops {
class Transaction;
}

namespace services {

class AttributionConversionEvents {
public:
    using TokenTable = std::map<int, std::string>;

    // The milestone levels a token may be configured for.
    static constexpr int MilestoneLevels[] = {1,   5,   10,  25,  30,  50,  75,  100, 125,  150,  200,
                                              250, 300, 400, 500, 600, 700, 800, 900, 1000, 1500, 2000};

    static TokenTable& LevelTokens();
    static TokenTable& ConsumableOrdinalTokens();

    // Attaches the level and purchase handlers once, however often it is called; Dispose detaches them.
    static void Initialize();
    static void Dispose();
    static bool IsInitialized() { return initialized_; }

    static void OnLevelCompleted(const Kettlevane::Essentials::GameEvents::CompletedAnalytics& message);
    static void OnPurchaseSuccess(liveops::Transaction* transaction);
    // True for a purchase with a reward line listed as non-consumable, false without one, none when the test failed.
    static std::optional<bool> IsNonConsumableTransaction(const liveops::Transaction& transaction);
    // "First" .. "Fifth", else the digits.
    static std::string Ordinal(int count);
    // Nothing for an empty token.
    static void TrackAttributionEvent(const std::string& token, const std::string& debugName);

private:
    static inline bool initialized_ = false;
    static inline platform::EventToken purchaseToken_ = 0;
};

} // namespace services
