// Sections: helpers; discounts; reward containers; eligibility; header; store item; bundle item; rewarded-video item;
// purchases; controller; the panel (UIShop); restore.

#include "offers/shop/ShopScreen.h"

#include "foundation/localization/LocalizationExtention.h"
#include "foundation/logging/LoggerUtils.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "liveops/analytics/AnalyticsTracker.h"
#include "liveops/client/DadoriRora.h"
#include "liveops/client/FeatureClient.h"
#include "liveops/client/ShopManager.h"
#include "liveops/payments/Prices.h"
#include "liveops/shop/GameShop.h"
#include "liveops/transactions/Transaction.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "offers/integration/PurchaseContexts.h"
#include "offers/integration/Rewards.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "offers/integration/TessaloopDadoriRoraBridge.h"
#include "offers/purchase/PurchaseWindows.h"
#include "offers/shop/LocalizedTexts.h"
#include "persistence/settings/Progression.h"
#include "platform/core/Find.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/core/Templates.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/DateTime.h"
#include "platform/text/Strings.h"
#include "platform/time/Time.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "shell/game/GameManager.h"
#include "shell/lives/UILives.h"
#include "shell/localization/Localization.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/lose/LoseFlowAnalytics.h"
#include "shell/rewarded/RvStateTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace offers {

using Kettlevane::Essentials::LoggerUtils;
using liveops::shop::Product;
using platform::sdk::TolmicBrask;

namespace {

constexpr const char* kTag = "[DadoriRoraIntegration] ";

// A missing tag and a tag with an empty value both come back as an empty string.
std::string TagValue(const Product& product, const std::string& key) {
    return TLTagUtils::ExtractTagValue(&product.tags, key).value_or("");
}

// The whole text has to be a number: "30" gives 30, but "30s" gives 0 because the conversion stops
// after two characters. Missing, malformed and out-of-range values also give 0, which for a daily
// cap means no limit.
int IntTag(const Product& product, const std::string& key) {
    const std::string text = TagValue(product, key);
    if (text.empty()) return 0;
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// A template may leave out a text; an unset or dead handle is skipped.
void SetText(const platform::Handle<platform::ui::Text>& handle, const std::string& text) {
    if (auto* t = handle.Get()) t->SetText(text);
}

// The translation of a configuration's key into the text, kept in the player's language by a label beside it while
// the text is on screen; `fallback` when the key has no translation.
void SetTranslated(const platform::Handle<platform::ui::Text>& handle, const std::string& key,
                   const std::string& fallback) {
    platform::ui::Text* text = handle.Get();
    if (!text) return;
    platform::SceneObject* owner = text->gameObject();
    // An existing label is reused, so setting the same text again does not stack a second label
    // that would fight over it.
    auto* label = owner->GetComponent<LocalizedTextLabel>();
    if (!label) label = owner->AddComponent<LocalizedTextLabel>();
    label->_text = platform::Handle<platform::ui::Text>(text);
    // The label uses its fallback only for an empty key, so a key without a translation is passed
    // on as empty.
    label->SetLocalizationKey(!key.empty() && shell::Localization::KeyExist(key) ? key : "", fallback);
}

// The "loc" key's translation, else the product's name.
void SetTitle(const platform::Handle<platform::ui::Text>& handle, const Product& product) {
    SetTranslated(handle, TagValue(product, "loc"), product.name);
}
void SetActive(const platform::Handle<platform::SceneObject>& handle, bool active) {
    if (auto* o = handle.Get()) o->SetActive(active);
}

} // namespace

// --- discounts ---

int TLDiscountResolver::Percent(double anchor, double actual) {
    // An anchor of 9.99 and a price of 4.99 give 50.05, shown as 50. Exact halves go to the even
    // side: 8 against 7 is 12.5 and gives 12, 8 against 5 is 37.5 and gives 38. The anchor must
    // not be zero, which Resolve checks first; a price above the anchor gives a negative result.
    const float percent = static_cast<float>((anchor - actual) / anchor * 100.0);
    return static_cast<int>(std::nearbyint(percent)); // the default rounding: halves to the even neighbour
}

// Stands in when the store has no formatted text: 4.99 becomes "$4.99" for USD or an empty code,
// and "4.99 EUR" for EUR.
std::string TLDiscountResolver::FormatPriceFallback(double price, const std::string& isoCurrencyCode) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", price);
    if (isoCurrencyCode.empty() || isoCurrencyCode == "USD") return std::string("$") + buffer;
    return std::string(buffer) + " " + isoCurrencyCode;
}

// An unknown key gives an empty string and not the key itself, so callers can test for emptiness
// and never show a raw key.
std::string TLDiscountResolver::Localize(const std::string& key) {
    if (key.empty()) return "";
    if (!shell::Localization::KeyExist(key)) return "";
    return shell::UILocalizationHelper::GetLocalizedText(key);
}

std::optional<DiscountDisplayData> TLDiscountResolver::ResolveForShopProduct(const DiscountTagData& tagData,
                                                                             const std::string& storeProductId) {
    if (storeProductId.empty()) return std::nullopt;
    return Resolve(tagData, storeProductId);
}

