/*
 * Holds static state about the purchase under way: where it was started, its shop analytics
 * parameters, and the items and placement expected for a product. The first two contexts need Init
 * once, which ties their clearing to the purchase events, whether success or failure. Pending
 * analytics and the purchase intent are instead read once through Consume, which empties them.
 */
#include "offers/integration/PurchaseContexts.h"

#include "foundation/logging/LoggerUtils.h"
#include "liveops/analytics/ShopPayloads.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "platform/sdk/TolmicBrask.h"

namespace offers {

using Kettlevane::Essentials::LoggerUtils;

const std::map<std::string, std::string>& TLPlacementContext::TriggerToPlacement() {
    static const std::map<std::string, std::string> table = {
        {DadoriRoraTriggers::AppOpen, "app_open"},
        {DadoriRoraTriggers::HomePage, "home_page"},
        {DadoriRoraTriggers::HomePageAfterVeryHardLoss, "home_page_after_very_hard_loss"},
        {DadoriRoraTriggers::OutOfCoins, "out_of_coins"},
        {DadoriRoraTriggers::LevelLose, "level_lose"},
        {DadoriRoraTriggers::LevelLoseHard, "level_lose_hard"},
        {DadoriRoraTriggers::LevelLoseVeryHard, "level_lose_very_hard"},
        {DadoriRoraTriggers::HomePageLevelWin, "home_page_level_win"},
        {DadoriRoraTriggers::HomePageLevelLoss, "home_page_level_loss"},
        {DadoriRoraTriggers::AfterFirstFS, "after_first_fs"},
        {DadoriRoraTriggers::BeforeFirstFS, "before_first_fs"},
        {DadoriRoraTriggers::Shop, "shop"},
    };
    return table;
}

namespace {
// Subscribes `handler` to both purchase ends once: a second call replaces the first subscriptions.
void OnPurchaseEnd(std::pair<platform::EventToken, platform::EventToken>& tokens, void (*handler)()) {
    TLPurchaseEvents::OnPurchaseSuccess.Unsubscribe(tokens.first);
    TLPurchaseEvents::OnPurchaseFailed.Unsubscribe(tokens.second);
    tokens.first = TLPurchaseEvents::OnPurchaseSuccess.Subscribe([handler](liveops::Transaction*) { handler(); });
    tokens.second = TLPurchaseEvents::OnPurchaseFailed.Subscribe([handler](liveops::Transaction*) { handler(); });
}
} // namespace

void TLPlacementContext::Init() {
    // Each Init has its own static pair. With a shared one, the second context's Init would drop
    // the first one's subscriptions.
    static std::pair<platform::EventToken, platform::EventToken> tokens;
    OnPurchaseEnd(tokens, &Clear);
}

// The widget trigger serves as its own placement. Another trigger missing from the table is also
// used unchanged, but an error is logged.
void TLPlacementContext::SetFromTrigger(const std::string& trigger) {
    if (trigger == WidgetTrigger) {
        currentPlacement = trigger;
        return;
    }
    const auto& table = TriggerToPlacement();
    if (auto found = table.find(trigger); found != table.end()) {
        currentPlacement = found->second;
        return;
    }
    currentPlacement = trigger;
    LoggerUtils::LogError("[DadoriRoraIntegration] No placement mapping found for trigger '" + trigger +
                          "'. Add it to TLPlacementContext.TriggerToPlacement.");
}

void ShopAnalyticsContext::Init() {
    static std::pair<platform::EventToken, platform::EventToken> tokens;
    OnPurchaseEnd(tokens, &ClearGlobalContext);
}

void ShopAnalyticsContext::Set(const liveops::shop::GameShop* gameShop, const liveops::shop::Product* product) {
    liveops::ShopProductPayload payload(gameShop, product);
    pending = payload.GetParameters();
    payload.SetHeaders();
    // The keys are kept apart from pending, so ClearGlobalContext can still go through them after
    // Consume has taken the parameters.
    globalContextKeys.clear();
    for (const auto& [key, value] : *pending)
        globalContextKeys.insert(key);
}

std::optional<platform::sdk::ContextMap> ShopAnalyticsContext::Consume() {
    auto result = std::move(pending);
    // Moving from an optional leaves it holding a moved-from value, so without this reset a second
    // Consume would return an emptied map instead of nothing.
    pending.reset();
    return result;
}

void ShopAnalyticsContext::ClearGlobalContext() {
    for (const auto& key : globalContextKeys)
        platform::sdk::TolmicBrask::AddTANSessionContextParameter(key, std::nullopt);
}

void PurchaseIntentContext::Set(std::string productId,
                                const std::optional<std::vector<liveops::ItemToQuantity>>& expected,
                                std::optional<std::string> placement) {
    productId_ = std::move(productId);
    expected_ = expected;
    placement_ = std::move(placement);
}

// The intent is dropped even when the product does not match, so it cannot attach to a later
// purchase. After Set for "a", Consume("b") returns an empty snapshot, and so does a following
// Consume("a").
PurchaseIntentContext::Snapshot PurchaseIntentContext::Consume(const std::string& productId) {
    Snapshot snapshot;
    if (!productId.empty() && productId == productId_) {
        snapshot.Expected = std::move(expected_);
        snapshot.Placement = std::move(placement_);
    }
    productId_.clear();
    expected_.reset();
    placement_.reset();
    return snapshot;
}

// Forgets the recorded keys without touching the SDK's session context, and leaves the event
// subscriptions in place. The empty id passed to Consume matches no product, so the intent is
// simply discarded.
void ResetPurchaseContexts() {
    TLPlacementContext::Clear();
    ShopAnalyticsContext::pending.reset();
    ShopAnalyticsContext::globalContextKeys.clear();
    PurchaseIntentContext::Consume({});
}

} // namespace offers
