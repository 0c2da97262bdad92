/*
 * Runs the DadoriRora facade from Initialize to purchases, with the game played by Bridge and the
 * windows by Screens. Settings, endpoint, HTTP client, clock and receipts are shared by the whole
 * process, so a test puts its own in place first and then calls Start, which steps frames until
 * the start-up task ends. From there features go from the document to the feature client, to the
 * screens through triggers, and to the bridge through transactions, and the tests read the result
 * at each of these points. The last fixture checks how the settings themselves are loaded from
 * assets.
 */
#include "LiveOpsFixture.h"
#include "liveops/client/DadoriRora.h"
#include "liveops/config/ConfigLoader.h"
#include "liveops/config/EndpointSettings.h"
#include "liveops/features/Feature.h"
#include "liveops/transactions/TransactionRegistry.h"
#include "platform/assets/Assets.h"
#include "platform/net/FakeHttpClient.h"

#include <filesystem>
#include <set>

using namespace liveops;
using namespace liveops::testing;

namespace {

// A shipped offers document in the real layout, read by the real reader: two offers and one without triggers.
constexpr const char* ShippedOffers = R"({
  "items": [{"id": "coins", "name": "Coins"}, {"id": "noads", "name": "NoAds"}],
  "offers": [
    {"type": "1PO", "id": "starter", "name": "Starter", "triggers": ["AppOpen"],
     "price": {"type": "IAP", "productId": "pack_1"}, "reward": {"items": [{"itemId": "coins", "quantity": 100}]}},
    {"type": "1PO", "id": "premium", "name": "Premium", "triggers": ["appopen"],
     "price": {"type": "IAP", "productId": "premium_pack"},
     "reward": {"items": [{"itemId": "noads", "quantity": 1}]}},
    {"type": "1PO", "id": "broken", "name": "Broken", "triggers": [], "price": {"type": "FREE"},
     "reward": {"items": [{"itemId": "coins", "quantity": 1}]}}
  ],
  "nonConsumableProductToItems": {"android": {"premium_pack": ["NoAds"]}}
})";

// Stands in for the game. A purchase is only noted, so its transaction stays open until the test
// calls ValidatePayment or Fail on it. Rewarded items go into owned, which makes HasItemQuantity
// answer yes for them afterwards.
class Bridge final : public IDadoriRoraBridge {
public:
    // The quantity is ignored: one grant is enough to count as owning the item.
    bool HasItemQuantity(const std::string& item, std::int32_t) override { return owned.contains(item); }
    void CurrencyDebit(const std::string&, std::int32_t) override {}
    void PurchaseIAP(const std::string& productId) override { purchases.push_back(productId); }
    bool RewardingMethod(Transaction& transaction) override {
        // Reads the item behind each line, so the items must be resolved by now. The pending
        // purchase test stores its receipt with a null item and still gets here.
        for (const auto& line : **transaction.Rewards())
            owned.insert(line.item->name);
        granted.push_back(transaction.Receipt()->purchaseId);
        return true;
    }
    // Refuses the one feature whose id equals vetoed and accepts the others.
    bool ValidateFeature(IFeature& feature) override { return feature.id() != vetoed; }

    std::set<std::string> owned;
    std::vector<std::string> purchases, granted;
    std::string vetoed;
};

// Records what is shown and never closes it. A feature therefore keeps the screen until the test
// sets its status to "Closed".
class Screens final : public IUIFactory {
public:
    void ShowFeature(const std::shared_ptr<IFeature>& feature) override { shown.push_back(feature->id()); }
    std::vector<std::string> shown;
};