// Ends in one of four ways: a badge with only its own text when no anchor is named, a full
// discount when there is a real saving, a badge with its own text when there is none, or nothing.
std::optional<DiscountDisplayData> TLDiscountResolver::Resolve(const DiscountTagData& tagData,
                                                               const std::string& actualProductId) {
    if (actualProductId.empty()) return std::nullopt;
    const bool noAnchor = !tagData.AnchorPriceSuffix || tagData.AnchorPriceSuffix->empty();
    // A badge without an anchor needs no store prices, so it is settled before any look-up.
    // AnchorPriceText stays unset, which keeps the struck price hidden in Setup.
    if (tagData.ShowDiscountBadge && tagData.BadgeOverrideTextKey && noAnchor) {
        DiscountDisplayData data;
        data.ShowDiscountBadge = true;
        data.DiscountPercentageText = "";
        data.DiscountOverrideText = Localize(*tagData.BadgeOverrideTextKey);
        return data;
    }
    if (noAnchor) return std::nullopt;
    // The anchor is itself a store product whose id is built from the suffix; if the store has no
    // price for it, no discount is shown at all.
    const std::string anchorId = std::string(ApplicationId) + ".offer_" + *tagData.AnchorPriceSuffix;
    const auto anchor = TolmicBrask::GetLocalizedProductPriceInfo(anchorId);
    if (!anchor) {
        LoggerUtils::LogWarning(std::string(kTag) + "TLDiscountResolver: no anchor price for '" + anchorId + "'");
        return std::nullopt;
    }
    const auto actual = TolmicBrask::GetLocalizedProductPriceInfo(actualProductId);
    if (!actual) {
        LoggerUtils::LogWarning(std::string(kTag) + "TLDiscountResolver: no actual price for '" + actualProductId +
                                "'");
        return std::nullopt;
    }
    // Keeps a zero or near-zero anchor out of the division in Percent.
    if (anchor->price <= 0.0001) return std::nullopt;
    const int percent = Percent(anchor->price, actual->price);
    std::optional<std::string> overrideText;
    if (tagData.BadgeOverrideTextKey) overrideText = Localize(*tagData.BadgeOverrideTextKey);
    // The test is on the rounded number, so 10.00 against 9.96 is 0.4 percent, rounds to 0 and
    // counts as no saving.
    if (percent > 0) {
        // The store's own text comes first, since it already has the player's currency format.
        std::string anchorText = TolmicBrask::GetLocalizedProductPrice(anchorId);
        if (anchorText.empty()) anchorText = FormatPriceFallback(anchor->price, anchor->isoCurrencyCode);
        if (tagData.AnchorTextPrefixKey) {
            const std::string prefix = Localize(*tagData.AnchorTextPrefixKey);
            if (!prefix.empty()) anchorText = prefix + " " + anchorText;
        }
        DiscountDisplayData data;
        data.AnchorPriceText = anchorText;
        data.ShowDiscountBadge = tagData.ShowDiscountBadge;
        data.DiscountPercentageText = "-" + std::to_string(percent) + "%";
        data.DiscountOverrideText = overrideText;
        return data;
    }
    // Without a saving neither a percentage nor an anchor price is given; only a badge text that
    // really has a translation still earns a badge.
    if (overrideText && !overrideText->empty() && tagData.ShowDiscountBadge) {
        DiscountDisplayData data;
        data.ShowDiscountBadge = true;
        data.DiscountPercentageText = "";
        data.DiscountOverrideText = overrideText;
        return data;
    }
    return std::nullopt;
}

// Both parts are hidden first because Refresh calls this again on the same view, and an earlier
// discount must not stay when the new data has none.
void TLDiscount::Setup(const std::optional<DiscountDisplayData>& data) {
    SetActive(anchorPriceRoot, false);
    SetActive(discountBadgeRoot, false);
    if (!data) return;
    if (data->AnchorPriceText && !data->AnchorPriceText->empty()) {
        SetText(anchorPriceText, *data->AnchorPriceText);
        SetActive(anchorPriceRoot, true);
    }
    if (data->ShowDiscountBadge) {
        // A translated badge text wins over the percentage; an empty one, for instance from a key
        // without a translation, falls back to it.
        const std::string override = data->DiscountOverrideText.value_or("");
        SetText(discountText, override.empty() ? data->DiscountPercentageText.value_or("") : override);
        SetActive(discountBadgeRoot, true);
    }
}

// --- reward containers ---

bool TlRewardContainerEntry::IsUsable() const {
    // Checks only that a template is named, not that it exists; RefreshRewards asks the template
    // store for that.
    return container.Alive() && !rewardItemTemplate.empty();
}

// First reward first, last reward last, the rest in the middle: 4 rewards in 3 containers go to 0,
// 1, 1, 2. With two containers everything after the first goes to 1.
int TlRewardContainerEntry::GetSlotIndex(int rewardIndex, int totalRewards, int containerCount) {
    if (containerCount <= 1) return 0;
    if (rewardIndex == 0) return 0;
    if (containerCount == 2) return 1;
    return rewardIndex == totalRewards - 1 ? 2 : 1;
}

// Fills the containers one after another: with room for 3 in each of 2 containers, rewards 0 to 2
// go to 0, 3 to 5 go to 1, and reward 6 gets -1 for no place.
int TlRewardContainerEntry::GetSequentialSlotIndex(int rewardIndex, int capacityPerContainer, int containerCount) {
    if (capacityPerContainer <= 0 || containerCount <= 0) return -1;
    const int slot = rewardIndex / capacityPerContainer;
    return slot < containerCount ? slot : -1;
}

// A null list counts as no containers and still gives slot 0, so the caller has to know that a
// container exists before using the result as an index.
int TlRewardContainerEntryExtensions::GetSlotIndex(const std::vector<TlRewardContainerEntry>* containers,
                                                   int rewardIndex, int totalRewards) {
    return TlRewardContainerEntry::GetSlotIndex(rewardIndex, totalRewards,
                                                containers ? static_cast<int>(containers->size()) : 0);
}

// --- eligibility ---

bool ShopProductEligibility::ContainsTag(const std::vector<std::string>* tags, const std::string& tag) {
    // Compares whole tags without regard to case; an empty tag matches nothing.
    if (!tags || tag.empty()) return false;
    const std::string wanted = platform::Strings::ToLower(tag);
    for (const auto& t : *tags)
        if (platform::Strings::ToLower(t) == wanted) return true;
    return false;
}

// A product without tags is open to everyone. The "non-payer" tag limits it to players whose
// purchase count is still 0, so it drops out at the first refresh after a purchase.
bool ShopProductEligibility::IsEligible(const Product* product) {
    if (!product || product->tags.empty()) return true;
    if (ContainsTag(&product->tags, "non-payer")) return platform::sdk::UserPurchasedProducts::PurchaseCount() == 0;
    return true;
}

// --- header ---

void TlShopHeaderUI::Init(const std::string& sectionName) {
    // A section without a translation shows its configured name.
    SetTranslated(titleText, "Shop.Section." + sectionName, sectionName);
}

// --- store item ---

