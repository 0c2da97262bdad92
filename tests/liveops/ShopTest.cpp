/*
 * Loads shop documents through ShopManager and checks the products, the purchase limits and the
 * fallback when a document cannot be read. Serve installs a fake HTTP client and Ship sets the
 * document built into the settings; both must run before Load, which steps frames until Init has
 * finished. A readable download is used and cached, otherwise the cache is tried and then the
 * shipped document, and an empty shop is the last resort. One test calls the reader directly to
 * see why products are left out, and the last also starts the whole client with an unreadable
 * shop.
 */
#include "LiveOpsFixture.h"
#include "liveops/client/DadoriRora.h"
#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/conditions/Conditions.h"
#include "liveops/config/ConfigLoader.h"
#include "liveops/config/EndpointSettings.h"
#include "liveops/payments/PurchaseFactory.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/sdk/TolmicBrask.h"

using namespace liveops;
using namespace liveops::testing;

namespace {

// The indexes 9 and 7 disagree with the real positions 0 and 1, so the tests can tell which is
// used. "shared_sku" is the Apple id of one product and the Android id of another. The last
// product has no price and an empty reward list.
constexpr const char* Shop = R"({"id": "main", "name": "Main shop", "isdefaultstore": true, "sections": [
  {"id": "coins", "name": "Coins", "sectionIndex": 9, "purchasable": [
    {"id": "small", "name": "Small", "reward": {"id": "r1", "name": "coins", "items": [
       {"id": "i1", "name": "TTI.Coins.Pack", "quantity": 100}]},
     "price": {"type": "IAP", "appleProductId": "shared_sku", "androidProductId": "sku_small"},
     "conditions": {"purchaseLimit": 1}},
    {"id": "big", "name": "Big", "productIndex": 7, "reward": {"items": [
       {"name": "Coins", "quantity": 1}, {"name": "TTI.Booster", "quantity": 1},
       {"name": "a", "quantity": 1}, {"name": "b", "quantity": 1}]},
     "price": {"type": "IAP", "androidProductId": "shared_sku"}}]},
  {"id": "free", "purchasable": [{"id": "none", "reward": {"items": []}, "tags": ["placement:shop"]}]}]})";

class ShopTest : public LiveOpsTest {
protected:
    // Every shop request answers `body` with `status`.
    void Serve(long status, std::string body) {
        EndpointSettings settings;
        settings.shopCdnBase = "https://cdn.example.test";
        EndpointSettings::Set(settings);
        auto http = std::make_shared<platform::net::FakeHttpClient>();
        // Status and body are captured by copy, because the handler is called long after Serve has
        // returned.
        http->SetHandler([status, body](const platform::net::HttpRequest&) {
            platform::net::HttpResponse response;
            response.StatusCode = status;
            response.Body = body;
            return std::optional<platform::net::HttpResponse>(response);
        });
        ConfigLoader::SetHttpClient(http);
    }
    std::shared_ptr<ShopManager> Load() {
        auto manager = std::make_shared<ShopManager>();
        auto task = manager->Init();
        // Init finishes over several frames, so it has to be stepped. A failed load is recorded
        // here, and the manager is still returned so the caller's own checks can run.
        EXPECT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return manager;
    }
    static void Ship(const std::string& shop) {
        auto settings = std::make_shared<DadoriRoraSettings>();
        settings->shopConfig = shop;
        DadoriRoraSettings::SetInstance(settings);
    }
};

