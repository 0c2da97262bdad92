// The remote item that switches, gates and configures one live event, and the event's remote-configuration asset:
// it holds the designer's item, receives the remote one and converts the item's configuration text once remote
// data has been applied. A text that cannot be read is reported and leaves the event without a configuration, so
// it is never initialised; it never reaches the other features' configuration.
#pragma once

#include "liveevents/core/LiveOpsExtentions.h"
#include "persistence/remoteconfig/ARemoteConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace liveevents {

struct LiveOpsTTConfig {
    bool IsEnabled = false;
    std::int32_t LevelToUnlock = -1; // only values above 0 ever unlock
    std::string DataJsonStr;
    std::string CalendarJsonStr;

    template <class V> void Fields(V& v) {
        v("IsEnabled", IsEnabled);
        v("LevelToUnlock", LevelToUnlock);
        v("DataJsonStr", DataJsonStr);
        v("CalendarJsonStr", CalendarJsonStr);
    }
};

// `TAsset` is the event's asset type, `TItem` its remote item (a LiveOpsTTConfig), `TConfig` its configuration.
template <typename TAsset, typename TItem, typename TConfig> class LiveOpsTTConfigSO
    : public persistence::ARemoteConfigOf<TAsset, TItem> {
public:
    using ConfigType = TConfig;

    virtual std::string LiveOpsEventId() const = 0;

    std::shared_ptr<TConfig> GetConfig() const { return _config; }
    std::shared_ptr<TItem> GetTTConfig() const { return this->GetData(); }
    std::shared_ptr<LocalCalendar> GetCalendar() const {
        auto item = GetTTConfig();
        return LiveOpsExtentions::GetConvertedCalendar(item ? item->CalendarJsonStr : std::string(), Caller());
    }
    // The conversion on its own (the remote apply runs it; tests and the debug page may too).
    void ConvertConfig() {
        auto item = GetTTConfig();
        _config = LiveOpsExtentions::GetConvertedConfig<TConfig>(item ? item->DataJsonStr : std::string(), Caller());
    }

protected:
    void OnRemoteLoaded(bool success) override {
        persistence::ARemoteConfigOf<TAsset, TItem>::OnRemoteLoaded(success);
        ConvertConfig();
    }

private:
    std::string Caller() const { return LiveOpsEventId() + "-LiveOpsTTConfigSO"; }
    std::shared_ptr<TConfig> _config;
};

} // namespace liveevents
