// The integration's rules one by one: the all-or-nothing grant, the failure de-duplication, the payout audit's
// directions, the placements, the game's veto on no-ads offers, the tag operators and decorators, and the clock.
#include "OffersFixture.h"

#include "liveops/features/FeatureSet.h"
#include "offers/integration/CustomConditions.h"
#include "offers/integration/Rewards.h"
#include "offers/integration/TessaloopDadoriRoraBridge.h"
#include "offers/integration/TransactionValidator.h"
#include "persistence/settings/Progression.h"
#include "platform/storage/SettingsStore.h"

namespace {

using namespace offers_tests;
using liveops::ItemToQuantity;
using persistence::InventoryField;
using platform::sdk::PurchaseOutcome;
using platform::sdk::TolmicBrask;

// The id gets a prefix while the item keeps the plain name, the form in which the mapper is asked
// for it elsewhere in these tests.
ItemToQuantity Line(const std::string& name, int quantity) {
    return ItemToQuantity{"itm_" + name, quantity, liveops::Item{"itm_" + name, name}};
}

std::shared_ptr<liveops::Transaction> MakeTransaction(std::shared_ptr<liveops::IPrice> price,
                                                      std::vector<ItemToQuantity> lines) {
    auto receipt = std::make_shared<liveops::TransactionReceipt>();
    receipt->purchaseId = "test_offer";
    receipt->price = std::move(price);
    receipt->rewards = std::move(lines);
    // Every transaction made here carries the same uuid, so it cannot serve to tell two of them
    // apart.
    receipt->uuid = "uuid-1";
    return std::make_shared<liveops::Transaction>(receipt);
}

class RulesTest : public OffersTest {
protected:
    std::vector<persistence::TransactionReceipt> Changes() {
        std::vector<persistence::TransactionReceipt> all;
        // Starts the recording of inventory changes into the fixture's own list, which the tests
        // read and clear. A test must call Changes() before the grants it wants to see.
        persistence::InventoryEvents::OnInventoryChanged.Subscribe(
            [this](const persistence::TransactionReceipt& r) { changes.push_back(r); });
        return all;
    }
    std::vector<persistence::TransactionReceipt> changes;
};

// The line without a mapping stands between two good ones. Coins come before it, so an untouched
// inventory shows that all lines are checked before the first is granted.
TEST_F(RulesTest, AGrantWithALineThatCannotBeGrantedGrantsNothing) {
    Changes();
    offers::DadoriRoraRewardGranter granter(mapper, inventory);
    auto transaction = MakeTransaction(std::make_shared<liveops::RealCurrencyPrice>("p"),
                                       {Line("Coins", 500), Line("Mystery", 1), Line("Shuffle", 2)});
    EXPECT_FALSE(granter.GrantRewards(transaction.get()));
    EXPECT_TRUE(changes.empty());
    // The 500 coins and two Shuffle on offer would have made 600 and 3; the amounts instead stay
    // at 100 and 1.
    EXPECT_EQ(Ext::GetCoinsAmount(), 100);
    EXPECT_EQ(Booster("Shuffle"), 1);
    EXPECT_FALSE(TolmicBrask::IsPremium());
    // An empty list of lines counts as granted, so a false result means that some line could not
    // be granted.
    EXPECT_TRUE(granter.GrantRewards(MakeTransaction(std::make_shared<liveops::FreePrice>(), {}).get()));
}

// A case without a placement expects one derived from the kind of price; a placement set directly
// takes precedence over it.
struct GrantCase {
    const char* name;
    std::shared_ptr<liveops::IPrice> price;
    std::optional<std::string> placement;
    persistence::TransactionSource source;
    std::string expectedPlacement;
};

TEST_F(RulesTest, EachLineIsGrantedWithTheCostOfItsPriceAndThePurchasePlacement) {
    // "store" and "placed" pay with the same kind of price and differ only in the direct
    // placement, which turns "iap_purchase" into "shop" but leaves the source as IAP. A price in
    // virtual currency is recorded as Free.
    const GrantCase cases[] = {
        {"store", std::make_shared<liveops::RealCurrencyPrice>("prod"), std::nullopt,
         persistence::TransactionSource::IAP, "iap_purchase"},
        {"video", std::make_shared<liveops::RewardedVideoPrice>(1), std::nullopt,
         persistence::TransactionSource::RewardedVideo, "rewarded_video"},
        {"coins", std::make_shared<liveops::VirtualCurrencyPrice>("Coins", 10), std::nullopt,
         persistence::TransactionSource::Free, "dadorirora"},
        {"placed", std::make_shared<liveops::RealCurrencyPrice>("prod"), "shop", persistence::TransactionSource::IAP,
         "shop"},
    };
    Changes();
    offers::DadoriRoraRewardGranter granter(mapper, inventory);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The subscription made above lasts for the whole loop, so the records of the previous
        // case are dropped here.
        changes.clear();
        // The placement is static state. Setting it in each case, even to none, keeps one case
        // from deciding the next.
        offers::TLPlacementContext::SetDirect(c.placement);
        ASSERT_TRUE(
            granter.GrantRewards(MakeTransaction(c.price, {Line("Coins", 5), Line("InfiniteLives", 30)}).get()));
        // There is one record per line in the order of the lines, so index 0 is the coins and
        // index 1 the lives.
        ASSERT_EQ(changes.size(), 2u);
        EXPECT_EQ(changes[0].Cost.Source, c.source);
        EXPECT_EQ(changes[0].Cost.Placement, c.expectedPlacement);
        EXPECT_EQ(changes[0].Amount, 5);
        // Infinite lives are offered in minutes and kept in seconds.
        EXPECT_EQ(changes[1].Field, InventoryField::UnlimitedTill);
        // Thirty minutes shown become 1800 seconds in the inventory.
        EXPECT_EQ(changes[1].Amount, 30 * 60);
    }
}

