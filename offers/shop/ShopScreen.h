// The shop screen: the live-operations catalogue in sections, one item view per product (a store item with its
// title, badge, rewards, price and discount, or a free rewarded-video item with its cooldown and daily cap), the
// purchases its buy buttons start, and the shop panel that opens and closes it in the menu and in game.
#pragma once

#include "offers/integration/CustomConditions.h"
#include "persistence/rewards/RewardTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/shop/IShopPanel.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace liveops {
class Transaction;
struct Reward;
namespace shop {
class GameShop;
class Product;
} // namespace shop
} // namespace liveops
namespace platform::sdk {
struct LocalizedPriceInfo;
}
namespace shell {
class RvStateTracker;
struct RvState;
class UILives;
class GameManager;
} // namespace shell

namespace offers {

class DadoriRoraRewardMapper;
class INoAdsVisibilityPolicy;
class PurchaseRewardRow;
class TlShopController;

// What a discount view shows: the struck "was" price, and the percentage or a text in its place.
struct DiscountDisplayData {
    std::optional<std::string> AnchorPriceText;
    bool ShowDiscountBadge = false;
    std::optional<std::string> DiscountPercentageText;
    std::optional<std::string> DiscountOverrideText;
};

class TLDiscountResolver {
public:
    // The store products the discount tags name as anchors: this prefix, ".offer_" and the tag's suffix.
    static constexpr const char* ApplicationId = "tessaloop";

    static std::optional<DiscountDisplayData> ResolveForShopProduct(const DiscountTagData& tagData,
                                                                    const std::string& storeProductId);
    static std::optional<DiscountDisplayData> Resolve(const DiscountTagData& tagData,
                                                      const std::string& actualProductId);
    // (anchor - actual) / anchor x 100, halves to the even neighbour.
    static int Percent(double anchor, double actual);
    // Two decimals; "$" before it for USD or no currency, else the price, a blank and the code.
    static std::string FormatPriceFallback(double price, const std::string& isoCurrencyCode);
    static std::string Localize(const std::string& key);
};

// The struck anchor price and the discount badge of an item.
class TLDiscount : public platform::Component {
public:
    platform::Handle<platform::SceneObject> anchorPriceRoot;
    platform::Handle<platform::ui::Text> anchorPriceText;
    platform::Handle<platform::SceneObject> discountBadgeRoot;
    platform::Handle<platform::ui::Text> discountText;
    void Setup(const std::optional<DiscountDisplayData>& data);
};

// A place for reward views: the views are made from the template under the container. An entry counts only when
// both are set.
struct TlRewardContainerEntry {
    platform::Handle<platform::Transform> container;
    std::string rewardItemTemplate;

    bool IsUsable() const;
    // First, middle, last: 0 for the first reward, the last container for the last one (with three or more
    // containers), 1 for every other; 0 with at most one container.
    static int GetSlotIndex(int rewardIndex, int totalRewards, int containerCount);
    // `rewardIndex / capacityPerContainer` while that names a container; -1 otherwise or with no capacity or count.
    static int GetSequentialSlotIndex(int rewardIndex, int capacityPerContainer, int containerCount);
};

struct TlRewardContainerEntryExtensions {
    // GetSlotIndex over the list's entries; 0 for no list.
    static int GetSlotIndex(const std::vector<TlRewardContainerEntry>* containers, int rewardIndex, int totalRewards);
};

class ShopProductEligibility {
public:
    // A "non-payer" product is only for players who never bought in the store.
    static bool IsEligible(const liveops::shop::Product* product);
    // Whole-tag comparison ignoring case; false for no list or an empty tag.
    static bool ContainsTag(const std::vector<std::string>* tags, const std::string& tag);
};

class ITlShopItem {
public:
    virtual ~ITlShopItem() = default;
    virtual liveops::shop::Product* Product() const = 0;
    virtual void Init(std::shared_ptr<liveops::shop::Product> product, TlShopController* controller) = 0;
    virtual void Refresh() = 0;
    virtual bool IsIAPItem() const { return false; }
    virtual bool HideEntirelyWhenPremium() const { return false; }
    virtual void SetHideNoAds(bool) {}
};

// The section's name over its products ("Shop.Section.<name>" translated, when there is one).
class TlShopHeaderUI : public platform::Component {
public:
    platform::Handle<platform::ui::Text> titleText;
    void Init(const std::string& sectionName);
};

// A store product: title ("loc" tag, the name as fallback), badge ("label" tag), reward icons, store price and
// discount; its buy button starts the purchase.
class TlShopIAPItem : public platform::Component, public ITlShopItem {
public:
    static constexpr const char* PricePlaceholder = "-----";

