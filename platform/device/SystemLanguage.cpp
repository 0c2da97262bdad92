/*
 * Works out the user's language from a command-line override or the POSIX locale variables. Locale
 * names are first normalised to hyphenated tags, and a tag is then mapped to a language by its
 * primary part, with Chinese also split by script or region. An empty tag means that no usable
 * language was named, and it maps to Unknown.
 */
#include "platform/device/SystemLanguage.h"

#include <cctype>
#include <cstdlib>

namespace platform::device {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: passing a negative char to tolower is undefined.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsTagChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}
} // namespace

// Cuts the encoding and modifier, then swaps underscores: "de_DE.UTF-8" becomes "de-DE". "C.UTF-8"
// is cut to "C", which names no language and gives an empty tag.
std::string LocaleToLanguageTag(std::string_view locale) {
    size_t end = locale.find_first_of(".@");
    std::string tag(locale.substr(0, end));
    for (char& c : tag)
        if (c == '_') c = '-';
    if (tag.empty() || tag == "C" || tag == "POSIX") return "";
    for (char c : tag)
        if (!IsTagChar(c)) return "";
    if (tag.front() == '-' || tag.back() == '-') return "";
    return tag;
}

SystemLanguage LanguageFromTag(std::string_view tag) {
    std::string lower = Lower(tag);
    // With no hyphen, find returns npos and the whole tag is the primary part; "pt-BR" gives "pt".
    std::string primary = lower.substr(0, lower.find('-'));
    if (primary == "zh") {
        std::string rest = lower.substr(primary.size());
        // "zh-Hant-HK" and "zh-TW" match here; plain "zh" and "zh-CN" fall through to Simplified.
        for (const char* traditional : {"-hant", "-tw", "-hk", "-mo"})
            if (rest.find(traditional) != std::string::npos) return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    // Hebrew and Indonesian appear twice because "iw" and "in" are their older codes, still
    // reported by some systems.
    static const struct {
        const char* code;
        SystemLanguage language;
    } table[] = {
        {"ar", SystemLanguage::Arabic},     {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},     {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},     {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish},    {"th", SystemLanguage::Thai},       {"en", SystemLanguage::English}};
    for (const auto& entry : table)
        if (primary == entry.code) return entry.language;
    return SystemLanguage::Unknown;
}

const char* SystemLanguageName(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Arabic:
        return "Arabic";
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::Hebrew:
        return "Hebrew";
    case SystemLanguage::Indonesian:
        return "Indonesian";
    case SystemLanguage::Italian:
        return "Italian";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::Portuguese:
        return "Portuguese";
    case SystemLanguage::Russian:
        return "Russian";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Thai:
        return "Thai";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::ChineseSimplified:
        return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
        return "ChineseTraditional";
    case SystemLanguage::Unknown:
        break;
    }
    // Also reached by a value outside the enum, so the result is never null.
    return "Unknown";
}

std::string SystemLocale::OverrideFromArgs(int argc, const char* const* argv) {
    constexpr std::string_view option = "--language=";
    std::string value;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        std::string_view arg = argv[i];
        // A later option replaces an earlier one, and "--language=" with nothing after it clears
        // it, which hands the choice back to the environment.
        if (arg.substr(0, option.size()) == option) value = std::string(arg.substr(option.size()));
    }
    return value;
}

SystemLocale SystemLocale::FromEnvironment(std::string override) {
    // A non-empty override settles the matter even when malformed: "de DE" gives an empty tag and
    // the environment is not consulted.
    if (!override.empty()) return SystemLocale(LocaleToLanguageTag(override));
    // POSIX order: the first variable that is set and not empty decides, even when it names no language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return SystemLocale(LocaleToLanguageTag(value));
    }
    return SystemLocale("");
}

} // namespace platform::device
