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

// Coin amounts, with one reward for each of three difficulty steps: 25, 50 and 75 by default.
// FirstTimeCoins is also copied into the coin item by CoinRewardsData below.
struct CoinRewardsConfig {
    std::int32_t FirstTimeCoins = 500;
    std::int32_t LevelReward = 25;
    std::int32_t HardLevelReward = 50;
    std::int32_t VeryHardLevelReward = 75;
    // The quoted names are the keys of the remote JSON, so renaming a C++ member is harmless while
    // changing its string breaks the match with the remote side. A new field has to be listed here
    // too, or it stays at its default.
    template <class V> void Fields(V& v) {
        v("FirstTimeCoins", FirstTimeCoins);
        v("LevelReward", LevelReward);
        v("HardLevelReward", HardLevelReward);
        v("VeryHardLevelReward", VeryHardLevelReward);
    }
    void KeepInRange(std::vector<std::string>& refused) {
        // A fresh record supplies the fallback values, because this one may already hold remote
        // numbers. The defaults thus stay written in one place, the member initialisers.
        const CoinRewardsConfig d;
        // Zero is allowed, so a reward can be switched off remotely. A remote FirstTimeCoins of -5
        // lies outside 0 to 1000000, and the fallback passed for it is 500; the field's name goes
        // along for the list of refused members.
        KeepWithin(FirstTimeCoins, 0, 1000000, d.FirstTimeCoins, "FirstTimeCoins", refused);
        KeepWithin(LevelReward, 0, 1000000, d.LevelReward, "LevelReward", refused);
        KeepWithin(HardLevelReward, 0, 1000000, d.HardLevelReward, "HardLevelReward", refused);
        KeepWithin(VeryHardLevelReward, 0, 1000000, d.VeryHardLevelReward, "VeryHardLevelReward", refused);
    }
};

struct InterstitialAdsConfig {
    bool InterstitialOnOffLevelComplete = true;
    std::int32_t DaysBeforeShowingAds = 1;
    template <class V> void Fields(V& v) {
        v("InterstitialOnOffLevelComplete", InterstitialOnOffLevelComplete);
        v("DaysBeforeShowingAds", DaysBeforeShowingAds);
    }
    // Only the day count has a range; both values of the switch are valid. Zero days is accepted,
    // and the upper bound of 3650 is about ten years.
    void KeepInRange(std::vector<std::string>& refused) {
        KeepWithin(DaysBeforeShowingAds, 0, 3650, InterstitialAdsConfig{}.DaysBeforeShowingAds, "DaysBeforeShowingAds",
                   refused);
    }
};

// Each booster has a price for the whole pack and a pack size, not a price per piece: with the
// defaults, 1800 coins buy 3 boosters, which is 600 each. Changing a size alone therefore changes
// the price per booster.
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
    // A price is debited from the player's coins: it must be above 0; a pack holds at least one booster.
    void KeepInRange(std::vector<std::string>& refused) {
        const ItemPricesConfig d;
        // The lower bound is 1 here, unlike the coin rewards, where 0 is valid. A remote price of
        // 0 is out of range and the fallback passed is 1800.
        KeepWithin(BoosterRemoveBoxPackPrice, 1, 10000000, d.BoosterRemoveBoxPackPrice, "BoosterRemoveBoxPackPrice",
                   refused);
        KeepWithin(BoosterRemoveBoxPackSize, 1, 1000, d.BoosterRemoveBoxPackSize, "BoosterRemoveBoxPackSize", refused);
        KeepWithin(BoosterShufflePackPrice, 1, 10000000, d.BoosterShufflePackPrice, "BoosterShufflePackPrice", refused);
        KeepWithin(BoosterShufflePackSize, 1, 1000, d.BoosterShufflePackSize, "BoosterShufflePackSize", refused);
        KeepWithin(BoosterClearDockPackPrice, 1, 10000000, d.BoosterClearDockPackPrice, "BoosterClearDockPackPrice",
                   refused);
        KeepWithin(BoosterClearDockPackSize, 1, 1000, d.BoosterClearDockPackSize, "BoosterClearDockPackSize", refused);
        KeepWithin(RevivePrice, 1, 10000000, d.RevivePrice, "RevivePrice", refused);
        KeepWithin(AdditionalRevivePrice, 1, 10000000, d.AdditionalRevivePrice, "AdditionalRevivePrice", refused);
        KeepWithin(OneMoreLifePrice, 1, 10000000, d.OneMoreLifePrice, "OneMoreLifePrice", refused);
    }
};

// Both numbers accept 0 to 1000. Zero is the built-in LevelDataList, while for FreeBoostersAmount
// it is a valid remote value that differs from the default of 1.
struct LevelProgressionConfig {
    std::int32_t LevelDataList = 0;
    std::int32_t FreeBoostersAmount = 1;
    template <class V> void Fields(V& v) {
        v("LevelDataList", LevelDataList);
        v("FreeBoostersAmount", FreeBoostersAmount);
    }
    void KeepInRange(std::vector<std::string>& refused) {
        const LevelProgressionConfig d;
        KeepWithin(LevelDataList, 0, 1000, d.LevelDataList, "LevelDataList", refused);
        KeepWithin(FreeBoostersAmount, 0, 1000, d.FreeBoostersAmount, "FreeBoostersAmount", refused);
    }
};

