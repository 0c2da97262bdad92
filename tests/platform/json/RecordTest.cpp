/*
 * Checks the conversion between C++ records and JSON text. A record lists its members once in a
 * Fields template, and the same list serves both writing and reading; types with their own text
 * form supply FromJson and ToJson instead. Reading is forgiving at the level of a member: a bad
 * value is reported with its path while the old value stays. A document that isn't a JSON object
 * yields no record at all.
 */
#include "platform/json/Record.h"

#include "platform/json/detail/EnumNames.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::json::Json;
using platform::json::ReadReport;

enum class PowerUpTypeEnum { Cannon = 0, Magnet = 1, Shuffle = 2 };

struct PowerUps {
    PowerUpTypeEnum PowerUpType = PowerUpTypeEnum::Cannon;
    int Amount = 0;
    // The visitor decides whether members are read or written. Names given here are the JSON keys,
    // and their order is the order of the output.
    template <class V> void Fields(V& v) {
        v("PowerUpType", PowerUpType);
        v("Amount", Amount);
    }
};

// Covers the supported field kinds. Many defaults differ from a plain zero or empty value, so a
// test can tell a kept default from a value that was cleared.
struct Sample {
    int CurrentLevel = 7;
    bool TutorialDone = false;
    std::uint32_t LevelStarted = 0;
    float Scale = 0.8f;
    double Ratio = 1.0;
    std::string Name = "control";
    std::vector<std::string> Boosters{"a", "b"};
    std::optional<std::vector<PowerUps>> Items;
    std::map<std::string, int> Counts{{"kept", 1}};
    std::map<int, std::string> ByDay;
    Json Extra;
    std::int64_t Ticks = 0;
    template <class V> void Fields(V& v) {
        v("CurrentLevel", CurrentLevel);
        v("TutorialDone", TutorialDone);
        v("LevelStarted", LevelStarted);
        v("Scale", Scale);
        v("Ratio", Ratio);
        v("Name", Name);
        v("Boosters", Boosters);
        v("Items", Items);
        v("Counts", Counts);
        v("ByDay", ByDay);
        v("Extra", Extra);
        v("Ticks", Ticks);
    }
};

// A type with its own text form, as date-times and named enumerations will have.
struct Hour {
    int Value = 0;
};
// Returning false after reporting a problem leaves the target as it was. The type is tested before
// get_ref, which needs a string; "17:00" then gives 17 from its first two characters.
bool FromJson(const Json& j, Hour& out, platform::json::ReadContext& context) {
    if (!j.is_string() || j.get_ref<const std::string&>().size() != 5) {
        context.Problem("expected \"hh:00\"");
        return false;
    }
    out.Value = std::stoi(j.get<std::string>().substr(0, 2));
    return true;
}
Json ToJson(const Hour& hour) {
    return (hour.Value < 10 ? "0" : "") + std::to_string(hour.Value) + ":00";
}

enum class Segment { Blended = 0, Iap = 1, Ads = 2 };
// Ads is left out on purpose, so a value without a name has to be written as its number, 2.
constexpr std::pair<Segment, std::string_view> SegmentNames[] = {{Segment::Blended, "Blended"}, {Segment::Iap, "IAP"}};
bool FromJson(const Json& j, Segment& out, platform::json::ReadContext& context) {
    return platform::json::ReadEnumNameOrNumber<Segment>(j, out, context, SegmentNames);
}
Json ToJson(Segment value) {
    return platform::json::EnumName<Segment>(value, SegmentNames);
}

struct WithCustom {
    Hour Start{9};
    std::vector<Segment> Segments{Segment::Iap, Segment::Ads};
    template <class V> void Fields(V& v) {
        v("Start", Start);
        v("Segments", Segments);
    }
};

TEST(JsonRecord, WritesCompactInDeclarationOrderWithNullsAndShortestFloats) {
    Sample sample;
    sample.ByDay[3] = "x";
    EXPECT_EQ(platform::json::WriteText(sample),
              R"({"CurrentLevel":7,"TutorialDone":false,"LevelStarted":0,"Scale":0.8,"Ratio":1.0,"Name":"control",)"
              R"("Boosters":["a","b"],"Items":null,"Counts":{"kept":1},"ByDay":{"3":"x"},"Extra":null,"Ticks":0})");
}

