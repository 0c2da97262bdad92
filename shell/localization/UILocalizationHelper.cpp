/*
 * Connects the screens, the stored settings and the device's language to Localization. A choice by
 * the player is saved, forced and then spread by TranslateAll, which lets Localization go first
 * and the screens that compose their own texts second. With nothing stored, the device's tag is
 * reduced to a code that becomes current without being saved. The list of self-composed texts is
 * shared by the whole process, so a screen has to give back its token when it goes.
 */
#include "shell/localization/UILocalizationHelper.h"

#include "foundation/locator/ServiceLocator.h"
#include "platform/core/Handle.h"
#include "platform/device/SystemLanguage.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Strings.h"
#include "shell/localization/Localization.h"

#include <algorithm>

namespace shell {

using platform::Log;

std::string UILocalizationHelper::GetLocalizedText(const std::string& key) {
    std::string text = Localization::GetTranslation(key, Localization::LanguageCode(), true);
    return text;
}

void UILocalizationHelper::TranslateAll() {
    Localization::TranslateAll();
    dynamicTexts_.InvokeSafe("[Localization] re-composing a screen's texts");
}

platform::EventToken UILocalizationHelper::AddDynamicTexts(std::function<void()> relocalize) {
    return dynamicTexts_.Subscribe(std::move(relocalize));
}

void UILocalizationHelper::RemoveDynamicTexts(platform::EventToken token) {
    dynamicTexts_.Unsubscribe(token);
}

void UILocalizationHelper::SetDefaultLanguage() {
    // A stored code is the player's own choice, which the device language must not override.
    if (!platform::storage::SettingsStore::Instance().GetString(LocalizationLanguageCode::kSettingsKey).empty()) return;
    const std::string device = DeviceLanguage::GetLanguageCode();
    // The tag and the language read from it serve the log line only; the code that is set comes
    // from `device`.
    const std::string tag = LocalizationLanguageCode::SystemLanguageTag();
    const auto language =
        tag.empty() ? platform::device::SystemLanguage::Unknown : platform::device::LanguageFromTag(tag);
    Log::Info("!!! ----> SET DEFAULT LANGUAGE: " + device +
              ", culture code: " + platform::device::SystemLanguageName(language));
    const std::string code = LocalizationLanguageCode::GetValidLanguageCode(device);
    Localization::SetLanguage(code);
    Localization::forcedLanguage = code;
}

void UILocalizationHelper::ChangeLanguage(const std::string& languageCode) {
    auto& settings = platform::storage::SettingsStore::Instance();
    settings.SetString(LocalizationLanguageCode::kSettingsKey, languageCode);
    settings.Save();
    // Forced before TranslateAll, so that the callbacks run from there already meet the new
    // language.
    Localization::forcedLanguage = languageCode;
    TranslateAll();
}

std::string UILocalizationHelper::GetLanguageCode() const {
    return LocalizationLanguageCode::GetLanguageCode(Localization::Set());
}

int UILocalizationHelper::GetCurrentLangIndex() const {
    // The comparison is exact, so LangCodes must be spelled as GetLanguageCode returns them;
    // otherwise the index is -1.
    auto it = std::find(LangCodes.begin(), LangCodes.end(), GetLanguageCode());
    return it == LangCodes.end() ? -1 : static_cast<int>(it - LangCodes.begin());
}

void UILocalizationHelper::NextLang() {
    if (LangCodes.empty()) return;
    const int count = static_cast<int>(LangCodes.size());
    // An unlisted language has index -1 and so moves to (-1 + 1) % count = 0, the first code. With
    // three codes the last one wraps round as well: (2 + 1) % 3 = 0.
    ChangeLanguage(LangCodes[static_cast<std::size_t>((GetCurrentLangIndex() + 1) % count)]);
}

void UILocalizationHelper::PrevLang() {
    if (LangCodes.empty()) return;
    const int count = static_cast<int>(LangCodes.size());
    // Adding count keeps the sum from going negative at the first code: with three codes, (0 + 3 -
    // 1) % 3 = 2, the last one.
    ChangeLanguage(LangCodes[static_cast<std::size_t>((GetCurrentLangIndex() + count - 1) % count)]);
}

void UILocalizationHelper::Reset() {
    dynamicTexts_.Clear();
}

void LiveOpsLanguageChanged::Awake() {
    // The lambda holds a handle and not `this`, so a call that comes when the component is gone
    // finds null and does nothing.
    token_ = Localization::languageChanged.Subscribe([self = platform::Handle<LiveOpsLanguageChanged>(this)] {
        if (LiveOpsLanguageChanged* c = self.Get()) c->onLanguageChanged.InvokeSafe("[LiveOpsLanguageChanged]");
    });
}

void LiveOpsLanguageChanged::OnDestroy() {
    Localization::languageChanged.Unsubscribe(token_);
}

// --- device language ---

std::string DeviceLanguage::GetLanguageCode() {
    try {
        return Normalize(LocalizationLanguageCode::SystemLanguageTag());
    } catch (...) {
        return "EN";
    }
}

std::string DeviceLanguage::Normalize(const std::optional<std::string>& raw) {
    using platform::Strings::ToLower;
    using platform::Strings::ToUpper;
    if (!raw || raw->empty()) return "EN";
    std::string tag = *raw;
    // One separator is enough from here on: "pt_BR" becomes "pt-BR", is cut at the dash to "pt"
    // and returned as "PT".
    std::replace(tag.begin(), tag.end(), '_', '-');
    const std::string lower = ToLower(tag);
    // Chinese goes first because cutting at the dash would lose the script or region that tells
    // the two forms apart: "zh-Hant-HK" gives "ZH-TW", "zh_CN" gives "ZH-CN".
    if (lower.rfind("zh", 0) == 0)
        return lower.find("tw") != std::string::npos || lower.find("hant") != std::string::npos ? "ZH-TW" : "ZH-CN";
    const auto dash = tag.find('-');
    const std::string language = dash != std::string::npos && dash > 0 ? tag.substr(0, dash) : tag;
    // A three-letter language such as "fil" fails the length test and becomes "EN".
    return language.size() == 2 ? ToUpper(language) : "EN";
}

// --- the foundation's bridge ---

std::string LocaliztionBridge::GetTranslation(const std::string& key, const std::optional<std::string>& languageCode,
                                              bool logError) {
    return Localization::GetTranslation(key, languageCode, logError);
}

void RegisterLocalizationBridge() {
    Kettlevane::Essentials::ServiceLocator::RegisterOrReplace<Kettlevane::Essentials::ILocalizationBridge>(
        std::make_shared<LocaliztionBridge>());
}

} // namespace shell
