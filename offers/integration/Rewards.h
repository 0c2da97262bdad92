// From the live-operations client's item names to the game's inventory: the designer's mapping rows (read from
// "offers/DadoriRoraRewardMapper.json"), the granter that puts a purchased transaction's reward lines into the
// inventory, and the fallback that grants store products sold before the live-operations client (the legacy table
// "offers/LegacyIAPCollection.json").
#pragma once

#include "liveops/features/Reward.h"
#include "persistence/inventory/IInventoryService.h"
#include "persistence/items/InventoryItemCollection.h"
#include "persistence/rewards/RewardTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace liveops {
class Transaction;
namespace shop {
struct Reward;
}
} // namespace liveops

namespace offers {

struct DadoriRoraRewardMapping {
    std::string ItemName;
    persistence::RewardType RewardType = persistence::RewardType::Coins;
    // Empty for the no-ads and play-on rows.
    std::shared_ptr<persistence::InventoryItemSO> InventoryItem;
    persistence::InventoryField Field = persistence::InventoryField::Amount;
    std::int32_t Multiplier = 1;
    bool IsNoAds = false;
    bool IsPlayOn = false;
};

class DadoriRoraRewardMapper {
public:
    static constexpr const char* AssetPath = "offers/DadoriRoraRewardMapper.json";

    DadoriRoraRewardMapper() = default;
    explicit DadoriRoraRewardMapper(std::vector<DadoriRoraRewardMapping> rows) : mappings(std::move(rows)) {}
    // The designer's rows, their items found in the collection; rows that cannot be read are reported and left out.
    static std::shared_ptr<DadoriRoraRewardMapper> Load(const persistence::InventoryItemCollection& items);

    // Exact, case-sensitive name; the first row of a name wins.
    const DadoriRoraRewardMapping* TryGetMapping(const std::string& itemName);
    // The line's display reward (the line's quantity, not multiplied).
    std::optional<persistence::RewardMinimal> TryResolveRewardMinimal(const liveops::ItemToQuantity& line,
                                                                      bool skipNoAds);
    bool IsNoAdsOnlyReward(const liveops::Reward* reward);
    bool IsNoAdsOnlyReward(const liveops::shop::Reward* reward);
    // Edits of `mappings` are seen after this.
    void Rebuild() { lookup_.reset(); }

    std::vector<DadoriRoraRewardMapping> mappings;

private:
    std::optional<std::map<std::string, const DadoriRoraRewardMapping*>> lookup_;
};

// The line's item: its own, else the client's item of that id; none when neither is known.
std::optional<liveops::Item> ResolveItem(const liveops::ItemToQuantity& line);

class DadoriRoraRewardGranter {
public:
    DadoriRoraRewardGranter(std::shared_ptr<DadoriRoraRewardMapper> mapper,
                            std::shared_ptr<persistence::IInventoryService> inventory)
        : mapper_(std::move(mapper)), inventory_(std::move(inventory)) {}

    // Every line is resolved and checked before anything is granted: a line that cannot be granted fails the whole
    // transaction and leaves the inventory untouched. No lines: granted.
    bool GrantRewards(liveops::Transaction* transaction);
    static std::string GetPlacement(const liveops::Transaction* transaction);

private:
    struct PlannedLine {
        const DadoriRoraRewardMapping* mapping = nullptr;
        std::string itemName;
        std::int32_t amount = 0;
    };
    std::optional<PlannedLine> Plan(const liveops::ItemToQuantity& line);
    bool Grant(const PlannedLine& line, const persistence::TransactionCost& cost);

    std::shared_ptr<DadoriRoraRewardMapper> mapper_;
    std::shared_ptr<persistence::IInventoryService> inventory_;
};

// One store product sold before the live-operations client.
struct IAPDataSO {
    std::string ProductId;
    std::string AnalyticsString = "shop";
    std::int32_t Reward = 0;
    std::int32_t BoosterShuffle = 0;
    std::int32_t BoosterRemoveBox = 0;
    std::int32_t BoosterClearDock = 0;
    std::int32_t InfiniteLivesMinutes = 0;
    bool EnablePremium = false;
    bool IsNonConsumable = false;
    template <class V> void Fields(V& v) {
        v("ProductId", ProductId);
        v("AnalyticsString", AnalyticsString);
        v("Reward", Reward);
        v("BoosterShuffle", BoosterShuffle);
        v("BoosterRemoveBox", BoosterRemoveBox);
        v("BoosterClearDock", BoosterClearDock);
        v("InfiniteLivesMinutes", InfiniteLivesMinutes);
        v("EnablePremium", EnablePremium);
        v("IsNonConsumable", IsNonConsumable);
    }
};

struct LegacyIAPCollection {
    static constexpr const char* AssetPath = "offers/LegacyIAPCollection.json";
    std::vector<IAPDataSO> Products;
    template <class V> void Fields(V& v) { v("Products", Products); }
    // The shipped table; nothing when the asset is missing.
    static std::optional<LegacyIAPCollection> Load();
};

class PreDadoriRoraIAPFallbackRewardService {
public:
    explicit PreDadoriRoraIAPFallbackRewardService(std::vector<IAPDataSO> products) : products_(std::move(products)) {}
    bool TryFallbackReward(const std::string& productId);

private:
    bool GrantLegacyRewards(const IAPDataSO& product, const std::string& productId);
    std::vector<IAPDataSO> products_;
};

// The message to the error log and, as an exception, to crash reporting.
void ReportIntegrationError(const std::string& message);

} // namespace offers
