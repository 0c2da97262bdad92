/*
 * Tests translation lookup from device tag to displayed text, with small tables built in memory
 * and with the shipped asset. Mount takes a table, lookups fall back when a language or key is
 * missing, and TranslateAll pushes the texts into the components and then runs the language-change
 * handlers. Language, table and settings are static state shared by all of this, so the fixture
 * resets them before and after each test. Many tests clear the log first, because they count the
 * messages that one step writes.
 */
#include "shell/localization/Localization.h"

#include "foundation/localization/LocalizationExtention.h"
#include "foundation/locator/ServiceLocator.h"
#include "platform/assets/Assets.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/testing/EngineHarness.h"
#include "platform/ui/Text.h"
#include "shell/localization/UILocalizationHelper.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace shell;
using platform::LogLevel;

// Builds a data set with a single selected sheet. The texts of a row match the codes by position,
// so the second text belongs to the second code.
LocalizationData Table(std::vector<std::string> codes, std::vector<LocalizationRow> rows) {
    LocalizationData data;
    data.selectedSheetIndex = 0;
    data.sheetVersions.push_back({"Main", std::move(codes), std::move(rows)});
    return data;
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::storage::SettingsStore::ResetInstance();
        Localization::Reset();
        UILocalizationHelper::Reset();
        // Fixes the device language, so results don't depend on the machine that runs the tests.
        LocalizationLanguageCode::systemTagOverride = "en-US";
    }
    void TearDown() override {
        Localization::Reset();
        UILocalizationHelper::Reset();
        platform::storage::SettingsStore::ResetInstance();
        Kettlevane::Essentials::LocalizationExtention::Reset();
        Kettlevane::Essentials::ServiceLocator::Reset();
    }
    platform::ui::Text* AddText(const char* name) {
        auto* object = platform::SceneObject::Create(name);
        return object->AddComponent<platform::ui::Text>();
    }

    platform::EngineHarness harness;
};

TEST_F(LocalizationTest, NormalizesDeviceTags) {
    // The script decides before the region: zh-Hant-HK is ZH-TW, while zh-HK without a script is
    // ZH-CN. Case and separator don't matter for Chinese tags. The three-letter fil, a lone
    // letter, an empty tag and no tag all give EN. HE passes this step and is refused only by the
    // next one.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"en-US", "EN"},  {"pt_BR", "PT"},      {"zh-Hant-HK", "ZH-TW"}, {"zh_TW", "ZH-TW"}, {"zh-Hans-CN", "ZH-CN"},
        {"fil-PH", "EN"}, {"zh-HK", "ZH-CN"},   {"es-419", "ES"},        {"x", "EN"},        {"he-IL", "HE"},
        {"", "EN"},       {std::nullopt, "EN"}, {"ZH-tw", "ZH-TW"},      {"de", "DE"},
    };
    for (const auto& [tag, code] : cases)
        EXPECT_EQ(DeviceLanguage::Normalize(tag), code) << tag.value_or("<none>");

    EXPECT_EQ(LocalizationLanguageCode::GetValidLanguageCode("ZH-TW"), "ZH-TW");
    // Codes are taken as they stand here: lower-case fr gives EN, although Mount upper-cases the
    // codes of a table.
    for (const char* refused : {"AR", "HE", "TH", "", "fr"})
        EXPECT_EQ(LocalizationLanguageCode::GetValidLanguageCode(std::string(refused)), "EN") << refused;
}

TEST_F(LocalizationTest, MissingLanguageFallsBackToEnglishThenToEmpty) {
    Localization::Mount(Table({"EN", "fr"}, {{"Hello", {"Hello", "Bonjour"}}, {"OnlyFr", {"", "Seul"}}}));
    EXPECT_EQ(Localization::GetTranslation("Hello", std::string("FR")), "Bonjour"); // codes are upper-cased
    harness.log().Clear();
    EXPECT_EQ(Localization::GetTranslation("Hello", std::string("JA")), "Hello");
    // The same lookup is repeated on purpose: a missing language is reported once, not at every
    // lookup.
    EXPECT_EQ(Localization::GetTranslation("Hello", std::string("JA")), "Hello");
    EXPECT_EQ(harness.log().Count(LogLevel::Error, "JA is not in the table"), 1);

    // Without an English column the fallback has nowhere left to go and ends in an empty text, not
    // an exception.
    Localization::Mount(Table({"FR"}, {{"Hello", {"Bonjour"}}}));
    EXPECT_NO_THROW(EXPECT_EQ(Localization::GetTranslation("Hello", std::string("JA")), ""));

    harness.log().Clear();
    EXPECT_EQ(Localization::GetTranslation("Nope"), "");
    // The log masks the value after "Key:", so only the tail of the line is checked.
    EXPECT_EQ(harness.log().Count(LogLevel::Error, "doesn't exist."), 1);
    EXPECT_EQ(UILocalizationHelper::GetLocalizedText("Nope"), "");
}

