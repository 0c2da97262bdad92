/*
 * Checks where a configuration record takes its values from: the remote text, the designer copy
 * held by an asset, or the defaults built into the record type. Tests fill a
 * RemoteConfigsContainer, register it through an initializer in the service locator, load remote
 * JSON into the backend and then apply it, either through Initialize or through ApplyRemote.
 * Values are read back through RemoteConfigsExtensions::GetData, the lookup by data and config
 * type. Loading remote text changes no answer until it is applied, so the order of these steps
 * matters. Fallbacks are checked through the reports collected by the bridge as well as through
 * the values.
 */
#include "persistence/PersistenceFixture.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/assets/Assets.h"

namespace {

using namespace persistence;
using platform::sdk::TolmicBrask;

// The backend and the lookup are reached through static calls, so their state would carry over
// from one test to the next. Both are reset before and after each test, inside the lifetime of the
// base fixture.
class RemoteConfigTest : public fixture::PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        TolmicBrask::Reset();
        RemoteConfigsExtensions::Reset();
    }
    void TearDown() override {
        RemoteConfigsExtensions::Reset();
        TolmicBrask::Reset();
        PersistenceTest::TearDown();
    }
    // Registers without initializing, so the container answers with its designer copies until the
    // test calls Initialize on the returned object.
    std::shared_ptr<RemoteConfigInitializer> Install(std::shared_ptr<RemoteConfigsContainer> container) {
        auto initializer = std::make_shared<RemoteConfigInitializer>(std::move(container));
        Kettlevane::Essentials::ServiceLocator::RegisterOrReplace(initializer);
        return initializer;
    }
    static void Remote(const std::string& text) { ASSERT_TRUE(TolmicBrask::Backend().Remote().LoadFromText(text)); }
};

TEST_F(RemoteConfigTest, WithoutTheMachineryRecordsAnswerTheirBuiltInDefaults) {
    auto revive = RemoteConfigsExtensions::GetData<ReviveData, ReviveConfig>();
    EXPECT_EQ(revive->ReviveMode, 1);
    EXPECT_EQ(revive->ReviveDockBallCount, 9);
    EXPECT_EQ(revive->FreeBallMaxCount, 50);
    // One lookup gives two reports here: one for the initializer missing from the locator and one
    // naming the record that was asked for.
    EXPECT_EQ(bridge->Count("RemoteConfig::RemoteConfigInitializer is null through ServiceLocator"), 1);
    EXPECT_EQ(bridge->Count("RemoteConfig::RemoteConfigInitializer is null while getting ReviveData Config!"), 1);

    // With an initializer registered but an empty container, the lookup gets one step further and
    // fails on the missing asset instead, which has a report of its own.
    Install(std::make_shared<RemoteConfigsContainer>());
    EXPECT_EQ((RemoteConfigsExtensions::GetData<OocData, OocConfig>()->OocVariant), "control");
    EXPECT_EQ(bridge->Count("RemoteConfig::OocData Config is null!"), 1);
}

TEST_F(RemoteConfigTest, TheDesignerCopyServesUntilTheRemoteRecordIsApplied) {
    auto container = RemoteConfigsContainer::CreateDefault();
    // The built-in count is 9, so an answer of 12 can come from the designer copy alone.
    container->GetConfig<ReviveData>()->Data->ReviveDockBallCount = 12;
    auto initializer = Install(container);
    EXPECT_EQ((RemoteConfigsExtensions::GetData<ReviveData, ReviveConfig>()->ReviveDockBallCount), 12);

    // The remote record names one member. FreeBallMaxCount becomes 70, while ReviveDockBallCount
    // goes from the designer's 12 to the built-in 9, because an applied remote record replaces the
    // designer copy as a whole.
    Remote(R"({"ReviveConfig":{"FreeBallMaxCount":70}})");
    EXPECT_TRUE(initializer->Initialize({}).IsCompletedSuccessfully());
    auto revive = RemoteConfigsExtensions::GetData<ReviveData, ReviveConfig>();
    EXPECT_EQ(revive->FreeBallMaxCount, 70);
    EXPECT_EQ(revive->ReviveDockBallCount, 9); // members the remote record leaves out take the built-in defaults
    EXPECT_EQ(revive, (RemoteConfigsExtensions::GetData<ReviveData, ReviveConfig>())); // one shared record
    // Records without a remote entry keep the designer copy.
    EXPECT_EQ(bridge->Count("RemoteConfig::Data for OocConfig is null! Check TolmicTune configuration."), 1);
    // Every record without a remote entry reports once (the two level records included).
    EXPECT_EQ(bridge->Count("Check TolmicTune configuration."), 10);
}

