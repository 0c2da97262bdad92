// What travels beside a purchase: the analytics placement of the purchase in progress (derived from the trigger that
// showed the offer), the analytics properties of the shop product the player clicked, and what the player was shown
// before a store purchase (for the payout audit). Placement and shop properties are cleared when the purchase ends.
#pragma once

#include "liveops/features/Reward.h"
#include "platform/sdk/EventContext.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace liveops::shop {
class GameShop;
struct Product;
} // namespace liveops::shop

namespace offers {

// The trigger names of the game's moments.
struct DadoriRoraTriggers {
    static constexpr const char* AppOpen = "appopen";
    static constexpr const char* HomePage = "homepage";
    static constexpr const char* HomePageAfterVeryHardLoss = "homepageafterveryhardloss";
    static constexpr const char* OutOfCoins = "outofcoins";
    static constexpr const char* LevelLose = "levellose";
    static constexpr const char* LevelLoseHard = "levellosehard";
    static constexpr const char* LevelLoseVeryHard = "levelloseveryhard";
    static constexpr const char* HomePageLevelWin = "homepagelevelwin";
    static constexpr const char* HomePageLevelLoss = "homepagelevelloss";
    static constexpr const char* AfterFirstFS = "afterfirstfs";
    static constexpr const char* BeforeFirstFS = "beforefirstfs";
    static constexpr const char* Shop = "shop";
};

class TLPlacementContext {
public:
    static constexpr const char* WidgetTrigger = "widget";

    static const std::map<std::string, std::string>& TriggerToPlacement();
    // Clears the placement whenever a purchase ends (a later call replaces the subscription).
    static void Init();
    // "widget" and unknown triggers (logged) become the placement unchanged.
    static void SetFromTrigger(const std::string& trigger);
    static void SetDirect(std::optional<std::string> placement) { currentPlacement = std::move(placement); }
    // The placement, or the empty text.
    static std::string Get() { return currentPlacement.value_or(""); }
    static void Clear() { currentPlacement.reset(); }

    static inline std::optional<std::string> currentPlacement;
};

class ShopAnalyticsContext {
public:
    // Clears the published session-context keys whenever a purchase ends (a later call replaces it).
    static void Init();
    // Keeps the product's analytics properties for the next store purchase and publishes them as session context.
    static void Set(const liveops::shop::GameShop* gameShop, const liveops::shop::Product* product);
    // The kept properties (none unless a product was clicked since the last purchase); they are dropped.
    static std::optional<platform::sdk::ContextMap> Consume();
    static void ClearGlobalContext();

    static inline std::optional<platform::sdk::ContextMap> pending;
    static inline std::set<std::string> globalContextKeys;
};

class PurchaseIntentContext {
public:
    struct Snapshot {
        std::optional<std::vector<liveops::ItemToQuantity>> Expected;
        std::optional<std::string> Placement;
    };

    static void Set(std::string productId, const std::optional<std::vector<liveops::ItemToQuantity>>& expected,
                    std::optional<std::string> placement);
    static const std::string& PeekProductId() { return productId_; }
    // The stored lines and placement when `productId` is the stored one (else an empty snapshot); the intent is
    // cleared in every case.
    static Snapshot Consume(const std::string& productId);

private:
    static inline std::string productId_;
    static inline std::optional<std::vector<liveops::ItemToQuantity>> expected_;
    static inline std::optional<std::string> placement_;
};

// Tests: every context back to empty (the purchase-end subscriptions stay).
void ResetPurchaseContexts();

} // namespace offers