TEST(JsonRecord, RoundTripsEveryKindOfField) {
    Sample sample;
    sample.CurrentLevel = -3;
    // Too large for a signed 32-bit integer, whose limit is 2147483647, but within the unsigned
    // range; Ticks below needs 64 bits.
    sample.LevelStarted = 4000000000u;
    sample.Ticks = 638000000000000000;
    sample.Items = std::vector<PowerUps>{{PowerUpTypeEnum::Shuffle, 4}};
    sample.ByDay = {{-1, "minus"}, {20, "twenty"}};
    sample.Extra = Json::parse(R"({"z":1,"a":[true]})");
    auto back = platform::json::TryReadText<Sample>(platform::json::WriteText(sample));
    ASSERT_TRUE(back);
    // Comparing the written texts covers every listed field at once, as Sample has no equality
    // operator.
    EXPECT_EQ(platform::json::WriteText(*back), platform::json::WriteText(sample));
    EXPECT_EQ(back->Items->at(0).PowerUpType, PowerUpTypeEnum::Shuffle);
    EXPECT_EQ(back->Extra.dump(), R"({"z":1,"a":[true]})"); // member order of dynamic values is kept
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndListsAreReplaced) {
    Sample sample;
    // A list is replaced by what the text holds, whereas a map is merged into the existing
    // entries. A member the record doesn't know is ignored without a problem, so the report stays
    // clean.
    ReadReport report = platform::json::ReadText(R"({"Boosters":["c"],"Counts":{"new":2},"Unknown":5})", sample);
    EXPECT_TRUE(report.Clean()) << report.Summary();
    EXPECT_EQ(sample.CurrentLevel, 7);
    EXPECT_EQ(sample.Name, "control");
    EXPECT_EQ(sample.Boosters, (std::vector<std::string>{"c"})); // never {"a","b","c"}
    EXPECT_EQ(sample.Counts, (std::map<std::string, int>{{"kept", 1}, {"new", 2}}));
}

TEST(JsonRecord, WrongMembersKeepDefaultsAndAreReported) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text holds one fault, so exactly one problem is expected. The limits are those of the
    // field's own type: 3000000000 exceeds int, -1 is below an unsigned range, and 1e300 exceeds
    // float. Nested faults carry their full path, as in Items[0].Amount.
    const Case cases[] = {
        {R"({"CurrentLevel":"5"})", "CurrentLevel: expected an integer, found string"},
        {R"({"CurrentLevel":2.5})", "CurrentLevel: expected an integer, found a fraction"},
        {R"({"CurrentLevel":3000000000})", "CurrentLevel: integer out of range"},
        {R"({"LevelStarted":-1})", "LevelStarted: integer out of range"},
        {R"({"Scale":1e300})", "Scale: number out of range"},
        {R"({"TutorialDone":1})", "TutorialDone: expected a boolean, found integer"},
        {R"({"Boosters":"a"})", "Boosters: expected an array, found string"},
        {R"({"Items":[{"Amount":"x"}]})", "Items[0].Amount: expected an integer"},
        {R"({"ByDay":{"x":"y"}})", "ByDay.x: key is not a valid map key"},
        {R"({"Counts":[1]})", "Counts: expected an object, found array"},
    };
    for (const Case& c : cases) {
        Sample sample;
        ReadReport report = platform::json::ReadText(c.text, sample);
        EXPECT_TRUE(report.Usable()) << c.text;
        ASSERT_EQ(report.Problems.size(), 1u) << c.text;
        // rfind with position 0 matches at the start alone, so the expected text may be just the
        // beginning of the message.
        EXPECT_EQ(report.Problems[0].rfind(c.problem, 0), 0u) << report.Problems[0];
        EXPECT_EQ(platform::json::WriteText(sample).substr(0, 16), R"({"CurrentLevel":)") << c.text;
        EXPECT_EQ(sample.CurrentLevel, 7) << c.text;
        EXPECT_EQ(sample.Boosters.size(), 2u) << c.text;
    }
}