TEST_F(RulesTest, TheShopsLowerCaseNamesAndThePlayOnLineAreMapped) {
    // Names are not matched regardless of case: "coins" and "Coins" are both known, yet "COINS" is
    // not. A new spelling therefore needs a mapping of its own.
    for (const char* name : {"coins", "shuffle", "magnet", "cannon", "noads", "Coins", "InfiniteLives", "PlayOn"})
        EXPECT_NE(mapper->TryGetMapping(name), nullptr) << name;
    EXPECT_EQ(mapper->TryGetMapping("COINS"), nullptr);
    EXPECT_TRUE(mapper->TryGetMapping("PlayOn")->IsPlayOn);
}

TEST_F(RulesTest, FailuresAreAnnouncedOncePerTransaction) {
    ASSERT_TRUE(StartIntegration());
    // The manager is fetched after the integration has started, as the initializer is what hands
    // it out.
    auto manager = initializer->PurchaseManager();
    platform::sdk::ProductReceivedInfo starter, coins;
    starter.ProductId = "tessaloop_starter_pack";
    coins.ProductId = "tessaloop_coins_s";
    // Reports a failure straight to the manager, so a test can repeat it or send it for a product
    // that nobody is buying.
    const auto fail = [&](const platform::sdk::ProductReceivedInfo& product) {
        manager->OnPurchaseFailure(platform::sdk::PurchaseFailureReason::PaymentDeclined, product, "");
    };
    // A held purchase failing twice.
    Store().SetPurchaseOutcome(starter.ProductId, PurchaseOutcome::NeverAnswer);
    // The store gives no answer for this product, so the transaction stays open and the first
    // failure finds it.
    Buy(Offer("starter_pack"));
    // Buying has already announced a start; clearing it leaves only the failures to compare.
    events.entries.clear();
    fail(starter);
    fail(starter);
    EXPECT_EQ(events.entries, std::vector<std::string>{"failed:starter_pack"});
    // A product nothing waits for: the first failure is announced without a transaction, the second is not.
    events.entries.clear();
    fail(coins);
    fail(coins);
    EXPECT_EQ(events.entries, std::vector<std::string>{"failed:none"});
    // A new transaction of the product is announced; a failure after its success is not.
    events.entries.clear();
    // The store still does not answer, so the failure on the next line closes this new
    // transaction. It is announced because the de-duplication goes by transaction, not by product.
    Buy(Offer("starter_pack"));
    fail(starter);
    Store().SetPurchaseOutcome(starter.ProductId, PurchaseOutcome::Succeed);
    Buy(Offer("starter_pack"));
    // The purchase before this has succeeded, so this failure must add nothing; the list below
    // ends with the success.
    fail(starter);
    EXPECT_EQ(events.entries,
              (std::vector<std::string>{"started", "failed:starter_pack", "started", "success:starter_pack"}));
}