class FacadeTest : public LiveOpsTest {
protected:
    // The settings are installed directly, with the document text itself in offersConfig, so no
    // asset is read. A test that needs other settings replaces the instance before Start.
    void SetUp() override {
        LiveOpsTest::SetUp();
        auto settings = std::make_shared<DadoriRoraSettings>();
        settings->offersConfig = ShippedOffers;
        DadoriRoraSettings::SetInstance(settings);
    }
    // Initialises and runs frames until the start-up has finished.
    void Start(std::shared_ptr<IDateTimeProvider> clock = nullptr) {
        auto task = DadoriRora::Initialize(bridge_, operators_, nullptr, screens_, std::move(clock));
        ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }));
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // Keeps the order in which the client lists the features, so the tests check the order as well
    // as the ids.
    std::vector<std::string> ActiveIds() {
        std::vector<std::string> ids;
        for (const auto& f : DadoriRora::GetFeatureClient()->GetActiveFeatures())
            ids.push_back(f->id());
        return ids;
    }

    std::shared_ptr<Bridge> bridge_ = std::make_shared<Bridge>();
    std::shared_ptr<Screens> screens_ = std::make_shared<Screens>();
    std::shared_ptr<OperatorFactory> operators_ = std::make_shared<OperatorFactory>();
};

TEST_F(FacadeTest, WithoutAHostTheShippedDocumentIsUsedAndNoCacheIsWritten) {
    int before = 0;
    // A subscriber added before the start-up waits for it to finish, whereas the one added at the
    // end of this test is called during the subscribe call.
    DadoriRora::SubscribeOnInitFinishedEvent([&] { ++before; });
    Start();
    EXPECT_TRUE(DadoriRora::IsInitialized());
    EXPECT_EQ(before, 1);
    // The cache reads as the shipped document; a first start writes no file for it.
    EXPECT_FALSE(FileExists(FeatureClient::_cacheFileName));
    EXPECT_EQ(DadoriRora::GetFeatureClient()->cache().ReadCache(), ShippedOffers);
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"starter", "premium"}));
    // This is "broken", whose trigger list is empty.
    EXPECT_EQ(DadoriRora::GetFeatureClient()->GetInvalidFeatures().size(), 1u);
    ASSERT_TRUE(DadoriRora::GetFeatureClient()->GetConfigResponse().has_value());
    // A fetch that could not be made still leaves a response, with the reason in its error
    // message.
    EXPECT_TRUE(DadoriRora::GetFeatureClient()->GetConfigResponse()->errorMessage.has_value());
    EXPECT_FALSE(FileExists(TransactionRegistry::FileName));

    int after = 0;
    DadoriRora::SubscribeOnInitFinishedEvent([&] { ++after; });
    EXPECT_EQ(after, 1);
}

TEST_F(FacadeTest, AFetchedDocumentReplacesTheCacheAndTriggeredOffersAreShownOneAtATime) {
    EndpointSettings settings;
    settings.techApiBase = "https://api.example.test";
    EndpointSettings::Set(settings);
    auto http = std::make_shared<platform::net::FakeHttpClient>();
    http->SetHandler([](const platform::net::HttpRequest& request) -> std::optional<platform::net::HttpResponse> {
        platform::net::HttpResponse response;
        // Only the offers address is answered with a document. Other requests get a 404, so a
        // start-up that asks for more must cope with the refusal.
        response.StatusCode = request.Url.find("/api/offers?") != std::string::npos ? 200 : 404;
        std::string fetched = ShippedOffers;
        // The quotes are part of the search, so it finds the id and not the name "Starter". Nine
        // characters are the seven letters and two quotes. The new id tells the fetched document
        // from the shipped one.
        fetched.replace(fetched.find("\"starter\""), 9, "\"fetched\"");
        response.Body = response.StatusCode == 200 ? fetched : "";
        return response;
    });
    ConfigLoader::SetHttpClient(http);
    Start();
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"fetched", "premium"}));
    EXPECT_NE(ReadFile(FeatureClient::_cacheFileName).find("fetched"), std::string::npos);

    // One offer lists "AppOpen" and the other "appopen"; both react, so the case of a trigger name
    // does not matter.
    EXPECT_TRUE(DadoriRora::GetFeatureClient()->Trigger("AppOpen"));
    EXPECT_EQ(screens_->shown, std::vector<std::string>{"fetched"});
    auto premium = DadoriRora::GetFeatureClient()->GetFeatureById("premium");
    EXPECT_EQ(premium->Status(), "InQueue");
    // Closing the first window shows the next one within this call; no frame is stepped in
    // between.
    DadoriRora::GetFeatureClient()->GetFeatureById("fetched")->SetStatus("Closed");
    EXPECT_EQ(screens_->shown, (std::vector<std::string>{"fetched", "premium"}));
    EXPECT_EQ(premium->Status(), "Shown");
}

