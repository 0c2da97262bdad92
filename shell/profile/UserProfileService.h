// The player's profile: a display name and a chosen avatar, kept in the repository record "UserProfile". A first
// start makes a name "Player" + a number and a random avatar. Names are checked against the name rules both in the
// name window and here, so a save edited by hand cannot bring markup, an overlong name or a bad word back. The
// leaderboard race reads the name, the avatar and random avatars for its simulated players from here.
#pragma once

#include "foundation/session/ISessionInitializable.h"
#include "persistence/repository/IRepositoryService.h"
#include "persistence/repository/ISaveable.h"
#include "platform/core/Event.h"
#include "platform/core/SingleInstance.h"
#include "shell/profile/IUserProfileBridge.h"
#include "shell/profile/UserAvatarCatalog.h"
#include "shell/profile/UserProfileValidationService.h"

#include <memory>
#include <optional>
#include <string>

namespace shell {

class UserProfileSaveData : public persistence::SaveableRecord<UserProfileSaveData> {
public:
    static constexpr const char* LOCAL_FILE_NAME = "UserProfile";
    std::string Username;
    std::string AvatarId;

    std::string GetLocalFileName() const override { return LOCAL_FILE_NAME; }
    template <class V> void Fields(V& v) {
        v("Username", Username);
        v("AvatarId", AvatarId);
    }
};

class UserProfileService final : public Kettlevane::Essentials::ISessionInitializable,
                                 public platform::SingleInstance<UserProfileService> {
public:
    UserProfileService(std::shared_ptr<persistence::IRepositoryService> repository,
                       std::shared_ptr<UserAvatarCatalogSO> avatarCatalog, std::shared_ptr<IUserProfileBridge> bridge);
    ~UserProfileService() override;

    int Order() const override;
    platform::Task<void> Initialize(platform::CancellationToken ctoken) override;

    bool IsInitialized() const { return _data != nullptr; }
    // The saved values; empty before initialisation (and the name also after loading a record saved empty).
    std::string Username() const { return _data ? _data->Username : std::string(); }
    std::string AvatarId() const { return _data ? _data->AvatarId : std::string(); }
    bool IsEnabled() const { return _bridge && _bridge->IsUserProfileEnabled(); }

    // Raised after every change of name or avatar.
    platform::Event<> OnProfileChanged;

    // The entry's picture; the fallback for an empty or unknown id.
    const UserAvatarSprite& GetAvatarSpriteById(std::string_view avatarId) const;
    // The saved avatar's picture; none before initialisation.
    const UserAvatarSprite* GetAvatarSprite() const;
    // The id of an entry drawn uniformly; empty for an empty catalogue.
    std::string GetRandomAvatarId() const;

    // Sets and saves a name that passes the confirm rules; false (nothing changed) for one that does not, or
    // before initialisation.
    bool SetUsername(const std::string& username);
    // Sets and saves an avatar of the catalogue (its letter case kept); ignored for an unknown id.
    void SetAvatar(const std::string& avatarId);

    const UserAvatarCatalogSO& AvatarCatalog() const { return *_avatarCatalog; }
    // The name rules with the limits in force (read when the service initialises).
    const UserProfileValidationService& Validation() const { return *_validation; }

    // Instance(): the service of the running session, or null before its start-up (or after it was destroyed).

private:
    void ApplyDefaults();
    void ReplaceInvalidName();
    void SaveAsync();

    std::shared_ptr<persistence::IRepositoryService> _repository;
    std::shared_ptr<UserAvatarCatalogSO> _avatarCatalog;
    std::shared_ptr<IUserProfileBridge> _bridge;
    std::shared_ptr<UserProfileSaveData> _data;
    std::unique_ptr<UserProfileValidationService> _validation;
};

} // namespace shell