TEST_F(LocalizationTest, FaultyTableIsMendedAndReported) {
    harness.log().Clear();
    // Three faults in one table: the third column repeats EN once upper-cased, the second row
    // repeats key A, and the third row is one text short. Row lengths are measured against the two
    // distinct columns, so the rows with two texts count as full.
    EXPECT_NO_THROW(Localization::Mount(
        Table({"EN", "DE", "en"}, {{"A", {"first", "erste"}}, {"A", {"second", "zweite"}}, {"Short", {"only"}}})));
    // The first row with a key wins; the repeated one is dropped.
    EXPECT_EQ(Localization::GetTranslation("A", std::string("EN")), "first");
    EXPECT_EQ(Localization::GetTranslation("A", std::string("DE")), "erste");
    EXPECT_EQ(Localization::GetTranslation("Short", std::string("EN")), "only");
    // DE is in the table, so its missing text stays empty; the English fallback serves only
    // languages that the table lacks.
    EXPECT_EQ(Localization::GetTranslation("Short", std::string("DE")), "");
    EXPECT_EQ(Localization::TranslationKeys(), (std::vector<std::string>{"A", "Short"}));
    EXPECT_EQ(harness.log().Count(LogLevel::Error, "key A (row 1) repeats"), 1);
    EXPECT_EQ(harness.log().Count(LogLevel::Error, "key Short (row 2) has 1 of 2 texts"), 1);
    EXPECT_EQ(harness.log().Count(LogLevel::Error, "has"), 1); // full rows are not reported
    EXPECT_EQ(harness.log().Count(LogLevel::Error, "language code en (column 2) repeats"), 1);

    harness.log().Clear();
    // No sheet at all: the table is invalid, yet a lookup still returns an empty text.
    LocalizationData none;
    Localization::Mount(none);
    EXPECT_FALSE(Localization::IsValid());
    EXPECT_EQ(Localization::GetTranslation("A"), "");
    EXPECT_TRUE(harness.log().Contains("No valid Localization dataset could be load."));
}

TEST_F(LocalizationTest, FailingTranslatorOrHandlerDoesNotStopTheOthers) {
    Localization::Mount(Table({"EN", "RU"}, {{"Hi", {"Hi", "Привет"}}, {"Name", {"Ann", "Аня"}}}));
    auto* good = AddText("Good");
    good->gameObject()->AddComponent<Translator>()->key = "Hi";
    auto* bad = AddText("Bad");
    auto* broken = bad->gameObject()->AddComponent<FormattedTranslator>();
    broken->keys = {"Name"};
    // The unclosed brace makes formatting fail. This component sits between working ones, so the
    // checks below show that the others still get their texts.
    broken->SetFormattedString("{0 oops");
    auto* formatted = AddText("Formatted");
    auto* fine = formatted->gameObject()->AddComponent<FormattedTranslator>();
    fine->keys = {"Hi", "Name"};
    fine->SetFormattedString("{0}, {1}!");
    auto* inactive = AddText("Hidden");
    inactive->gameObject()->AddComponent<Translator>()->key = "Name";
    // Components on inactive objects must be translated too, or they would show the old language
    // once activated.
    inactive->gameObject()->SetActive(false);
    auto* unkeyed = AddText("Hint"); // its key is given when the hint shows
    unkeyed->gameObject()->AddComponent<Translator>();
    unkeyed->SetText("kept");

    std::vector<int> ran;
    Localization::languageChanged += [&] { ran.push_back(1); };
    // Throws between two working handlers; the recorded 1 and 3 show that the loop goes on in
    // order of subscription.
    Localization::languageChanged += [&] { throw std::runtime_error("handler down"); };
    Localization::languageChanged += [&] { ran.push_back(3); };

    harness.log().Clear();
    Localization::forcedLanguage = "RU";
    EXPECT_NO_THROW(UILocalizationHelper::TranslateAll());
    EXPECT_EQ(good->text(), "Привет");
    EXPECT_EQ(formatted->text(), "Привет, Аня!");
    EXPECT_EQ(inactive->text(), "Аня");
    EXPECT_EQ(unkeyed->text(), "kept");
    // The unkeyed translator is skipped before any lookup, so its text is kept and no missing key
    // is logged.
    EXPECT_EQ(harness.log().Count(LogLevel::Error, "doesn't exist."), 0);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(harness.log().Count(LogLevel::Exception, "translating Bad (Name)"), 1);
    EXPECT_EQ(harness.log().Count(LogLevel::Exception, "handler down"), 1);
}