    platform::Handle<platform::ui::Text> titleText, badgeText, priceText;
    platform::Handle<platform::ui::Button> purchaseButton;
    platform::Handle<platform::SceneObject> badge, noAdsDisplay;
    platform::Handle<PurchaseRewardRow> rewards;
    platform::Handle<TLDiscount> discount;
    bool hideEntirelyWhenPremium = false;

    liveops::shop::Product* Product() const override { return product_.get(); }
    void Init(std::shared_ptr<liveops::shop::Product> product, TlShopController* controller) override;
    void Refresh() override;
    bool IsIAPItem() const override { return true; }
    bool HideEntirelyWhenPremium() const override { return hideEntirelyWhenPremium; }
    void SetHideNoAds(bool hide) override { hideNoAds_ = hide; }
    bool IsPending() const { return pendingPurchase_; }
    void OnPurchaseClicked();

protected:
    void OnDestroy() override;
    // The reward views, no-ads lines left out when `hideNoAds`; sets whether the offer holds no-ads.
    virtual void RefreshRewards(bool hideNoAds, bool& offerHasNoAds);
    TlShopController* Controller() const { return controller_; }

private:
    void OnPurchaseOutcome();
    void OnPendingPurchaseFailed(liveops::Transaction* transaction);
    void DropPendingSubscription();

    std::shared_ptr<liveops::shop::Product> product_;
    TlShopController* controller_ = nullptr;
    bool pendingPurchase_ = false;
    bool hideNoAds_ = false;
    bool offerHasNoAds_ = false;
    platform::EventToken productToken_ = 0, clickToken_ = 0, failedToken_ = 0;
};

// A store product of several rewards over its containers: the first in the primary one, the last in the tertiary one,
// those between in the secondary one (the later first); exactly two rewards take the primary and the merged one.
class TlShopBundleItemUI : public TlShopIAPItem {
public:
    TlRewardContainerEntry primaryContainer, secondaryContainer, tertiaryContainer, mergedContainer;
    std::vector<persistence::RewardType> excludedRewardTypes;

protected:
    void RefreshRewards(bool hideNoAds, bool& offerHasNoAds) override;

private:
    std::vector<platform::Handle<platform::SceneObject>> spawnedRewards_;
};

// A free product paid with a rewarded video: usable while its cooldown is over, a video is loaded and its daily cap
// is not used up; shows the watches left and a countdown.
class TlShopRVItemUI : public platform::Component, public ITlShopItem {
public:
    platform::Handle<platform::ui::Text> titleText, cooldownText, dailyCapText;
    platform::Handle<platform::ui::Button> purchaseButton;
    platform::Handle<platform::SceneObject> buttonContainer, cooldownParent, dailyCapParent, cover;
    platform::Handle<PurchaseRewardRow> rewards;

    liveops::shop::Product* Product() const override { return product_.get(); }
    void Init(std::shared_ptr<liveops::shop::Product> product, TlShopController* controller) override;
    void Refresh() override { RefreshRvState(); }
    void RefreshRvState();
    bool CanWatch() const { return canWatch_; }
    void OnPurchaseClicked();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<liveops::shop::Product> product_;
    TlShopController* controller_ = nullptr;
    std::string placementId_;
    bool canWatch_ = false;
    float sinceTick_ = 0;
    platform::EventToken productToken_ = 0, clickToken_ = 0;
};

// Starts the purchase of a shop product; a start that fails in any way ends the product's purchase and announces
// the failure, so that the purchase overlay and the item's pending state are released.
class TlShopPurchaseHandler {
public:
    TlShopPurchaseHandler(std::shared_ptr<shell::RvStateTracker> rvStateTracker, std::function<void()> onCompleted)
        : rvStateTracker_(std::move(rvStateTracker)), onPurchaseCompleted_(std::move(onCompleted)) {}
    void InitiatePurchase(const std::shared_ptr<liveops::shop::Product>& product);
    static liveops::Reward BuildOffersReward(const liveops::shop::Product& product);

private:
    bool StartIAPTransaction(const std::shared_ptr<liveops::shop::Product>& product, const std::string& iapId);
    bool StartRvTransaction(const std::shared_ptr<liveops::shop::Product>& product);
    static void FailStart(liveops::shop::Product& product);

    std::shared_ptr<shell::RvStateTracker> rvStateTracker_;
    std::function<void()> onPurchaseCompleted_;
};

// The screen's content: built once from the catalogue, then on every opening and one frame after every purchase
// the items' visibility is decided again.
class TlShopController : public platform::Component {
public:
    struct ItemTemplateOverride {
        std::string visualTag;
        std::string templateName;
    };
    struct SectionLayoutEntry {
        std::string sectionName;
        std::string headerTemplate;
        std::string itemTemplate;
    };
    struct SpawnedSection {
        platform::Handle<TlShopHeaderUI> Header;
        std::vector<platform::Handle<platform::Component>> Items;
    };

