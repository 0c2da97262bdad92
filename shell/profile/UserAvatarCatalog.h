// The avatars a player can choose: each entry a fixed id and a procedural picture (a coloured disc with a white
// symbol), in display order, and the picture shown for an id that is missing or not in the catalogue. A designer
// asset read from assets/profile/UserAvatarCatalogSO.json.
#pragma once

#include "platform/math/Color.h"
#include "platform/ui/Image.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct UserAvatarSprite {
    std::string name;
    platform::Color background;
    platform::ui::SpriteShape symbol = platform::ui::SpriteShape::Circle;
};

struct UserAvatarEntry {
    std::string Id;
    UserAvatarSprite Sprite;
};

class UserAvatarCatalogSO {
public:
    static constexpr const char* AssetPath = "profile/UserAvatarCatalogSO.json";

    UserAvatarCatalogSO() = default;
    UserAvatarCatalogSO(UserAvatarSprite fallback, std::vector<UserAvatarEntry> avatars)
        : _fallbackSprite(std::move(fallback)), _avatars(std::move(avatars)) {}

    // The shipped catalogue; an unreadable file is reported and gives an empty catalogue with a grey fallback.
    static std::shared_ptr<UserAvatarCatalogSO> LoadFromAssets(std::string_view path = AssetPath);

    const UserAvatarSprite& FallbackSprite() const { return _fallbackSprite; }
    const std::vector<UserAvatarEntry>& Avatars() const { return _avatars; }
    // The first entry whose id equals `id` ignoring letter case; null for an empty id or none.
    const UserAvatarEntry* GetById(std::string_view id) const;
    bool HasAvatar(std::string_view id) const { return GetById(id) != nullptr; }
    // An entry drawn uniformly with the shared generator; null for an empty catalogue.
    const UserAvatarEntry* GetRandom() const;

private:
    UserAvatarSprite _fallbackSprite{"Fallback", platform::Color(0.55f, 0.57f, 0.62f, 1),
                                     platform::ui::SpriteShape::Minus};
    std::vector<UserAvatarEntry> _avatars;
};

} // namespace shell