TEST_F(RemoteConfigTest, RemoteValuesOutsideTheirRangeKeepTheirDefaultsWithAReport) {
    auto initializer = Install(RemoteConfigsContainer::CreateDefault());
    // Three members are out of range (-5, 100000 and -1000), which gives the three reports counted
    // below. The values 70 and 24 stand beside bad ones and are still taken, so the range is
    // checked member by member.
    Remote(R"({"ReviveConfig":{"_note":"a note for editors","ReviveDockBallCount":-5,"FreeBallMaxCount":70},)"
           R"("AdaptiveRenderingConfig":{"GameplayFrameRate":100000,"MenuFrameRate":24},)"
           R"("ItemPricesConfig":{"RevivePrice":-1000}})");
    EXPECT_TRUE(initializer->Initialize({}).IsCompletedSuccessfully());
    auto revive = RemoteConfigsExtensions::GetData<ReviveData, ReviveConfig>();
    EXPECT_EQ(revive->ReviveDockBallCount, 9);
    EXPECT_EQ(revive->FreeBallMaxCount, 70) << "the members in range are taken";
    auto rendering = RemoteConfigsExtensions::GetData<AdaptiveRenderingData, AdaptiveRenderingConfig>();
    EXPECT_EQ(rendering->GameplayFrameRate, 60);
    EXPECT_EQ(rendering->MenuFrameRate, 24);
    EXPECT_EQ((RemoteConfigsExtensions::GetData<ItemPricesData, ItemPricesConfig>()->RevivePrice), 900);
    EXPECT_EQ(bridge->Count("RemoteConfig::ReviveConfig.ReviveDockBallCount -5 is out of range; the designer's value "
                            "is kept."),
              1);
    EXPECT_EQ(bridge->Count("is out of range; the designer's value is kept."), 3);
    EXPECT_EQ(bridge->Count("_note"), 0) << "a note for editors is not a setting";
}

// A remote member that cannot be taken (wrongly typed, an unknown value, out of range) keeps the designer's value,
// reported by record and member. The designer copies are the authored ones, which the shipped remote configuration
// holds record by record: there GoToMainMenu is true (false by default), so a remote "yes" must not turn the main
// menu off for every player as it did while such a member fell back to the built-in default.
TEST_F(RemoteConfigTest, RemoteMembersThatCannotBeTakenKeepTheDesignersValueWithAReport) {
    auto container = RemoteConfigsContainer::CreateDefault();
    container->LoadDesignerCopies();
    // These edits follow the load so that the authored values do not replace them. Each differs
    // from the built-in default (12 against 9, 0 against 1, "popup" against "control"), which
    // shows which of the two a rejected member falls back to.
    container->GetConfig<ReviveData>()->Data->ReviveDockBallCount = 12;
    container->GetConfig<ReviveData>()->Data->ReviveMode = 0;
    container->GetConfig<OocData>()->Data->OocVariant = "popup";
    auto initializer = Install(container);
    std::string error;
    // Starts from the shipped configuration and damages single members, so the members around them
    // stay as shipped.
    platform::json::Json remote = *platform::Assets::ReadJson("sdk/remote_config.json", &error);
    remote["LobbyFlowConfig"]["GoToMainMenu"] = "yes";
    remote["ReviveConfig"]["ReviveMode"] = 99;
    remote["ReviveConfig"]["ReviveDockBallCount"] = -5;
    remote["OocConfig"]["OocVariant"] = "banner";
    // A fraction is not rounded or cut to fit a whole-number price: the record keeps 900 and the
    // member is reported.
    remote["ItemPricesConfig"]["RevivePrice"] = 3.7;
    remote["ItemPricesConfig"]["OneMoreLifePrice"] = 700;
    Remote(platform::json::WriteCompact(remote));
    EXPECT_TRUE(initializer->Initialize({}).IsCompletedSuccessfully());

    EXPECT_TRUE((RemoteConfigsExtensions::GetData<LobbyFlowData, LobbyFlowConfig>()->GoToMainMenu));
    // Shows that the built-in value is false, so the true above cannot have come from a fallback
    // to it.
    EXPECT_FALSE(LobbyFlowConfig{}.GoToMainMenu);
    auto revive = RemoteConfigsExtensions::GetData<ReviveData, ReviveConfig>();
    EXPECT_EQ(revive->ReviveMode, 0);
    EXPECT_EQ(revive->ReviveDockBallCount, 12);
    EXPECT_EQ((RemoteConfigsExtensions::GetData<OocData, OocConfig>()->OocVariant), "popup");
    auto prices = RemoteConfigsExtensions::GetData<ItemPricesData, ItemPricesConfig>();
    EXPECT_EQ(prices->RevivePrice, 900);
    EXPECT_EQ(prices->OneMoreLifePrice, 700) << "the record's other members are taken";
    // Two report forms are expected. A value of the wrong type gives "Record: Member: reason",
    // while a value out of range gives "Record.Member value is out of range". The texts are
    // matched in part, so the reason itself may change.
    for (const char* report :
         {"RemoteConfig::LobbyFlowConfig: GoToMainMenu: expected",
          "RemoteConfig::ReviveConfig.ReviveMode 99 is out of range; the designer's value is kept.",
          "RemoteConfig::ReviveConfig.ReviveDockBallCount -5 is out of range",
          "RemoteConfig::OocConfig.OocVariant \"banner\" is out of range",
          "RemoteConfig::ItemPricesConfig: RevivePrice: "})
        EXPECT_EQ(bridge->Count(report), 1) << report;
}

