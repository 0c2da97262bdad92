// Deterministic mutations of the shipped documents through every document reader: each must answer (a read or a
// rejection) and never crash, and whatever it accepts must convert into features and products.
#include "ClientHelpers.h"
#include "LiveOpsFixture.h"
#include "liveops/campaigns/CampaignProgression.h"
#include "liveops/client/DadoriRoraSettings.h"
#include "liveops/config/DocumentReading.h"
#include "liveops/config/DocumentTree.h"
#include "liveops/shop/GameShop.h"
#include "platform/assets/Assets.h"
#include "platform/random/Xorshift128.h"
#include "platform/text/Strings.h"

#include <algorithm>
#include <set>

using namespace liveops;
using namespace liveops::testing;
using platform::json::Json;

namespace {

// Runs the readers on the assets of the source tree, not on small test texts. Settings are loaded
// anew for each test, after the asset root has been set, because loading is what turns the paths
// in the settings into documents.
class DocumentFuzzTest : public LiveOpsTest {
protected:
    void SetUp() override {
        LiveOpsTest::SetUp();
        platform::Assets::SetRoot(std::string(TESSALOOP_SOURCE_DIR) + "/assets");
        // Load hands back the settings it already holds, so without this Reset a test could get
        // those of an earlier test with another asset root.
        DadoriRoraSettings::Reset();
        settings_ = DadoriRoraSettings::Load();
    }
    void TearDown() override {
        // The asset root is shared by the whole process, so it is put back before the base fixture
        // cleans up.
        platform::Assets::Reset();
        LiveOpsTest::TearDown();
    }
    std::shared_ptr<DadoriRoraSettings> settings_;
};

// Walks one record and the steps nested in it, adding to the two sets that the caller owns. Spin
// sets and NPO offers hold further records in Features, hence the recursion. The casts are
// separate ifs and not an else chain, so a record that matches several of the classes gives its
// prices from each.
void CollectTypes(const IServerFeature& record, std::set<std::string>& features, std::set<std::string>& prices) {
    features.insert(record.type);
    // A record may come without a price; a null one adds nothing to the set.
    auto price = [&prices](const std::shared_ptr<IPrice>& p) {
        if (p) prices.insert(p->type());
    };
    if (auto* offer = dynamic_cast<const ServerOffer*>(&record)) price(offer->price);
    if (auto* spin = dynamic_cast<const ServerSpin*>(&record)) {
        price(spin->spinPrice);
        price(spin->rerollPrice);
    }
    if (auto* set = dynamic_cast<const ServerSpinSet*>(&record))
        for (const auto& step : set->Features)
            CollectTypes(*step, features, prices);
    if (auto* npo = dynamic_cast<const ServerNPO*>(&record)) {
        price(npo->buyAllPrice);
        for (const auto& step : npo->Features)
            CollectTypes(*step, features, prices);
    }
}

TEST_F(DocumentFuzzTest, TheShippedDocumentsCoverEveryOfferTypeAndPriceKind) {
    platform::json::ReadReport report;
    auto offers = OffersDocument::Read(settings_->OffersConfig(), report);
    ASSERT_TRUE(offers) << liveops::document::Refusal(report);
    std::set<std::string> features, prices;
    for (const auto& record : offers->offers)
        CollectTypes(*record, features, prices);
    // Both sets are compared for equality, so this fails when a kind disappears from the shipped
    // documents and also when a new one is added. The mutation tests start from these documents
    // and exercise only the kinds they contain.
    EXPECT_EQ(features, (std::set<std::string>{"1PO", "2PO", "3PO", "NPO", "SPIN", "SPIN_SET"}));
    EXPECT_EQ(prices, (std::set<std::string>{"FREE", "IAP", "REWARD_VIDEO", "VIRTUAL_CURRENCY"}));
    // Every offer but the spin set (which has no reward of its own) is valid data.
    auto client = ClientOf(settings_->OffersConfig());
    EXPECT_EQ(client->GetActiveFeatures().size(), offers->offers.size() - 1);
    EXPECT_EQ(client->GetInvalidFeatures().size(), 1u);

    platform::json::ReadReport shopReport;
    auto shop = shop::GameShop::Read(settings_->ShopConfig(), shopReport);
    ASSERT_TRUE(shop) << shopReport.Summary();
    // The products are counted after this call because it is the step that prepares the sections
    // for use.
    shop->SetupSections();
    EXPECT_GE(shop->ShopProducts.size(), 4u);
}

TEST_F(DocumentFuzzTest, TheShippedDocumentsGrantOnlyTheGamesItemsAndTheirDatedOffersCanShow) {
    // The game's coins and boosters, and the two items its reward mapping knows by name.
    auto collection = platform::json::TryParse(*platform::Assets::ReadText("items/InventoryItemCollection.json"));
    ASSERT_TRUE(collection);
    std::set<std::string> known = {(*collection)["coin"].get<std::string>(), "InfiniteLives", "NoAds"};
    for (const auto& booster : (*collection)["boosters"])
        known.insert(booster.get<std::string>());
    // Shop items are compared in lower case, while the names granted by offers must match the
    // known names exactly.
    auto lower = [](std::set<std::string> names) {
        std::set<std::string> out;
        for (const auto& name : names)
            out.insert(platform::Strings::ToLower(name));
        return out;
    };

    auto client = ClientOf(settings_->OffersConfig());
    std::set<std::string> granted;
    for (const auto& feature : client->GetActiveFeatures())
        for (const auto& line : feature->GetAllFeatureItems())
            granted.insert(client->GetItemById(line.itemId).value_or(Item{}).name);
    // std::includes needs both ranges sorted in the same order, which std::set guarantees.
    EXPECT_TRUE(std::includes(known.begin(), known.end(), granted.begin(), granted.end()));
    // An empty set is included in any other, so the check above would pass with nothing granted.
    // One item expected by name rules that out.
    EXPECT_TRUE(granted.contains("Cannon"));

    platform::json::ReadReport shopReport;
    auto shop = shop::GameShop::Read(settings_->ShopConfig(), shopReport);
    ASSERT_TRUE(shop) << shopReport.Summary();
    std::set<std::string> sold;
    for (const auto& section : shop->sections)
        for (const auto& product : section.purchasable)
            for (const auto& item : product.reward.items)
                sold.insert(item.name);
    const std::set<std::string> knownLower = lower(known);
    EXPECT_TRUE(std::includes(knownLower.begin(), knownLower.end(), sold.begin(), sold.end()));

    // The dated daily gift shows on a Saturday noon (its end date is set, so it is not never-active).
    clock_->Set(Utc(2026, 3, 7, 12, 0, 0));
    auto gift = client->GetFeatureById("daily_gift");
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->CanUse(ConditionFlags::None)) << gift->errorMessage();
}

