// libFuzzer entry for the settings readers: the input is the settings store's file (loaded from a scratch data
// folder, its entries read back) and the remote configuration document.
#include "platform/sdk/RemoteConfig.h"
#include "platform/storage/SettingsStore.h"
#include "tools/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = fuzz::EmptyScratchFolder("settings-fuzzer");
    const std::string text(reinterpret_cast<const char*>(data), size);
    { std::ofstream(folder / platform::storage::SettingsStore::FileName, std::ios::binary | std::ios::trunc) << text; }
    {
        platform::storage::SettingsStore store(folder.string());
        for (const char* key : {"GeneralSettings", "Progression", "GameItems", "SaveDataBase", "music", "sound"}) {
            store.GetInt(key);
            store.GetFloat(key);
            store.GetString(key);
            store.GetPreviousString(key);
        }
    }
    platform::sdk::RemoteConfig config;
    if (config.LoadFromText(text)) {
        for (const char* key : {"InterstitialAdsConfig", "ItemPricesConfig", "LevelProgressionConfig", "ReviveConfig",
                                "LobbyFlowConfig", "IAPTuneConfig", "CoinRewardsConfig", "LevelOverrideConfig"})
            config.FindEntry(key);
    }
    return 0;
}
