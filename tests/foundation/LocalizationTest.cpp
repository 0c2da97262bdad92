/*
 * Checks how durations, remaining times and plain keys become text, and how the pattern formatter
 * treats its placeholders. A table stands in for the real translations and is registered in the
 * service locator, where the helpers look it up. Its patterns carry a prefix such as MS or DH, so
 * each expected text shows both the pattern chosen and the numbers put into it. The lookup state
 * is static and is reset around each fixture test.
 */
#include "FoundationFixture.h"
#include "foundation/localization/CompositeFormat.h"
#include "foundation/localization/LocalizationExtention.h"

#include <cmath>
#include <limits>
#include <map>

namespace {

using namespace Kettlevane::Essentials;

// Tables that spell out which pattern was chosen and where each placeholder went.
class TableBridge : public ILocalizationBridge {
public:
    std::string GetTranslation(const std::string& key, const std::optional<std::string>& languageCode, bool) override {
        lastLanguage = languageCode;
        auto it = table.find(key);
        // An unknown key gives an empty string, not an error and not the key itself.
        return it == table.end() ? "" : it->second;
    }
    std::map<std::string, std::string> table{{"Duration_MinuteSecond", "MS {0:D2}:{1:D2}"},
                                             {"Duration_HourMinute", "HM {0} {1}"},
                                             {"Duration_DayHour", "DH {0} {1}"},
                                             {"Finished", "done"},
                                             {"Free", "free"}};
    // Keeps the language of the latest call. Empty means that the caller named none.
    std::optional<std::string> lastLanguage;
};

class LocalizationTest : public fixture::FoundationTest {
protected:
    void SetUp() override {
        fixture::FoundationTest::SetUp();
        LocalizationExtention::Reset();
    }
    void TearDown() override {
        // Reset comes before the base class is torn down, the reverse of the order in SetUp.
        LocalizationExtention::Reset();
        fixture::FoundationTest::TearDown();
    }
};

TEST_F(LocalizationTest, TimeSpanTexts) {
    ServiceLocator::RegisterOrReplace<ILocalizationBridge>(std::make_shared<TableBridge>());
    constexpr double minute = 60, hour = 3600, day = 86400;
    struct Case {
        double seconds;
        const char* text;
    };
    // Two units are shown and the rest is cut off, not rounded: 3599.999 seconds stay at 59:59,
    // and 3 days, 5 hours and 59 minutes lose the minutes. Zero, negative and NaN input counts as
    // finished, but half a second does not. Infinity ends at a finite limit: 10416666 days and 16
    // hours are 250,000,000 hours.
    const Case cases[] = {
        {0, "done"},
        {-5, "done"},
        {std::nan(""), "done"},
        {0.5, "MS 00:00"},
        {59.9, "MS 00:59"},
        {hour - 0.001, "MS 59:59"},
        {hour, "HM 1 0"},
        {23 * hour + 59 * minute + 59, "HM 23 59"},
        {day, "DH 1 0"},
        {3 * day + 5 * hour + 59 * minute, "DH 3 5"},
        {std::numeric_limits<double>::infinity(), "DH 10416666 16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(LocalizationExtention::FormatTimeSpan(c.seconds), c.text);
    }
}

TEST_F(LocalizationTest, RemainingTime) {
    ServiceLocator::RegisterOrReplace<ILocalizationBridge>(std::make_shared<TableBridge>());
    EXPECT_EQ(LocalizationExtention::FormatRemaining(std::nullopt), "--:--");
    EXPECT_EQ(LocalizationExtention::FormatRemaining(1000.0, 2000.0), "done");
    // The end time comes first and the current time second: 2090 - 2000 = 90 seconds, or 01:30. An
    // end already past reads as finished, and no end at all as dashes.
    EXPECT_EQ(LocalizationExtention::FormatRemaining(2090.0, 2000.0), "MS 01:30");
}

TEST_F(LocalizationTest, TranslationsGoThroughTheBridgeAsked) {
    auto bridge = std::make_shared<TableBridge>();
    ServiceLocator::RegisterOrReplace<ILocalizationBridge>(bridge);
    EXPECT_EQ(LocalizationExtention::Free(), "free");
    EXPECT_EQ(bridge->lastLanguage, std::nullopt);
    bridge->table["Free"] = "gratis"; // nothing is cached
    EXPECT_EQ(LocalizationExtention::GetTranslation("Free", "es"), "gratis");
    EXPECT_EQ(bridge->lastLanguage, "es");
    EXPECT_EQ(LocalizationExtention::GetTranslation("Missing_Key"), "");
}

TEST_F(LocalizationTest, WithoutABridgeTextsAreEmptyAndEachIsReported) {
    // This bridge receives error reports. No translation bridge is registered, which is the case
    // under test.
    auto reporter = InstallBridge();
    EXPECT_EQ(LocalizationExtention::Free(), "");
    int nullReports = 0;
    for (auto& e : reporter->reports)
        nullReports += fixture::MessageOf(e) == "ILocalization is null!";
    EXPECT_EQ(nullReports, 1);
    for (int i = 0; i < 12; ++i)
        LocalizationExtention::Free();
    // Free has run 13 times in all, but the count of lookups stops at 10.
    EXPECT_EQ(LocalizationExtention::TriedServiceLocator(), 10);
}

TEST(CompositeFormat, PlaceholdersAndMalformedPatterns) {
    struct Case {
        const char* pattern;
        const char* text;
    };
    // Doubled braces stand for one literal brace. A placeholder with no matching argument, a bad
    // index or no closing brace stays in the text as written. An unsupported format or an
    // excessive width falls back to the plain number.
    const Case cases[] = {
        {"{0}h {1}m", "3h 7m"}, {"{1:D2}:{0:D3}", "07:003"}, {"{{{0}}}", "{3}"}, {"{2} {x} {0", "{2} {x} {0"},
        {"{0:N0}", "3"},        {"{0:D999}", "3"},           {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatComposite(c.pattern, {3, 7}), c.text) << c.pattern;
    // The width counts digits only, so the minus sign comes on top of the three.
    EXPECT_EQ(FormatComposite("{0:D3}", {-4}), "-004");
}

} // namespace