// What was shown is given in reward lines, with lives in minutes, while lifeSeconds is in the
// inventory's unit. Only the listed properties are compared, so an event may carry more.
struct AuditCase {
    const char* name;
    std::vector<ItemToQuantity> shown;
    int coins, shuffle, lifeSeconds; // what reached the inventory
    std::string direction;           // empty: no event
    std::map<std::string, int> properties;
};

TEST_F(RulesTest, TheAuditReportsWhichWayAGrantMissedWhatWasShown) {
    // In "lives under", 3600 seconds make 60 minutes against the 120 shown. "mixed" has 500 coins
    // too many and one Shuffle too few, so neither direction fits alone. In the last case the
    // coins match, but 30 seconds of lives that were not shown still count as granted too much,
    // although they make no full minute.
    const AuditCase cases[] = {
        {"exact", {Line("Coins", 1000), Line("Shuffle", 2)}, 1000, 2, 0, "", {}},
        {"lives under",
         {Line("InfiniteLives", 120)},
         0,
         0,
         3600,
         "under_granted",
         {{"expected_lives_minutes", 120}, {"granted_lives_minutes", 60}}},
        {"mixed",
         {Line("Coins", 1000), Line("Shuffle", 2)},
         1500,
         1,
         0,
         "mixed",
         {{"expected_coins", 1000}, {"granted_coins", 1500}, {"expected_booster_2", 2}, {"granted_booster_2", 1}}},
        {"over", {Line("Coins", 100)}, 200, 0, 0, "over_granted", {{"expected_coins", 100}, {"granted_coins", 200}}},
        {"nothing granted", {Line("Coins", 100)}, 0, 0, 0, "under_granted", {{"granted_coins", 0}}},
        {"lives under a minute", {Line("Coins", 100)}, 100, 0, 30, "over_granted", {{"expected_coins", 100}}},
    };
    offers::TransactionValidator validator(mapper);
    // The validator is started once, before the first purchase is raised, and serves all the
    // cases; what one purchase gathered must not reach the next.
    validator.Initialize();
    const auto cost = persistence::TransactionCost::IAP("shop", "prod");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Events sent for an earlier case are removed, so the count below belongs to this case
        // alone.
        TolmicBrask::Backend().Analytics().Clear();
        offers::TLPurchaseEvents::RaisePurchaseStarted();
        // The intent holds what the player was shown and is set before the grants, so that
        // completion has something to compare them with.
        offers::PurchaseIntentContext::Set("prod", c.shown, "shop");
        // Zero amounts make no call at all, so "nothing granted" covers a purchase that changed
        // the inventory in no way.
        if (c.coins) Ext::EarnCoins(c.coins, cost);
        if (c.shuffle) Ext::AdjustBooster("Shuffle", c.shuffle, cost);
        if (c.lifeSeconds)
            Ext::AdjustLife(c.lifeSeconds, InventoryField::UnlimitedTill, persistence::InventoryAdjustment::Modify,
                            cost, std::nullopt, true);
        // Changes of other sources are not the purchase's.
        Ext::EarnCoins(7, "level_win");
        // No transaction is passed, so the comparison rests on the stored intent and the observed
        // changes. Had the 7 coins from the level win counted, the exact case would have reported
        // 1007 against 1000.
        validator.HandleCompletion(nullptr);
        const auto sent = Events("transaction_incorrect");
        if (c.direction.empty()) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        // Asserted before the first element is read, since the list is empty when no event was
        // sent.
        ASSERT_EQ(sent.size(), 1u);
        const auto& context = sent[0].data["context"];
        EXPECT_EQ(context.value("mismatch_direction", ""), c.direction);
        EXPECT_EQ(context.value("product_id", ""), "prod");
        EXPECT_EQ(context.value("placement", ""), "shop");
        // The names are listed in full whichever booster is off. Shuffle stands second, in line
        // with the keys ending in booster_2 of the mixed case.
        EXPECT_EQ(context.value("booster_name", ""), "[booster_magnet,booster_shuffle,booster_cannon]");
        for (const auto& [key, value] : c.properties) {
            // Asserted first so that the value is read only where the key exists.
            ASSERT_TRUE(context.contains(key)) << key;
            EXPECT_EQ(context[key].get<int>(), value) << key;
        }
        if (std::string(c.name) == "lives under a minute") {
            // No lives were shown, so the expected figure is left out of the event rather than
            // sent as zero.
            EXPECT_FALSE(context.contains("expected_lives_minutes"));
        }
    }
}

