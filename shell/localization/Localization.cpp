/*
 * Loads the text table on first use and answers lookups from it. EnsureInitialized reads, repairs
 * and parses the asset and hands the result to MountData; Mount hands over ready data by the same
 * road. MountData rebuilds the shared static state (the set, the key index, the language list) and
 * then picks the language from the stored setting or the system. SetLanguage replaces that choice
 * and runs TranslateAll, in which the translator components pull their texts through
 * GetTranslation.
 */
#include "shell/localization/Localization.h"

#include "platform/assets/Assets.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/device/SystemLanguage.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/text/Format.h"
#include "platform/text/Strings.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace shell {

using platform::Log;

namespace {

const std::vector<std::string> kNoStrings;

// Builds the log label for a failing translator: a key "A" with the formatted keys "B" and "C" is
// listed as "(A, B, C)".
std::string ContextOf(const Translator& translator) {
    auto* object = translator.gameObject();
    std::string keys = translator.key;
    if (auto* formatted = dynamic_cast<const FormattedTranslator*>(&translator))
        for (const auto& k : formatted->keys)
            keys += (keys.empty() ? "" : ", ") + k;
    return "[Localization] translating " + (object ? object->name() : std::string("a translator")) + " (" + keys + ")";
}

} // namespace

void Localization::EnsureInitialized() {
    if (initialized_) return;
    // Set before loading, so a failed load is not tried again at each lookup; only Reset makes the
    // asset load again.
    initialized_ = true;
    languageCode_ = kFallbackLanguage;
    std::string error;
    std::optional<platform::json::Json> json;
    if (auto text = platform::Assets::ReadText(kAssetPath, &error)) {
        // One bad byte would make the whole table unreadable and blank every text: bad sequences become U+FFFD.
        bool replaced = false;
        *text = platform::Strings::ToValidUtf8(*text, &replaced);
        if (replaced)
            Log::Error(std::string("[Localization] ") + kAssetPath +
                       " holds invalid UTF-8; the bad sequences are shown as U+FFFD");
        json = platform::json::TryParse(*text, &error);
        if (!json) error = std::string(kAssetPath) + ": " + error;
    }
    if (!json) {
        Log::Error("[Localization] " + error);
        MountData(nullptr);
        return;
    }
    LocalizationData data;
    auto report = platform::json::ReadJson(*json, data);
    if (!report.Usable()) {
        Log::Error(std::string("[Localization] ") + kAssetPath + " cannot be read: " + report.Summary());
        MountData(nullptr);
        return;
    }
    if (!report.Clean()) Log::Error(std::string("[Localization] ") + kAssetPath + ": " + report.Summary());
    MountData(&data);
}

void Localization::Mount(const LocalizationData& data) {
    // Marks the table as loaded; otherwise the next lookup would read the asset and replace this
    // data.
    initialized_ = true;
    languageCode_ = kFallbackLanguage;
    MountData(&data);
}

void Localization::MountData(const LocalizationData* data) {
    languageCodes_.clear();
    translationKeys_.clear();
    keyLookup_.clear();
    reportedMissing_.clear();
    if (set_) set_->Dispose();
    set_.reset();
    const LocalizationSheet* sheet = data ? data->SelectedSheet() : nullptr;
    // Without a sheet the cleared state stays: no key exists, and the language remains the
    // fallback that the caller has set.
    if (!sheet) {
        Log::Error("No valid Localization dataset could be load.");
        return;
    }
    std::vector<std::string> problems;
    set_ = LocalizationSet::Build(*sheet, problems);
    for (const auto& problem : problems)
        Log::Error("[Localization] sheet " + sheet->name + ": " + problem);
    languageCodes_ = sheet->languageCodes;
    // The insert tells whether the key is new, so a repeated key is listed once, at its first row:
    // A, B, A gives A, B.
    for (const auto& row : sheet->translationRows)
        if (keyLookup_.insert(row.key).second) translationKeys_.push_back(row.key);
    // Needs the finished set, since a stored or system language counts only if the table holds it.
    languageCode_ = LocalizationLanguageCode::GetLanguageCode(&*set_);
}

const std::vector<std::string>& Localization::LanguageCodes() {
    EnsureInitialized();
    return languageCodes_;
}

const std::vector<std::string>& Localization::TranslationKeys() {
    EnsureInitialized();
    return translationKeys_;
}