// One mutation of the text: bytes flipped, cut, duplicated or replaced by JSON punctuation.
std::string Mutate(const std::string& text, platform::Xorshift128& random) {
    static const std::string Punctuation = "{}[]:,\"0-e.tnf\\";
    std::string out = text;
    const int edits = random.Range(1, 8);
    // A cut at position 0 or a long erase can empty the text. The loop then stops, since there is
    // no position left to pick, and the empty string is returned as a valid mutation.
    for (int i = 0; i < edits && !out.empty(); ++i) {
        const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(out.size())));
        switch (random.Range(0, 5)) {
        case 0:
            // The full byte range is used, so this can put a null byte or broken UTF-8 into the
            // text.
            out[at] = static_cast<char>(random.Range(0, 256));
            break;
        case 1:
            out[at] = Punctuation[static_cast<std::size_t>(random.Range(0, static_cast<int>(Punctuation.size())))];
            break;
        case 2:
            // erase stops at the end of the string when fewer bytes remain than were asked for,
            // and at is below the size, so it cannot throw.
            out.erase(at, static_cast<std::size_t>(random.Range(1, 64)));
            break;
        case 3:
            // substr returns a separate string, so the text is not read while it is being changed.
            // With "abcd", position 1 and length 2 the result is "abcbcd".
            out.insert(at, out.substr(at, static_cast<std::size_t>(random.Range(1, 64))));
            break;
        // Range(0, 5) gives 0 to 4, so only 4 lands here. The text is cut off at the chosen
        // position, like a download that broke off.
        default:
            out.resize(at);
            break;
        }
    }
    return out;
}

// One mutation of the tree: a value replaced by one of another kind, or removed.
void MutateTree(Json& node, platform::Xorshift128& random) {
    if ((node.is_object() || node.is_array()) && !node.empty() && random.Range(0, 4) != 0) {
        const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(node.size())));
        auto it = node.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(index));
        // One draw in eight removes the child instead of descending into it. The function returns
        // at once because the iterator is no longer valid after the erase.
        if (random.Range(0, 8) == 0) {
            node.erase(it);
            return;
        }
        MutateTree(*it, random);
        return;
    }
    // Chosen to miss what a field expects: 2147483648 is one more than a 32-bit signed integer can
    // hold, 0.5 is no integer, and "NPO" is a real type name that may land on a record of another
    // shape.
    const Json replacements[] = {nullptr, -1, 2147483648LL, 0.5, "", "NPO", Json::array(), Json::object(), true};
    node = replacements[random.Range(0, static_cast<int>(std::size(replacements)))];
}

// Passes one text to all three readers, whichever document it came from, so the shop reader also
// sees offers and the other way round. Nothing is asserted here: the test fails if a call crashes
// or lets an exception out.
void ReadEverything(const std::string& text) {
    platform::json::ReadReport offersReport;
    if (auto config = OffersDocument::Read(text, offersReport)) {
        for (const auto& record : config->offers) {
            auto feature = record->ToValidFormat();
            // Items are attached before the validity check, as the feature is judged with its
            // items in place. Context parameters are asked for only when the data is valid, while
            // the item list must cope with invalid data as well.
            feature->SetupItems(config->items);
            if (feature->IsDataValid()) feature->GetContextParameters();
            feature->GetAllFeatureItems();
        }
    }
    platform::json::ReadReport shopReport;
    if (auto shop = shop::GameShop::Read(text, shopReport)) shop->SetupSections();
    platform::json::ReadReport cacheReport;
    CampaignCache::FromText(text, cacheReport);
}

