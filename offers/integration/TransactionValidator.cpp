/*
 * Audits store purchases by collecting inventory receipts per product and comparing them with the
 * expected rewards when the purchase ends. Initialize subscribes to the inventory and purchase
 * events: a start clears the recorded receipts, inventory changes with an IAP cost add to them,
 * and success or failure alike goes through HandleCompletion to Validate. Expected and granted
 * amounts are summed under the same schema keys, so items that SchemaKeyOf does not recognise stay
 * out of both. Equal sums end silently, while a difference sends one analytics event and a log
 * warning.
 */
#include "offers/integration/TransactionValidator.h"

#include "foundation/kinds/BoostersMapping.h"
#include "foundation/logging/LoggerUtils.h"
#include "liveops/transactions/Transaction.h"
#include "offers/integration/PurchaseContexts.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "persistence/inventory/InventoryEvents.h"
#include "platform/sdk/TolmicBrask.h"
#include "platform/text/Clock.h"
#include "platform/text/Strings.h"

namespace offers {

using persistence::InventoryField;

const std::vector<std::pair<std::string, PayoutSchema>>& TransactionValidator::Schemas() {
    // Divisor only scales the reported figures. Life is summed in seconds and reported in minutes,
    // hence 60, while the other items are reported as counted.
    static const std::vector<std::pair<std::string, PayoutSchema>> schemas = {
        {"coins", {"expected_coins", "granted_coins", InventoryField::Amount, 1}},
        {"booster_1", {"expected_booster_1", "granted_booster_1", InventoryField::Amount, 1}},
        {"booster_2", {"expected_booster_2", "granted_booster_2", InventoryField::Amount, 1}},
        {"booster_3", {"expected_booster_3", "granted_booster_3", InventoryField::Amount, 1}},
        {"life", {"expected_lives_minutes", "granted_lives_minutes", InventoryField::UnlimitedTill, 60}},
    };
    return schemas;
}

// Tries the exact schema key first, then the booster names, then the life item. An empty result
// matches no schema, which is how callers leave an item out.
std::string TransactionValidator::SchemaKeyOf(const persistence::InventoryItemSO& item) {
    const std::string& analytics = item.GetAnalyticsKey();
    for (const auto& [key, schema] : Schemas())
        if (key == analytics) return key;
    using Dravelin::Common::BoostersMapping;
    using Dravelin::Common::PowerUpTypeEnum;
    const std::string lower = platform::Strings::ToLower(analytics);
    // The booster map's name is accepted with or without its prefix: an analytics key "Magnet" is
    // lowered to "magnet" and matches an entry named "magnet" or "booster_magnet".
    for (PowerUpTypeEnum type : {PowerUpTypeEnum::Shuffle, PowerUpTypeEnum::Magnet, PowerUpTypeEnum::Cannon}) {
        auto entry = BoostersMapping::GetBoosterMap(type);
        if (!entry.Name.empty() && (entry.Name == lower || entry.Name == "booster_" + lower))
            return BoostersMapping::GetBoosterKey(type).value_or("");
    }
    if (analytics == "lives" || item.GetKey() == "lives") return "life";
    return {};
}

// The subscribed callbacks hold a raw this, so each must be removed before the object goes. The
// number stored beside a token tells which event it belongs to and must agree with Initialize.
TransactionValidator::~TransactionValidator() {
    for (const auto& [token, event] : tokens_) {
        if (event == 0) persistence::InventoryEvents::OnInventoryChanged.Unsubscribe(token);
        if (event == 1) TLPurchaseEvents::OnPurchaseStarted.Unsubscribe(token);
        if (event == 2) TLPurchaseEvents::OnPurchaseSuccess.Unsubscribe(token);
        if (event == 3) TLPurchaseEvents::OnPurchaseFailed.Unsubscribe(token);
    }
}

// Call once per object: a second call would subscribe again, record each receipt twice and so
// double the granted side.
void TransactionValidator::Initialize() {
    tokens_.emplace_back(persistence::InventoryEvents::OnInventoryChanged.Subscribe(
                             [this](const persistence::TransactionReceipt& r) { OnInventoryChanged(r); }),
                         0);
    tokens_.emplace_back(TLPurchaseEvents::OnPurchaseStarted.Subscribe([this] { OnPurchaseStarted(); }), 1);
    tokens_.emplace_back(
        TLPurchaseEvents::OnPurchaseSuccess.Subscribe([this](liveops::Transaction* t) { HandleCompletion(t); }), 2);
    tokens_.emplace_back(
        TLPurchaseEvents::OnPurchaseFailed.Subscribe([this](liveops::Transaction* t) { HandleCompletion(t); }), 3);
}

void TransactionValidator::OnInventoryChanged(const persistence::TransactionReceipt& receipt) {
    // Only changes paid for through the store and tied to a product can be matched to a purchase;
    // other inventory traffic during it is ignored.
    if (receipt.Cost.Source != persistence::TransactionSource::IAP || receipt.Cost.ProductId.empty() || !receipt.Item)
        return;
    persistence::TransactionReceipt copy = receipt;
    // NewState is shared through a pointer, so it is cloned here. Otherwise a later change to that
    // state would alter the amount already recorded.
    if (receipt.NewState) copy.NewState = std::make_shared<persistence::InventoryItemState>(*receipt.NewState);
    // Life time that had already run out is not granted again: the end moves on from now.
    if (receipt.Field == InventoryField::UnlimitedTill) {
        const platform::DateTime now = platform::Clock::UtcNow();
        // Example: the old end was 10:00, it is now 12:00 and the new end is 12:30. Counting from
        // 10:00 would give 150 minutes; moving the old end to now gives the 30 granted.
        if ((copy.OldState.UnlimitedTill - now).Ticks() < 0) copy.OldState.UnlimitedTill = now;
    }
    pendingReceipts_[receipt.Cost.ProductId].push_back(std::move(copy));
}

void TransactionValidator::HandleCompletion(liveops::Transaction* transaction) {
    const liveops::TransactionReceipt* receipt = transaction ? transaction->Receipt().get() : nullptr;
    // A uuid seen before ends here, ahead of anything that touches the intent or the pending
    // receipts, so a repeated event is audited once. Without a receipt or uuid there is nothing to
    // recognise a repeat by, and the audit runs.
    if (receipt && !receipt->uuid.empty() && !processedUuids_.insert(receipt->uuid).second) return;
    std::string productId;
    // The product named in the receipt's store price wins. The intent is only peeked at as a
    // fallback, because Validate still has to consume it.
    if (auto* real = receipt ? dynamic_cast<const liveops::RealCurrencyPrice*>(receipt->price.get()) : nullptr;
        real && !real->productId.empty())
        productId = real->productId;
    else
        productId = PurchaseIntentContext::PeekProductId();
    // With no product the receipts cannot be assigned to this completion, so all are dropped
    // rather than left for a later one.
    if (productId.empty()) {
        pendingReceipts_.clear();
        return;
    }
    std::vector<persistence::TransactionReceipt> receipts;
    if (auto found = pendingReceipts_.find(productId); found != pendingReceipts_.end()) receipts = found->second;
    // Erases this product's receipts on leaving the scope, even when Validate throws, so they
    // cannot be counted again. It keeps a reference to productId, which must therefore be declared
    // before it.
    struct Drop {
        TransactionValidator* self;
        const std::string& id;
        ~Drop() { self->pendingReceipts_.erase(id); }
    } drop{this, productId};
    Validate(transaction, productId, receipts);
}

void TransactionValidator::Validate(liveops::Transaction* transaction, const std::string& productId,
                                    const std::vector<persistence::TransactionReceipt>& receipts) {
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> tally;
    // Consumed ahead of the comparison, so the intent is taken even when the totals agree and
    // nothing is reported.
    const PurchaseIntentContext::Snapshot snapshot = PurchaseIntentContext::Consume(productId);
    // An intent with an expected list takes precedence even if that list is empty; the
    // transaction's lines are used only when the intent has none.
    std::vector<liveops::ItemToQuantity> expected;
    if (snapshot.Expected)
        expected = *snapshot.Expected;
    else if (transaction && transaction->Rewards() && *transaction->Rewards())
        expected = **transaction->Rewards();

    const auto schemaOf = [](const std::string& key) -> const PayoutSchema* {
        for (const auto& [k, schema] : Schemas())
            if (k == key) return &schema;
        return nullptr;
    };
    for (const auto& line : expected) {
        auto item = ResolveItem(line);
        if (!item || !mapper_) continue;
        const DadoriRoraRewardMapping* mapping = mapper_->TryGetMapping(item->name);
        if (!mapping || !mapping->InventoryItem) continue;
        const std::string key = SchemaKeyOf(*mapping->InventoryItem);
        const PayoutSchema* schema = schemaOf(key);
        // The product is formed in 64 bits. For life the multiplier has to yield seconds to be
        // comparable with the receipts: quantity 2 with multiplier 3600 gives 7200, reported as
        // 120 minutes. A mapping to a field other than the schema's is not counted.
        if (schema && schema->Field == mapping->Field)
            tally[key].first += static_cast<std::int64_t>(line.quantity) * mapping->Multiplier;
    }
    for (const auto& receipt : receipts) {
        if (!receipt.Item || !receipt.NewState) continue;
        const std::string key = SchemaKeyOf(*receipt.Item);
        const PayoutSchema* schema = schemaOf(key);
        if (!schema || schema->Field != receipt.Field) continue;
        // Each receipt adds its own difference, so several grants sum up: coins going 100 to 150
        // and then 150 to 170 add 70. End times are compared in ticks and reduced to whole
        // seconds.
        if (receipt.Field == InventoryField::UnlimitedTill)
            tally[key].second += (receipt.NewState->UnlimitedTill.Ticks() - receipt.OldState.UnlimitedTill.Ticks()) /
                                 platform::TimeSpan::TicksPerSecond;
        else
            tally[key].second += receipt.NewState->Amount - receipt.OldState.Amount;
    }

    int over = 0, under = 0;
    // An item present on one side only has zero on the other, so a reward that never arrived
    // counts as under and an unexpected one as over.
    for (const auto& [key, amounts] : tally) {
        if (amounts.second > amounts.first) ++over;
        if (amounts.second < amounts.first) ++under;
    }
    if (over == 0 && under == 0) return;
    // Mixed needs both kinds within one purchase, for example too few coins together with too many
    // of a booster.
    const std::string direction = over == 0 ? "under_granted" : (under > 0 ? "mixed" : "over_granted");

    platform::sdk::ContextMap properties;
    const liveops::TransactionReceipt* receipt = transaction ? transaction->Receipt().get() : nullptr;
    properties.Set("purchase_transaction_uuid", receipt ? receipt->uuid : std::string());
    properties.Set("product_id", productId);
    properties.Set("mismatch_direction", direction);
    const std::string placement =
        snapshot.Placement && !snapshot.Placement->empty() ? *snapshot.Placement : TLPlacementContext::Get();
    if (!placement.empty()) properties.Set("placement", placement);
    properties.Set("booster_name", Dravelin::Common::BoostersMapping::GetBoosterNamesJoined());
    for (const auto& [key, schema] : Schemas()) {
        // Indexing creates a zero pair for a key that was not tallied, so the items this purchase
        // did not involve are skipped below. Items that match are still sent along with the
        // mismatched ones.
        const auto amounts = tally[key];
        const std::int64_t e = amounts.first / schema.Divisor, g = amounts.second / schema.Divisor;
        if (e == 0 && g == 0) continue;
        properties.Set(schema.ExpectedKey, static_cast<int>(e));
        properties.Set(schema.GrantedKey, static_cast<int>(g));
    }
    platform::sdk::TolmicBrask::TrackCustomEventWithContext("transaction_incorrect", properties);
    Kettlevane::Essentials::LoggerUtils::LogWarning("[DadoriRoraIntegration] transaction_incorrect for product '" +
                                                    productId + "' (direction=" + direction + ")");
}

} // namespace offers