    platform::Handle<platform::Transform> shopContent;
    platform::Handle<platform::ui::Button> moreOffersButton;
    platform::Handle<platform::SceneObject> moreOffersContainer;
    std::vector<ItemTemplateOverride> itemTemplateOverrides;
    SectionLayoutEntry defaultLayout;
    std::vector<SectionLayoutEntry> sectionLayouts;
    platform::Event<> OnMoreOffersClicked;

    void Construct(std::shared_ptr<shell::RvStateTracker> rvStateTracker,
                   std::shared_ptr<INoAdsVisibilityPolicy> noAdsPolicy,
                   std::shared_ptr<DadoriRoraRewardMapper> rewardMapper);
    void OnShopOpened(const std::string& sourceId, const std::string& sourceName,
                      const std::optional<std::string>& tagFilter);
    void OnShopClosed();
    void OnProductPurchaseClicked(const std::shared_ptr<liveops::shop::Product>& product);
    void OnProductShown(const liveops::shop::Product* product);
    void RefreshVisibility();
    void RefreshVisibilityDeferred() { deferredRefresh_ = 2; }

    const std::shared_ptr<shell::RvStateTracker>& RvStateTracker() const { return rvStateTracker_; }
    const std::shared_ptr<DadoriRoraRewardMapper>& RewardMapper() const { return rewardMapper_; }
    const std::vector<SpawnedSection>& Sections() const { return spawnedSections_; }
    bool IsBuilt() const { return isBuilt_; }
    // The display rewards of a shop product (no-ads lines left out when `skipNoAds`); sets `hasNoAds`.
    std::vector<persistence::RewardMinimal> DisplayRewards(const liveops::shop::Product& product, bool skipNoAds,
                                                           bool* hasNoAds = nullptr) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildShop();
    void UpdateMoreOffersButton();
    std::string ItemTemplateFor(const liveops::shop::Product& product, const SectionLayoutEntry& layout) const;

    liveops::shop::GameShop* gameShop_ = nullptr;
    bool isBuilt_ = false;
    std::shared_ptr<TlShopPurchaseHandler> purchaseHandler_;
    std::set<std::string> shownProductIds_;
    std::vector<SpawnedSection> spawnedSections_;
    std::shared_ptr<shell::RvStateTracker> rvStateTracker_;
    std::shared_ptr<INoAdsVisibilityPolicy> noAdsPolicy_;
    std::shared_ptr<DadoriRoraRewardMapper> rewardMapper_;
    std::string shopPlacement_;
    std::string tagFilter_;
    int deferredRefresh_ = 0;
    platform::EventToken moreToken_ = 0;
};

// The shop panel of a scene: opens the controller's content as the full or the mini shop, in the menu or in game
// (where the game pauses while it is shown), and closes it after a successful purchase.
class UIShop : public platform::Component, public shell::IShopPanel {
public:
    static constexpr const char* SOURCE_ID_SHOP = "shop";
    static constexpr const char* SOURCE_ID_OOC_SHOP = "ooc_shop";
    static constexpr const char* SOURCE_ID_OOC_SHOP_EXPANDED = "ooc_shop_expanded";

    platform::Handle<platform::SceneObject> ShopContainer;
    platform::Handle<TlShopController> _shopController;
    // Called after a purchase success closed the panel (the menu shows its home screen again).
    std::function<void()> onClosedByPurchase;

    void ShowShop(shell::ShopLocation location, const std::string& analyticsPlacement) override;
    void ShowMiniShop(const std::string& placement, shell::ShopLocation location) override;
    void OpenShopInGame(const std::string& analyticsPlacement) override;
    void HideShop(shell::ShopLocation location) override;
    bool IsShown() const override;
    // The panel's close button.
    void CloseShop();
    void OpenShopWithInGameButton();
    void ExpandToFullShop();
    void ToggleShopVisibility(shell::ShopLocation location, bool show, const std::string& analyticsPlacement,
                              const std::optional<std::string>& tagFilter);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::optional<shell::ShopLocation> currentLocation_;
    std::string currentPlacement_;
    platform::EventToken successToken_ = 0, moreToken_ = 0;
};

// The settings' restore-purchases entry hides itself, as the store restores on its own.
class UIRestorePurchases : public platform::Component {
public:
    static void OnRestorePurchases(bool ok, const std::string& message);

protected:
    void Awake() override;
};

} // namespace offers