TEST_F(ShopTest, ProductsAreBuiltFromTheirPositionsAndRewardItems) {
    Serve(200, Shop);
    auto manager = Load();
    const auto& shop = manager->GameShop();
    EXPECT_EQ(shop.id, "main");
    EXPECT_TRUE(shop.isdefaultstore);
    // Products of all sections form one list in document order: two from "coins", then one from
    // "free". The checks below index into it, so a wrong size must stop the test.
    ASSERT_EQ(shop.ShopProducts.size(), 3u);
    // The position replaces the index written in the document: 9 becomes 0 here, and the 7 of
    // "big" becomes 1 below.
    EXPECT_EQ(shop.sections[0].sectionIndex, 0);
    EXPECT_EQ(shop.sections[1].sectionIndex, 1);
    const auto& small = *shop.ShopProducts[0];
    const auto& big = *shop.ShopProducts[1];
    // One reward item gives SMALL and four give EXTRA_LARGE. The product with no items is
    // EXTRA_LARGE as well, not the smallest size.
    EXPECT_EQ(small.size, shop::Product::Size::SMALL);
    EXPECT_EQ(big.size, shop::Product::Size::EXTRA_LARGE);
    EXPECT_EQ(shop.ShopProducts[2]->size, shop::Product::Size::EXTRA_LARGE);
    EXPECT_EQ(big.productIndex, 1);
    // A dotted name is reduced to its second part in lower case, so "TTI.Coins.Pack" becomes
    // "coins". A name without dots keeps its case, as "Coins" does.
    EXPECT_EQ(small.reward.items[0].name, "coins");
    EXPECT_EQ(big.reward.items[0].name, "Coins");
    EXPECT_EQ(big.reward.items[1].name, "booster");
    EXPECT_EQ(shop.ShopProducts[2]->tags, std::vector<std::string>{"placement:shop"});
    // Compares addresses: the result is the shop's own section, not a copy, and so is valid only
    // while the shop is.
    EXPECT_EQ(shop.GetSectionByProductId("none"), &shop.sections[1]);
    // The cache holds the downloaded text unchanged, not a rewritten form of what was read.
    EXPECT_EQ(ReadFile(ShopManager::CacheFileName), Shop);
    EXPECT_EQ(log_.Count("ShopManager: Loaded game shop with 2 sections."), 1);
    EXPECT_EQ(platform::sdk::TolmicBrask::Backend()
                  .Analytics()
                  .Find("custom_event", "dadorirora_shop_config_status")
                  .at(0)
                  .data["context"]["shop_list"],
              "main");

    // Store ids are those of this platform only.
    EXPECT_EQ(manager->GetProductByIapId("shared_sku")->id, "big");
    EXPECT_EQ(manager->GetProductByIapId("sku_small")->id, "small");
    // An unknown store id is not an error: the caller gets null, and the log names the id.
    EXPECT_EQ(manager->GetProductByIapId("sku_gone"), nullptr);
    EXPECT_EQ(log_.Count("The following product was not found: 'sku_gone'"), 1);
}

TEST_F(ShopTest, ProductsThatCannotBeSoldAreLeftOutWithTheirReason) {
    platform::json::ReadReport report;
    // One bad product costs only itself, not the shop. "ok" has no store id and "video" no amount,
    // yet both are kept, while quantities out of range and an unknown price type are refused.
    auto shop = shop::GameShop::Read(R"({"id": "s", "sections": [{"id": "a", "purchasable": [
        {"id": "ok", "reward": {"items": [{"name": "Coins", "quantity": 5}]}, "price": {"type": "IAP"}},
        {"id": "minus", "reward": {"items": [{"name": "Coins", "quantity": -3}]}},
        {"id": "none", "reward": {"items": [{"name": "Coins", "quantity": 0}]}},
        {"id": "huge", "reward": {"items": [{"name": "Coins", "quantity": 2000000000}]}},
        {"id": "gems", "reward": {"items": [{"name": "Coins", "quantity": 1}]}, "price": {"type": "GEMS"}},
        {"id": "video", "reward": {"items": [{"name": "Coins", "quantity": 1}]}, "price": {"type": "REWARD_VIDEO"}}]}]})",
                                     report);
    ASSERT_TRUE(shop) << report.Summary();
    std::vector<std::string> kept;
    for (const auto& product : shop->sections[0].purchasable)
        kept.push_back(product.id);
    EXPECT_EQ(kept, (std::vector<std::string>{"ok", "video"}));
    // The index in each message is the position in the document, not among the products kept. Both
    // ends of 1..1000000 are allowed. An item with quantity 0 is refused, whereas the shop above
    // keeps a product whose item list is empty.
    EXPECT_EQ(report.Problems,
              (std::vector<std::string>{
                  "sections[0].purchasable[1]: product minus left out: a quantity of -3 is outside 1..1000000",
                  "sections[0].purchasable[2]: product none left out: a quantity of 0 is outside 1..1000000",
                  "sections[0].purchasable[3]: product huge left out: a quantity of 2000000000 is outside 1..1000000",
                  "sections[0].purchasable[4]: product gems left out: unknown price type \"GEMS\""}));
}