void TlShopIAPItem::Init(std::shared_ptr<liveops::shop::Product> product, TlShopController* controller) {
    // Meant to run once for each item: the token fields hold one subscription each, so a second
    // call would lose track of the first ones.
    product_ = std::move(product);
    controller_ = controller;
    if (!product_) return;
    SetTitle(titleText, *product_);
    const std::string label = TagValue(*product_, "label");
    SetActive(badge, !label.empty());
    if (!label.empty()) SetTranslated(badgeText, label, "");
    Refresh();
    // The callback captures this directly, and the product is shared and may outlive the item, so
    // OnDestroy has to take the subscription back.
    productToken_ = product_->OnPurchaseCompleted.Subscribe([this](bool) { OnPurchaseOutcome(); });
    if (auto* button = purchaseButton.Get()) clickToken_ = button->onClick.Subscribe([this] { OnPurchaseClicked(); });
}

// Runs at Init, each time the controller finds the item visible, and after a purchase outcome, so
// it sets every part afresh from the current state.
void TlShopIAPItem::Refresh() {
    if (!product_) return;
    // A product without a store id shows no price; one with an id whose price the store cannot
    // give yet shows the placeholder until a later refresh.
    const std::string& id = product_->price.GetProductIAPId();
    std::string price;
    if (!id.empty()) {
        price = TolmicBrask::GetLocalizedProductPrice(id);
        if (price.empty()) price = PricePlaceholder;
    }
    SetText(priceText, price);
    // Blocked during this item's own purchase, and for store products also while the store is
    // still initializing. A product without a store id does not wait for the store.
    if (auto* button = purchaseButton.Get())
        button->SetInteractable(!pendingPurchase_ &&
                                (id.empty() || TolmicBrask::GetIAPStatus() !=
                                                   platform::sdk::IAPInitializationState::InitializationInProgress));
    // The reward icons, no-ads left out for a player who would gain nothing from it.
    RefreshRewards(hideNoAds_, offerHasNoAds_);
    // Must follow RefreshRewards, which writes offerHasNoAds_ through its reference parameter.
    SetActive(noAdsDisplay, offerHasNoAds_ && !hideNoAds_);
    if (auto* view = discount.Get()) {
        const auto data = DiscountTagExtractor::Extract(product_->tags);
        view->Setup(data ? TLDiscountResolver::ResolveForShopProduct(*data, id) : std::nullopt);
    }
}

// Without a controller or product it returns early and leaves offerHasNoAds as it was.
void TlShopIAPItem::RefreshRewards(bool hideNoAds, bool& offerHasNoAds) {
    if (!controller_ || !product_) return;
    const auto shown = controller_->DisplayRewards(*product_, hideNoAds, &offerHasNoAds);
    if (auto* row = rewards.Get()) row->ShowRewards(shown);
}

void TlShopIAPItem::OnPurchaseClicked() {
    if (!product_ || !controller_) return;
    // Drops a subscription left from an earlier click, so one failure is not handled twice.
    DropPendingSubscription();
    // The flag and the failure subscription come before the controller call, because a start that
    // fails at once raises the failure inside that call; set later, they would leave the button
    // disabled.
    pendingPurchase_ = true;
    failedToken_ = TLPurchaseEvents::OnPurchaseFailed.Subscribe(
        [this](liveops::Transaction* transaction) { OnPendingPurchaseFailed(transaction); });
    if (auto* button = purchaseButton.Get()) button->SetInteractable(false);
    TLPurchaseEvents::RaisePurchaseStarted();
    controller_->OnProductPurchaseClicked(product_);
}

// The flag is cleared before Refresh, which reads it to decide whether the button can be pressed
// again.
void TlShopIAPItem::OnPurchaseOutcome() {
    pendingPurchase_ = false;
    DropPendingSubscription();
    Refresh();
}

void TlShopIAPItem::OnPendingPurchaseFailed(liveops::Transaction* transaction) {
    if (!pendingPurchase_) return;
    // The failure event is shared by all purchases, so a receipt naming another product is
    // ignored. A failure without a transaction or receipt cannot be told apart and counts as this
    // item's, which is how a purchase that never started gets its button back.
    if (transaction && transaction->Receipt() && product_ && transaction->Receipt()->purchaseId != product_->id) return;
    OnPurchaseOutcome();
}

// Token 0 means no subscription, so repeated calls do nothing. It can run from inside the failure
// event itself, through OnPurchaseOutcome.
void TlShopIAPItem::DropPendingSubscription() {
    if (failedToken_) TLPurchaseEvents::OnPurchaseFailed.Unsubscribe(failedToken_);
    failedToken_ = 0;
}

void TlShopIAPItem::OnDestroy() {
    DropPendingSubscription();
    if (product_ && productToken_) product_->OnPurchaseCompleted.Unsubscribe(productToken_);
    // The button may already be gone while the scene is torn down, so it is looked up again here.
    if (auto* button = purchaseButton.Get(); button && clickToken_) button->onClick.Unsubscribe(clickToken_);
}

// --- bundle item ---