// ReviveMode picks one of two modes, so it is checked as a closed range of 0 to 1; a third mode
// would need the upper bound raised, or its number would be refused.
struct ReviveConfig {
    std::int32_t ReviveMode = 1;
    std::int32_t ReviveDockBallCount = 9;
    std::int32_t FreeBallMaxCount = 50;
    template <class V> void Fields(V& v) {
        v("ReviveMode", ReviveMode);
        v("ReviveDockBallCount", ReviveDockBallCount);
        v("FreeBallMaxCount", FreeBallMaxCount);
    }
    void KeepInRange(std::vector<std::string>& refused) {
        const ReviveConfig d;
        // The revive modes are 0 and 1.
        KeepWithin(ReviveMode, 0, 1, d.ReviveMode, "ReviveMode", refused);
        // Both counts may be 0, and the defaults of 9 and 50 lie well inside their bounds of 30
        // and 100000.
        KeepWithin(ReviveDockBallCount, 0, 30, d.ReviveDockBallCount, "ReviveDockBallCount", refused);
        KeepWithin(FreeBallMaxCount, 0, 100000, d.FreeBallMaxCount, "FreeBallMaxCount", refused);
    }
};

struct OocConfig {
    std::string OocVariant = "control";
    template <class V> void Fields(V& v) { v("OocVariant", OocVariant); }
    // The out-of-coins flows: "control" (the screen's own), "popup" (the blocker offer) and "miniShop".
    void KeepInRange(std::vector<std::string>& refused) {
        // The list is the complete set of accepted names, and "control" is the fallback for other
        // text. A new variant has to be added here before it is sent remotely.
        KeepOneOf(OocVariant, {"control", "popup", "miniShop"}, OocConfig{}.OocVariant, "OocVariant", refused);
    }
};

// With the defaults the switch is off and the level index is 0. The index is checked even while
// the switch is off.
struct LobbyFlowConfig {
    bool GoToMainMenu = false;
    std::int32_t UnlockLevelIndex = 0;
    template <class V> void Fields(V& v) {
        v("GoToMainMenu", GoToMainMenu);
        v("UnlockLevelIndex", UnlockLevelIndex);
    }
    void KeepInRange(std::vector<std::string>& refused) {
        KeepWithin(UnlockLevelIndex, 0, 100000, LobbyFlowConfig{}.UnlockLevelIndex, "UnlockLevelIndex", refused);
    }
};

// Rendering settings in pairs, one value for the menu and one for gameplay. By default the menu
// runs at the lower cost: 30 frames against 60, a render scale of 0.8 against 1.0 and no
// multisampling against 2 samples.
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
    void KeepInRange(std::vector<std::string>& refused) {
        const AdaptiveRenderingConfig d;
        // Frame rates start at 1, so a remote 0 or -1 is refused and not taken as a special value.
        // The fallback differs by field: 30 for the menu, 60 for gameplay.
        KeepWithin(MenuFrameRate, 1, 240, d.MenuFrameRate, "MenuFrameRate", refused);
        KeepWithin(GameplayFrameRate, 1, 240, d.GameplayFrameRate, "GameplayFrameRate", refused);
        // The lower bound of 0.1 keeps a zero or negative scale out, which would leave no picture
        // to draw; values above 1 are accepted up to 4.
        KeepWithin(MenuRenderScale, 0.1f, 4.0f, d.MenuRenderScale, "MenuRenderScale", refused);
        KeepWithin(GameplayRenderScale, 0.1f, 4.0f, d.GameplayRenderScale, "GameplayRenderScale", refused);
        KeepWithin(MenuMsaaSampleCount, 0, 16, d.MenuMsaaSampleCount, "MenuMsaaSampleCount", refused);
        KeepWithin(GameplayMsaaSampleCount, 0, 16, d.GameplayMsaaSampleCount, "GameplayMsaaSampleCount", refused);
    }
};

// The lists are optional, so a list that was never set can be told from one that was set and is
// empty. Readers have to test for a value before using either list.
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
    // Unset until a value is read, which keeps a missing id apart from an empty string.
    std::optional<std::string> shopId;
    template <class V> void Fields(V& v) { v("shopId", shopId); }
};

// The coin item's default amount follows the first-launch coins, whatever the remote outcome.
class CoinRewardsData : public ARemoteConfigOf<CoinRewardsData, CoinRewardsConfig> {
public:
    // Empty unless someone assigns it: CreateDefault builds this asset without one. It has to be
    // set before the remote values are applied, or the coin item keeps its old default amount.
    std::shared_ptr<InventoryItemSO> coinSO;

protected:
    // The flag is ignored on purpose, since GetData() holds usable coins either way: with no
    // designer or remote value, the amount becomes 500.
    void OnRemoteLoaded(bool) override {
        if (coinSO) coinSO->GetDefaults().SetAmount(GetData()->FirstTimeCoins);
    }
};

// Each asset is a class of its own, not an alias, because GetConfig finds assets by their dynamic
// type and the designer file names its members after them. A new one also has to be added to
// RemoteConfigsContainer::CreateDefault, or lookups in that container will not find it.
class InterstitialAdsData : public ARemoteConfigOf<InterstitialAdsData, InterstitialAdsConfig> {};
class ItemPricesData : public ARemoteConfigOf<ItemPricesData, ItemPricesConfig> {};
class LevelProgressionData : public ARemoteConfigOf<LevelProgressionData, LevelProgressionConfig> {};
class ReviveData : public ARemoteConfigOf<ReviveData, ReviveConfig> {};
class OocData : public ARemoteConfigOf<OocData, OocConfig> {};
class LobbyFlowData : public ARemoteConfigOf<LobbyFlowData, LobbyFlowConfig> {};
class AdaptiveRenderingData : public ARemoteConfigOf<AdaptiveRenderingData, AdaptiveRenderingConfig> {};
class IAPData : public ARemoteConfigOf<IAPData, IAPTuneConfig> {};

} // namespace persistence
