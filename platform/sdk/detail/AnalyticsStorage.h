// The analytics counts the SDK keeps across sessions (launches, first launch date, games, shown ads) and the
// analytics user id, all in the storage hook.
#pragma once

#include "platform/device/detail/KeyValueStorage.h"

#include <memory>
#include <string>

namespace platform::sdk {

class AnalyticsStorage {
public:
    explicit AnalyticsStorage(std::shared_ptr<device::IKeyValueStorage> storage) : storage_(std::move(storage)) {}
    // Counts this launch and notes the first launch date (UTC, "yyyy-MM-ddTHH:mm:ssZ") when none is kept.
    void OnLaunch();
    int AppLaunchCount() const { return Get("sdk_launch_count"); }
    std::string FirstAppLaunchDate() const { return storage_->GetString("sdk_first_launch_date").value_or(""); }
    int GameCount() const { return Get("sdk_game_count"); }
    int ShownInterstitialCount() const { return Get("sdk_shown_fs_count"); }
    int ShownRewardedVideoCount() const { return Get("sdk_shown_rv_count"); }
    void CountGame() { Add("sdk_game_count"); }
    void CountInterstitial() { Add("sdk_shown_fs_count"); }
    void CountRewardedVideo() { Add("sdk_shown_rv_count"); }
    // A GUID made once.
    std::string UserId();
    // This session: a new id per launch, numbered by the launch count.
    const std::string& SessionId();
    int SessionCount() const { return AppLaunchCount(); }

private:
    int Get(const char* key) const;
    void Add(const char* key);
    std::shared_ptr<device::IKeyValueStorage> storage_;
    std::string sessionId_;
};

} // namespace platform::sdk