// The document tree reads its own way; it must accept exactly the texts the JSON library accepts and give the same
// values: numbers at and past the 64-bit limits, escapes and surrogates, malformed UTF-8, byte-order marks, and
// byte mutations of these and of the shipped offers document.
TEST_F(DocumentFuzzTest, TheDocumentTreeReadsEveryTextAsTheJsonLibraryDoes) {
    // The seeds mix valid texts with ones that break a single rule, such as a leading zero, a lone
    // surrogate or a trailing comma. The seed with a null byte between its quotes gives its
    // length, 5, because the conversion from a plain literal would stop at that byte.
    const std::vector<std::string> seeds = {
        R"({"n":[0,-0,7,-7,0.5,-1.25e-3,1E2,2e+3,3E-2,-0.0,1.5e308,9223372036854775807,9223372036854775808,)"
        R"(18446744073709551615,18446744073709551616,-9223372036854775808,-9223372036854775809,1e400,1e-400]})",
        R"({"s":"\u00e9\uD83D\uDE00\n\t\\\/\"\b\f\r\u0000x","é":"日本語","k":"k","k":"K","":""})",
        " \t\r\n[ true , false , null , [ ] , { } ] \n",
        "\xEF\xBB\xBF{\"bom\":1}",
        "\"\xC3\x28\"",
        "\"\xE0\x80\xAF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xF0\x9F\x98\x80\"",
        "\"\xC0\xAF\"",
        "\"\xDF\xBF\xEF\xBF\xBF\xF4\x8F\xBF\xBF\"",
        R"(["\ud800"])",
        R"(["\udc00"])",
        R"(["\ud800\u0041"])",
        R"(["\uZZZZ"])",
        R"(["\x"])",
        "\"a\x01\"",
        "01",
        "1.",
        "-",
        ".5",
        "+1",
        "1e",
        "[1,]",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "[1] x",
        "nul",
        "tru",
        "",
        "   ",
        "{\"a\":\"\x7F\"}",
        std::string("[\"\0\"]", 5),
        "[1]\0"};
    // Both parsers must first agree on whether the text is JSON; only then are the values
    // compared, as compact text written by the same writer. A rejected text must leave a parse
    // error in the report. ASSERT_EQ returns from this lambda only, so the remaining texts are
    // still checked.
    auto check = [](const std::string& text) {
        platform::json::ReadReport treeReport;
        std::string jsonError;
        const auto tree = document::Tree::Parse(text, &treeReport);
        const auto json = platform::json::TryParse(text, &jsonError);
        ASSERT_EQ(tree.has_value(), json.has_value()) << text << "\n" << treeReport.ParseError << jsonError;
        if (tree)
            EXPECT_EQ(platform::json::WriteCompact(document::ToJson(tree->Root())), platform::json::WriteCompact(*json))
                << text;
        else
            EXPECT_FALSE(treeReport.ParseError.empty()) << text;
    };
    // The fixed seed makes a failure repeatable. An added or removed draw shifts all the mutations
    // after it, so a new seed text changes what the later ones are turned into.
    platform::Xorshift128 random(20261230);
    for (const auto& seed : seeds) {
        check(seed);
        for (int i = 0; i < 60; ++i)
            check(Mutate(seed, random));
    }
    for (int i = 0; i < 200; ++i)
        check(Mutate(settings_->OffersConfig(), random));
}

TEST_F(DocumentFuzzTest, MutatedDocumentsAreReadOrRejectedButNeverCrash) {
    const std::string documents[] = {settings_->OffersConfig(), settings_->ShopConfig()};
    platform::Xorshift128 random(20261226);
    int accepted = 0;
    for (const auto& document : documents) {
        ASSERT_FALSE(document.empty());
        for (int i = 0; i < 400; ++i) {
            const std::string mutated = Mutate(document, random);
            ReadEverything(mutated);
            platform::json::ReadReport report;
            // The address tells the two documents apart. Only the 400 byte mutations of the offers
            // document are counted, so the bounds at the end are on a scale of 0 to 400.
            if (&document == &documents[0]) accepted += OffersDocument::Read(mutated, report) ? 1 : 0;
        }
        const Json tree = *platform::json::TryParse(document);
        for (int i = 0; i < 400; ++i) {
            // Each round starts from a fresh copy, so changes do not pile up.
            Json mutated = tree;
            MutateTree(mutated, random);
            // The changed tree is written out as JSON again, so these texts get past the parser
            // and test how the readers handle wrong or absent fields. Byte mutations mostly fail
            // earlier.
            ReadEverything(platform::json::WriteCompact(mutated));
        }
    }
    // A few mutations leave the offers document readable; most are rejected.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, 400);
}

} // namespace
