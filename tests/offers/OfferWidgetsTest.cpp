// The home screen's offer widgets: five at most in slot order, a missing badge art leaving its place to the next
// offer, no-ads-only offers left out while no-ads offers are hidden, a bought offer's widget cleared at once and a tap
// that cannot open its offer rebuilding the widgets one frame later.
#include "OffersFixture.h"

#include "liveops/TestOffers.h"
#include "liveops/features/FeatureSet.h"
#include "liveops/features/FeatureVisual.h"
#include "offers/debug/OffersDebuggerPages.h"
#include "offers/flows/OfferFlows.h"
#include "offers/integration/CustomConditions.h"
#include "offers/ui/OfferWidgets.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace {

using namespace offers_tests;
using offers::OfferWidget;
using offers::OfferWidgetManager;

// Drives an OfferWidgetManager on a bare scene object, first with hand-built offers and later with
// those of the started integration. The fixture registers widget factories by badge name, then
// constructs the manager with a policy that hides no-ads offers. Two tests call the manager
// directly and need no client; the last one must start the integration before RefreshWidgets() can
// show anything. StartIntegration() is called there without a policy, so only the manager gets the
// hiding one.
class HideNoAds final : public offers::INoAdsVisibilityPolicy {
public:
    bool ShouldHideNoAds() override { return true; }
};

// The slotId tag is built from the offer's own id, so offers with different ids never compete for
// one slot and the priority alone decides their order.
std::shared_ptr<liveops::Offer> Badged(const std::string& id, const std::string& icon, int priority) {
    auto offer = liveops::testing::MakeOffer(id, {"homepage"});
    auto visual = std::make_shared<liveops::FeatureVisual>();
    visual->badgeIcon = icon;
    visual->displayMenuBadge = true;
    offer->SetVisual(visual);
    offer->Tags() = {"slotId(" + id + ")"};
    // The priority travels as operator text, such as "priority(70)", and the operator works on the
    // blackboard of the offer it is added to.
    offer->AddOperator(offers::CustomOperatorFactory().CreateOperator("priority(" + std::to_string(priority) + ")",
                                                                      offer->Blackboard().get()));
    return offer;
}

// RewardOf("NoAds") yields reward "r_NoAds" with a single line: one "itm_NoAds", whose item
// carries the name "NoAds".
std::shared_ptr<liveops::Reward> RewardOf(const std::string& item) {
    return std::make_shared<liveops::Reward>(
        liveops::Reward{"r_" + item, {liveops::ItemToQuantity{"itm_" + item, 1, liveops::Item{"itm_" + item, item}}}});
}

class OfferWidgetsTest : public OffersTest {
protected:
    // The base SetUp() has to run first, because it loads the mapper that Construct() receives at
    // the end.
    void SetUp() override {
        OffersTest::SetUp();
        holder = platform::SceneObject::Create("HomeScreenOffers");
        manager = holder->AddComponent<OfferWidgetManager>();
        for (const char* icon : {"badge_a", "badge_b"})
            manager->widgetEntries.push_back(
                {icon, [](platform::SceneObject* parent) {
                     auto* o = platform::SceneObject::Create("Widget", parent->transform());
                     auto* widget = o->AddComponent<OfferWidget>();
                     widget->button = platform::Handle<platform::ui::Button>(o->AddComponent<platform::ui::Button>());
                     return widget;
                 }});
        manager->Construct(std::make_shared<HideNoAds>(), mapper);
    }
    // Widgets that are gone or hold no feature are skipped, so the result can be shorter than
    // ActiveWidgets(); the order is kept.
    std::vector<std::string> Shown() const {
        std::vector<std::string> ids;
        for (const auto& widget : manager->ActiveWidgets())
            if (widget && widget->Feature()) ids.push_back(widget->Feature()->id());
        return ids;
    }
    platform::SceneObject* holder = nullptr;
    OfferWidgetManager* manager = nullptr;
};

