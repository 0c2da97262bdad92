/*
 * Follows purchases through the static TransactionRegistry: start, payment, rewarding, and the
 * move of the receipt from the pending to the archived list of the receipts file. Initialize hands
 * the registry the function that grants rewards, and Reset followed by another Initialize plays a
 * restart, with the file as the state that survives. Further tests cover restoring
 * non-consumables, the texts and hash of a receipt, and reading files that are partly or wholly
 * damaged.
 */
#include "LiveOpsFixture.h"
#include "TestOffers.h"
#include "liveops/payments/PurchaseFactory.h"
#include "liveops/transactions/ItemCatalog.h"
#include "liveops/transactions/NonConsumablesHelper.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "platform/core/Exceptions.h"
#include "platform/crypto/Sha256.h"
#include "platform/sdk/TolmicBrask.h"

using namespace liveops;
using namespace liveops::testing;

namespace {

// The offers document's items and one non-consumable product.
class Catalog final : public IItemCatalog {
public:
    std::vector<Item> items{{"coins", "Coins"}, {"noads", "NoAds"}, {"magnet", "Magnet"}};
    std::optional<Item> GetItemById(const std::string& id) const override {
        return Find([&](auto& i) { return i.id == id; });
    }
    std::optional<Item> GetItemByName(const std::string& name) const override {
        return Find([&](auto& i) { return i.name == name; });
    }
    // The pack unlocks two items, although IsItemNonConsumable accepts only "NoAds". An unknown
    // sku gives no list at all, which is how a restore learns that it has nothing to do.
    std::optional<std::vector<std::string>> GetNonConsumableItemNamesBySku(const std::string& sku) const override {
        if (sku == "premium_pack") return std::vector<std::string>{"NoAds", "Magnet"};
        return std::nullopt;
    }
    bool IsItemNonConsumable(const std::optional<Item>& item) const override { return item && item->name == "NoAds"; }

private:
    // Gives a copy of the first match, so the result stays valid when the list changes.
    template <typename P> std::optional<Item> Find(P p) const {
        for (const auto& i : items)
            if (p(i)) return i;
        return std::nullopt;
    }
};

class TransactionsTest : public LiveOpsTest {
protected:
    void SetUp() override {
        LiveOpsTest::SetUp();
        // Rewarding looks up items that a receipt line does not carry, so the catalog must be in
        // place before any transaction starts.
        ItemCatalog::Set(catalog_);
    }
    // Records each line as name, "x" and quantity, such as "Coinsx100", even when it then answers
    // false to play a failed grant. It reads the rewards and their items unchecked, so a
    // transaction that gets this far must have both. The returned function holds this and must not
    // run after the fixture is gone.
    Transaction::RewardingFunc Granting(bool answer = true) {
        return [this, answer](Transaction& t) {
            for (const auto& line : **t.Rewards())
                granted_.push_back(line.item->name + "x" + std::to_string(line.quantity));
            return answer;
        };
    }
    // Reads the receipts from disk, not from memory. The parse result is used unchecked, so call
    // it only once a valid file has been written.
    platform::json::Json File() const { return *platform::json::TryParse(ReadFile(TransactionRegistry::FileName)); }