TEST(PlacementTest, TriggersBecomeTheirPlacementsAndUnknownOnesStayAsTheyAre) {
    // The whole table is walked, so a trigger added to it is covered here, but the size check
    // below has to be raised with it.
    for (const auto& [trigger, placement] : offers::TLPlacementContext::TriggerToPlacement()) {
        offers::TLPlacementContext::SetFromTrigger(trigger);
        EXPECT_EQ(offers::TLPlacementContext::Get(), placement);
    }
    EXPECT_EQ(offers::TLPlacementContext::TriggerToPlacement().size(), 12u);
    EXPECT_EQ(offers::TLPlacementContext::TriggerToPlacement().at("homepageafterveryhardloss"),
              "home_page_after_very_hard_loss");
    // These two have no entry in the table, so the trigger itself becomes the placement.
    for (const char* trigger : {"widget", "debug"}) {
        offers::TLPlacementContext::SetFromTrigger(trigger);
        EXPECT_EQ(offers::TLPlacementContext::Get(), trigger);
    }
    // The context outlives the test, and without this "debug" would remain as the placement for
    // whatever runs next.
    offers::TLPlacementContext::Clear();
}

class Segment final : public shell::IFSStrategyService {
public:
    explicit Segment(bool fs) : fs_(fs) {}
    void CountEvent(shell::InterstitialPointEnum) override {}
    bool ShouldShowFS(shell::InterstitialPointEnum) override { return fs_; }
    void RecordFSShown(shell::InterstitialPointEnum) override {}
    bool IsFSEnabledForCurrentSegment() const override { return fs_; }

private:
    bool fs_;
};

