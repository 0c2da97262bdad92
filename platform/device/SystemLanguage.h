// The system language from the POSIX locale (LC_ALL, then LC_MESSAGES, then LANG) or a command-line override:
// a language tag such as "pt-BR" and the language it names.
#pragma once

#include <string>
#include <string_view>

namespace platform::device {

enum class SystemLanguage {
    Arabic = 1,
    Chinese = 6,
    French = 14,
    German = 15,
    Hebrew = 18,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    Thai = 36,
    English = 10,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// "pt_BR.UTF-8" -> "pt-BR", "zh_TW@x" -> "zh-TW"; "C", "POSIX" and malformed values give "".
std::string LocaleToLanguageTag(std::string_view locale);
// The language of a tag; traditional Chinese for zh-TW, zh-HK, zh-MO and zh-Hant, simplified for other zh tags.
SystemLanguage LanguageFromTag(std::string_view tag);
const char* SystemLanguageName(SystemLanguage language);

class SystemLocale {
public:
    // Reads the environment once; an override (from --language=<tag>) wins when not empty.
    static SystemLocale FromEnvironment(std::string override = {});
    // The value of the last --language=<tag> option; empty when there is none.
    static std::string OverrideFromArgs(int argc, const char* const* argv);
    explicit SystemLocale(std::string tag) : tag_(std::move(tag)) {}
    // Empty when the locale names no language.
    const std::string& LanguageTag() const { return tag_; }
    SystemLanguage Language() const { return tag_.empty() ? SystemLanguage::Unknown : LanguageFromTag(tag_); }

private:
    std::string tag_;
};

} // namespace platform::device
