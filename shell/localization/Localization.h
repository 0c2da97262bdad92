// The game's texts in every language: the table loaded from "localization/LocData.json" in the assets, the current
// language (a forced language wins over it), the lookup of a key, and the re-translation of every translator
// component followed by `languageChanged`. Nothing here throws: a faulty table, an unknown language or a failing
// translator or handler is reported to the log and the rest goes on.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "shell/localization/LocalizationData.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform::ui {
class Text;
}

namespace shell {

class Localization {
public:
    static constexpr const char* kAssetPath = "localization/LocData.json";
    static constexpr const char* kFallbackLanguage = "EN";

    // Raised, handler by handler, after every full re-translation.
    static inline platform::Event<> languageChanged;
    // Overrides the current language when set.
    static inline std::optional<std::string> forcedLanguage;

    static const std::vector<std::string>& LanguageCodes();
    static const std::vector<std::string>& TranslationKeys();
    // Null when no usable table was loaded.
    static const LocalizationSet* Set();
    static bool IsValid() { return Set() != nullptr; }
    static std::string LanguageCode();
    static bool IsRightToLeftLanguage() { return LanguageCode() == "HE"; }
    // Sets the current language as given (no check) and re-translates.
    static void SetLanguage(std::string code);

    // The key's text in `languageCode` (none: the current language). A missing key gives "" with an error line; a
    // language the table lacks falls back to "EN" with an error line, and then to "".
    static std::string GetTranslation(const std::string& key, const std::optional<std::string>& languageCode = {},
                                      bool logError = true);
    static bool KeyExist(const std::string& key);
    // Every translator component (inactive ones too) translates in its own guard, then `languageChanged` runs.
    static void TranslateAll();

    static std::string GetLongestString(const std::string& key);
    static int GetRoughLength(const std::string& text);
    static void SetLongestStringMode(bool on) { longestStringMode_ = on; }

    // Mounts `data` in place of the asset (also for tests); problems of the table go to the error log.
    static void Mount(const LocalizationData& data);
    // Forgets the table, the languages and the handlers; the next use loads the asset again.
    static void Reset();

private:
    static void EnsureInitialized();
    static void MountData(const LocalizationData* data);

    static inline bool initialized_ = false;
    static inline bool longestStringMode_ = false;
    static inline std::string languageCode_ = "EN";
    static inline std::vector<std::string> languageCodes_;
    static inline std::vector<std::string> translationKeys_;
    static inline std::unordered_set<std::string> keyLookup_;
    static inline std::optional<LocalizationSet> set_;
    // Languages already reported as missing, so a lookup loop does not flood the log.
    static inline std::unordered_set<std::string> reportedMissing_;
};

// Turning the platform's system language or a stored choice into a language code.
class LocalizationLanguageCode {
public:
    static constexpr const char* kSettingsKey = "Language";
    // A language tag ("pt-BR") that stands for the platform's locale when not empty (--language, tests).
    static inline std::string systemTagOverride;
    // The platform's language tag: the override, else the locale's; empty when none is known.
    static std::string SystemLanguageTag();
    static const std::vector<std::string>& AcceptedCodes();

    static std::string SystemLanguageToLanguageCode();
    static std::string SystemLanguageToLanguageCode(int systemLanguage);
    // The stored choice when the set holds it, else the system language's code when the set holds it, else "EN".
    static std::string GetLanguageCode(const LocalizationSet* set);
    // The code when it is one of the accepted twelve (exact comparison), else "EN".
    static std::string GetValidLanguageCode(const std::optional<std::string>& code);
};

// Fills the text component on its own object with the text of `key`.
class Translator : public platform::Component {
public:
    std::string key;
    bool atStart = true;
    bool onEnable = false;

    // None: the current language.
    virtual void Translate(const std::optional<std::string>& languageCode = {});
    void UpdateRightToLeft();

    void Start() override;
    void OnEnable() override;

protected:
    platform::ui::Text* TextComponent();

private:
    platform::ui::Text* text_ = nullptr;
};

// Fills its text component with a composite format string whose {0}, {1} ... are the texts of `keys`. A malformed
// format string throws platform::FormatException (TranslateAll reports it and goes on).
class FormattedTranslator : public Translator {
public:
    std::vector<std::string> keys;

    void Translate(const std::optional<std::string>& languageCode = {}) override;
    void SetFormattedString(std::string value) { formattedString_ = std::move(value); }
    const std::string& FormattedString() const { return formattedString_; }

private:
    std::string formattedString_;
};

} // namespace shell