const LocalizationSet* Localization::Set() {
    EnsureInitialized();
    return set_ ? &*set_ : nullptr;
}

std::string Localization::LanguageCode() {
    EnsureInitialized();
    // The forced language only masks the chosen one: SetLanguage still records its code, which
    // applies again once the override is reset.
    return forcedLanguage ? *forcedLanguage : languageCode_;
}

void Localization::SetLanguage(std::string code) {
    EnsureInitialized();
    languageCode_ = std::move(code);
    TranslateAll();
}

bool Localization::KeyExist(const std::string& key) {
    EnsureInitialized();
    return keyLookup_.count(key) > 0;
}

std::string Localization::GetTranslation(const std::string& key, const std::optional<std::string>& languageCode,
                                         bool /*logError*/) {
    if (!KeyExist(key)) {
        Log::Error(platform::Format("Key: <color=cyan>{0}</color> doesn't exist.", key));
        return "";
    }
    // From here on set_ holds a value, as keys enter the lookup only after the set is built.
    // Longest-string mode ignores the requested and the forced language alike.
    if (longestStringMode_) return GetLongestString(key);
    const std::string code = languageCode ? *languageCode : LanguageCode();
    const LanguageRegistry* registry = set_->Find(code);
    if (!registry) {
        // The insert succeeds once per code, so an absent language is logged a single time until
        // the next mount or Reset.
        if (reportedMissing_.insert(code).second)
            Log::Error("[Localization] the language " + code + " is not in the table; its texts are shown in " +
                       kFallbackLanguage);
        registry = set_->Find(kFallbackLanguage);
    }
    const std::string* text = registry ? registry->Find(key) : nullptr;
    return text ? *text : std::string();
}

void Localization::TranslateAll() {
    EnsureInitialized();
    auto all = platform::FindObjectsOfType<Translator>(true);
    // Plain translators first, then the formatted ones.
    std::stable_partition(all.begin(), all.end(),
                          [](Translator* t) { return dynamic_cast<FormattedTranslator*>(t) == nullptr; });
    for (Translator* translator : all) {
        // The guard sits inside the loop, so a translator that throws, for instance on a malformed
        // format string, does not keep the others or languageChanged from running.
        try {
            translator->Translate();
        } catch (...) {
            Log::Exception(std::current_exception(), ContextOf(*translator));
        }
    }
    languageChanged.InvokeSafe("[Localization] languageChanged");
}

// Estimates width by letter class rather than by count: "Will" gives 4+1+1+1 = 7 while "Moon"
// gives 4+2+2+2 = 10. It walks bytes, so a character of three UTF-8 bytes counts 6.
int Localization::GetRoughLength(const std::string& text) {
    int length = 0;
    for (char c : text) {
        if (c == 'M' || c == 'W' || c == 'm' || c == 'w')
            length += 4;
        else if (c == 'I' || c == 'i' || c == 'l')
            length += 1;
        else
            length += 2;
    }
    return length;
}

std::string Localization::GetLongestString(const std::string& key) {
    EnsureInitialized();
    std::string best;
    int bestLength = 0;
    if (!set_) return best;
    for (const auto& code : set_->Codes()) {
        const std::string* text = set_->Find(code)->Find(key);
        if (!text) continue;
        // Strictly greater, so on a tie the language that comes first in Codes() is kept.
        if (int length = GetRoughLength(*text); length > bestLength) {
            best = *text;
            bestLength = length;
        }
    }
    return best;
}

// Drops the languageChanged handlers without calling them, and also clears the forced language,
// longest-string mode and the system tag override. Texts already on screen are not translated
// again.
void Localization::Reset() {
    initialized_ = false;
    longestStringMode_ = false;
    languageCode_ = kFallbackLanguage;
    languageCodes_.clear();
    translationKeys_.clear();
    keyLookup_.clear();
    reportedMissing_.clear();
    set_.reset();
    forcedLanguage.reset();
    languageChanged.Clear();
    LocalizationLanguageCode::systemTagOverride.clear();
}

// --- language codes ---

const std::vector<std::string>& LocalizationLanguageCode::AcceptedCodes() {
    static const std::vector<std::string> codes = {"EN", "FR", "DE", "ES", "PT",    "RU",
                                                   "IT", "ID", "JA", "KO", "ZH-CN", "ZH-TW"};
    return codes;
}

