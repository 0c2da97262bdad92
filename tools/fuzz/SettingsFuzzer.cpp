// libFuzzer entry for the settings readers: the input is the settings store's file (loaded from a scratch data
// folder, its entries read back), the remote configuration document, and a live event's configuration and
// calendar texts of its remote item (read, then asked for windows at a few times).
#include "liveevents/core/Calendars.h"
#include "liveevents/core/LiveOpsExtentions.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/storage/SettingsStore.h"
#include "tools/fuzz/FuzzScratch.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// An event configuration of the kinds the events use: an hour, numbers and weekly rows.
struct FuzzEventConfig {
    std::int32_t StartTime = 10;
    bool IsWeekly = false;
    std::vector<liveevents::WeeklySlotEntry> WeeklyEntries;
    template <class V> void Fields(V& v) {
        v("StartTime", StartTime);
        v("IsWeekly", IsWeekly);
        v("WeeklyEntries", WeeklyEntries);
    }
};

void ReadEventTexts(const std::string& text) {
    const platform::DateTime times[] = {platform::DateTime(2026, 3, 5, 10, 0, 0, 0, platform::DateTimeKind::Utc),
                                        platform::DateTime::MinValue(), platform::DateTime::MaxValue()};
    if (auto config = liveevents::LiveOpsExtentions::GetConvertedConfig<FuzzEventConfig>(text, "fuzz")) {
        const liveevents::DailyCalendar daily(config->StartTime, 0);
        const liveevents::WeeklyCalendar weekly(config->WeeklyEntries);
        for (const auto& t : times) {
            if (daily.IsValid()) daily.GetWindowContaining(t);
            weekly.GetWindowContaining(t);
        }
    }
    if (auto calendar = liveevents::LiveOpsExtentions::GetConvertedCalendar(text, "fuzz"))
        for (const auto& t : times)
            calendar->GetWindowContaining(t);
}

} // namespace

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
    ReadEventTexts(text);
    return 0;
}
