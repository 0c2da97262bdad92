// The feature records of the game's remote configuration and their assets. Each record's member initialisers are
// its built-in defaults; the fields are listed in declaration order, the order of the members in the remote JSON.
#pragma once

#include "persistence/items/InventoryItemSO.h"
#include "persistence/remoteconfig/ARemoteConfig.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace persistence {

struct CoinRewardsConfig {
    std::int32_t FirstTimeCoins = 500;
    std::int32_t LevelReward = 25;
    std::int32_t HardLevelReward = 50;
    std::int32_t VeryHardLevelReward = 75;
    template <class V> void Fields(V& v) {
        v("FirstTimeCoins", FirstTimeCoins);
        v("LevelReward", LevelReward);
        v("HardLevelReward", HardLevelReward);
        v("VeryHardLevelReward", VeryHardLevelReward);
    }
};

struct InterstitialAdsConfig {
    bool InterstitialOnOffLevelComplete = true;
    std::int32_t DaysBeforeShowingAds = 1;
    template <class V> void Fields(V& v) {
        v("InterstitialOnOffLevelComplete", InterstitialOnOffLevelComplete);
        v("DaysBeforeShowingAds", DaysBeforeShowingAds);
    }
};

struct ItemPricesConfig {
    std::int32_t BoosterRemoveBoxPackPrice = 1800;
    std::int32_t BoosterRemoveBoxPackSize = 3;
    std::int32_t BoosterShufflePackPrice = 1800;
    std::int32_t BoosterShufflePackSize = 3;
    std::int32_t BoosterClearDockPackPrice = 2600;
    std::int32_t BoosterClearDockPackSize = 3;
    std::int32_t RevivePrice = 900;
    std::int32_t AdditionalRevivePrice = 1000;
    std::int32_t OneMoreLifePrice = 900;
    template <class V> void Fields(V& v) {
        v("BoosterRemoveBoxPackPrice", BoosterRemoveBoxPackPrice);
        v("BoosterRemoveBoxPackSize", BoosterRemoveBoxPackSize);
        v("BoosterShufflePackPrice", BoosterShufflePackPrice);
        v("BoosterShufflePackSize", BoosterShufflePackSize);
        v("BoosterClearDockPackPrice", BoosterClearDockPackPrice);
        v("BoosterClearDockPackSize", BoosterClearDockPackSize);
        v("RevivePrice", RevivePrice);
        v("AdditionalRevivePrice", AdditionalRevivePrice);
        v("OneMoreLifePrice", OneMoreLifePrice);
    }
};

struct LevelProgressionConfig {
    std::int32_t LevelDataList = 0;
    std::int32_t FreeBoostersAmount = 1;
    template <class V> void Fields(V& v) {
        v("LevelDataList", LevelDataList);
        v("FreeBoostersAmount", FreeBoostersAmount);
    }
};

struct ReviveConfig {
    std::int32_t ReviveMode = 1;
    std::int32_t ReviveDockBallCount = 9;
    std::int32_t FreeBallMaxCount = 50;
    template <class V> void Fields(V& v) {
        v("ReviveMode", ReviveMode);
        v("ReviveDockBallCount", ReviveDockBallCount);
        v("FreeBallMaxCount", FreeBallMaxCount);
    }
};

struct OocConfig {
    std::string OocVariant = "control";
    template <class V> void Fields(V& v) { v("OocVariant", OocVariant); }
};

struct LobbyFlowConfig {
    bool GoToMainMenu = false;
    std::int32_t UnlockLevelIndex = 0;
    template <class V> void Fields(V& v) {
        v("GoToMainMenu", GoToMainMenu);
        v("UnlockLevelIndex", UnlockLevelIndex);
    }
};

struct AdaptiveRenderingConfig {
    bool IsEnabled = true;
    std::int32_t MenuFrameRate = 30;
    std::int32_t GameplayFrameRate = 60;
    float MenuRenderScale = 0.8f;
    float GameplayRenderScale = 1.0f;
    bool MenuFsrEnabled = false;
    bool GameplayFsrEnabled = false;
    float FsrSharpness = 1.0f;
    std::int32_t MenuMsaaSampleCount = 0;
    std::int32_t GameplayMsaaSampleCount = 2;
    template <class V> void Fields(V& v) {
        v("IsEnabled", IsEnabled);
        v("MenuFrameRate", MenuFrameRate);
        v("GameplayFrameRate", GameplayFrameRate);
        v("MenuRenderScale", MenuRenderScale);
        v("GameplayRenderScale", GameplayRenderScale);
        v("MenuFsrEnabled", MenuFsrEnabled);
        v("GameplayFsrEnabled", GameplayFsrEnabled);
        v("FsrSharpness", FsrSharpness);
        v("MenuMsaaSampleCount", MenuMsaaSampleCount);
        v("GameplayMsaaSampleCount", GameplayMsaaSampleCount);
    }
};

struct IAPTuneConfig {
    std::optional<std::vector<std::string>> BestOfferProductIds;
    std::optional<std::vector<std::string>> PopularProductIds;
    template <class V> void Fields(V& v) {
        v("BestOfferProductIds", BestOfferProductIds);
        v("PopularProductIds", PopularProductIds);
    }
};

// Asked for by the live-operations client directly; "default" stands for a missing or empty id.
struct ShopManagementClass {
    std::optional<std::string> shopId;
    template <class V> void Fields(V& v) { v("shopId", shopId); }
};

// The coin item's default amount follows the first-launch coins, whatever the remote outcome.
class CoinRewardsData : public ARemoteConfigOf<CoinRewardsData, CoinRewardsConfig> {
public:
    std::shared_ptr<InventoryItemSO> coinSO;

protected:
    void OnRemoteLoaded(bool) override {
        if (coinSO) coinSO->GetDefaults().SetAmount(GetData()->FirstTimeCoins);
    }
};

class InterstitialAdsData : public ARemoteConfigOf<InterstitialAdsData, InterstitialAdsConfig> {};
class ItemPricesData : public ARemoteConfigOf<ItemPricesData, ItemPricesConfig> {};
class LevelProgressionData : public ARemoteConfigOf<LevelProgressionData, LevelProgressionConfig> {};
class ReviveData : public ARemoteConfigOf<ReviveData, ReviveConfig> {};
class OocData : public ARemoteConfigOf<OocData, OocConfig> {};
class LobbyFlowData : public ARemoteConfigOf<LobbyFlowData, LobbyFlowConfig> {};
class AdaptiveRenderingData : public ARemoteConfigOf<AdaptiveRenderingData, AdaptiveRenderingConfig> {};
class IAPData : public ARemoteConfigOf<IAPData, IAPTuneConfig> {};

} // namespace persistence