TEST_F(RemoteConfigTest, CoinRewardsSetTheCoinItemsDefaultAmount) {
    auto coin = std::make_shared<InventoryItemSO>("coins");
    auto container = RemoteConfigsContainer::CreateDefault();
    auto coins = container->GetConfig<CoinRewardsData>();
    // The coin asset holds a pointer to the inventory item, and applying the configuration writes
    // FirstTimeCoins into that item's default amount.
    coins->coinSO = coin;
    coins->Data->FirstTimeCoins = 450;
    // No remote text is loaded yet, so applying passes on the designer's 450. The second call,
    // after the remote text arrives, changes the same item to 300.
    container->ApplyRemote();
    EXPECT_EQ(coin->defaults.Amount, 450);

    Remote(R"({"CoinRewardsConfig":{"FirstTimeCoins":300}})");
    container->ApplyRemote();
    EXPECT_EQ(coin->defaults.Amount, 300);
}

TEST_F(RemoteConfigTest, TheFirstAssetOfATypeAnswersAndAllAreApplied) {
    auto first = std::make_shared<OocData>();
    auto second = std::make_shared<OocData>();
    first->Data->OocVariant = "first";
    auto container = std::make_shared<RemoteConfigsContainer>();
    // The leading null must not stop the search or the apply step. Two assets of one type are
    // allowed: the lookup answers with the first, and the second still gets its currentData.
    container->remoteConfigs = {nullptr, first, second};
    Install(container);
    container->ApplyRemote();
    EXPECT_EQ((RemoteConfigsExtensions::GetData<OocData, OocConfig>()->OocVariant), "first");
    EXPECT_TRUE(second->currentData);
}

TEST_F(RemoteConfigTest, TheAuthoredDesignerCopiesHoldTheBuiltInDefaults) {
    auto container = RemoteConfigsContainer::CreateDefault();
    container->LoadDesignerCopies();
    EXPECT_TRUE(bridge->reports.empty());
    const auto& prices = *container->GetConfig<ItemPricesData>()->Data;
    // Comparing the written text covers every member the record writes, so a new member is checked
    // without a line of its own here.
    EXPECT_EQ(platform::json::WriteText(prices), platform::json::WriteText(ItemPricesConfig{}));
    const auto& rendering = *container->GetConfig<AdaptiveRenderingData>()->Data;
    EXPECT_EQ(platform::json::WriteText(rendering), platform::json::WriteText(AdaptiveRenderingConfig{}));

    Put("bad.json", R"({"ReviveData":[1],"OocData":{"OocVariant":5}})");
    // Points the asset root at the test folder so that bad.json is found there. It is reset right
    // after the load, because the root is shared by everything that reads assets.
    platform::Assets::SetRoot(folder);
    container->LoadDesignerCopies("bad.json");
    platform::Assets::Reset();
    EXPECT_EQ(bridge->Count("ReviveData is not a record"), 1);
}

} // namespace