std::string LocalizationLanguageCode::SystemLanguageTag() {
    return platform::device::SystemLocale::FromEnvironment(systemTagOverride).LanguageTag();
}

std::string LocalizationLanguageCode::SystemLanguageToLanguageCode() {
    const std::string tag = SystemLanguageTag();
    if (tag.empty()) return "EN";
    return SystemLanguageToLanguageCode(static_cast<int>(platform::device::LanguageFromTag(tag)));
}

std::string LocalizationLanguageCode::SystemLanguageToLanguageCode(int systemLanguage) {
    using L = platform::device::SystemLanguage;
    // Can return codes outside AcceptedCodes, namely AR, HE and TH. The number is cast unchecked,
    // and a value without a case gives EN.
    switch (static_cast<L>(systemLanguage)) {
    case L::Arabic:
        return "AR";
    case L::Chinese:
    case L::ChineseSimplified:
        return "ZH-CN";
    case L::ChineseTraditional:
        return "ZH-TW";
    case L::French:
        return "FR";
    case L::German:
        return "DE";
    case L::Hebrew:
        return "HE";
    case L::Indonesian:
        return "ID";
    case L::Italian:
        return "IT";
    case L::Japanese:
        return "JA";
    case L::Korean:
        return "KO";
    case L::Portuguese:
        return "PT";
    case L::Russian:
        return "RU";
    case L::Spanish:
        return "ES";
    case L::Thai:
        return "TH";
    default:
        return "EN";
    }
}

std::string LocalizationLanguageCode::GetLanguageCode(const LocalizationSet* set) {
    const std::string stored = platform::storage::SettingsStore::Instance().GetString(kSettingsKey);
    // With FR stored, a table without FR and a German system, DE is used if the table holds it. A
    // null set passes both checks by and ends in the error line and EN.
    if (!stored.empty() && set && set->Contains(stored)) return stored;
    const std::string system = SystemLanguageToLanguageCode();
    if (set && set->Contains(system)) return system;
    Log::Error(
        platform::Format("{0} is not defined in the localization registry. Switching to English as default.", system));
    return "EN";
}

std::string LocalizationLanguageCode::GetValidLanguageCode(const std::optional<std::string>& code) {
    if (!code || code->empty()) return "EN";
    const auto& accepted = AcceptedCodes();
    // The comparison keeps case, so "fr" gives "EN", and so does "HE", which is not in the
    // accepted list.
    return std::find(accepted.begin(), accepted.end(), *code) != accepted.end() ? *code : "EN";
}

// --- translator components ---

platform::ui::Text* Translator::TextComponent() {
    if (!text_ && gameObject()) text_ = gameObject()->GetComponent<platform::ui::Text>();
    return text_;
}

void Translator::Translate(const std::optional<std::string>& languageCode) {
    // A translator whose key is given later (a hint filled in when it shows) leaves its text alone until then.
    if (key.empty()) return;
    if (auto* text = TextComponent()) text->SetText(Localization::GetTranslation(key, languageCode, false));
}

// Translate does not touch the alignment, so switching to or from Hebrew needs this call as well.
// It goes by the current or forced language, not by one passed to Translate.
void Translator::UpdateRightToLeft() {
    // The platform lays text out left to right; a right-to-left language is only aligned to the right.
    if (auto* text = TextComponent())
        text->SetAlignment(Localization::IsRightToLeftLanguage() ? platform::TextAnchor::MiddleRight
                                                                 : platform::TextAnchor::MiddleLeft);
}

void Translator::Start() {
    if (atStart) Translate();
}

void Translator::OnEnable() {
    if (onEnable) Translate();
}

void FormattedTranslator::Translate(const std::optional<std::string>& languageCode) {
    std::vector<platform::FormatArg> args;
    args.reserve(keys.size());
    for (const auto& k : keys)
        args.emplace_back(Localization::GetTranslation(k, languageCode, false));
    // Formatted before the component is looked up, so a malformed string throws even without a
    // text component and leaves a shown text unchanged. With "{0} / {1}" and the texts Play and
    // Quit the result is "Play / Quit"; a key missing from the table fills its place with an empty
    // text.
    std::string text = platform::FormatArgs(formattedString_, args);
    if (auto* component = TextComponent()) component->SetText(std::move(text));
}

} // namespace shell