TEST_F(RulesTest, AnOfferOfOnlyTheRemovalOfAdsIsValidOnlyForPlayersWhoSeeAds) {
    struct Case {
        const char* name;
        bool premium;
        std::optional<bool> segmentShowsAds; // none: no interstitial rules known
        bool valid;
    };
    // The offer is valid when the player is not premium and the segment does not rule ads out.
    // Missing rules count in its favour, while premium decides against it even where the segment
    // shows ads.
    const Case cases[] = {{"sees ads", false, true, true},
                          {"segment without ads", false, false, false},
                          {"premium", true, true, false},
                          {"no rules", false, std::nullopt, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The premium state is shared by the process; without this reset, the third case would
        // leave the fourth one premium.
        TolmicBrask::Reset();
        if (c.premium) TolmicBrask::EnablePremium();
        auto policy = std::make_shared<offers::NoAdsVisibilityPolicy>(
            c.segmentShowsAds ? std::make_shared<Segment>(*c.segmentShowsAds) : nullptr);
        offers::TessaloopDadoriRoraBridge bridge(mapper, nullptr, inventory, policy);
        liveops::Offer noAds, mixed, broken;
        noAds.reward = std::make_shared<liveops::Reward>(liveops::Reward{"", {Line("NoAds", 1)}});
        mixed.reward = std::make_shared<liveops::Reward>(liveops::Reward{"", {Line("NoAds", 1), Line("Coins", 5)}});
        // Gems cannot be granted, so the offer is invalid in every case despite its coins line.
        broken.reward = std::make_shared<liveops::Reward>(liveops::Reward{"", {Line("Coins", 5), Line("Gems", 5)}});
        EXPECT_EQ(bridge.ValidateFeature(noAds), c.valid);
        // A second kind of reward lifts the veto: the mixed offer stays valid even for a premium
        // player.
        EXPECT_TRUE(bridge.ValidateFeature(mixed));
        EXPECT_FALSE(bridge.ValidateFeature(broken));
        // The removal of ads is owned or not, with no amount to compare, so asking for 99 gives
        // the same answer as the premium flag.
        EXPECT_EQ(bridge.HasItemQuantity("NoAds", 99), c.premium);
    }
}

TEST_F(RulesTest, PriorityAndMinLevelTagsBecomeOperatorsOnlyWithOneValidParameter) {
    offers::CustomOperatorFactory factory;
    liveops::Offer owner;
    owner.SetId("rules_owner");
    // A plain pointer into the owner's blackboard; owner has to live as long as the operators are
    // evaluated with it.
    auto* blackboard = owner.Blackboard().get();
    const auto make = [&](const char* tag) { return factory.CreateOperator(tag, blackboard); };
    // The name of a tag is matched regardless of case.
    for (const char* tag : {"priority(3)", "Priority(3)", "PRIORITY(3)"}) {
        auto op = std::dynamic_pointer_cast<offers::PriorityOperator>(make(tag));
        ASSERT_NE(op, nullptr) << tag;
        EXPECT_EQ(op->Priority(), 3);
        // The operator carries a number and sets no condition here: its evaluation lets the offer
        // through.
        EXPECT_TRUE(op->Evaluate(blackboard));
    }
    // No parameter, two parameters, a negative level and an unknown name all give null instead of
    // an operator with a default. Zero is still a valid level, as atZero shows.
    for (const char* tag : {"priority()", "priority(1,2)", "minLevel(-1)", "minLevel()", "unknown(1)"})
        EXPECT_EQ(make(tag), nullptr) << tag;

    auto progression = persistence::Progression::Load();
    // The operators see this change through the loaded progression, so the object is shared rather
    // than a copy for each caller.
    progression->CurrentLevel = 4;
    auto atZero = make("minLevel(0)");
    auto atFive = make("MINLEVEL(5)");
    ASSERT_NE(atZero, nullptr);
    ASSERT_NE(atFive, nullptr);
    EXPECT_TRUE(atZero->Evaluate(blackboard));
    EXPECT_FALSE(atFive->Evaluate(blackboard));
    // The text names the level found by the evaluation just before, so it is read after Evaluate.
    EXPECT_EQ(atFive->ErrorMessage(), "Player level 4 is below minimum required level 5.");
    progression->CurrentLevel = 5;
    // The same operator now passes, so the level is read at evaluation and not when the operator
    // is made. The bound is inclusive: level 5 meets a minimum of 5.
    EXPECT_TRUE(atFive->Evaluate(blackboard));
}

TEST(TagUtilsTest, DiscountTagsAreReadIntoTheirRecord) {
    using offers::DiscountTagData;
    using offers::DiscountTagExtractor;
    struct Case {
        std::vector<std::string> tags;
        std::optional<DiscountTagData> data;
    };
    // Without a discount tag there is no record at all, rather than an empty one. The badge flag
    // is set by the tag's presence, with or without a value, and anchor_text_key without a value
    // falls back to "was".
    const Case cases[] = {
        {{}, std::nullopt},
        {{"best_value:true"}, std::nullopt},
        {{"anchor_price:big", "show_discount_badge"}, DiscountTagData{"big", true, std::nullopt, std::nullopt}},
        {{"SHOW_DISCOUNT_BADGE:yes", "badge_override_text:Offer.Hot"},
         DiscountTagData{std::nullopt, true, "Offer.Hot", std::nullopt}},
        {{"anchor_price:big", "anchor_text_key"}, DiscountTagData{"big", false, std::nullopt, "was"}},
        {{"anchor_price:big", "anchor_text_key:Offer.Before"},
         DiscountTagData{"big", false, std::nullopt, "Offer.Before"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiscountTagExtractor::Extract(c.tags), c.data) << (c.tags.empty() ? "" : c.tags[0]);

    // PromoBadgeX comes first to show that the whole name is compared and not its beginning; the
    // match is then found in lower case. For "Banner:a:b" the value is what follows the last
    // colon, "b".
    const std::vector<std::string> tags{"PromoBadgeX:5", "Banner:a:b", "promobadge:7"};
    EXPECT_EQ(offers::TLTagUtils::ExtractTagValue(&tags, "PromoBadge"), std::optional<std::string>("7"));
    EXPECT_EQ(offers::TLTagUtils::ExtractTagValue(&tags, "Banner"), std::optional<std::string>("b"));
    EXPECT_EQ(offers::TLTagUtils::ExtractTagValue(nullptr, "Banner"), std::nullopt);
    // HasTag compares the complete tag with its value, again regardless of case, and an empty text
    // matches nothing.
    EXPECT_TRUE(offers::TLTagUtils::HasTag(&tags, "banner:A:B"));
    EXPECT_FALSE(offers::TLTagUtils::HasTag(&tags, ""));
}

TEST_F(RulesTest, TheDecoratorsWriteDiscountBadgeAndBannerValuesOnTheBlackboards) {
    offers::CustomDecoratorFactory decorators;
    auto single = std::make_shared<liveops::Offer>();
    single->SetId("deco_single");
    single->Tags() = {"anchor_price:big", "Banner:SALE"};
    single->SetVisual(std::make_shared<liveops::FeatureVisual>());
    // A single offer takes its badge from the highlight texts of its visual; the space after the
    // colon does not stop 30 from being read.
    single->visual()->highlightTexts = {"PromoBadge: 30"};
    auto zeroBadge = std::make_shared<liveops::Offer>();
    zeroBadge->SetId("deco_zero");
    zeroBadge->SetVisual(std::make_shared<liveops::FeatureVisual>());
    // Zero is a readable number but gives no badge, so the key must stay absent instead of holding
    // 0.
    zeroBadge->visual()->highlightTexts = {"PromoBadge: 0"};

    auto set = std::make_shared<liveops::FeatureSet>();
    set->SetId("deco_set");
    set->Tags() = {"Banner:OWN"};
    auto first = std::make_shared<liveops::Offer>(), second = std::make_shared<liveops::Offer>();
    first->SetId("deco_first");
    second->SetId("deco_second");
    // Features of a set take their badge from their tags. The spaces and capital in the colour
    // test that it is trimmed and put in lower case, while the banner text keeps its spelling.
    first->Tags() = {"Banner:Offer.Best", "BannerColor:  Orange ", "PromoBadge:15"};
    second->Tags() = {"PromoBadge:none"};
    set->SetFeatures({first, second});

    // The two features are not in this list, so what they receive has to come through the set that
    // holds them.
    decorators.AttachDecorators(std::vector<std::shared_ptr<liveops::IFeature>>{single, zeroBadge, set});
    using offers::BlackboardExtensions;
    using offers::DecoratorKeys;
    // TryGet returns whether the key was found together with the value, and the extra parentheses
    // keep the commas from splitting the macro's arguments.
    EXPECT_EQ((BlackboardExtensions::TryGet<offers::DiscountTagData>(single->Blackboard().get(),
                                                                     DecoratorKeys::DiscountTags)),
              (std::pair<bool, offers::DiscountTagData>{true, {"big", false, std::nullopt, std::nullopt}}));
    EXPECT_EQ((BlackboardExtensions::TryGet<int>(single->Blackboard().get(), DecoratorKeys::PromoBadge)),
              (std::pair<bool, int>{true, 30}));
    // A single offer never gets a banner; a set's own tags are not read, its features' are.
    EXPECT_FALSE(single->Blackboard()->HasKey(DecoratorKeys::BannerText));
    EXPECT_FALSE(set->Blackboard()->HasKey(DecoratorKeys::BannerText));
    EXPECT_FALSE(zeroBadge->Blackboard()->HasKey(DecoratorKeys::PromoBadge));
    EXPECT_EQ(first->Blackboard()->Get<std::string>(DecoratorKeys::BannerText), "Offer.Best");
    EXPECT_EQ(first->Blackboard()->Get<std::string>(DecoratorKeys::BannerColor), "orange");
    EXPECT_EQ(first->Blackboard()->Get<int>(DecoratorKeys::PromoBadge), 15);
    // "none" is not a number, so the tag is passed over and no key is written.
    EXPECT_FALSE(second->Blackboard()->HasKey(DecoratorKeys::PromoBadge));
    // A null blackboard is accepted and reads as not found.
    EXPECT_FALSE((BlackboardExtensions::TryGet<int>(nullptr, DecoratorKeys::PromoBadge)).first);
}

TEST_F(RulesTest, TheStoredClockOffsetIsReadOnlyWithDebugAccess) {
    auto& store = platform::storage::SettingsStore::Instance();
    const std::int64_t day = platform::TimeSpan::TicksPerDay;
    struct Case {
        const char* name;
        bool access;
        int sticky;
        std::string stored;
        std::int64_t offset;
    };
    // The stored day counts only if access is granted, the sticky flag is 1 and the text can be
    // read as a number. The last three cases start from the passing combination or break it in a
    // single place.
    const Case cases[] = {{"no access", false, 1, std::to_string(day), 0},
                          {"access", true, 1, std::to_string(day), day},
                          {"not sticky", true, 0, std::to_string(day), 0},
                          {"unreadable", true, 1, "soon", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset is static and kept between clocks, so without the reset the day taken over in
        // the second case would carry into the third.
        offers::UtcDateTimeProvider::ResetForTests();
        TolmicBrask::Backend().SetDebugAccessGranted(c.access);
        store.SetInt(offers::UtcDateTimeProvider::StickyKey, c.sticky);
        store.SetString(offers::UtcDateTimeProvider::OffsetKey, c.stored);
        // The stored values are taken up when a clock is constructed, so access, flag and offset
        // must all be in place before this line.
        offers::UtcDateTimeProvider clock;
        EXPECT_EQ(offers::UtcDateTimeProvider::DebugOffset().Ticks(), c.offset);
        // What is stored is left as it was.
        EXPECT_EQ(store.GetString(offers::UtcDateTimeProvider::OffsetKey), c.stored);
        // The two times are read one after the other and differ slightly even without an offset,
        // hence a tolerance instead of an exact comparison.
        const auto shift = (clock.Now() - platform::DateTime::UtcNow()).Ticks();
        EXPECT_NEAR(static_cast<double>(shift), static_cast<double>(c.offset), 1e8);
    }
    // A second clock keeps the offset changed in memory.
    offers::UtcDateTimeProvider::SetDebugOffset(platform::TimeSpan(5 * day));
    // Access and the sticky flag are still on from the last case, so this clock would be allowed
    // to read the store; the five days set in memory must survive that.
    offers::UtcDateTimeProvider again;
    EXPECT_EQ(offers::UtcDateTimeProvider::DebugOffset().Ticks(), 5 * day);
}

} // namespace