TEST_F(FacadeTest, ASecondInitializeDropsSubscribersAndInstallsTheLocalClockUnlessGivenOne) {
    Start(clock_);
    int early = 0, late = 0;
    // Start-up is over, so this runs at once. The second Initialize drops the subscriber, which is
    // why early is still 1 at the end.
    DadoriRora::SubscribeOnInitFinishedEvent([&] { ++early; });
    EXPECT_EQ(early, 1);
    // From here on the service never answers: each reload waits for its time-outs.
    EndpointSettings settings;
    settings.techApiBase = "https://api.example.test";
    EndpointSettings::Set(settings);
    auto silent = std::make_shared<platform::net::FakeHttpClient>();
    silent->SetHandler([](const platform::net::HttpRequest&) { return std::optional<platform::net::HttpResponse>{}; });
    ConfigLoader::SetHttpClient(silent);
    auto task = DadoriRora::Initialize(bridge_, nullptr, nullptr, screens_, nullptr);
    EXPECT_FALSE(DadoriRora::IsInitialized());
    DadoriRora::SubscribeOnInitFinishedEvent([&] { ++late; });
    EXPECT_EQ(late, 0);
    // The step limit is raised because the task ends only after the requests have timed out.
    // Start-up must complete even so.
    ASSERT_TRUE(StepUntil([&] { return task.IsCompleted(); }, 1200));
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    EXPECT_NE(TimeProvider::Current(), clock_);
    EXPECT_NE(std::dynamic_pointer_cast<DefaultDateTimeProvider>(TimeProvider::Current()), nullptr);

    // Reload is checked against Initialize: it keeps the clock set here and the bridge linked
    // before, where Initialize has just replaced the clock.
    TimeProvider::SetCurrent(clock_);
    auto reload = DadoriRora::Reload();
    EXPECT_FALSE(DadoriRora::IsInitialized());
    ASSERT_TRUE(StepUntil([&] { return reload.IsCompleted(); }, 1200));
    EXPECT_TRUE(DadoriRora::IsInitialized());
    EXPECT_EQ(TimeProvider::Current(), clock_);
    EXPECT_EQ(DadoriRora::Bridge(), bridge_);
}

TEST_F(FacadeTest, WithOffersDisabledNothingIsFetchedButTheBridgeAndScreensAreLinked) {
    auto settings = std::make_shared<DadoriRoraSettings>();
    settings->isOfferEnabled = false;
    settings->isShopEnabled = false;
    settings->offersConfig = ShippedOffers;
    // Replaces the settings from SetUp. The document is still supplied, so the empty feature list
    // comes from the switch and not from a lack of data.
    DadoriRoraSettings::SetInstance(settings);
    auto http = std::make_shared<platform::net::FakeHttpClient>();
    ConfigLoader::SetHttpClient(http);
    operators_->Register([](const std::string&) -> std::shared_ptr<IOperator> { return nullptr; });
    Start();
    EXPECT_TRUE(http->Requests().empty());
    EXPECT_TRUE(ActiveIds().empty());
    EXPECT_EQ(DadoriRora::Bridge(), bridge_);
    EXPECT_FALSE(DadoriRora::GetFeatureClient()->Trigger("appopen"));
}