TEST(JsonRecord, BadListElementsAreSkippedAndNullMembersKeepDefaults) {
    Sample sample;
    // The bad element is left out and its neighbours move together, yet the problem names index 1,
    // its place in the input. The null members are not problems: Name keeps its default and Items
    // stays empty.
    ReadReport report = platform::json::ReadText(R"({"Boosters":["x",3,"y"],"Name":null,"Items":null})", sample);
    EXPECT_EQ(sample.Boosters, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(sample.Name, "control");
    EXPECT_FALSE(sample.Items.has_value());
    ASSERT_EQ(report.Problems.size(), 1u);
    EXPECT_EQ(report.Problems[0], "Boosters[1]: expected a string, found integer");
}

TEST(JsonRecord, UnusableDocumentsGiveNothing) {
    // Some of these are broken text, such as the extra closing brace or the invalid UTF-8 byte;
    // others are valid JSON whose top level isn't an object. Both kinds must give no record and a
    // reason.
    for (const char* text : {"", "{", "null", "[1,2]", "\"text\"", "{\"a\":1}}", "{\"a\":\"\xff\"}"}) {
        ReadReport report;
        EXPECT_FALSE(platform::json::TryReadText<Sample>(text, &report)) << text;
        EXPECT_FALSE(report.Summary().empty()) << text;
    }
}

TEST(JsonRecord, DeepNestingIsRefusedWithoutCrashing) {
    std::string deep(100000, '[');
    std::string error;
    // The closing brackets balance the text, so depth is the reason for the refusal and not a
    // missing bracket.
    EXPECT_FALSE(platform::json::TryParse(deep + std::string(100000, ']'), &error));
    EXPECT_NE(error.find("deeper"), std::string::npos);
    EXPECT_TRUE(platform::json::TryParse(R"(["[[[[","\"{{"])")); // brackets inside strings do not count
}

TEST(JsonRecord, CustomConvertersAndCaseInsensitiveNames) {
    WithCustom record;
    // Hour 9 is padded to two digits, and the unnamed Ads appears as a number beside the named
    // IAP.
    EXPECT_EQ(platform::json::WriteText(record), R"({"Start":"09:00","Segments":["IAP",2]})");
    EXPECT_TRUE(platform::json::ReadText(R"({"start":"17:00"})", record, {.CaseInsensitiveNames = true}).Clean());
    EXPECT_EQ(record.Start.Value, 17);
    ReadReport report = platform::json::ReadText(R"({"Start":5})", record);
    EXPECT_EQ(record.Start.Value, 17);
    // The converter reported just the expectation; the reader put the member's path in front.
    EXPECT_EQ(report.Problems.at(0), "Start: expected \"hh:00\"");
    // Here "start" counts as an unknown member, so it is skipped without a problem and the hour
    // remains 17.
    EXPECT_TRUE(platform::json::ReadText(R"({"start":"10:00"})", record).Clean()); // exact names by default
    EXPECT_EQ(record.Start.Value, 17);
}

TEST(JsonRecord, EnumerationsByNameOrNumber) {
    WithCustom record;
    // Enum names match in any letter case even though member names are exact by default. The
    // unknown name and the boolean are skipped and reported under their input positions, 3 and 4.
    ReadReport report = platform::json::ReadText(R"({"Segments":["iap","BLENDED",2,"Unknown",true]})", record);
    EXPECT_EQ(record.Segments, (std::vector<Segment>{Segment::Iap, Segment::Blended, Segment::Ads}));
    ASSERT_EQ(report.Problems.size(), 2u);
    EXPECT_EQ(report.Problems[0], "Segments[3]: unknown name \"Unknown\"");
    EXPECT_EQ(report.Problems[1], "Segments[4]: expected a name or a number, found boolean");
}

} // namespace
