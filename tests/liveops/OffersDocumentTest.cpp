/*
 * Reads offers documents and checks both results: the configuration, and the report that explains
 * what was refused or ignored. Reading has two stages: the text becomes records, and ToValidFormat
 * turns each record into a feature with its conditions. Malformed parts reject the whole document,
 * while unknown members and negative cooldowns are only reported and the rest is kept. Tests
 * either edit a fresh copy of the shared document or convert a single small record.
 */
#include "LiveOpsFixture.h"
#include "OfferDocuments.h"
#include "liveops/conditions/Conditions.h"
#include "liveops/config/DocumentReading.h"
#include "liveops/config/FeaturesConfig.h"
#include "liveops/features/NPO.h"
#include "liveops/features/Spin.h"

using namespace liveops;
using namespace liveops::testing;
using platform::json::Json;

namespace {

class OffersDocumentTest : public LiveOpsTest {
protected:
    // Takes one record through both stages without a report, for tests that care only about the
    // finished feature.
    static std::shared_ptr<IFeature> Convert(const Json& record) {
        return FeatureConverter::ReadJson(record)->ToValidFormat();
    }
};

TEST_F(OffersDocumentTest, EveryFeatureTypeAndPriceKindIsRead) {
    platform::json::ReadReport report;
    auto config = OffersDocument::Read(EveryTypeDocument, report);
    ASSERT_TRUE(config) << liveops::document::Refusal(report);
    // Stops here on a wrong count, because the features are taken by position 0 to 7 below.
    ASSERT_EQ(config->offers.size(), 8u);
    EXPECT_EQ(config->items.size(), 3u);
    EXPECT_EQ(config->config.CohortIds, "cohort-7");
    EXPECT_EQ(config->config.AbTestIds, "ab-3");
    ASSERT_TRUE(config->androidNonConsumables);
    EXPECT_EQ(config->androidNonConsumables->at("p_iap"), std::vector<std::string>{"NoAds"});

    std::vector<std::shared_ptr<IFeature>> features;
    for (const auto& record : config->offers)
        features.push_back(record->ToValidFormat());
    EXPECT_NE(std::dynamic_pointer_cast<Offer>(features[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Spin>(features[3]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SpinSet>(features[4]), nullptr);
    // The pair, the trio and the chain have different type names in the document but share one
    // class.
    for (int i : {5, 6, 7})
        EXPECT_NE(std::dynamic_pointer_cast<NPO>(features[i]), nullptr) << i;
    EXPECT_EQ(features[0]->GetPrice()->type(), "IAP");
    auto coins = std::dynamic_pointer_cast<VirtualCurrencyPrice>(features[1]->GetPrice());
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->currencyType, "Coins");
    EXPECT_EQ(coins->amount, 300);
    EXPECT_EQ(std::dynamic_pointer_cast<RewardedVideoPrice>(features[2]->GetPrice())->amount, 2);
    EXPECT_EQ(std::dynamic_pointer_cast<Spin>(features[3])->spinPrice->type(), "FREE");
    EXPECT_EQ(features[7]->type(), "NPO");
    // The letter case of the document is kept at this stage.
    EXPECT_EQ(features[0]->triggers(), std::vector<std::string>{"AppOpen"});
}

// Each case spoils one value in a fresh copy and expects no configuration at all, plus a message
// that leads to the spot.
TEST_F(OffersDocumentTest, OneMalformedPartRejectsTheWholeDocument) {
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* error;
    };
    // Paths count from 0, so offers[5].Features[1] is the duo's second step. Type values are
    // matched exactly, hence npo is refused, although member names match in any case. The large
    // quantity, 1 shifted left by 40, is 1099511627776, far above the 32-bit maximum of
    // 2147483647.
    const Case cases[] = {
        {"unknown feature type", [](Json& d) { OfferIn(d, "iap")["type"] = "4PO"; },
         "offers[0]: Feature Type 4PO unexpected."},
        {"type in lower case", [](Json& d) { OfferIn(d, "chain")["type"] = "npo"; }, "Feature Type npo unexpected."},
        {"missing type", [](Json& d) { OfferIn(d, "video").erase("type"); }, "offers[2]: Missing type property"},
        {"unknown price type", [](Json& d) { OfferIn(d, "coins")["price"]["type"] = "GEMS"; },
         "offers[1].price: Price Type GEMS unexpected."},
        {"step price without type", [](Json& d) { OfferIn(d, "duo")["Features"][1]["price"].erase("type"); },
         "offers[5].Features[1].price: Missing type property"},
        {"spin set of offers", [](Json& d) { OfferIn(d, "wheels")["Features"][0]["type"] = "1PO"; }, "not a spin"},
        {"text as multiplier", [](Json& d) { OfferIn(d, "iap")["multiplier"] = "2"; },
         "offers[0].multiplier: expected a 32-bit integer, found string"},
        {"quantity beyond 32 bits", [](Json& d) { OfferIn(d, "iap")["reward"]["items"][0]["quantity"] = 1LL << 40; },
         "offers[0].reward.items[0].quantity: expected a 32-bit integer"},
        {"offers not a list", [](Json& d) { d["offers"] = Json::object(); }, "offers: expected an array, found object"},
        {"unknown day",
         [](Json& d) {
             OfferIn(d, "iap")["offerConditions"] = {{"day", {"Funday"}}};
         },
         "offers[0].offerConditions.day[0]: unknown name \"Funday\""},
    };
    for (const auto& c : cases) {
        Json document = EveryTypeJson();
        c.change(document);
        platform::json::ReadReport report;
        EXPECT_FALSE(OffersDocument::ReadJson(document, report)) << c.what;
        const std::string refusal = liveops::document::Refusal(report);
        // Looks for a part of the message, so a case may give only the words that matter.
        EXPECT_NE(refusal.find(c.error), std::string::npos) << c.what << ": " << refusal;
    }
    platform::json::ReadReport unreadable;
    // Text that breaks off is not JSON at all, so it fails in the parser and fills ParseError.
    EXPECT_FALSE(OffersDocument::Read("{\"offers\": [", unreadable));
    EXPECT_FALSE(unreadable.ParseError.empty());
}

// A negative cooldown would end before it started: it is refused with a report naming it, the entity keeps no
// cooldown and the rest of the document stands.
TEST_F(OffersDocumentTest, ANegativeCooldownIsRefusedAndTheRestOfTheDocumentKept) {
    Json document = EveryTypeJson();
    document["campaigns"] = Json::array(
        {{{"id", "cmp"}, {"offerIds", {"coins"}}, {"campaignConditions", {{"cooldownAfterPurchaseInHours", -5}}}}});
    // This offer also has a valid purchase limit, so the refusal concerns one member inside a
    // record that is otherwise kept.
    OfferIn(document, "coins")["offerConditions"] = {{"cooldownAfterPurchaseInHours", -2}, {"purchaseLimit", 3}};
    platform::json::ReadReport report;
    auto config = OffersDocument::ReadJson(document, report);
    ASSERT_TRUE(config) << report.Summary();
    EXPECT_EQ(config->offers.size(), 8u);
    ASSERT_EQ(config->campaigns.size(), 1u);
    ASSERT_TRUE(config->campaigns[0].campaignConditions);
    // The refused -5 becomes 0, the value that stands for no cooldown.
    EXPECT_EQ(config->campaigns[0].campaignConditions->cooldownAfterPurchaseInHours, 0);
    // Both entities are reported, each with its path and the refused number, although the document
    // itself is accepted.
    EXPECT_EQ(report.Problems,
              (std::vector<std::string>{"offers[1].offerConditions.cooldownAfterPurchaseInHours: a negative cooldown "
                                        "of -2 hours is refused; no cooldown is kept",
                                        "campaigns[0].campaignConditions.cooldownAfterPurchaseInHours: a negative "
                                        "cooldown of -5 hours is refused; no cooldown is kept"}));
}

TEST_F(OffersDocumentTest, TheDocumentTreeKeepsTheParsersDepthLimitAndGivesBackWhatItRead) {
    // 100000 nested arrays against a limit of 512: the parser has to stop with an error, since a
    // reader that calls itself for each level could run out of stack.
    const std::string deep = R"({"offers": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    platform::json::ReadReport report;
    EXPECT_FALSE(OffersDocument::Read(deep, report));
    EXPECT_NE(report.ParseError.find("deeper than 512"), std::string::npos) << report.ParseError;
    for (const std::string_view text : {std::string_view(""), std::string_view("{\"offers\": [1,]}")}) {
        platform::json::ReadReport unreadable;
        EXPECT_FALSE(OffersDocument::Read(text, unreadable)) << text;
        EXPECT_FALSE(unreadable.ParseError.empty()) << text;
    }

    // A multi-step record keeps the object it came from, member order, numbers and texts included.
    Json document = EveryTypeJson();
    // A copy, not a reference, so the document stays unchanged until the edited chain is put back
    // into it below.
    Json chain = OfferIn(document, "chain");
    // Values that are easily damaged on the way: a fraction, a negative number, the largest
    // unsigned 64-bit integer, which a double would round up by one, and a letter outside ASCII.
    chain["weights"] = {1.5, -3, 18446744073709551615ull, "\u00e9"};
    auto record = FeatureConverter::ReadJson(chain);
    ASSERT_TRUE(record->source);
    EXPECT_EQ(platform::json::WriteCompact(liveops::document::ToJson(record->source->Root())),
              platform::json::WriteCompact(chain));
    // So does one read in the middle of a whole document, among the texts of the records around it.
    OfferIn(document, "chain") = chain;
    platform::json::ReadReport whole;
    // Written with indentation, but compared in compact form, so only content and member order
    // count and not white space.
    auto config = OffersDocument::Read(platform::json::WriteIndented(document), whole);
    ASSERT_TRUE(config) << liveops::document::Refusal(whole);
    // Counted so that the loop cannot pass without having compared anything; records with no
    // source are skipped.
    std::size_t kept = 0;
    for (const auto& offer : config->offers) {
        if (!offer->source) continue;
        ++kept;
        EXPECT_EQ(platform::json::WriteCompact(liveops::document::ToJson(offer->source->Root())),
                  platform::json::WriteCompact(OfferIn(document, offer->id)));
    }
    EXPECT_EQ(kept, 3u); // the chain, the pair and the trio
}

TEST_F(OffersDocumentTest, MembersTheDocumentDoesNotDefineAreReportedWithTheirPathsAndIgnored) {
    Json document = EveryTypeJson();
    OfferIn(document, "coins")["colours"] = {"red"};
    // The misspelt member is ignored and the real amount of 40 beside it stays, so the price is
    // still complete.
    OfferIn(document, "chain")["Features"][1]["price"]["amout"] = 40;
    document["config"]["Cohort"] = "x";
    document["offer"] = Json::array();
    platform::json::ReadReport report;
    auto config = OffersDocument::ReadJson(document, report);
    ASSERT_TRUE(config) << report.Summary();
    EXPECT_EQ(config->offers.size(), 8u);
    // The list follows the order of reading and not that of the text: config stands before offers
    // in the document but is reported after them, and the unknown top-level member comes last.
    EXPECT_EQ(report.Problems,
              (std::vector<std::string>{"offers[1].colours: unknown member, ignored",
                                        "offers[7].Features[1].price.amout: unknown member, ignored",
                                        "config.Cohort: unknown member, ignored", "offer: unknown member, ignored"}));
    // A member in another letter case is the member, not an unknown one.
    platform::json::ReadReport clean;
    EXPECT_TRUE(OffersDocument::Read(R"({"Items": [{"ID": "c", "Name": "Coins"}]})", clean));
    EXPECT_TRUE(clean.Clean()) << clean.Summary();
}

TEST_F(OffersDocumentTest, MissingMembersTakeTheirDefaultsAndNamesMatchInAnyCase) {
    platform::json::ReadReport report;
    auto empty = OffersDocument::Read("{}", report);
    ASSERT_TRUE(empty) << liveops::document::Refusal(report);
    EXPECT_TRUE(empty->items.empty() && empty->offers.empty() && empty->campaigns.empty());
    EXPECT_TRUE(empty->config.CohortIds.empty() && empty->config.VersionNumber.empty());
    // A missing table stays unset, which differs from a table that is present but has no entries.
    EXPECT_FALSE(empty->nonConsumableProductToItems);

    auto plain = Convert(Json::parse(R"({"type": "1PO", "ID": "x", "Triggers": ["a"]})"));
    EXPECT_EQ(plain->id(), "x");
    EXPECT_EQ(plain->triggers(), std::vector<std::string>{"a"});
    EXPECT_EQ(plain->multiplier(), 1);
    EXPECT_TRUE(plain->Conditions().empty());
    // Only a missing multiplier becomes 1; a written 0 is kept.
    EXPECT_EQ(Convert(Json::parse(R"({"type": "1PO", "multiplier": 0})"))->multiplier(), 0);
    // A null price counts as no price and does not reject the record.
    EXPECT_EQ(Convert(Json::parse(R"({"type": "1PO", "price": null})"))->GetPrice(), nullptr);
}

TEST_F(OffersDocumentTest, TheConditionsRecordAddsOnlyTheConditionsItNeeds) {
    struct Case {
        const char* conditions;
        bool frequency, purchase, time;
    };
    // A capping of 999 with frequency 0 adds no condition, while 998 does, so 999 means no cap. In
    // the same way 0 means no limit and no cooldown for purchases. Each remaining row sets off
    // exactly one of the three conditions.
    const Case cases[] = {
        {R"({"capping": 999, "frequency": 0})", false, false, false},
        {R"({"capping": 998})", true, false, false},
        {R"({"frequency": 2})", true, false, false},
        {R"({"purchaseLimit": 0, "cooldownAfterPurchaseInHours": 0})", false, false, false},
        {R"({"purchaseLimit": 1})", false, true, false},
        {R"({"startDate": "2026-01-01T00:00:00", "activeTime": {"type": "Relative", "from": "00:00:00",
            "to": "23:59:00", "duration": 60}})",
         false, false, true},
        // Dates without a daily window still limit the entity, over whole days.
        {R"({"endDate": "2027-01-01T00:00:00"})", false, false, true},
    };
    for (const auto& c : cases) {
        Json record = {{"type", "1PO"}, {"id", "o"}, {"offerConditions", Json::parse(c.conditions)}};
        auto feature = Convert(record);
        EXPECT_EQ(feature->GetCondition<FrequencyConditions>() != nullptr, c.frequency) << c.conditions;
        EXPECT_EQ(feature->GetCondition<PurchaseConditions>() != nullptr, c.purchase) << c.conditions;
        EXPECT_EQ(feature->GetCondition<TimeConditions>() != nullptr, c.time) << c.conditions;
        // Present in each row, even where nothing else is added. A record with no offerConditions
        // at all has no conditions, as the previous test shows.
        EXPECT_NE(feature->GetCondition<NonConsumableCondition>(), nullptr) << c.conditions;
    }
    auto windowed =
        Convert({{"type", "1PO"}, {"offerConditions", Json::parse(R"({"endDate": "2027-01-01T00:00:00"})")}});
    // The fixture's clock stands at noon on 2 March 2026, before the end date, so the offer can be
    // used.
    EXPECT_TRUE(windowed->CanUse(ConditionFlags::None)) << windowed->errorMessage();
    // No end date is the earliest date: a start without an end never shows.
    auto unended =
        Convert({{"type", "1PO"}, {"offerConditions", Json::parse(R"({"startDate": "2026-01-01T00:00:00", "activeTime":
                                {"type": "Absolute", "from": "00:00:00", "to": "23:59:00"}})")}});
    // The start has passed and noon lies inside the daily window, so the missing end date alone is
    // what refuses it.
    EXPECT_FALSE(unended->CanUse(ConditionFlags::None));

    auto tagged = Convert({{"type", "1PO"}, {"offerConditions", {{"tags", {"level>3", "vip"}}}}});
    // Tags are kept on the feature as written; level>3 is not interpreted here.
    EXPECT_EQ(tagged->Tags(), (std::vector<std::string>{"level>3", "vip"}));
}

TEST_F(OffersDocumentTest, AMultiStepOfferKeepsOnlyTheCooldownOfItsPurchaseLimitAndNamesItsSteps) {
    auto npo = std::dynamic_pointer_cast<NPO>(Convert(Json::parse(R"({"type": "NPO", "id": "n", "triggers": ["t"],
        "offerConditions": {"purchaseLimit": 3, "cooldownAfterPurchaseInHours": 6},
        "Features": [{"type": "1PO"}, {"type": "1PO"}]})")));
    ASSERT_TRUE(npo);
    auto purchase = npo->GetCondition<PurchaseConditions>();
    ASSERT_NE(std::dynamic_pointer_cast<NPOPurchaseConditions>(purchase), nullptr);
    // The limit of 3 is dropped to 0, which means none, while the cooldown of 6 hours stays.
    EXPECT_EQ(purchase->purchaseLimit, 0);
    EXPECT_EQ(purchase->cooldownAfterPurchaseInHours, 6);
    // A step without id or title is named by its index, and one with a title gets the title
    // followed by the index, as Gift0 below. Equal titles therefore still give different ids.
    EXPECT_EQ(npo->Features()[0]->id(), "0");
    EXPECT_EQ(npo->Features()[1]->id(), "1");
    // The steps list no triggers of their own and take over those of the set.
    EXPECT_EQ(npo->Features()[1]->triggers(), std::vector<std::string>{"t"});

    Json document = EveryTypeJson();
    auto duo = std::dynamic_pointer_cast<NPO>(Convert(OfferIn(document, "duo")));
    EXPECT_EQ(duo->Features()[0]->id(), "Gift0");
    EXPECT_EQ(duo->Features()[1]->id(), "Gift1");
}

TEST_F(OffersDocumentTest, HighlightTextsAreLookedUpByTrimmedKeyIgnoringCase) {
    FeatureVisual visual;
    EXPECT_EQ(visual.GetHighlightTextByKey("price"), "");
    visual.highlightTexts = {"Price : 4.99", "a:b:c", "price: 5.99"};
    // Two entries have this key and the first one wins, so the result is 4.99 and not 5.99. The
    // spaces around the colon belong to neither key nor text.
    EXPECT_EQ(visual.GetHighlightTextByKey("price"), "4.99");
    // The key asked for is trimmed and compared without regard to case too, not only the stored
    // one.
    EXPECT_EQ(visual.GetHighlightTextByKey("  PRICE "), "4.99");
    EXPECT_EQ(visual.GetHighlightTextByKey("a"), "");
    // An entry with two colons cannot be split clearly, so it is skipped with a message, which
    // appears once over the three lookups made after the texts were set.
    EXPECT_EQ(log_.Count("Invalid highlight text format: a:b:c. Expecting only one ':' character."), 1);
}

} // namespace
