// The offer moments: slot ids and priorities over a trigger's offers, the home-screen rotation kept in the settings
// store, the blocker flow resuming its screen only after the purchase overlay has gone and only for its own offer,
// the out-of-coins router's variants, the post-game context from the bus, and the in-game shop button's rule, over
// the shipped offers document where the rule depends on it.
#include "OffersFixture.h"

#include "foundation/messaging/GameEvents.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "liveops/TestOffers.h"
#include "liveops/features/FeatureVisual.h"
#include "offers/flows/OfferFlows.h"
#include "offers/integration/CustomConditions.h"
#include "offers/shop/ShopButton.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "shell/menu/MainMenuScheduler.h"

namespace {

using namespace offers_tests;
using Kettlevane::Essentials::MessageBusStatic;
using offers::FeatureList;
using offers::FeaturePrioritySelector;
using offers::OocVariantRouter;
using offers::PostGameContext;
using offers::PostGameResult;
namespace ge = Kettlevane::Essentials::GameEvents;

std::shared_ptr<liveops::Offer> Tagged(const std::string& id, std::vector<std::string> tags, std::string image = {},
                                       std::string type = "1PO") {
    auto offer = liveops::testing::MakeOffer(id, {"homepage"});
    offer->SetType(std::move(type));
    offer->Tags() = std::move(tags);
    if (!image.empty()) {
        auto visual = std::make_shared<liveops::FeatureVisual>();
        visual->offerImage = std::move(image);
        offer->SetVisual(visual);
    }
    return offer;
}

std::shared_ptr<liveops::Offer> Ranked(const std::string& id, const std::string& slot, std::optional<int> priority) {
    auto offer = Tagged(id, {"slotId(" + slot + ")"});
    if (priority)
        offer->AddOperator(offers::CustomOperatorFactory().CreateOperator("priority(" + std::to_string(*priority) + ")",
                                                                          offer->Blackboard().get()));
    return offer;
}

std::vector<std::string> Ids(const FeatureList& features) {
    std::vector<std::string> ids;
    for (const auto& f : features)
        ids.push_back(f->id());
    return ids;
}

TEST(FeaturePrioritySelectorTest, SlotIdComesFromTheFirstWellFormedTagThenTheOfferImageThenTheType) {
    struct Case {
        std::vector<std::string> tags;
        const char* image;
        const char* expected;
    } cases[] = {
        {{"slotId(home)"}, "img", "home"},     {{"SLOTID(Home)"}, "img", "Home"},
        {{"slotid(a)", "slotId(b)"}, "", "a"}, {{"slotId()", "slotId(later)"}, "img", "later"},
        {{"slotId()"}, "img", "img"},          {{"slotId(open"}, "img", "img"},
        {{"slotId(x)trail"}, "", "1PO"},       {{"", "priority(3)"}, "", "1PO"},
    };
    for (const Case& c : cases) {
        auto offer = Tagged("o", c.tags, c.image);
        EXPECT_EQ(FeaturePrioritySelector::GetSlotId(offer.get()), c.expected) << (c.tags.empty() ? "" : c.tags[0]);
    }
    EXPECT_EQ(FeaturePrioritySelector::GetSlotId(nullptr), "");
}

TEST(FeaturePrioritySelectorTest, OneOfferPerSlotTheHighestPriorityFirstAndNoPriorityLast) {
    FeatureList features{
        Ranked("low", "coins", 5),  Ranked("none", "gift", std::nullopt), nullptr,
        Ranked("high", "coins", 9), Ranked("mid", "boosters", 7),         Ranked("tie", "boosters", 7)};
    const FeatureList slots = FeaturePrioritySelector::GetPrioritySlots(features);
    EXPECT_EQ(Ids(slots), (std::vector<std::string>{"high", "mid", "none"}));
    EXPECT_EQ(FeaturePrioritySelector::GetPriority(features[1].get()), FeaturePrioritySelector::NoPriority);
    EXPECT_TRUE(FeaturePrioritySelector::GetPrioritySlots({}).empty());
    EXPECT_TRUE(FeaturePrioritySelector::GetPrioritySlots(features, "levellose").empty());
}

class OfferFlowsTest : public OffersTest {
protected:
    void SetUp() override {
        OffersTest::SetUp();
        PostGameContext::Clear();
    }
    void TearDown() override {
        PostGameContext::Clear();
        OffersTest::TearDown();
    }
    void SetVariant(const std::string& variant) {
        remote->GetConfig<persistence::OocData>()->GetData()->OocVariant = variant;
    }
    static std::shared_ptr<liveops::Transaction> Bought(const std::string& purchaseId) {
        auto receipt = std::make_shared<liveops::TransactionReceipt>();
        receipt->purchaseId = purchaseId;
        receipt->uuid = "uuid-" + purchaseId;
        receipt->price = std::make_shared<liveops::FreePrice>();
        return std::make_shared<liveops::Transaction>(receipt);
    }
};

TEST_F(OfferFlowsTest, TheRotationStartsAfterTheStoredIndexAndWrapsAnIndexPastTheSlots) {
    FeatureList slots{Ranked("a", "a", 3), Ranked("b", "b", 2), Ranked("c", "c", 1)};
    auto& store = platform::storage::SettingsStore::Instance();
    const std::string key = std::string(FeaturePrioritySelector::LastShownKeyPrefix) + "homepage";
    struct Case {
        std::optional<int> stored;
        const char* expected;
        int storedAfter;
    } cases[] = {{std::nullopt, "a", 0}, {0, "b", 1}, {2, "a", 0}, {7, "c", 2}, {-5, "a", 0}};
    for (const Case& c : cases) {
        if (c.stored)
            store.SetInt(key, *c.stored);
        else
            store.DeleteKey(key);
        EXPECT_EQ(FeaturePrioritySelector::SelectNextForTrigger(slots, "homepage")->id(), c.expected);
        EXPECT_EQ(store.GetInt(key, -1), c.storedAfter);
    }
    EXPECT_EQ(FeaturePrioritySelector::SelectNextForTrigger({}, "homepage"), nullptr);
}

TEST_F(OfferFlowsTest, WithoutTheClientEveryFlowOffersNothing) {
    offers::DadoriRoraBlockerOfferFlow flow;
    EXPECT_FALSE(flow.TryShow("levellose", [] {}));
    EXPECT_FALSE(FeaturePrioritySelector::HasActiveFeaturesForTrigger("outofcoins"));
    std::optional<bool> answer;
    offers::DadoriRoraInterstitialOfferFlow().TryShow("beforefirstfs", [&](bool show) { answer = show; });
    EXPECT_EQ(answer, std::optional<bool>(true));
}

TEST_F(OfferFlowsTest, TheBlockerOfferResumesOnlyAfterTheOverlayAndOnlyForItsOwnPurchase) {
    ASSERT_TRUE(StartIntegration());
    offers::DadoriRoraBlockerOfferFlow flow;
    int resumed = 0;
    ASSERT_TRUE(flow.TryShow("outofcoins", [&] { ++resumed; }));
    ASSERT_TRUE(flow.ActiveFeature());
    EXPECT_EQ(flow.ActiveFeature()->id(), "ooc_coins_pack") << "the priority-9 offer beats the one without";

    offers::TLPurchaseEvents::RaiseBlockerHidden();
    offers::TLPurchaseEvents::RaisePurchaseSuccess(Bought("starter_pack").get());
    offers::TLPurchaseEvents::RaiseBlockerHidden();
    EXPECT_EQ(resumed, 0) << "another offer's purchase does not resume the blocked screen";

    offers::TLPurchaseEvents::RaisePurchaseSuccess(Bought("ooc_coins_pack").get());
    EXPECT_EQ(resumed, 0) << "not before the overlay has gone";
    EXPECT_TRUE(flow.PendingResumeAfterPopup());
    offers::TLPurchaseEvents::RaiseBlockerHidden();
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(flow.ActiveFeature());
    offers::TLPurchaseEvents::RaiseBlockerHidden();
    EXPECT_EQ(resumed, 1) << "the flow left the purchase events";

    flow.TryShow("outofcoins", [&] { ++resumed; });
    offers::TLPurchaseEvents::RaisePurchaseSuccess(Bought("ooc_coins_pack").get());
    offers::TLPurchaseEvents::RaisePurchaseFailed(Bought("ooc_coins_pack").get());
    offers::TLPurchaseEvents::RaiseBlockerHidden();
    EXPECT_EQ(resumed, 1) << "a failure after the success takes the resume back";
}

TEST_F(OfferFlowsTest, TheRouterFollowsTheRemoteVariant) {
    ASSERT_TRUE(StartIntegration());
    struct Case {
        const char* variant;
        bool handled;
        bool offerShown;
    } cases[] = {
        {"control", false, false}, {"popup", true, true}, {"miniShop", false, false}, {"banner", false, false}};
    for (const Case& c : cases) {
        SetVariant(c.variant);
        offers::DadoriRoraBlockerOfferFlow flow;
        // No shop panel in this scene: the mini shop cannot open.
        EXPECT_EQ(OocVariantRouter::TryHandle(flow, "shop_booster", shell::ShopLocation::in_game), c.handled)
            << c.variant;
        EXPECT_EQ(flow.ActiveFeature() != nullptr, c.offerShown) << c.variant;
        EXPECT_EQ(OocVariantRouter::IsPopupVariant(), std::string(c.variant) == "popup");
        EXPECT_EQ(OocVariantRouter::IsShopVariant(), std::string(c.variant) == "miniShop");
    }
    EXPECT_EQ(OocVariantRouter::ToOocPlacement("shop_get_heart"), "shop_ooc_get_heart");
    EXPECT_EQ(OocVariantRouter::ToOocPlacement("shop_a_shop_b"), "shop_ooc_a_shop_ooc_b");
    EXPECT_EQ(OocVariantRouter::ToOocPlacement("menu_shop_x"), "menu_shop_x");
    EXPECT_EQ(OocVariantRouter::ToOocPlacement(""), "");
}

TEST_F(OfferFlowsTest, TheBusFillsThePostGameContextAndAMenuVisitConsumesItOnce) {
    offers::DadoriRoraGameEventBridge bridge;
    bridge.Initialize();
    offers::DadoriRoraMainMenuActions actions;
    struct Case {
        std::function<void()> send;
        const char* trigger;
    } cases[] = {
        {[] { MessageBusStatic::Bus().Send(ge::Completed{}); }, "homepagelevelwin"},
        {[] {}, "homepage"},
        {[] { MessageBusStatic::Bus().Send(ge::Failed{}); }, "homepagelevelloss"},
        {[] {
             MessageBusStatic::Bus().Send(ge::Failed{});
             MessageBusStatic::Bus().Send(ge::Revive{});
         },
         "homepage"},
        {[] {
             MessageBusStatic::Bus().Send(ge::Completed{});
             MessageBusStatic::Bus().Send(ge::Restart{});
         },
         "homepage"},
        {[] { MessageBusStatic::Bus().Send(ge::FailConfirmed{}); }, "homepagelevelloss"},
    };
    for (const Case& c : cases) {
        c.send();
        actions.AppendHomepageOffers(nullptr);
        EXPECT_EQ(actions.ResolvedTrigger(), c.trigger);
    }
    bridge.Dispose();
    MessageBusStatic::Bus().Send(ge::Completed{});
    EXPECT_FALSE(PostGameContext::Peek().has_value()) << "a disposed bridge no longer listens";
}

TEST_F(OfferFlowsTest, TheMenuTaskJoinsTheMenuOrderOnlyWithAnOfferForTheVisit) {
    ASSERT_TRUE(StartIntegration());
    offers::DadoriRoraMainMenuActions actions;
    shell::MainMenuScheduledActions schedule(nullptr, nullptr);
    PostGameContext::Set(PostGameResult::Win);
    actions.AppendHomepageOffers(&schedule);
    ASSERT_EQ(schedule.Tasks().size(), 1u);
    EXPECT_EQ(schedule.Tasks()[0]->GetGroup(), -30);
    EXPECT_NE(schedule.Tasks()[0]->ToString().find("tl_homepagelevelwin"), std::string::npos)
        << schedule.Tasks()[0]->ToString();
    // A visit whose trigger no offer answers adds nothing, and still consumes the context.
    PostGameContext::Set(PostGameResult::Lose);
    auto client = liveops::DadoriRora::GetFeatureClient();
    if (auto comeback = client->GetFeatureById("loss_comeback")) client->InvalidateFeature(comeback);
    actions.AppendHomepageOffers(&schedule);
    EXPECT_EQ(schedule.Tasks().size(), 1u);
    EXPECT_FALSE(PostGameContext::Peek().has_value());
}

TEST_F(OfferFlowsTest, TheShopButtonHidesOnlyWhileThePopupVariantHasAnOutOfCoinsOffer) {
    ASSERT_TRUE(StartIntegration());
    auto* holder = platform::SceneObject::Create("ShopButtonHolder");
    auto* target = platform::SceneObject::Create("Target");
    auto* button = holder->AddComponent<offers::ShopButton>();
    button->buttonTarget = target->GetHandle();
    Frames(1);
    EXPECT_TRUE(target->activeSelf()) << "control variant";
    SetVariant("popup");
    MessageBusStatic::Bus().Send(ge::Start{});
    EXPECT_FALSE(target->activeSelf());
    // Both out-of-coins offers leave the client (bought out, invalid): the button returns at the next moment.
    auto client = liveops::DadoriRora::GetFeatureClient();
    for (const char* id : {"ooc_coins_pack", "coins_for_video"})
        if (auto offer = client->GetFeatureById(id)) client->InvalidateFeature(offer);
    EXPECT_FALSE(target->activeSelf()) << "nothing changes between the moments";
    for (auto message : {0, 1, 2, 3}) {
        target->SetActive(false);
        switch (message) {
        case 0:
            MessageBusStatic::Bus().Send(ge::Revive{});
            break;
        case 1:
            MessageBusStatic::Bus().Send(ge::Failed{});
            break;
        case 2:
            MessageBusStatic::Bus().Send(ge::Completed{});
            break;
        default:
            MessageBusStatic::Bus().Send(ge::Start{});
            break;
        }
        EXPECT_TRUE(target->activeSelf()) << message;
    }
}

} // namespace
