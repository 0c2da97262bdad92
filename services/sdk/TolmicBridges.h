// The publisher SDK as the foundation and the economy see it, through small bridges: the premium switch and
// exception reporting; the player-profile settings (feature switch, name lengths, the bad-word test); and the
// registration that publishes the bridges in the service locator for the static helpers that cannot be injected.
#pragma once

#include "foundation/localization/ILocalizationBridge.h"
#include "foundation/logging/ITolmicBridge.h"
#include "persistence/remoteconfig/ARemoteConfig.h"
#include "persistence/remoteconfig/RemoteConfigInitializer.h"
#include "platform/di/Lifecycle.h"
#include "shell/profile/IUserProfileBridge.h"

#include <functional>
#include <memory>
#include <string>

namespace services {

class TolmicBridge final : public Kettlevane::Essentials::ITolmicBridge {
public:
    void EnablePremium() override;
    void LogTolmicException(std::exception_ptr exception) override;
};

struct UserProfileConfig {
    bool Enabled = false;
    std::int32_t MinDisplayNameCharacters = 3;
    std::int32_t MaxDisplayNameCharacters = 16;
    template <class V> void Fields(V& v) {
        v("Enabled", Enabled);
        v("MinDisplayNameCharacters", MinDisplayNameCharacters);
        v("MaxDisplayNameCharacters", MaxDisplayNameCharacters);
    }
    // Limits that would refuse every name (and so replace every saved one) are not taken.
    void KeepInRange(std::vector<std::string>& refused) {
        const UserProfileConfig d;
        persistence::KeepWithin(MinDisplayNameCharacters, 1, 16, d.MinDisplayNameCharacters, "MinDisplayNameCharacters",
                                refused);
        persistence::KeepWithin(MaxDisplayNameCharacters, MinDisplayNameCharacters, 64, d.MaxDisplayNameCharacters,
                                "MaxDisplayNameCharacters", refused);
    }
};

class UserProfileData : public persistence::ARemoteConfigOf<UserProfileData, UserProfileConfig> {};

using IUserProfileBridge = shell::IUserProfileBridge;

// Reads the profile record once and keeps it for the life of the bridge.
class UserProfileBridge final : public IUserProfileBridge {
public:
    static constexpr const char* BadWordListPath = "profile/bad_words.txt";

    // The bad-word test of the filter; none (or a filter not ready) accepts every name as far as bad words go.
    using BadWordTest = std::function<bool(const std::string&)>;
    explicit UserProfileBridge(BadWordTest badWords = {}) : badWords_(std::move(badWords)) {}
    // The test of the list shipped in the assets (whole words, ignoring letter case); a list that cannot be read is
    // reported and leaves every name free of bad words.
    static BadWordTest ShippedBadWords(const std::string& listPath = BadWordListPath);

    bool IsUserProfileEnabled() override { return Config().Enabled; }
    bool ContainsBadWord(const std::string& text) override { return badWords_ && badWords_(text); }
    int GetMinNameLength() override { return Config().MinDisplayNameCharacters; }
    int GetMaxNameLength() override { return Config().MaxDisplayNameCharacters; }

private:
    const UserProfileConfig& Config();
    std::shared_ptr<UserProfileConfig> cachedConfig;
    BadWordTest badWords_;
};

// Publishes the SDK bridge, the localisation bridge and the remote-configuration initializer in the locator,
// replacing earlier registrations, when the container initialises.
class ServiceLocatorTolmicRegistration final : public platform::di::IInitializable {
public:
    ServiceLocatorTolmicRegistration(std::shared_ptr<Kettlevane::Essentials::ITolmicBridge> tolmicBridge,
                                     std::shared_ptr<Kettlevane::Essentials::ILocalizationBridge> localizationBridge,
                                     std::shared_ptr<persistence::RemoteConfigInitializer> remoteConfigInitializer)
        : _tolmicBridge(std::move(tolmicBridge)), _localizationBridge(std::move(localizationBridge)),
          _remoteConfigInitializer(std::move(remoteConfigInitializer)) {}
    void Initialize() override;

private:
    std::shared_ptr<Kettlevane::Essentials::ITolmicBridge> _tolmicBridge;
    std::shared_ptr<Kettlevane::Essentials::ILocalizationBridge> _localizationBridge;
    std::shared_ptr<persistence::RemoteConfigInitializer> _remoteConfigInitializer;
};

} // namespace services