TEST_F(OfferWidgetsTest, FiveWidgetsAtMostInSlotOrderAndAMissingBadgeArtGivesItsPlaceToTheNext) {
    std::vector<std::shared_ptr<liveops::IFeature>> features;
    // Priorities run from 70 for o0 down to 64 for o6, so slot order equals index order. o1 then
    // loses its art, and o2 finds "badge_b" despite its capitals. The five places go to o0, o2,
    // o3, o4 and o5; had o1 used one up, o5 would be missing.
    for (int i = 0; i < 7; ++i)
        features.push_back(Badged("o" + std::to_string(i), "badge_a", 70 - i));
    features[1]->visual()->badgeIcon = "badge_unknown";
    features[2]->visual()->badgeIcon = "BADGE_B";
    manager->InstantiateWidgets(offers::FeaturePrioritySelector::GetPrioritySlots(features));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"o0", "o2", "o3", "o4", "o5"}));
    EXPECT_EQ(manager->GetWidgetTemplate(""), nullptr);
    manager->ClearActiveWidgets();
    EXPECT_TRUE(manager->ActiveWidgets().empty());
}

TEST_F(OfferWidgetsTest, ASetRewardingOnlyNoAdsIsFullyNoAdsButASetWithAnotherRewardIsNot) {
    auto set = std::make_shared<liveops::FeatureSet>();
    auto noAds = [] {
        auto member = liveops::testing::MakeOffer("m");
        member->reward = RewardOf("NoAds");
        return member;
    };
    set->SetFeatures({noAds(), noAds()});
    EXPECT_TRUE(manager->IsFullyNoAds(*set));
    auto coins = liveops::testing::MakeOffer("c");
    set->Features().push_back(coins);
    EXPECT_FALSE(manager->IsFullyNoAds(*set));
    // An empty set needs its own answer: a plain "every member is no-ads" check would be true for
    // no members.
    set->Features().clear();
    EXPECT_FALSE(manager->IsFullyNoAds(*set)) << "a set without offers";
    auto single = liveops::testing::MakeOffer("s");
    single->reward = RewardOf("NoAds");
    EXPECT_TRUE(manager->IsFullyNoAds(*single));
}

TEST_F(OfferWidgetsTest, TheShippedBadgesRefreshBoughtOffersLeaveAtOnceAndAFailedTapRebuildsNextFrame) {
    manager->RefreshWidgets();
    EXPECT_TRUE(manager->ActiveWidgets().empty()) << "no client yet: nothing, and an error logged";
    ASSERT_TRUE(StartIntegration());
    // The copy reuses the first entry's factory under a new badge name, which gives the coin deals
    // a template.
    manager->widgetEntries.push_back(manager->widgetEntries[0]);
    manager->widgetEntries.back().BadgeIcon = "badge_coins";
    manager->RefreshWidgets();
    // The starter pack's badge has no art in this test's entries; the no-ads policy hides no set here.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"home_coins_mega"})) << "one widget for the two coin deals' slot";
    OfferWidget* widget = manager->ActiveWidgets()[0].Get();
    widget->Feature()->SetStatus("PurchaseRewarded");
    EXPECT_FALSE(widget->IsActive()) << "a bought offer's widget goes at once";

    manager->RefreshWidgets();
    widget = manager->ActiveWidgets()[0].Get();
    // An offer already on screen cannot open again: the tap rebuilds the widgets one frame later.
    widget->Feature()->SetStatus("Shown");
    widget->OnClick();
    EXPECT_EQ(manager->ActiveWidgets()[0].Get(), widget) << "not at once";
    Frames(2);
    // The size is asserted before indexing, since an empty list would make the next line read out
    // of bounds. The old pointer is only compared from here on, not dereferenced.
    ASSERT_EQ(manager->ActiveWidgets().size(), 1u);
    EXPECT_NE(manager->ActiveWidgets()[0].Get(), widget) << "rebuilt";

    widget = manager->ActiveWidgets()[0].Get();
    // No frame runs between the event and the checks, so this rebuild happens inside Raise(),
    // unlike the one after a failed tap.
    offers::OffersTimeControlsDebugger::OnOffersRefreshed.Raise();
    ASSERT_EQ(manager->ActiveWidgets().size(), 1u);
    EXPECT_NE(manager->ActiveWidgets()[0].Get(), widget) << "the debugger's clock moved: rebuilt";
}

} // namespace