TEST_F(LocalizationTest, DefaultLanguageFromDeviceAndStoredChoice) {
    Localization::Mount(Table({"EN", "FR", "HE"}, {{"Hi", {"Hi", "Salut", "Shalom"}}}));
    // HE is the device language and has a column in the table, but it isn't an accepted code. The
    // log names HE while the language in use is EN.
    LocalizationLanguageCode::systemTagOverride = "he-IL";
    harness.log().Clear();
    UILocalizationHelper::SetDefaultLanguage();
    EXPECT_TRUE(harness.log().Contains("SET DEFAULT LANGUAGE: HE"));
    EXPECT_EQ(Localization::LanguageCode(), "EN");
    // A language taken from the device isn't stored; only a choice made through the helper is.
    EXPECT_FALSE(platform::storage::SettingsStore::Instance().HasKey("Language"));

    UILocalizationHelper helper;
    helper.LangCodes = {"EN", "FR"};
    helper.ChangeLanguage("FR");
    EXPECT_EQ(platform::storage::SettingsStore::Instance().GetString("Language"), "FR");
    EXPECT_EQ(Localization::GetTranslation("Hi"), "Salut");
    helper.NextLang(); // wraps to the first
    EXPECT_EQ(Localization::LanguageCode(), "EN");
    // Stepping back from the first code wraps to the last, which is FR.
    helper.PrevLang();
    EXPECT_EQ(Localization::LanguageCode(), "FR");

    // Dropping the forced language leaves just the stored FR, much as at a new start. The default
    // step must not force a language over it, and LanguageCode then reads the stored one.
    Localization::forcedLanguage.reset();
    UILocalizationHelper::SetDefaultLanguage(); // a stored choice keeps the device language out
    EXPECT_FALSE(Localization::forcedLanguage.has_value());
    Localization::Mount(Table({"EN", "FR"}, {{"Hi", {"Hi", "Salut"}}}));
    EXPECT_EQ(Localization::LanguageCode(), "FR");
}

TEST_F(LocalizationTest, LongestStringAndRoughLength) {
    // The length is an estimated width, not a character count: three letters give 6.
    EXPECT_EQ(Localization::GetRoughLength("Wil"), 6);
    Localization::Mount(Table({"EN", "DE", "FR"}, {{"K", {"ab", "Wi", "cd"}}}));
    EXPECT_EQ(Localization::GetLongestString("K"), "Wi"); // 5 beats 4; equal lengths keep the first
    Localization::Mount(Table({"EN", "FR"}, {{"K", {"ab", "cd"}}}));
    EXPECT_EQ(Localization::GetLongestString("K"), "ab");
}

TEST_F(LocalizationTest, ShippedTableHoldsEveryLanguageAndFeedsTheFoundation) {
    harness.log().Clear();
    // Drops the mounted table, so the validity check below makes the shipped asset load.
    Localization::Reset();
    LocalizationLanguageCode::systemTagOverride = "ja-JP";
    ASSERT_TRUE(Localization::IsValid());
    EXPECT_EQ(harness.log().Count(LogLevel::Error), 0);
    for (const auto& code : LocalizationLanguageCode::AcceptedCodes()) {
        // Checked apart from the texts, because the English fallback would hide a missing column
        // from the lookups below.
        EXPECT_TRUE(Localization::Set()->Contains(code)) << code;
        for (const auto& key : Localization::TranslationKeys())
            EXPECT_FALSE(Localization::GetTranslation(key, code).empty()) << key << " " << code;
    }
    RegisterLocalizationBridge();
    Kettlevane::Essentials::LocalizationExtention::Reset();
    // The foundation answers in Japanese, the device language set above.
    EXPECT_EQ(Kettlevane::Essentials::LocalizationExtention::Free(), "無料");
    EXPECT_EQ(Kettlevane::Essentials::LocalizationExtention::FormatTimeSpan(65), "01:05");
}

// One invalid byte in the shipped table: that text shows U+FFFD, every other text still translates, and the
// damage is reported.
TEST_F(LocalizationTest, AnInvalidUtf8ByteInTheTableIsReplacedAndReported) {
    // Read before the asset root changes, since it must come from the shipped folder.
    const std::string shipped = *platform::Assets::ReadText(Localization::kAssetPath);
    const std::string folder = ::testing::TempDir() + "/localization-utf8";
    std::filesystem::create_directories(folder + "/localization");
    std::string damaged = shipped;
    const std::size_t at = damaged.find("{0}d {1}h");
    ASSERT_NE(at, std::string::npos);
    // The offset 4 lands right after "{0}d". The byte 0xFF can't occur in valid UTF-8, so the
    // damage is exactly one replaced character.
    damaged.insert(at + 4, "\xFF");
    std::ofstream(folder + "/" + Localization::kAssetPath, std::ios::binary) << damaged;
    const std::string root = platform::Assets::Root();
    platform::Assets::SetRoot(folder);
    harness.log().Clear();
    // The reset must follow the change of root, so that the next query loads the damaged copy.
    Localization::Reset();
    EXPECT_TRUE(Localization::IsValid());
    EXPECT_EQ(Localization::GetTranslation("Duration_DayHour", "EN"), "{0}d\xEF\xBF\xBD {1}h");
    for (const auto& key : Localization::TranslationKeys())
        EXPECT_FALSE(Localization::GetTranslation(key, "EN").empty()) << key;
    EXPECT_EQ(harness.log().Count("holds invalid UTF-8"), 1);
    // The root is restored before the folder is deleted, so later tests read the shipped asset
    // again.
    platform::Assets::SetRoot(root);
    std::filesystem::remove_all(folder);
}

} // namespace
