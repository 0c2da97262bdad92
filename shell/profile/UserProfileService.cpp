#include "shell/profile/UserProfileService.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/session/SessionInitializableOrderConsts.h"
#include "platform/core/Exceptions.h"
#include "platform/random/Random.h"

namespace shell {

using Kettlevane::Essentials::LoggerUtils;

namespace {
platform::Task<void> SaveQuietly(std::shared_ptr<persistence::IRepositoryService> repository,
                                 std::shared_ptr<UserProfileSaveData> record) {
    try {
        co_await repository->Save(std::move(record));
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "UserProfileService::Save failed");
    }
}
} // namespace

UserProfileService::UserProfileService(std::shared_ptr<persistence::IRepositoryService> repository,
                                       std::shared_ptr<UserAvatarCatalogSO> avatarCatalog,
                                       std::shared_ptr<IUserProfileBridge> bridge)
    : _repository(std::move(repository)),
      _avatarCatalog(avatarCatalog ? std::move(avatarCatalog) : std::make_shared<UserAvatarCatalogSO>()),
      _bridge(std::move(bridge)),
      // The bridge is not asked before the start-up: it keeps the first configuration it reads, and the remote one
      // is applied only then.
      _validation(std::make_unique<UserProfileValidationService>(nullptr)) {}

UserProfileService::~UserProfileService() {
    LeaveInstance(this);
}

int UserProfileService::Order() const {
    return Kettlevane::Essentials::SessionInitializableOrderConsts::USER_PROFILE;
}

platform::Task<void> UserProfileService::Initialize(platform::CancellationToken ctoken) {
    // The limits of the remote configuration in force now, after its start-up step.
    _validation = std::make_unique<UserProfileValidationService>(_bridge);
    auto loaded = co_await _repository->Load<UserProfileSaveData>(ctoken);
    _data = loaded.Record ? loaded.Record : std::make_shared<UserProfileSaveData>();
    BecomeInstance(this);
    if (loaded.Status != persistence::RepositoryLoadStatus::Success || !loaded.Record) {
        // The repository kept an unreadable file aside before this fresh record is written.
        ApplyDefaults();
        SaveAsync();
        co_return;
    }
    ReplaceInvalidName();
}

void UserProfileService::ApplyDefaults() {
    if (_data->Username.empty()) _data->Username = "Player" + std::to_string(platform::Random::Range(100, 10000));
    if (_data->AvatarId.empty()) _data->AvatarId = GetRandomAvatarId();
}

// A saved name is outside input: one the rules refuse (markup, too long, a bad word) gives way to a fresh default.
// An empty name stays empty (the race then shows its own word for the player).
void UserProfileService::ReplaceInvalidName() {
    std::string message;
    if (_data->Username.empty() || _validation->TryValidateName(_data->Username, message)) return;
    LoggerUtils::LogException(platform::Exception("UserProfile: the saved name breaks the name rules (" + message +
                                                  "); a default name replaces it"));
    _data->Username.clear();
    ApplyDefaults();
    SaveAsync();
}

void UserProfileService::SaveAsync() {
    if (_repository && _data) SaveQuietly(_repository, _data).Forget();
}

const UserAvatarSprite& UserProfileService::GetAvatarSpriteById(std::string_view avatarId) const {
    const UserAvatarEntry* entry = _avatarCatalog->GetById(avatarId);
    return entry ? entry->Sprite : _avatarCatalog->FallbackSprite();
}

const UserAvatarSprite* UserProfileService::GetAvatarSprite() const {
    return _data ? &GetAvatarSpriteById(_data->AvatarId) : nullptr;
}

std::string UserProfileService::GetRandomAvatarId() const {
    const UserAvatarEntry* entry = _avatarCatalog->GetRandom();
    return entry ? entry->Id : std::string();
}

bool UserProfileService::SetUsername(const std::string& username) {
    if (!_data) return false;
    std::string message;
    if (!_validation->TryValidateName(username, message)) return false;
    _data->Username = username;
    OnProfileChanged.InvokeSafe("UserProfileService::OnProfileChanged");
    SaveAsync();
    return true;
}

void UserProfileService::SetAvatar(const std::string& avatarId) {
    if (!_data || !_avatarCatalog->HasAvatar(avatarId)) return;
    _data->AvatarId = avatarId;
    OnProfileChanged.InvokeSafe("UserProfileService::OnProfileChanged");
    SaveAsync();
}

} // namespace shell
