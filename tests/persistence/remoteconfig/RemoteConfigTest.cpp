#include "persistence/PersistenceFixture.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "persistence/remoteconfig/RemoteConfigsExtensions.h"
#include "platform/assets/Assets.h"

namespace {

using namespace persistence;
using platform::sdk::TolmicBrask;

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
    EXPECT_EQ(bridge->Count("RemoteConfig::RemoteConfigInitializer is null through ServiceLocator"), 1);
    EXPECT_EQ(bridge->Count("RemoteConfig::RemoteConfigInitializer is null while getting ReviveData Config!"), 1);

    Install(std::make_shared<RemoteConfigsContainer>());
    EXPECT_EQ((RemoteConfigsExtensions::GetData<OocData, OocConfig>()->OocVariant), "control");
    EXPECT_EQ(bridge->Count("RemoteConfig::OocData Config is null!"), 1);
}

TEST_F(RemoteConfigTest, TheDesignerCopyServesUntilTheRemoteRecordIsApplied) {
    auto container = RemoteConfigsContainer::CreateDefault();
    container->GetConfig<ReviveData>()->Data->ReviveDockBallCount = 12;
    auto initializer = Install(container);
    EXPECT_EQ((RemoteConfigsExtensions::GetData<ReviveData, ReviveConfig>()->ReviveDockBallCount), 12);

    Remote(R"({"ReviveConfig":{"FreeBallMaxCount":70},"LobbyFlowConfig":{"GoToMainMenu":"yes"}})");
    EXPECT_TRUE(initializer->Initialize({}).IsCompletedSuccessfully());
    auto revive = RemoteConfigsExtensions::GetData<ReviveData, ReviveConfig>();
    EXPECT_EQ(revive->FreeBallMaxCount, 70);
    EXPECT_EQ(revive->ReviveDockBallCount, 9); // the remote record starts from the built-in defaults
    EXPECT_EQ(revive, (RemoteConfigsExtensions::GetData<ReviveData, ReviveConfig>())); // one shared record
    // A wrongly typed member keeps its default; records without a remote entry keep the designer copy.
    EXPECT_FALSE((RemoteConfigsExtensions::GetData<LobbyFlowData, LobbyFlowConfig>()->GoToMainMenu));
    EXPECT_EQ(bridge->Count("RemoteConfig::Data for OocConfig is null! Check TolmicTune configuration."), 1);
    // Every record without a remote entry reports once (the two level records included).
    EXPECT_EQ(bridge->Count("Check TolmicTune configuration."), 9);
}

TEST_F(RemoteConfigTest, RemoteValuesOutsideTheirRangeKeepTheirDefaultsWithAReport) {
    auto initializer = Install(RemoteConfigsContainer::CreateDefault());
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
    EXPECT_EQ(bridge->Count("RemoteConfig::ReviveConfig.ReviveDockBallCount -5 is out of range; the default is kept."),
              1);
    EXPECT_EQ(bridge->Count("is out of range; the default is kept."), 3);
    EXPECT_EQ(bridge->Count("_note"), 0) << "a note for editors is not a setting";
}

TEST_F(RemoteConfigTest, CoinRewardsSetTheCoinItemsDefaultAmount) {
    auto coin = std::make_shared<InventoryItemSO>("coins");
    auto container = RemoteConfigsContainer::CreateDefault();
    auto coins = container->GetConfig<CoinRewardsData>();
    coins->coinSO = coin;
    coins->Data->FirstTimeCoins = 450;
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
    EXPECT_EQ(platform::json::WriteText(prices), platform::json::WriteText(ItemPricesConfig{}));
    const auto& rendering = *container->GetConfig<AdaptiveRenderingData>()->Data;
    EXPECT_EQ(platform::json::WriteText(rendering), platform::json::WriteText(AdaptiveRenderingConfig{}));

    Put("bad.json", R"({"ReviveData":[1],"OocData":{"OocVariant":5}})");
    platform::Assets::SetRoot(folder);
    container->LoadDesignerCopies("bad.json");
    platform::Assets::Reset();
    EXPECT_EQ(bridge->Count("ReviveData is not a record"), 1);
}

} // namespace