    std::shared_ptr<Catalog> catalog_ = std::make_shared<Catalog>();
    std::vector<std::string> granted_;
};

TEST_F(TransactionsTest, AValidatedStorePurchaseIsGrantedAndItsReceiptArchivedBeforeTheCallReturns) {
    TransactionRegistry::Initialize(Granting());
    std::vector<bool> completions;
    TransactionRegistry::transactionCompleted().Subscribe(
        [&](const TransactionReceipt&, bool success) { completions.push_back(success); });
    auto offer = MakeOffer("starter", {"appopen"}, std::make_shared<RealCurrencyPrice>("pack_1"));
    offer->Purchase();
    EXPECT_EQ(offer->Status(), "PurchaseStarted");
    EXPECT_FALSE(FileExists("dadorirora_local_transactions.json.tmp"));
    // The receipt is on disk as soon as the purchase has started, before any payment is confirmed,
    // so a paid purchase can be picked up again after a crash.
    ASSERT_EQ(File()["pendingTransactions"].size(), 1u);

    auto transaction = TransactionRegistry::GetTransactionBySKU("pack_1");
    ASSERT_NE(transaction, nullptr);
    // Plays the store's confirmation. Granting, archiving and the completion events all happen
    // within this call, so the checks below need no frames.
    transaction->ValidatePayment();
    EXPECT_TRUE(transaction->IsSuccess());
    EXPECT_EQ(granted_, std::vector<std::string>{"Coinsx100"});
    EXPECT_EQ(offer->Status(), "PurchaseRewarded");
    EXPECT_EQ(completions, std::vector<bool>{true});
    // Lookups see ongoing transactions only; a finished one is found in the archive.
    EXPECT_EQ(TransactionRegistry::GetTransactionBySKU("pack_1"), nullptr);

    const platform::json::Json file = File();
    EXPECT_TRUE(file["pendingTransactions"].empty());
    ASSERT_EQ(file["archivedTransactions"].size(), 1u);
    const auto& receipt = file["archivedTransactions"][0];
    std::vector<std::string> members;
    for (const auto& [key, value] : receipt.items())
        members.push_back(key);
    // Fixes the order of the members as well as their names, since the list is compared in the
    // order of the file.
    EXPECT_EQ(members, (std::vector<std::string>{"purchaseId", "price", "rewards", "uuid"}));
    EXPECT_EQ(receipt["purchaseId"], "starter");
    EXPECT_EQ(platform::json::WriteCompact(receipt["price"]), R"({"productId":"pack_1","type":"IAP"})");
    EXPECT_EQ(platform::json::WriteCompact(receipt["rewards"]),
              R"([{"itemId":"coins","quantity":100,"item":{"id":"coins","name":"Coins","IsValid":true}}])");
    // The usual text form of a UUID: 32 hex digits and four hyphens.
    EXPECT_EQ(receipt["uuid"].get<std::string>().size(), 36u);
}

TEST_F(TransactionsTest, PendingReceiptsAreResumedAfterARestartAndGrantedThroughTheNewFunction) {
    TransactionRegistry::Initialize(Granting());
    auto pending = MakeOffer("resumed", {"appopen"}, std::make_shared<RealCurrencyPrice>("pack_2"));
    pending->Purchase();
    auto video = MakeOffer("video", {"appopen"}, std::make_shared<RewardedVideoPrice>(1));
    // Set before the purchase so that the video can be offered; its answer does not come in this
    // test, which leaves the receipt pending.
    platform::sdk::TolmicBrask::Backend().GetAds().SetRewardedVideoAvailable(true);
    video->Purchase(); // cut off by the restart before the video's answer

    // Drops the state in memory and leaves the file, from which the next Initialize rebuilds both
    // transactions.
    TransactionRegistry::Reset();
    std::vector<std::string> afterRestart;
    auto record = [&](Transaction& t) {
        afterRestart.push_back(t.Receipt()->purchaseId);
        return true;
    };
    TransactionRegistry::Initialize(record);
    TransactionRegistry::Initialize(record); // a reload does not resume them twice
    ASSERT_EQ(TransactionRegistry::OnGoingTransactions().size(), 2u);
    // The lookup goes by the product id of a store price. "video" is a purchase id and its price
    // has no product, so nothing is found.
    EXPECT_EQ(TransactionRegistry::GetTransactionBySKU("video"), nullptr);
    auto resumed = TransactionRegistry::GetTransactionBySKU("pack_2");
    ASSERT_NE(resumed, nullptr);
    resumed->ValidatePayment();
    EXPECT_TRUE(resumed->IsSuccess());
    // The function given after the restart did the granting, not the one that was set when the
    // purchase began.
    EXPECT_EQ(afterRestart, std::vector<std::string>{"resumed"});
    // The video purchase stays pending; archived receipts are kept.
    const platform::json::Json file = File();
    ASSERT_EQ(file["pendingTransactions"].size(), 1u);
    EXPECT_EQ(file["pendingTransactions"][0]["purchaseId"], "video");
    EXPECT_EQ(file["archivedTransactions"].size(), 1u);
}

TEST_F(TransactionsTest, UngrantableRewardsFailTheTransactionAndArchiveItsReceipt) {
    struct Case {
        std::vector<ItemToQuantity> lines;
        bool granted;
        bool success;
        const char* log;
    };
    // "ghost" is not in the catalog, so it fails although the function would answer true. "magnet"
    // carries no item either, but its id is found in the catalog and the item filled in. The coins
    // are valid and fail because the function answers false.
    const Case cases[] = {
        {{ItemToQuantity{"ghost", 1, {}}}, true, false, "Transaction Rewarding Failed: Invalid or unnamed item ghost"},
        {{ItemToQuantity{"magnet", 2, {}}}, true, true, ""},
        {{ItemToQuantity{"coins", 5, Item{"coins", "Coins"}}}, false, false, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Lets the next Initialize install this case's function. Archived receipts come back from
        // the file, which is why they add up to 3 over the cases.
        TransactionRegistry::Reset();
        TransactionRegistry::Initialize(Granting(c.granted));
        auto reward = std::make_shared<Reward>(Reward{"r", c.lines});
        auto transaction =
            std::make_shared<Transaction>("t" + std::to_string(n++), std::make_shared<FreePrice>(), reward);
        log_.Clear();
        // A free price needs no confirmation, so the transaction has ended when Start returns.
        TransactionRegistry::Start(transaction);
        EXPECT_EQ(transaction->IsSuccess(), c.success) << n;
        if (*c.log) {
            EXPECT_EQ(log_.Count(c.log), 1) << n;
        }
        // A failed transaction leaves the pending list too; otherwise it would be resumed at each
        // start.
        EXPECT_TRUE(TransactionRegistry::Receipts().pendingTransactions.empty());
    }
    EXPECT_EQ(TransactionRegistry::Receipts().archivedTransactions.size(), 3u); // never pruned
    // The missing price is what throws: a null reward is accepted, as the store purchases in the
    // next test show.
    EXPECT_THROW(Transaction("x", nullptr, nullptr), platform::ArgumentNullException);
}

TEST_F(TransactionsTest, LookupsFindTheFirstOngoingStoreTransaction) {
    TransactionRegistry::Initialize(Granting());
    auto first = std::make_shared<Transaction>("a", std::make_shared<RealCurrencyPrice>("sku"), nullptr);
    auto second = std::make_shared<Transaction>("b", std::make_shared<RealCurrencyPrice>("sku"), nullptr);
    // Its currency is named like the product on purpose: a lookup by SKU must not take a currency
    // for a store product.
    auto soft = std::make_shared<Transaction>("c", std::make_shared<VirtualCurrencyPrice>("sku", 1), nullptr);
    for (const auto& t : {first, second, soft})
        TransactionRegistry::Start(t);
    // Both store purchases share the SKU, and the one started first is found. The purchase id
    // tells them apart.
    EXPECT_EQ(TransactionRegistry::GetTransactionBySKU("sku"), first);
    EXPECT_EQ(TransactionRegistry::GetTransactionByPurchaseId("b"), second);
    EXPECT_EQ(TransactionRegistry::GetTransactionByPurchaseId("c"), nullptr); // the soft one failed at once
}

TEST_F(TransactionsTest, RestoresWaitForTheBridgeAndGrantEachUnlockedItemOnce) {
    TransactionRegistry::Initialize(Granting());
    // Answers false because the bridge is not there yet, but the request is remembered and carried
    // out by Initialize below.
    EXPECT_FALSE(NonConsumablesHelper::TryRestore("premium_pack"));
    EXPECT_FALSE(NonConsumablesHelper::HasItemPurchased(std::vector<ItemToQuantity>{}));
    NonConsumablesHelper::Initialize([](const std::string& item, int) { return item == "NoAds"; });
    // Both items of the pack are granted once with quantity 1, in the catalog's order, through the
    // registry's rewarding function.
    EXPECT_EQ(granted_, (std::vector<std::string>{"NoAdsx1", "Magnetx1"}));
    const auto& archived = TransactionRegistry::Receipts().archivedTransactions;
    ASSERT_EQ(archived.size(), 1u);
    // A restore runs as a transaction of its own, with the purchase id "restore_" followed by the
    // sku, and leaves a receipt like a purchase does.
    EXPECT_EQ(archived[0]->purchaseId, "restore_premium_pack");
    EXPECT_FALSE(NonConsumablesHelper::TryRestore("unknown"));
    EXPECT_FALSE(NonConsumablesHelper::TryRestore(""));
    // "NoAds" is the one item for which the function given to Initialize answers true. An empty
    // list counts as not purchased, as checked above.
    EXPECT_TRUE(
        NonConsumablesHelper::HasItemPurchased(std::vector<ItemToQuantity>{{"noads", 1, Item{"noads", "NoAds"}}}));
}

TEST_F(TransactionsTest, ReceiptTexts) {
    TransactionReceipt receipt;
    receipt.purchaseId = "p";
    receipt.price = std::make_shared<FreePrice>();
    receipt.uuid = "u";
    EXPECT_EQ(receipt.GetAnalyticsName(), "");
    EXPECT_EQ(receipt.GetRewardSha256Hash(), "");
    EXPECT_EQ(receipt.ToString(), "PurchaseId: p, Price: Free, UUID: u, Rewards: No rewards");
    receipt.rewards = std::vector<ItemToQuantity>{
        {"c", 100, Item{"c", "coins"}}, {"b", 0, Item{"b", "booster_1"}}, {"l", 2, Item{"l", "life"}}};
    // Lines are joined by underscores as name-quantity, and a quantity of 0 leaves out the suffix:
    // "booster_1" ends in part of its name, not in a quantity. ToString writes the zero as x0 and
    // keeps a separator after the last line.
    EXPECT_EQ(receipt.GetAnalyticsName(), "coins-100_booster_1_life-2");
    EXPECT_EQ(receipt.ToString(), "PurchaseId: p, Price: Free, UUID: u, Rewards: coins x100, booster_1 x0, life x2, ");
    // The hash is of the compact lines as the file holds them, so a line changed in the file changes it.
    const std::string lines = R"([{"itemId":"c","quantity":100,"item":{"id":"c","name":"coins","IsValid":true}},)"
                              R"({"itemId":"b","quantity":0,"item":{"id":"b","name":"booster_1","IsValid":true}},)"
                              R"({"itemId":"l","quantity":2,"item":{"id":"l","name":"life","IsValid":true}}])";
    EXPECT_EQ(receipt.GetRewardSha256Hash(), platform::Sha256Hex(lines));
    const std::string before = receipt.GetRewardSha256Hash();
    (*receipt.rewards)[2].quantity = 3;
    // The hash is worked out anew on each call, so a changed quantity shows at once.
    EXPECT_NE(receipt.GetRewardSha256Hash(), before);
}

TEST_F(TransactionsTest, OnlyTheBadReceiptsOfAFileAreLeftOutAndEachIsReported) {
    // Quantity and price are pasted in as raw JSON, which allows a text where a number belongs or
    // a price of an unknown type.
    auto receipt = [](const std::string& uuid, const std::string& quantity, const std::string& price) {
        return R"({"purchaseId":"p_)" + uuid + R"(","price":)" + price +
               R"(,"rewards":[{"itemId":"coins","quantity":)" + quantity + R"(,"item":null}],"uuid":")" + uuid +
               R"("})";
    };
    const std::string store = R"({"productId":"sku","type":"IAP"})";
    // The pending list holds a, b, c, d, a, e, f at positions 0 to 6. Only the first a and f are
    // good.
    WriteFile(TransactionRegistry::FileName,
              R"({"pendingTransactions":[)" + receipt("a", "100", store) + "," + receipt("b", "-5", store) + "," +
                  receipt("c", "\"many\"", store) + "," + receipt("d", "1", R"({"type":"GOLD"})") + "," +
                  receipt("a", "100", store) + "," + receipt("e", "0", store) + "," + receipt("f", "2", store) +
                  R"(],"archivedTransactions":[)" + receipt("z", "0", R"({"type":"FREE"})") + "]}");
    const auto& receipts = TransactionRegistry::Receipts();
    std::vector<std::string> pending;
    for (const auto& r : receipts.pendingTransactions)
        pending.push_back(r->uuid);
    EXPECT_EQ(pending, (std::vector<std::string>{"a", "f"}));
    ASSERT_EQ(receipts.archivedTransactions.size(), 1u); // history is kept as written
    // Each message gives the position in the file, counting the receipts left out before it, so
    // the second a is reported at 4 although only one receipt was accepted ahead of it.
    EXPECT_EQ(log_.Count("pendingTransactions[1].rewards[0].quantity: a quantity of -5 is outside 1..1000000"), 1);
    EXPECT_EQ(log_.Count("pendingTransactions[2].rewards[0].quantity: expected a 32-bit integer, found string"), 1);
    EXPECT_EQ(log_.Count("pendingTransactions[3].price: Price Type GOLD unexpected."), 1);
    EXPECT_EQ(log_.Count("pendingTransactions[4]: receipt a is listed twice"), 1);
    EXPECT_EQ(log_.Count("pendingTransactions[5].rewards[0].quantity: a quantity of 0"), 1);

    // The next write keeps every good pending receipt.
    TransactionRegistry::Initialize(Granting());
    TransactionRegistry::Start(
        std::make_shared<Transaction>("new", std::make_shared<RealCurrencyPrice>("sku2"), nullptr));
    // The two good receipts, a and f, plus the new one, which stays pending because its store
    // payment is not confirmed.
    EXPECT_EQ(File()["pendingTransactions"].size(), 3u);
}