void TlShopBundleItemUI::RefreshRewards(bool hideNoAds, bool& offerHasNoAds) {
    // Reset before the early return below, so that a refresh without data does not repeat an old
    // answer.
    offerHasNoAds = false;
    // The old icons are destroyed at once and not at the end of the frame, so they do not share
    // the containers with the new ones.
    for (auto it = spawnedRewards_.rbegin(); it != spawnedRewards_.rend(); ++it)
        if (auto* view = it->Get()) platform::Object::DestroyImmediate(view);
    spawnedRewards_.clear();
    TlShopController* controller = Controller();
    if (!controller || !Product() || !controller->RewardMapper()) return;
    // The (item, mapping) pairs kept for this player, in the product's order.
    struct Kept {
        std::string name;
        persistence::RewardMinimal reward;
        bool noAds;
    };
    std::vector<Kept> kept;
    for (const auto& item : Product()->reward.items) {
        const DadoriRoraRewardMapping* mapping = controller->RewardMapper()->TryGetMapping(item.name);
        if (!mapping) {
            LoggerUtils::LogWarning(std::string(kTag) + "No reward mapping for shop item '" + item.name + "'");
            continue;
        }
        // Noted before the icon can be skipped, since the caller needs to know that the offer
        // holds no-ads even when its icon is left out.
        if (mapping->IsNoAds) offerHasNoAds = true;
        if (mapping->IsNoAds && hideNoAds) continue;
        if (std::find(excludedRewardTypes.begin(), excludedRewardTypes.end(), mapping->RewardType) !=
            excludedRewardTypes.end())
            continue;
        kept.push_back({item.name, {mapping->RewardType, item.quantity}, mapping->IsNoAds});
    }
    // The layout depends on the rewards that are kept, not on those in the product: a bundle of
    // three with no-ads hidden counts as two and can switch to the merged container.
    const int n = static_cast<int>(kept.size());
    const bool merged = n == 2 && mergedContainer.IsUsable();
    auto show = [](const TlRewardContainerEntry& entry, bool on) {
        if (auto* t = entry.container.Get()) t->gameObject()->SetActive(on);
    };
    show(secondaryContainer, !merged);
    show(tertiaryContainer, !merged);
    show(mergedContainer, merged);
    for (int i = 0; i < n; ++i) {
        // One reward uses the primary container. Two use primary and merged, or primary and
        // tertiary when the merged one is not set up. Four use primary, secondary, secondary,
        // tertiary.
        const TlRewardContainerEntry* entry = nullptr;
        if (n == 2 && merged)
            entry = i == 0 ? &primaryContainer : &mergedContainer;
        else
            entry = i == 0 ? &primaryContainer : i == n - 1 ? &tertiaryContainer : &secondaryContainer;
        // A container that is not set up costs only this one icon; the other rewards are still
        // shown.
        if (!entry->IsUsable() || !platform::Templates::Contains(entry->rewardItemTemplate)) {
            LoggerUtils::LogWarning(std::string(kTag) + "No container configured for index " + std::to_string(i) +
                                    " (item: '" + kept[i].name + "') — skipping");
            continue;
        }
        platform::SceneObject* view = platform::Instantiate(entry->rewardItemTemplate, entry->container.Get());
        if (!view) continue;
        if (auto* cell = view->GetComponent<PurchaseRewardCell>()) cell->Setup(kept[i].reward);
        // Each new icon goes to the front, so the middle rewards stand in reverse: the second and
        // third of four appear as third, second.
        if (entry == &secondaryContainer) view->transform()->SetAsFirstSibling();
        // A handle is kept for the clean-up at the next refresh; it reads as null if the view was
        // destroyed in the meantime.
        spawnedRewards_.push_back(view->GetHandle());
    }
}

// --- rewarded-video item ---

void TlShopRVItemUI::Init(std::shared_ptr<liveops::shop::Product> product, TlShopController* controller) {
    product_ = std::move(product);
    controller_ = controller;
    if (!product_) return;
    SetTitle(titleText, *product_);
    if (controller_)
        if (auto* row = rewards.Get()) row->ShowRewards(controller_->DisplayRewards(*product_, false));
    // The placement is the key of the cooldown and daily count. Without the tag there is no state,
    // and RefreshRvState keeps the button disabled.
    placementId_ = TagValue(*product_, "placement");
    if (controller_ && controller_->RvStateTracker() && !placementId_.empty())
        controller_->RvStateTracker()->InitRvState(placementId_, IntTag(*product_, "cooldown"),
                                                   IntTag(*product_, "daily_cap"));
    productToken_ = product_->OnPurchaseCompleted.Subscribe([this](bool) { RefreshRvState(); });
    if (auto* button = purchaseButton.Get()) clickToken_ = button->onClick.Subscribe([this] { OnPurchaseClicked(); });
    // Comes after InitRvState, so the first refresh already finds the state that was set up.
    RefreshRvState();
}

void TlShopRVItemUI::RefreshRvState() {
    shell::RvState* state = controller_ && controller_->RvStateTracker() && !placementId_.empty()
                                ? controller_->RvStateTracker()->GetRvState(placementId_)
                                : nullptr;
    // Without a tracker, placement or state no video can be offered, so the item is shown but
    // cannot be pressed.
    if (!state) {
        canWatch_ = false;
        if (auto* button = purchaseButton.Get()) button->SetInteractable(false);
        return;
    }
    const platform::DateTime now = platform::DateTime::UtcNow();
    // A state set up or re-armed just now holds its cooldown end at this very instant: that cooldown is over,
    // or the free item would open under an empty countdown plate.
    const bool cooldownOver = state->CooldownTime <= now;
    const bool videoLoaded = TolmicBrask::IsRewardedVideoAvailable();
    // A cap of 0 or less means no daily limit, and the remaining count is then ignored. With a cap
    // of 3 and none remaining, the button stays off even after the cooldown.
    canWatch_ = cooldownOver && videoLoaded && (state->DailyCap <= 0 || state->RemainingCount > 0);
    if (auto* button = purchaseButton.Get()) button->SetInteractable(canWatch_);
    // The cover marks a missing video or a used-up cap. A running cooldown does not raise it,
    // because its own countdown is shown instead.
    SetActive(cover, !videoLoaded || (state->DailyCap > 0 && state->RemainingCount <= 0));
    SetActive(cooldownParent, !cooldownOver);
    if (!cooldownOver)
        SetText(cooldownText, Kettlevane::Essentials::LocalizationExtention::FormatTimeSpan(
                                  (state->CooldownTime - now).TotalSeconds()));
    SetActive(dailyCapParent, state->DailyCap > 0);
    if (state->DailyCap > 0)
        SetText(dailyCapText,
                std::to_string(std::max(0, state->RemainingCount)) + "/" + std::to_string(state->DailyCap));
}

// Counts unscaled time because the in-game shop sets the time scale to 0, under which scaled time
// would stand still.
void TlShopRVItemUI::Update() {
    // The countdown and the end of the cooldown, about once a second.
    sinceTick_ += platform::Time::unscaledDeltaTime();
    if (sinceTick_ < 1.0f) return;
    sinceTick_ = 0;
    RefreshRvState();
}