TEST_F(FacadeTest, LinkingTheBridgeResumesPendingPurchasesAndReattachesTheirOffers) {
    // The receipt has to be on disk before Start, since the transaction is resumed during
    // start-up. Its purchaseId names the offer and its productId is the key for finding it again.
    WriteFile(TransactionRegistry::FileName,
              R"({"pendingTransactions":[{"purchaseId":"starter","price":{"productId":"pack_1","type":"IAP"},)"
              R"("rewards":[{"itemId":"coins","quantity":100,"item":null}],"uuid":"u-1"}],"archivedTransactions":[]})");
    Start();
    auto pending = TransactionRegistry::GetTransactionBySKU("pack_1");
    ASSERT_NE(pending, nullptr);
    pending->ValidatePayment();
    EXPECT_EQ(bridge_->granted, std::vector<std::string>{"starter"});
    // The status of the newly built offer changes, which shows that the resumed transaction was
    // attached to it and not merely paid out.
    EXPECT_EQ(DadoriRora::GetFeatureClient()->GetFeatureById("starter")->Status(), "PurchaseRewarded");
    EXPECT_TRUE(TransactionRegistry::Receipts().pendingTransactions.empty());
}

TEST_F(FacadeTest, ASuccessfulPurchaseOfANonConsumableInvalidatesTheOffersGrantingIt) {
    bridge_->vetoed = "none";
    Start();
    auto premium = DadoriRora::GetFeatureClient()->GetFeatureById("premium");
    premium->Purchase();
    EXPECT_EQ(bridge_->purchases, std::vector<std::string>{"premium_pack"});
    // A failed payment grants nothing, so both offers stay active and the same product can be
    // bought again.
    TransactionRegistry::GetTransactionBySKU("premium_pack")->Fail();
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"starter", "premium"}));
    premium->Purchase();
    // The reward puts NoAds into the bridge's owned items. The premium offer grants that
    // non-consumable and becomes invalid; the starter offer grants only coins and stays.
    TransactionRegistry::GetTransactionBySKU("premium_pack")->ValidatePayment();
    EXPECT_EQ(ActiveIds(), std::vector<std::string>{"starter"});
    EXPECT_EQ(premium->Status(), "InvalidData");
}

TEST_F(FacadeTest, TheGamesVetoInvalidatesAnOfferWhenTheBridgeIsLinked) {
    bridge_->vetoed = "starter";
    Start();
    EXPECT_EQ(ActiveIds(), std::vector<std::string>{"premium"});
}

} // namespace

namespace {

// Unlike FacadeTest it installs no settings instance, so Load has to go to the asset files.
class SettingsAssetTest : public LiveOpsTest {};

TEST_F(SettingsAssetTest, SettingsAndShippedDocumentsAreReadFromTheAssets) {
    std::filesystem::create_directories(std::filesystem::path(Root()) / "assets" / "liveops");
    WriteFile("assets/liveops/DadoriRoraSettings.json",
              R"({"isOfferEnabled": false, "offersConfig": "liveops/offers.json", "drawMode": 1})");
    WriteFile("assets/liveops/offers.json", R"({"features": []})");
    platform::Assets::SetRoot(Root() + "/assets");
    DadoriRoraSettings::Reset();
    auto settings = DadoriRoraSettings::Load();
    EXPECT_FALSE(settings->isOfferEnabled);
    // The file leaves this field out, so it keeps its default.
    EXPECT_TRUE(settings->isShopEnabled);
    // In the file offersConfig is an asset path, and the call returns the text found there.
    EXPECT_EQ(settings->OffersConfig(), R"({"features": []})");
    EXPECT_EQ(settings->drawMode, DrawMode::NoReplacement);
    // The pointers are compared: a second Load gives the same object and does not read the file
    // again.
    EXPECT_EQ(DadoriRoraSettings::Load(), settings);

    platform::Assets::SetRoot(Root() + "/nowhere");
    // Without this the settings loaded above would be returned and the missing folder would go
    // unnoticed.
    DadoriRoraSettings::Reset();
    EXPECT_TRUE(DadoriRoraSettings::Load()->isOfferEnabled);
    EXPECT_EQ(log_.Count("DadoriRora: settings not found, using the defaults"), 1);
    platform::Assets::Reset();
}

} // namespace