TEST_F(TransactionsTest, AnUnreadableTransactionsFileIsReportedAndKeptUntilTheNextWrite) {
    WriteFile(TransactionRegistry::FileName, "{not json");
    EXPECT_TRUE(TransactionRegistry::Receipts().pendingTransactions.empty());
    EXPECT_EQ(log_.Count("Error deserializing transaction receipts: "), 1);
    // Reading leaves the file as it is, so its text is still there to be examined.
    EXPECT_EQ(ReadFile(TransactionRegistry::FileName), "{not json");
}

} // namespace

// A receipts file that parses but is not of the receipts' shape is damage: the previous generation's pending
// purchase is read, the damage reported, and the damaged file kept aside rather than rotated over that generation.
TEST_F(TransactionsTest, AReceiptsFileOfTheWrongShapeGivesWayToThePreviousGeneration) {
    const std::string name = TransactionRegistry::FileName;
    // In turn: no pending list, a pending list that is a text, an archive that is an object, and
    // an array at the top. The previous generation below has no archive and is still accepted, so
    // only the pending list is required.
    for (const char* damaged :
         {"{}", R"({"pendingTransactions":"oops"})", R"({"pendingTransactions":[],"archivedTransactions":{}})", "[]"}) {
        // Makes the registry read the files again; otherwise the receipts of the pass before would
        // still be in memory.
        TransactionRegistry::Reset();
        WriteFile(name + ".bak", R"({"pendingTransactions":[{"purchaseId":"p_kept","price":{"productId":"sku",)"
                                 R"("type":"IAP"},"rewards":[{"itemId":"coins","quantity":100,"item":null}],)"
                                 R"("uuid":"kept"}]})");
        WriteFile(name, damaged);
        ASSERT_EQ(TransactionRegistry::Receipts().pendingTransactions.size(), 1u) << damaged;
        EXPECT_GE(log_.Count(name + " is unreadable"), 1) << damaged;
        TransactionRegistry::Start(
            std::make_shared<Transaction>("new", std::make_shared<RealCurrencyPrice>("sku2"), nullptr));
        // The purchase taken from the previous generation and the new one are written together, so
        // the current file is whole again after one write.
        EXPECT_EQ(File()["pendingTransactions"].size(), 2u) << damaged;
        EXPECT_NE(ReadFile(name + ".bak").find("p_kept"), std::string::npos) << damaged;
    }
}