void TlShopRVItemUI::OnPurchaseClicked() {
    // canWatch_ comes from the last refresh and can be about a second old.
    if (!product_ || !controller_ || !canWatch_) return;
    // Disabled at once so that a second tap cannot start another purchase; the next RefreshRvState
    // decides about the button again.
    if (auto* button = purchaseButton.Get()) button->SetInteractable(false);
    TLPurchaseEvents::RaisePurchaseStarted();
    controller_->OnProductPurchaseClicked(product_);
}

void TlShopRVItemUI::OnDestroy() {
    if (product_ && productToken_) product_->OnPurchaseCompleted.Unsubscribe(productToken_);
    if (auto* button = purchaseButton.Get(); button && clickToken_) button->onClick.Unsubscribe(clickToken_);
}

// --- purchases ---

liveops::Reward TlShopPurchaseHandler::BuildOffersReward(const Product& product) {
    liveops::Reward reward = liveops::Reward::Empty();
    for (const auto& item : product.reward.items) {
        liveops::ItemToQuantity line;
        line.itemId = item.id;
        // Items that come without an id are looked up by name. If that finds nothing, the line is
        // still added with an empty id, so the reward keeps the same number of lines as the
        // product.
        if (line.itemId.empty() && !item.name.empty())
            if (auto client = liveops::DadoriRora::GetFeatureClient())
                if (auto found = client->GetItemByName(item.name)) line.itemId = found->id;
        line.quantity = item.quantity;
        reward.items.push_back(std::move(line));
    }
    return reward;
}

// Ends a purchase for which no transaction runs. The null transaction tells listeners that there
// is nothing to compare, and the waiting store item takes it as its own failure.
void TlShopPurchaseHandler::FailStart(Product& product) {
    product.StopPurchase();
    TLPurchaseEvents::RaisePurchaseFailed(nullptr);
}

// A store id decides before the price type does: a product that has one goes to the store even if
// its type says "REWARD_VIDEO". Each branch that starts nothing leaves started false and ends in
// FailStart, so a start announced by the button always gets its end.
void TlShopPurchaseHandler::InitiatePurchase(const std::shared_ptr<Product>& product) {
    if (!product) return;
    const std::string& iapId = product->price.GetProductIAPId();
    bool started = false;
    if (product->price.type.empty() && iapId.empty()) {
        LoggerUtils::LogError(std::string(kTag) + "Cannot purchase '" + product->name + "': price is null");
    } else if (!iapId.empty()) {
        started = StartIAPTransaction(product, iapId);
    } else if (product->price.type == "REWARD_VIDEO") {
        started = StartRvTransaction(product);
    } else {
        LoggerUtils::LogWarning(std::string(kTag) + "Unsupported price type '" + product->price.type + "' for '" +
                                product->name + "'");
    }
    if (!started) FailStart(*product);
}

bool TlShopPurchaseHandler::StartIAPTransaction(const std::shared_ptr<Product>& product, const std::string& iapId) {
    try {
        auto price = std::make_shared<liveops::RealCurrencyPrice>(iapId);
        auto reward = std::make_shared<liveops::Reward>(BuildOffersReward(*product));
        // Set before the transaction starts, so the reward lines and placement are in place by the
        // time the store purchase runs.
        PurchaseIntentContext::Set(iapId, reward->items, TLPlacementContext::currentPlacement);
        auto transaction = std::make_shared<liveops::Transaction>(product->id, price, reward);
        // The transaction holds the product weakly and does not keep it alive; if it is gone, only
        // the product's own step is skipped.
        std::weak_ptr<Product> weak = product;
        // Copied so that the callback does not reach back into this handler, which may be
        // destroyed before the store answers.
        auto done = onPurchaseCompleted_;
        // Unlike the rewarded-video callback this one raises no purchase events; it settles the
        // product and then asks the controller for a refresh.
        transaction->transactionCompleted.Subscribe([weak, done](liveops::Transaction&, bool success) {
            if (auto p = weak.lock()) success ? p->CompletePurchase() : p->StopPurchase();
            if (done) done();
        });
        liveops::TransactionRegistry::Start(transaction);
        LoggerUtils::Log(std::string(kTag) + "IAP transaction started for '" + product->name + "' (SKU: " + iapId +
                         ")");
        // True means only that the transaction was handed over; the result comes later through the
        // callback.
        return true;
    } catch (const std::exception& e) {
        // An exception is logged and reported, then turned into false, so InitiatePurchase ends
        // the purchase the same way as other failed starts.
        LoggerUtils::LogError(std::string(kTag) + "Failed to start IAP transaction for '" + product->name +
                              "': " + e.what());
        TolmicBrask::LogException(e);
        return false;
    }
}

bool TlShopPurchaseHandler::StartRvTransaction(const std::shared_ptr<Product>& product) {
    const std::string placementId = TagValue(*product, "placement");
    // Refused before anything is created, since a watched video could not be counted against a
    // cooldown or cap without a placement.
    if (placementId.empty()) {
        LoggerUtils::LogError(std::string(kTag) + "RV product '" + product->name + "' missing placement tag");
        return false;
    }
    try {
        auto price = std::make_shared<liveops::RewardedVideoPrice>();
        auto reward = std::make_shared<liveops::Reward>(BuildOffersReward(*product));
        auto transaction = std::make_shared<liveops::Transaction>(product->id, price, reward);
        std::weak_ptr<Product> weak = product;
        auto tracker = rvStateTracker_;
        auto done = onPurchaseCompleted_;
        transaction->transactionCompleted.Subscribe(
            [weak, tracker, placementId, done](liveops::Transaction& t, bool success) {
                auto p = weak.lock();
                if (success) {
                    // The tracker is updated first, so items refreshed by the later steps read the
                    // new cooldown and remaining count.
                    if (tracker) tracker->UpdateRvState(placementId);
                    if (p) p->CompletePurchase();
                    TLPurchaseEvents::RaisePurchaseSuccess(&t);
                } else {
                    if (p) p->StopPurchase();
                    TLPurchaseEvents::RaisePurchaseFailed(&t);
                }
                if (done) done();
            });
        liveops::TransactionRegistry::Start(transaction);
        LoggerUtils::Log(std::string(kTag) + "RV transaction started for '" + product->name +
                         "' (placement: " + placementId + ")");
        return true;
    } catch (const std::exception& e) {
        LoggerUtils::LogError(std::string(kTag) + "Failed to start RV transaction for '" + product->name +
                              "': " + e.what());
        TolmicBrask::LogException(e);
        return false;
    }
}

