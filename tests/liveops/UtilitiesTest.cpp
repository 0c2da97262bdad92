/*
 * Compares results of the small liveops helpers with literal values: countdown labels, currency
 * symbols, weekday numbers, pictures looked up by id and the interface configuration built on
 * those lookups. The tests share one fixture, whose log_ lets them count reported messages and
 * whose Root() and WriteFile place an asset on disk. The last test also moves the asset root that
 * the configuration loads from, so it resets that root before it ends.
 */
#include "LiveOpsFixture.h"
#include "liveops/utilities/Countdown.h"
#include "liveops/utilities/CurrencyHelper.h"
#include "liveops/utilities/DayOfWeekUtility.h"
#include "liveops/utilities/SpriteDictionarySO.h"
#include "platform/assets/Assets.h"

#include <filesystem>

using namespace liveops;
using namespace liveops::testing;
using platform::TimeSpan;

namespace {

class UtilitiesTest : public LiveOpsTest {};

TEST_F(UtilitiesTest, CountdownTexts) {
    struct Case {
        TimeSpan remaining;
        const char* text;
        const char* shortText;
    };
    // The label changes form with the time left. At 2 days 3 hours the odd hours are dropped,
    // while exactly one day is still given in hours, as 24. Zero and a negative span share one
    // text, so a countdown read late shows no minus sign.
    const Case cases[] = {
        {TimeSpan(2, 3, 0, 0), "2 Days Left", "2 D"},
        {TimeSpan(1, 0, 0, 0), "End in 24 Hours", "24 H"},
        {TimeSpan(12, 0, 0), "Ends in 12:00:00", "12:00:00"},
        {TimeSpan(5, 4, 3), "Ends in 05:04:03", "05:04:03"},
        {TimeSpan(1, 0, 30), "Ends in 01:00:30", "01:00:30"},
        {TimeSpan(0, 60, 0), "Ends in 00:00", "00:00"}, // exactly 60 minutes: minutes and seconds parts
        {TimeSpan(0, 9, 7), "Ends in 09:07", "09:07"},
        {TimeSpan::Zero(), "Last Chance", "Last Chance"},
        {TimeSpan(-5), "Last Chance", "Last Chance"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Countdown::FormatRemaining(c.remaining, false), c.text) << c.remaining.ToString();
        EXPECT_EQ(Countdown::FormatRemaining(c.remaining, true), c.shortText) << c.remaining.ToString();
    }
}

TEST_F(UtilitiesTest, ACountdownWithoutATimeConditionIsNotOver) {
    Countdown countdown;
    EXPECT_FALSE(countdown.IsOver());
    // Init supplies the time condition that the first expectation lacked. The result then depends
    // on the current time the countdown sees, which this test does not set itself.
    countdown.Init(true, std::make_shared<TimeConditions>(EntityType::Feature, Utc(2026, 1, 1), Utc(2026, 3, 2, 12),
                                                          ActiveTimeType::Absolute, TimeSpan::Zero(),
                                                          TimeSpan(23, 59, 0), 0, std::vector<platform::DayOfWeek>{}));
    EXPECT_TRUE(countdown.IsOver());
}

TEST_F(UtilitiesTest, CurrencySymbolsAndDayNumbers) {
    EXPECT_EQ(CurrencyHelper::GetCurrencyCharacter("EUR"), "€");
    EXPECT_EQ(CurrencyHelper::GetCurrencyCharacter("BRL"), "R$");
    // The code is matched in its exact case, so "usd" comes back as it was given, just like a code
    // that has no symbol.
    EXPECT_EQ(CurrencyHelper::GetCurrencyCharacter("usd"), "usd");
    EXPECT_EQ(CurrencyHelper::GetCurrencyCharacter("CHF"), "CHF");
    // The week runs from Monday as 1 to Sunday as 7. A number past the end, such as 8, gives an
    // empty optional instead of wrapping round to Monday.
    EXPECT_EQ(DayOfWeekUtility::ToInt(platform::DayOfWeek::Sunday), 7);
    EXPECT_EQ(DayOfWeekUtility::ToInt(platform::DayOfWeek::Monday), 1);
    EXPECT_EQ(DayOfWeekUtility::ToDayOfWeek(7), platform::DayOfWeek::Sunday);
    EXPECT_EQ(DayOfWeekUtility::ToDayOfWeek(6), platform::DayOfWeek::Saturday);
    EXPECT_FALSE(DayOfWeekUtility::ToDayOfWeek(8).has_value());
}

TEST_F(UtilitiesTest, PicturesByIdFallBackToTheExactDefaultEntry) {
    // In an entry the sprite comes first and the id second. The "gems" entry has an id but an
    // empty sprite, so finding it still leads to the fallback picture.
    SpriteDictionarySO dictionary{"items", {{"gold.png", "gold"}, {"", "gems"}, {"fallback.png", "default"}}};
    EXPECT_EQ(dictionary.GetSpriteById("GOLD"), "gold.png");
    EXPECT_EQ(dictionary.GetSpriteById("gems"), "fallback.png");
    EXPECT_EQ(dictionary.GetSpriteById("missing"), "fallback.png");
    // Ids ignore case, as GOLD shows, but the fallback entry must be spelled "default" exactly, so
    // here a missing id gives nothing.
    SpriteDictionarySO capitalDefault{"badges", {{"x.png", "Default"}}};
    EXPECT_EQ(capitalDefault.GetSpriteById("missing"), std::nullopt);
    SpriteDictionarySO empty{"popups", {}};
    EXPECT_EQ(empty.GetSpriteById("x"), std::nullopt);
    EXPECT_EQ(log_.Count("No images found in the dictionary popups. Please add some images."), 1);
    EXPECT_EQ(UIOffersConfigSO().GetBadgeIconById("x"), std::nullopt);
}

TEST_F(UtilitiesTest, TheInterfaceConfigurationIsReadFromItsAssetOrStandsEmpty) {
    std::filesystem::create_directories(std::filesystem::path(Root()) / "assets" / "liveops");
    // The popups dictionary is left out on purpose. Badges have no default entry, while items have
    // nothing but one, so "coins" resolves to item.png.
    WriteFile("assets/liveops/UIOffersConfig.json",
              R"({"badges": {"name": "badges", "spriteEntries": [{"id": "starter", "sprite": "badge_starter"}]},
                  "items": {"name": "items", "spriteEntries": [{"id": "default", "sprite": "item.png"}]}})");
    platform::Assets::SetRoot(Root() + "/assets");
    auto config = UIOffersConfigSO::Load();
    EXPECT_EQ(config->GetBadgeIconById("STARTER"), "badge_starter");
    EXPECT_EQ(config->GetItemImageById("coins"), "item.png");
    EXPECT_EQ(config->GetPopupImageById("x"), std::nullopt); // no popups dictionary: reported, nothing given
    // A second Load hands back the same object, so the file is not turned into a new configuration
    // on each call.
    EXPECT_EQ(UIOffersConfigSO::Load(), config);

    // Without this Reset the next Load would return the configuration kept from above, and the
    // missing directory would go unnoticed.
    UIOffersConfigSO::Reset();
    platform::Assets::SetRoot(Root() + "/nowhere");
    EXPECT_EQ(UIOffersConfigSO::Load()->GetBadgeIconById("starter"), std::nullopt);
    EXPECT_EQ(log_.Count("[DADORIRORA_UI_OFFERS_CONFIG] liveops/UIOffersConfig.json cannot be read"), 1);
    platform::Assets::Reset();
}

} // namespace
