// The rules of a player name: a light check while typing (no leading space, no two spaces in a row, not too long,
// only ASCII letters, digits, space and underscore) and the full check on confirming (also long enough and free of
// bad words). Lengths count UTF-16 code units. Each check gives the translated message of the rule that failed.
#pragma once

#include "shell/profile/IUserProfileBridge.h"

#include <memory>
#include <string>
#include <string_view>

namespace shell {

class UserProfileValidationService {
public:
    static constexpr const char* KEY_NAME_MIN_LENGTH = "UserProfile_NameMinLength";
    static constexpr const char* KEY_NAME_MAX_LENGTH = "UserProfile_NameMaxLength";
    static constexpr const char* KEY_NAME_INVALID_CHARS = "UserProfile_NameInvalidChars";
    static constexpr const char* KEY_NAME_LEADING_SPACE = "UserProfile_NameLeadingSpace";
    static constexpr const char* KEY_NAME_CONSECUTIVE_SPACES = "UserProfile_NameConsecutiveSpaces";
    static constexpr const char* KEY_NAME_BAD_WORD = "UserProfile_NameBadWord";
    static constexpr int FALLBACK_MIN_NAME_LENGTH = 3;
    static constexpr int FALLBACK_MAX_NAME_LENGTH = 20;

    // Reads the two limits from the bridge once; without a bridge the fallback limits hold and no word is bad.
    explicit UserProfileValidationService(std::shared_ptr<IUserProfileBridge> bridge);

    int MinNameLength() const { return _minNameLength; }
    int MaxNameLength() const { return _maxNameLength; }

    // The live check while typing: the empty text is valid; minimum length and bad words are not applied.
    bool TryValidateInput(std::string_view name, std::string& message) const;
    // The check on confirming a trimmed name: every rule.
    bool TryValidateName(std::string_view name, std::string& message) const;

    bool TryValidateNoLeadingSpace(std::string_view name, std::string& message) const;
    bool TryValidateNoConsecutiveSpaces(std::string_view name, std::string& message) const;
    bool TryValidateMinLength(std::string_view name, std::string& message) const;
    bool TryValidateMaxLength(std::string_view name, std::string& message) const;
    bool TryValidateCharacters(std::string_view name, std::string& message) const;
    bool TryValidateBadWords(std::string_view name, std::string& message) const;

    // The text without leading and trailing white space, as the name window confirms it.
    static std::string Trimmed(std::string_view text);
    // The length in UTF-16 code units of UTF-8 text (a stray continuation byte counts for nothing).
    static int Utf16Length(std::string_view text);

private:
    std::shared_ptr<IUserProfileBridge> _bridge;
    int _minNameLength = FALLBACK_MIN_NAME_LENGTH;
    int _maxNameLength = FALLBACK_MAX_NAME_LENGTH;
};

} // namespace shell
