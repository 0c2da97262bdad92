/*
 * Checks a player name one rule at a time and reports the first broken rule as translated text.
 * Two chains, one for typing and one for confirming, join the same single-rule methods with &&, so
 * checking stops at the first failure and the message is either that rule's text or empty. The
 * length limits are read once at construction, while bad words are asked of the bridge at each
 * full check.
 */
#include "shell/profile/UserProfileValidationService.h"

#include "foundation/localization/LocalizationExtention.h"
#include "platform/core/Exceptions.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"

namespace shell {

namespace {

using Kettlevane::Essentials::LocalizationExtention;

bool Fail(const char* key, std::string& message) {
    message = LocalizationExtention::GetTranslation(key);
    return false;
}

bool FailWithLimit(const char* key, int limit, std::string& message) {
    const std::string format = LocalizationExtention::GetTranslation(key);
    try {
        message = platform::Format(format, limit);
    } catch (const platform::FormatException&) {
        // A translation with a broken placeholder is shown as it stands.
        message = format;
    }
    return false;
}

// Clears the text, so a message left in the caller's string by an earlier check does not outlive a
// pass.
bool Pass(std::string& message) {
    message.clear();
    return true;
}

// Works byte by byte: the bytes of a multi-byte UTF-8 character all lie outside these ranges, so
// an accented letter is refused.
bool IsAllowed(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_';
}

} // namespace

UserProfileValidationService::UserProfileValidationService(std::shared_ptr<IUserProfileBridge> bridge)
    : _bridge(std::move(bridge)) {
    if (!_bridge) return;
    _minNameLength = _bridge->GetMinNameLength();
    _maxNameLength = _bridge->GetMaxNameLength();
}

std::string UserProfileValidationService::Trimmed(std::string_view text) {
    return std::string(platform::Strings::Trim(text));
}

int UserProfileValidationService::Utf16Length(std::string_view text) {
    // A character takes one unit, or two (a surrogate pair) when its UTF-8 form has four bytes.
    int units = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) are skipped and the lead byte decides. The letter a (61),
        // an accented e (C3 A9) and an emoji (F0 9F 98 80) give 1 + 1 + 2 = 4 units from 7 bytes.
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

bool UserProfileValidationService::TryValidateInput(std::string_view name, std::string& message) const {
    // Needed because TryValidateCharacters refuses empty text; without it the player could not
    // clear the field while typing.
    if (name.empty()) return Pass(message);
    return TryValidateNoLeadingSpace(name, message) && TryValidateNoConsecutiveSpaces(name, message) &&
           TryValidateMaxLength(name, message) && TryValidateCharacters(name, message);
}

bool UserProfileValidationService::TryValidateName(std::string_view name, std::string& message) const {
    // The order picks the message: a name starting with two spaces breaks two rules and reports
    // the leading space. Bad words come last, so the bridge is asked only about a name that passed
    // everything else.
    return TryValidateNoLeadingSpace(name, message) && TryValidateNoConsecutiveSpaces(name, message) &&
           TryValidateMinLength(name, message) && TryValidateMaxLength(name, message) &&
           TryValidateCharacters(name, message) && TryValidateBadWords(name, message);
}

bool UserProfileValidationService::TryValidateNoLeadingSpace(std::string_view name, std::string& message) const {
    return !name.empty() && name.front() == ' ' ? Fail(KEY_NAME_LEADING_SPACE, message) : Pass(message);
}

bool UserProfileValidationService::TryValidateNoConsecutiveSpaces(std::string_view name, std::string& message) const {
    return name.find("  ") != std::string_view::npos ? Fail(KEY_NAME_CONSECUTIVE_SPACES, message) : Pass(message);
}

bool UserProfileValidationService::TryValidateMinLength(std::string_view name, std::string& message) const {
    // Counts the trimmed text, unlike the maximum, which counts it as given. With limits 3 and 20,
    // "ab " has 2 units and is too short, while 20 letters and a trailing space make 21 and are
    // too long.
    return Utf16Length(Trimmed(name)) < _minNameLength ? FailWithLimit(KEY_NAME_MIN_LENGTH, _minNameLength, message)
                                                       : Pass(message);
}

bool UserProfileValidationService::TryValidateMaxLength(std::string_view name, std::string& message) const {
    return Utf16Length(name) > _maxNameLength ? FailWithLimit(KEY_NAME_MAX_LENGTH, _maxNameLength, message)
                                              : Pass(message);
}

bool UserProfileValidationService::TryValidateCharacters(std::string_view name, std::string& message) const {
    const std::string trimmed = Trimmed(name);
    for (char c : trimmed)
        if (!IsAllowed(c)) return Fail(KEY_NAME_INVALID_CHARS, message);
    // Text of white space alone trims to nothing and gives the loop no character to refuse, so it
    // is refused here.
    return trimmed.empty() ? Fail(KEY_NAME_INVALID_CHARS, message) : Pass(message);
}

bool UserProfileValidationService::TryValidateBadWords(std::string_view name, std::string& message) const {
    return _bridge && _bridge->ContainsBadWord(std::string(name)) ? Fail(KEY_NAME_BAD_WORD, message) : Pass(message);
}

} // namespace shell