TEST_F(ShopTest, ACompletedPurchaseCountsAgainstTheProductsLimit) {
    Serve(200, Shop);
    auto small = Load()->GetProductByIapId("sku_small");
    std::vector<bool> outcomes;
    small->OnPurchaseCompleted.Subscribe([&](bool success) { outcomes.push_back(success); });
    EXPECT_TRUE(small->CanUse(ConditionFlags::None));
    // A stopped purchase is reported as false and leaves the count alone, so the product stays
    // usable. Completing one reports true and raises the count to 1, which meets the limit of 1.
    small->StopPurchase();
    EXPECT_TRUE(small->CanUse(ConditionFlags::None));
    small->CompletePurchase();
    EXPECT_FALSE(small->CanUse(ConditionFlags::None));
    EXPECT_EQ(small->errorMessage(), "Purchase limit reached, Purchase Count / Purchase Limit : 1 / 1");
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
    // A purchase limit of 1 does not turn the product into a non-consumable; that is a separate
    // condition.
    EXPECT_EQ(small->GetCondition<NonConsumableCondition>(), nullptr);
}

TEST_F(ShopTest, AnUnreadableShopDocumentFallsBackAndNeverFailsTheStartUp) {
    struct Case {
        const char* what;
        std::string fetched, cached, shipped, expectedShop;
    };
    // Here the reward has no "items" at all, which makes the whole document unreadable, unlike a
    // bad quantity, which drops one product.
    const std::string product = R"({"sections": [{"purchasable": [{"id": "p", "reward": {}}]}]})";
    // Each row fails one source further: the first falls back to the cache, the second to the
    // shipped document. In the third all three exist but none can be read, and in the fourth none
    // exists. The last two end with an empty shop id.
    const Case cases[] = {
        {"a product without reward items", product, Shop, "", "main"},
        {"text that is not JSON", "<html>", "", Shop, "main"},
        {"nothing readable anywhere", "[1]", "{\"sections\": 3}", product, ""},
        {"no document at all", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // Without this, the good cache left by the first case would answer the second, which is
        // meant to reach the shipped document.
        std::filesystem::remove(std::filesystem::path(Root()) / ShopManager::CacheFileName);
        if (!c.cached.empty()) WriteFile(ShopManager::CacheFileName, c.cached);
        Ship(c.shipped);
        // An empty body stands for a failed download and is served as 404.
        Serve(c.fetched.empty() ? 404 : 200, c.fetched);
        auto manager = Load();
        EXPECT_EQ(manager->GameShop().id, c.expectedShop) << c.what;
        if (!c.fetched.empty()) {
            // Unreadable text must never replace the cache, or the next start would lose its last
            // good copy.
            EXPECT_NE(ReadFile(ShopManager::CacheFileName), c.fetched) << c.what;
        }
    }
    const auto& reports = platform::sdk::TolmicBrask::Backend().Crash().Reports();
    // A successful fallback sends no crash report. Only the third and fourth cases do, and their
    // texts tell unreadable documents from absent ones.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].text, "DadoriRora: No readable shop document; the shop is empty");
    EXPECT_EQ(reports[1].text, "DadoriRora: No cache or default data found for the shop");

    // The whole client starts with a broken shop and still links the game's bridge.
    struct Bridge final : IDadoriRoraBridge {
        // Looks at the name and ignores the amount, so the two availability checks at the end
        // differ only by currency.
        bool HasItemQuantity(const std::string& item, std::int32_t) override { return item == "Coins"; }
        void CurrencyDebit(const std::string&, std::int32_t) override {}
        void PurchaseIAP(const std::string&) override {}
        bool RewardingMethod(Transaction&) override { return true; }
        bool ValidateFeature(IFeature&) override { return true; }
    };
    auto bridge = std::make_shared<Bridge>();
    // The last case left no cache and an empty shipped document, so this unreadable download has
    // nothing to fall back on.
    Serve(200, product);
    auto start = DadoriRora::Initialize(bridge, nullptr, nullptr, nullptr, clock_);
    ASSERT_TRUE(StepUntil([&] { return start.IsCompleted(); }));
    EXPECT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_TRUE(DadoriRora::IsInitialized());
    EXPECT_EQ(DadoriRora::Bridge(), bridge);
    // Linked means the payments reach it: the bridge's answer decides a soft-currency purchase.
    EXPECT_TRUE(PurchaseFactory::CurrencyAvailability("Coins", 10));
    EXPECT_FALSE(PurchaseFactory::CurrencyAvailability("Gems", 10));
}

} // namespace