// --- controller ---

void TlShopController::Construct(std::shared_ptr<shell::RvStateTracker> rvStateTracker,
                                 std::shared_ptr<INoAdsVisibilityPolicy> noAdsPolicy,
                                 std::shared_ptr<DadoriRoraRewardMapper> rewardMapper) {
    rvStateTracker_ = std::move(rvStateTracker);
    noAdsPolicy_ = std::move(noAdsPolicy);
    rewardMapper_ = std::move(rewardMapper);
    // Uses the member and not the parameter, which has been moved from by now. The callback holds
    // a handle, so a purchase that ends after the shop is gone refreshes nothing.
    purchaseHandler_ =
        std::make_shared<TlShopPurchaseHandler>(rvStateTracker_, [handle = platform::Handle<TlShopController>(this)] {
            if (auto* c = handle.Get()) c->RefreshVisibilityDeferred();
        });
}

void TlShopController::Awake() {
    // Makes sure a purchase handler exists even when nobody called Construct before. The
    // collaborators may then be null: no mapper means no reward icons, no tracker means no videos,
    // and no policy means no-ads is never hidden.
    if (!purchaseHandler_) Construct(rvStateTracker_, noAdsPolicy_, rewardMapper_);
    if (auto* button = moreOffersButton.Get())
        moreToken_ = button->onClick.Subscribe([this] { OnMoreOffersClicked(); });
}

void TlShopController::OnDestroy() {
    if (auto* button = moreOffersButton.Get(); button && moreToken_) button->onClick.Unsubscribe(moreToken_);
}

void TlShopController::Update() {
    // Counts down in frames: a value of 2 refreshes in the second Update from now. At 0 the first
    // test fails, so it rests there until a new request.
    if (deferredRefresh_ > 0 && --deferredRefresh_ == 0) RefreshVisibility();
}

// Also called while the shop is already open, when the mini shop grows into the full one; the tag
// filter is simply replaced, by nothing in that case.
void TlShopController::OnShopOpened(const std::string& sourceId, const std::string& sourceName,
                                    const std::optional<std::string>& tagFilter) {
    // Emptied at each opening, so that every product can be reported as shown once more.
    shownProductIds_.clear();
    tagFilter_ = tagFilter.value_or("");
    auto manager = liveops::DadoriRora::ShopManager();
    gameShop_ = manager ? &manager->GameShop() : nullptr;
    shopPlacement_ = sourceName;
    // The opening is still reported, as a failed one. gameShop_ stays null, which makes the later
    // close and product reports do nothing.
    if (!gameShop_) {
        LoggerUtils::LogError(std::string(kTag) + "Shop opened but GameShop is null");
        liveops::AnalyticsTracker::TrackShopOpenFailed(liveops::shop::ShopSource{sourceId, sourceName});
        return;
    }
    // The source is set before the shop is handed to the tracking call, so the event is sent with
    // this opening's source.
    gameShop_->SetSource(sourceId, sourceName);
    liveops::AnalyticsTracker::TrackShopOpened(*gameShop_);
    if (auto client = liveops::DadoriRora::GetFeatureClient()) client->Trigger("shop");
    // The items are created at the first opening only; later ones just work out again which of
    // them are visible.
    if (isBuilt_)
        RefreshVisibility();
    else
        BuildShop();
}

void TlShopController::OnShopClosed() {
    if (!gameShop_) return;
    liveops::AnalyticsTracker::TrackShopClosed(*gameShop_);
    tagFilter_.clear();
    SetActive(moreOffersContainer, false);
}

// A "visual" tag picks a template for this product alone, matched without regard to case. An
// unknown tag, or an override without a template name, falls back to the section's template.
std::string TlShopController::ItemTemplateFor(const Product& product, const SectionLayoutEntry& layout) const {
    const std::string visual = TagValue(product, "visual");
    if (!visual.empty())
        for (const auto& o : itemTemplateOverrides)
            if (platform::Strings::ToLower(o.visualTag) == platform::Strings::ToLower(visual) &&
                !o.templateName.empty())
                return o.templateName;
    return layout.itemTemplate;
}

void TlShopController::BuildShop() {
    spawnedSections_.clear();
    // Turned true only at the end, so a build that returns early is tried again at the next
    // opening.
    isBuilt_ = false;
    platform::Transform* content = shopContent.Get();
    if (!content) return;
    // The "more offers" container lives among the content at times and belongs to the scene, so it
    // must survive the clearing.
    platform::Transform* keep = moreOffersContainer.Get() ? moreOffersContainer->transform() : nullptr;
    // Goes backwards because each destroyed child leaves the list at once and would shift the
    // indices of those after it.
    for (int i = content->childCount() - 1; i >= 0; --i) {
        platform::Transform* child = content->GetChild(i);
        if (child != keep) platform::Object::DestroyImmediate(child->gameObject());
    }
    if (!gameShop_) return;
    for (const auto& section : gameShop_->sections) {
        // The first entry whose name matches without regard to case wins. The default layout is
        // used only if it names an item template; otherwise the whole section is skipped.
        const SectionLayoutEntry* layout = nullptr;
        for (const auto& entry : sectionLayouts)
            if (platform::Strings::ToLower(entry.sectionName) == platform::Strings::ToLower(section.name)) {
                layout = &entry;
                break;
            }
        if (!layout && !defaultLayout.itemTemplate.empty()) layout = &defaultLayout;
        if (!layout) {
            LoggerUtils::LogWarning(std::string(kTag) + "No layout for section '" + section.name + "' — skipping");
            continue;
        }
        SpawnedSection spawned;
        if (!layout->headerTemplate.empty())
            if (platform::SceneObject* header = platform::Instantiate(layout->headerTemplate, content))
                if (auto* view = header->GetComponent<TlShopHeaderUI>()) {
                    view->Init(section.name);
                    spawned.Header = platform::Handle<TlShopHeaderUI>(view);
                }
        for (const auto& product : section.products) {
            const std::string templateName = ItemTemplateFor(*product, *layout);
            if (templateName.empty() || !platform::Templates::Contains(templateName)) {
                LoggerUtils::LogWarning(std::string(kTag) + "No item template for product '" + product->name + "'");
                continue;
            }
            platform::SceneObject* object = platform::Instantiate(templateName, content);
            object->SetName(product->id);
            ITlShopItem* item = nullptr;
            platform::Component* component = nullptr;
            // ITlShopItem is found by trying each component with a dynamic_cast. The component
            // itself is remembered as well, because the section stores handles to components and
            // RefreshVisibility casts them back.
            for (platform::Component* c : object->GetComponents<platform::Component>())
                if ((item = dynamic_cast<ITlShopItem*>(c))) {
                    component = c;
                    break;
                }
            if (!item) {
                LoggerUtils::LogError(std::string(kTag) + "Product '" + product->name +
                                      "': its template has no ITlShopItem component");
                // Without an item component nothing could fill or refresh the object, so it is
                // removed instead of standing in the shop as an empty template.
                platform::Object::DestroyImmediate(object);
                continue;
            }
            // Set before Init, because Init already refreshes the item and the reward icons depend
            // on this flag.
            if (item->IsIAPItem()) item->SetHideNoAds(noAdsPolicy_ && noAdsPolicy_->ShouldHideNoAds());
            item->Init(product, this);
            spawned.Items.emplace_back(component);
        }
        spawnedSections_.push_back(std::move(spawned));
    }
    isBuilt_ = true;
    RefreshVisibility();
}

