// What the player profile needs of the player services: whether the feature is on, the length limits of a name,
// and whether a text holds a bad word. Implemented by the SDK layer's bridge over the remote configuration.
#pragma once

#include <string>

namespace shell {

class IUserProfileBridge {
public:
    virtual ~IUserProfileBridge() = default;
    virtual bool IsUserProfileEnabled() = 0;
    virtual bool ContainsBadWord(const std::string& text) = 0;
    virtual int GetMinNameLength() = 0;
    virtual int GetMaxNameLength() = 0;
};

} // namespace shell
