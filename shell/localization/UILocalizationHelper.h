// The game's side of the texts: the text of a key in the current language, re-translating everything, the default
// language from the device on a first start, and stepping through the offered languages. DeviceLanguage reduces the
// device's language tag to a language code; LocaliztionBridge hands the foundation's text helpers to Localization.
#pragma once

#include "foundation/localization/ILocalizationBridge.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace shell {

class UILocalizationHelper : public platform::Component {
public:
    // The codes offered to the player, in the order the buttons step through them.
    std::vector<std::string> LangCodes;

    // The key's text in the current language; the key itself only when there is no text at all.
    static std::string GetLocalizedText(const std::string& key);
    // Re-translates every translator component, then the screens' own texts (registered below).
    static void TranslateAll();
    // On a start before the player chose a language: the device language, reduced to an accepted code, becomes the
    // current and the forced language. Nothing is stored.
    static void SetDefaultLanguage();

    // Screens that compose their texts themselves re-compose them after every TranslateAll; the returned token
    // removes the entry.
    static platform::EventToken AddDynamicTexts(std::function<void()> relocalize);
    static void RemoveDynamicTexts(platform::EventToken token);

    // Stores and saves the choice under "Language", forces it and re-translates.
    void ChangeLanguage(const std::string& languageCode);
    std::string GetLanguageCode() const;
    int GetCurrentLangIndex() const;
    void NextLang();
    void PrevLang();

    static void Reset();

private:
    static inline platform::Event<> dynamicTexts_;
};

// Relays the localisation's language change to `onLanguageChanged` while the component lives.
class LiveOpsLanguageChanged : public platform::Component {
public:
    platform::Event<> onLanguageChanged;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::EventToken token_ = 0;
};

class DeviceLanguage {
public:
    // Normalize(the platform's language tag); "EN" when anything on the way fails.
    static std::string GetLanguageCode();
    // "zh*" → "ZH-TW" (TW or Hant anywhere) or "ZH-CN"; else the part before the first "-" or "_" upper-cased
    // when it has two letters; "EN" otherwise.
    static std::string Normalize(const std::optional<std::string>& raw);
};

class LocaliztionBridge final : public Kettlevane::Essentials::ILocalizationBridge {
public:
    std::string GetTranslation(const std::string& key, const std::optional<std::string>& languageCode,
                               bool logError) override;
};

// Registers LocaliztionBridge with the service locator (for LocalizationExtention).
void RegisterLocalizationBridge();

} // namespace shell