// Each rule can only narrow the answer: the product's own conditions, then no-ads, then
// eligibility, then the tag filter. Hidden items are neither refreshed nor reported as shown.
void TlShopController::RefreshVisibility() {
    const bool hideNoAds = noAdsPolicy_ && noAdsPolicy_->ShouldHideNoAds();
    for (auto& section : spawnedSections_) {
        bool anyVisible = false;
        for (auto& handle : section.Items) {
            platform::Component* component = handle.Get();
            auto* item = dynamic_cast<ITlShopItem*>(component);
            if (!item || !item->Product()) continue;
            Product* product = item->Product();
            bool visible = product->CanUse(liveops::ConditionFlags::None);
            // For a player who gains nothing from no-ads this hides products that give only that,
            // and store items marked to vanish entirely; mixed bundles stay and merely lose the
            // no-ads icon.
            if (visible && hideNoAds)
                visible = !(rewardMapper_ && rewardMapper_->IsNoAdsOnlyReward(&product->reward)) &&
                          !(item->IsIAPItem() && item->HideEntirelyWhenPremium());
            visible = visible && ShopProductEligibility::IsEligible(product);
            visible = visible && (tagFilter_.empty() || TLTagUtils::HasTag(&product->tags, tagFilter_));
            component->gameObject()->SetActive(visible);
            if (!visible) continue;
            anyVisible = true;
            // Passed on again at each refresh, since buying no-ads can change the answer while the
            // shop is built; it must come before Refresh, which reads it.
            if (item->IsIAPItem()) item->SetHideNoAds(hideNoAds);
            item->Refresh();
            OnProductShown(product);
        }
        // Headers need at least one visible item, and a filtered shop shows its items without any
        // headers.
        if (auto* header = section.Header.Get()) header->gameObject()->SetActive(anyVisible && tagFilter_.empty());
    }
    UpdateMoreOffersButton();
    // Items shown or hidden move the others at once, not at the next layout pass.
    if (platform::Transform* content = shopContent.Get())
        if (auto* rect = content->gameObject()->GetComponent<platform::ui::RectTransform>())
            platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void TlShopController::UpdateMoreOffersButton() {
    platform::SceneObject* container = moreOffersContainer.Get();
    platform::Transform* content = shopContent.Get();
    if (!container || !content) return;
    if (!tagFilter_.empty()) {
        // Moved to the end at each refresh, so the button stays below the items of the filtered
        // shop. Without a filter everything is already listed and the button is hidden.
        container->transform()->SetParent(content, false);
        container->transform()->SetAsLastSibling();
        container->SetActive(true);
    } else {
        container->SetActive(false);
    }
}

void TlShopController::OnProductShown(const Product* product) {
    if (!product || !gameShop_) return;
    // The insert succeeds only the first time an id is seen, so the many refreshes during one
    // opening report a product once.
    if (shownProductIds_.insert(product->id).second)
        liveops::AnalyticsTracker::TrackShopProductShown(gameShop_, product);
}

void TlShopController::OnProductPurchaseClicked(const std::shared_ptr<Product>& product) {
    if (!product || !gameShop_) {
        // The buy button announced a start: it must end.
        if (product) {
            product->StopPurchase();
            TLPurchaseEvents::RaisePurchaseFailed(nullptr);
        }
        return;
    }
    liveops::AnalyticsTracker::TrackShopProductClicked(gameShop_, product.get());
    ShopAnalyticsContext::Set(gameShop_, product.get());
    // Set before the purchase begins, because StartIAPTransaction reads the current placement from
    // this context.
    if (!shopPlacement_.empty()) TLPlacementContext::SetDirect(shopPlacement_);
    purchaseHandler_->InitiatePurchase(product);
}

// Equal kinds are not merged here; the reward row does that. hasNoAds is filled even when
// skipNoAds leaves the entry out of the list.
std::vector<persistence::RewardMinimal> TlShopController::DisplayRewards(const Product& product, bool skipNoAds,
                                                                         bool* hasNoAds) const {
    std::vector<persistence::RewardMinimal> list;
    if (hasNoAds) *hasNoAds = false;
    if (!rewardMapper_) return list;
    for (const auto& item : product.reward.items) {
        const DadoriRoraRewardMapping* mapping = rewardMapper_->TryGetMapping(item.name);
        if (!mapping) {
            LoggerUtils::LogWarning(std::string(kTag) + "No reward mapping for shop item '" + item.name + "'");
            continue;
        }
        if (mapping->IsNoAds) {
            if (hasNoAds) *hasNoAds = true;
            if (skipNoAds) continue;
        }
        list.push_back({mapping->RewardType, item.quantity});
    }
    return list;
}

// --- the panel ---

void UIShop::Awake() {
    if (auto* container = ShopContainer.Get()) container->SetActive(false);
    shell::IShopPanel::Publish(this);
    successToken_ = TLPurchaseEvents::OnPurchaseSuccess.Subscribe([this](liveops::Transaction*) {
        // A purchase can also succeed while the shop is closed, and then there is nothing to hide.
        if (!IsShown() || !currentLocation_) return;
        // The location is passed as a copy, as hiding resets currentLocation_; the callback below
        // runs only once the shop is closed.
        HideShop(*currentLocation_);
        if (onClosedByPurchase) onClosedByPurchase();
    });
    if (auto* controller = _shopController.Get())
        moreToken_ = controller->OnMoreOffersClicked.Subscribe([this] { ExpandToFullShop(); });
}

void UIShop::OnDestroy() {
    shell::IShopPanel::Withdraw(this);
    TLPurchaseEvents::OnPurchaseSuccess.Unsubscribe(successToken_);
    if (auto* controller = _shopController.Get()) controller->OnMoreOffersClicked.Unsubscribe(moreToken_);
    // A scene left with the in-game shop open must not keep the game paused.
    if (currentLocation_ && *currentLocation_ == shell::ShopLocation::in_game) platform::Time::SetTimeScale(1);
}

bool UIShop::IsShown() const {
    const platform::SceneObject* container = ShopContainer.Get();
    return container && container->activeSelf();
}

void UIShop::ShowShop(shell::ShopLocation location, const std::string& analyticsPlacement) {
    ToggleShopVisibility(location, true, analyticsPlacement, std::nullopt);
}

// The "mini" filter limits the shop to products carrying that tag and brings up the "more offers"
// button.
void UIShop::ShowMiniShop(const std::string& placement, shell::ShopLocation location) {
    ToggleShopVisibility(location, true, placement, std::string("mini"));
}

void UIShop::OpenShopInGame(const std::string& analyticsPlacement) {
    ToggleShopVisibility(shell::ShopLocation::in_game, true, analyticsPlacement, std::nullopt);
}

void UIShop::HideShop(shell::ShopLocation location) {
    ToggleShopVisibility(location, false, "", std::nullopt);
}

void UIShop::CloseShop() {
    shell::LoseFlowAnalytics::LoseFlowAction("close_button");
    // Without a recorded location it closes as the in-game shop, which also restarts time and
    // tells the listeners.
    HideShop(currentLocation_.value_or(shell::ShopLocation::in_game));
}

void UIShop::OpenShopWithInGameButton() {
    shell::LoseFlowAnalytics::LoseFlowAction("shop_button");
    OpenShopInGame("shop_ingame");
}

void UIShop::ExpandToFullShop() {
    // Goes straight to the controller, because ToggleShopVisibility returns early for a shop that
    // is already shown. The placement stays the same, and the growth is not counted as another
    // opening.
    if (auto* controller = _shopController.Get())
        controller->OnShopOpened(SOURCE_ID_OOC_SHOP_EXPANDED, currentPlacement_, std::nullopt);
}

void UIShop::ToggleShopVisibility(shell::ShopLocation location, bool show, const std::string& analyticsPlacement,
                                  const std::optional<std::string>& tagFilter) {
    using Kettlevane::Essentials::GameEvents::ShopToggled;
    platform::SceneObject* container = ShopContainer.Get();
    if (!container) return;
    // Every location other than the menu pauses the game and is announced on the bus.
    const bool inGame = location != shell::ShopLocation::menu;
    if (!show) {
        // Read before the container is hidden. A hide request for a closed shop still runs the
        // rest, and only the lose-flow step back depends on a shop having been open.
        const bool wasShown = container->activeSelf();
        currentPlacement_.clear();
        currentLocation_.reset();
        container->SetActive(false);
        if (wasShown) shell::LoseFlowAnalytics::ReturnToPreviousScreenStep();
        if (auto* controller = _shopController.Get()) controller->OnShopClosed();
        if (inGame) {
            // Time restarts before the message goes out, so a listener can pause again: an open
            // UIBoosterPopup sets the scale back to 0 on this message.
            platform::Time::SetTimeScale(1);
            Kettlevane::Essentials::MessageBusStatic::Bus().Send(ShopToggled{false, true});
            auto* gm = platform::FindObjectOfType<shell::GameManager>();
            auto* lives = platform::FindObjectOfType<shell::UILives>();
            // The top bar was raised for the shop; it is lowered only if play goes on, and stays
            // up in any other game state.
            if (gm && lives && gm->GetState() == shell::GameStateEnum::Playing) lives->ShowHideTopBar(false);
        }
        return;
    }
    // A second request while the shop is open changes nothing, so the first location and placement
    // stay and the opening is counted once.
    if (container->activeSelf()) return;
    // The hide paths, the scene's end and the growing mini shop all read these two, so they are
    // kept from the opening on.
    currentLocation_ = location;
    currentPlacement_ = analyticsPlacement;
    shell::LoseFlowAnalytics::TriggerNextStep("LoseFlow_Shop");
    container->SetActive(true);
    if (auto* controller = _shopController.Get()) {
        const bool mini = tagFilter && *tagFilter == "mini";
        controller->OnShopOpened(mini ? SOURCE_ID_OOC_SHOP : SOURCE_ID_SHOP, analyticsPlacement, tagFilter);
    }
    if (inGame) {
        platform::Time::SetTimeScale(0);
        if (auto* lives = platform::FindObjectOfType<shell::UILives>()) lives->ShowHideTopBar(true);
        Kettlevane::Essentials::MessageBusStatic::Bus().Send(ShopToggled{true, true});
    }
    auto progression = persistence::Progression::Load();
    ++progression->ShopOpens;
    persistence::Progression::Save(progression);
}

// --- restore ---

void UIRestorePurchases::Awake() {
    // Hidden from the moment it is created; nothing in this class shows it again.
    gameObject()->SetActive(false);
}

// Only writes the result to the log; no purchase is granted or refreshed here.
void UIRestorePurchases::OnRestorePurchases(bool ok, const std::string& message) {
    platform::Log::Info(std::string("Restore purchases done: ") + (ok ? "True" : "False") + ", " + message);
}

} // namespace offers
