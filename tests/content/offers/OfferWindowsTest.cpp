// The offer windows as the executable's scenes show them, over the shipped offers document, store catalogue and
// reward mapping: the "appopen" offer held until the menu's window layer exists and then bought through the store,
// the window and layer of each offer, variants by offer image, the reward containers, the step view, and every buy
// action that starts nothing announcing its failure.
//
// Sections: the offer windows through the shipped offers; the container rules; the looks.
#include "OfferSceneFixture.h"

#include "devtools/pages/GameDebuggerPages.h"
#include "platform/debugger/DebuggerRegistry.h"

namespace {

using namespace offer_scene;

// A price no payment knows: buying it throws.
class UnknownPrice final : public liveops::IPrice {
public:
    UnknownPrice() : IPrice("UNKNOWN") {}
    // Counts as valid, so the price is not turned down beforehand and the failure comes from the
    // purchase itself.
    bool IsValid() const override { return true; }
    std::string ToString() const override { return "Unknown"; }
};

// Adds nothing to the fixture; it gives these tests their own suite name and the look tests a
// base.
class OfferWindowsTest : public OfferSceneTest {};

// The player's first start: the starter pack waits for the menu, opens over it, is bought in the store; its rewards
// land in the inventory and the next "appopen" offer shows.
TEST_F(OfferWindowsTest, TheStarterPackOpensOverTheMenuIsBoughtAndTheNextOfferFollows) {
    StartOffers();
    // Thirty frames without a scene show that the offer stays held, not merely that it is late by
    // a frame.
    Step(30);
    EXPECT_EQ(Top<offers::OfferPopupWindow>(), nullptr) << "no window layer yet: the offer is held";
    auto starterFeature = Feature("starter_pack");
    ASSERT_NE(starterFeature, nullptr);
    // The feature already counts as shown while its window is still held back, so the status alone
    // does not prove that a window is open.
    EXPECT_EQ(starterFeature->Status(), "Shown");
    LoadMenu();
    auto* starter = Top<offers::SingleOfferPopup>();
    ASSERT_NE(starter, nullptr) << "the menu's root exists: the starter pack opens";
    const std::string path = PathOf(*starter);
    // The purchase may destroy the window, so it is watched through a handle that can be asked
    // whether its object still lives. The raw pointer must not be used after the purchase.
    const platform::Handle<offers::SingleOfferPopup> starterHandle(starter);
    EXPECT_EQ(UiQuery::Text(path + "/Panel/Header/Title"), "Starter pack");
    EXPECT_EQ(UiQuery::Text(path + "/Panel/Buy/Iap"), "$4.99");
    EXPECT_EQ(UiQuery::Text(path + "/Panel/AnchorPrice"), "was $9.99");
    // 4.99 against 9.99 is half the price, which agrees with the two price texts checked above.
    EXPECT_EQ(UiQuery::Text(path + "/Panel/DiscountBadge"), "-50%");
    EXPECT_TRUE(Active(path + "/Panel/Countdown"));
    // Both lookups pass null on, so a missing lead object or reward item ends in the assertion
    // below instead of a crash.
    auto* lead = UiQuery::Find(path + "/Panel/Lead");
    auto* leadReward = lead ? lead->GetComponentInChildren<offers::TLRewardItemUI>() : nullptr;
    ASSERT_NE(leadReward, nullptr);
    EXPECT_EQ(leadReward->_amountText->GetParsedText(), "1,000");

    // Read before the tap, so the check below measures the gain and does not depend on the
    // player's starting coins.
    const int coins = Ext::GetCoinsAmount();
    ASSERT_TRUE(UiQuery::Tap(path + "/Panel/Buy"));
    Step(4);
    EXPECT_EQ(succeeded, 1);
    // The coins are in the inventory while the success window is still open, before Continue or
    // Collect is tapped. The gain equals the "1,000" shown on the lead reward.
    EXPECT_EQ(Ext::GetCoinsAmount(), coins + 1000);
    auto* success = Top<offers::PurchaseSuccessWindow>();
    ASSERT_NE(success, nullptr) << "the success window shows what was bought";
    ASSERT_TRUE(UiQuery::Tap(PathOf(*success) + "/Panel/Continue"));
    Step(2);
    // The reward flight is optional here. When it shows, it has to be collected and given its 60
    // frames, or it would still cover the next offer.
    if (auto* flight = Top<offers::UIDadoriRoraRewardWindow>()) {
        ASSERT_TRUE(UiQuery::Tap(PathOf(*flight) + "/Bottom/Collect"));
        Step(60);
    }
    // Destroyed or merely no longer open are both accepted. Alive is asked first because the state
    // can be read only from a living window.
    EXPECT_TRUE(!starterHandle.Alive() || starterHandle->State() != WindowState::Opened);
    EXPECT_NE(starterFeature->Status(), "Shown") << "bought: closed (or invalid, the non-consumable being owned)";
    // No new trigger is fired: the journey was queued at start-up, and the end of the starter pack
    // lets it through.
    auto* next = Top<offers::NpoOfferPopup>();
    ASSERT_NE(next, nullptr) << "the queue shows the next offer";
    EXPECT_EQ(UiQuery::Text(PathOf(*next) + "/Panel/Header/Title"), "Coin journey");

    // Both "appopen" offers tried, the starter pack shown and the journey queued behind it, the starter pack bought,
    // then the journey shown.
    EXPECT_EQ(OfferEvents(),
              (std::vector<std::string>{"offer_try_to_show:starter_pack", "offer_shown:starter_pack",
                                        "offer_try_to_show:coin_journey", "offer_in_queue:coin_journey",
                                        "offer_product_clicked:starter_pack", "offer_shown:coin_journey"}));
}

// A tester with debug access opens "Offers List" from the game's page list and forces the first offer (a lose offer)
// during a level: its window opens at once.
TEST_F(OfferWindowsTest, WithDebugAccessTheOffersListForcesTheFirstOfferAndItsWindowOpens) {
    using platform::debugger::DebuggerRegistry;
    StartOffers();
    LoadGameplay();
    // Access is granted twice, here on the backend and below on the debugger itself.
    platform::sdk::TolmicBrask::Backend().SetDebugAccessGranted(true);
    // The registry is one shared instance, so it is emptied before the pages are installed and
    // again at the end, leaving no page behind for another test.
    DebuggerRegistry::Reset();
    platform::di::DiContainer container;
    container.Start();
    ASSERT_TRUE(devtools::InstallGameDebuggerPages(container));
    auto& debugger = DebuggerRegistry::Instance();
    debugger.SetAccessGranted(true);
    ASSERT_TRUE(debugger.OpenPage("Offers List"));
    // Takes the label of the first button row and skips rows of other kinds. Later buttons do not
    // replace it, since the label is then no longer empty.
    std::string first;
    for (const auto& row : debugger.currentScreen()->rows())
        if (row->kind == platform::debugger::DebuggerRowKind::Button && first.empty()) first = row->label;
    // Prints the whole debugger screen when it has no button, as the empty label would explain
    // nothing.
    ASSERT_FALSE(first.empty()) << debugger.currentScreen()->Dump();
    // Taken before the button is pressed, so a window that opens at once is not missed.
    auto wait = DadoriRoraUIFactory::AwaitNextShowResult();
    ASSERT_TRUE(debugger.PressButton(first));
    Step(3);
    ASSERT_TRUE(wait.IsCompleted());
    auto* window = Top<offers::OfferPopupWindow>();
    ASSERT_NE(window, nullptr) << first;
    // The window on top is the very one the factory reported, not another offer that was already
    // open.
    EXPECT_EQ(window, wait.GetResult());
    // The button's label is built from the feature's name and type, which ties the row pressed to
    // the window that opened.
    EXPECT_EQ(first, "Show '" + window->Feature()->name() + " (" + window->Feature()->type() + ")'");
    DebuggerRegistry::Reset();
}

// For each offer the resolved window type and layer are checked first, then the window really
// shown. The Local root stands for the menu and level windows' canvas, EgpOffer for the lose
// offers' own canvas.
TEST_F(OfferWindowsTest, EachTypeOpensItsWindowAndLoseOffersOpenOnTheirLayer) {
    StartOffers();
    LoadGameplay();
    struct Case {
        const char* id;
        // Null for an offer that has no window, as the wheel does.
        const Kettlevane::Windows::WindowType* type;
        UIRootType root;
    };
    using Kettlevane::Windows::WindowType;
    for (const Case& c : {Case{"coins_for_video", &WindowType::Of<offers::SingleOfferPopup>(), UIRootType::Local},
                          Case{"booster_bundle", &WindowType::Of<offers::SingleOfferPopup>(), UIRootType::EgpOffer},
                          Case{"duo_deal", &WindowType::Of<offers::MultiOfferPopup>(), UIRootType::EgpOffer},
                          Case{"trio_boosters", &WindowType::Of<offers::MultiOfferPopup>(), UIRootType::EgpOffer},
                          Case{"coin_journey", &WindowType::Of<offers::NpoOfferPopup>(), UIRootType::Local},
                          Case{"lucky_wheel", nullptr, UIRootType::Local}}) {
        SCOPED_TRACE(c.id);
        auto feature = Feature(c.id);
        ASSERT_NE(feature, nullptr);
        // Compares addresses, which works because each window class has a single WindowType
        // object.
        EXPECT_EQ(DadoriRoraUIFactory::ResolveWindowType(*feature), c.type);
        EXPECT_EQ(DadoriRoraUIFactory::ResolveRootType(*feature), c.root);
        // The wheel has nothing to open, so only its type and root are checked.
        if (!c.type) continue;
        // Fired by another trigger, a lose offer still opens on the lose layer.
        ASSERT_TRUE(feature->TryTrigger("appopen", true));
        auto* window = Show(feature);
        ASSERT_NE(window, nullptr);
        // Show returns the common base class, so the exact class has to be checked separately.
        EXPECT_TRUE(c.type->IsExactly(window));
        const std::string layer = c.root == UIRootType::EgpOffer ? "OfferWindowsCanvas/" : "WindowsCanvas/";
        // The path must begin with the canvas. Searching anywhere in it would also find
        // "WindowsCanvas/" inside "OfferWindowsCanvas/" and mix up the two layers.
        EXPECT_EQ(PathOf(*window).rfind(layer, 0), 0u) << PathOf(*window);
        // Closed before the next case, so each offer opens with no earlier one above it.
        ASSERT_TRUE(UiQuery::Tap(PathOf(*window) + "/Panel/Close"));
        Step(1);
        EXPECT_EQ(feature->Status(), "Closed");
    }
}

TEST_F(OfferWindowsTest, SpinsAreClosedAtOnceAndACancelledWaitDoesNotTouchTheNextShow) {
    StartOffers();
    LoadMenu();
    CloseOpenOffers();
    auto spin = Feature("lucky_wheel");
    auto wait = DadoriRoraUIFactory::AwaitNextShowResult();
    initializer->UIFactory()->ShowFeature(spin);
    // No frame is stepped between the call and this check, so the result must have been set inside
    // ShowFeature. A caller that waits for a spin is therefore not left hanging.
    ASSERT_TRUE(wait.IsCompleted()) << "before ShowFeature returns";
    EXPECT_EQ(wait.GetResult(), nullptr);
    EXPECT_EQ(spin->Status(), "Closed");

    platform::CancellationTokenSource source;
    auto cancelled = DadoriRoraUIFactory::AwaitNextShowResult(source.Token());
    source.Cancel();
    // Cancelling completes the wait with null instead of leaving it open or throwing from
    // GetResult.
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_EQ(cancelled.GetResult(), nullptr);
    // Show takes a fresh wait of its own, without a token. Had the cancelled one lingered, this
    // call would bring back null.
    auto* window = Show(Feature("coins_for_video"));
    ASSERT_NE(window, nullptr) << "the cancelled token is not handed to the next show";
    EXPECT_EQ(UiQuery::Text(PathOf(*window) + "/Panel/Header/Title"), "Free coins");
    EXPECT_TRUE(Active(PathOf(*window) + "/Panel/Buy/Video")) << "a video price shows the video layout";
}

TEST_F(OfferWindowsTest, AnOfferImageSelectsItsVariantAndAnUnknownOneTheDefault) {
    StartOffers();
    LoadMenu();
    // The initializer hands out the factory by its interface, while the variant lookups belong to
    // the concrete class.
    auto* factory = dynamic_cast<DadoriRoraUIFactory*>(initializer->UIFactory().get());
    ASSERT_NE(factory, nullptr);
    const auto& single = Kettlevane::Windows::WindowType::Of<offers::SingleOfferPopup>();
    auto starter = Feature("starter_pack");
    EXPECT_EQ(factory->ResolveIdentifier(single, *starter), std::optional<std::string>("offer_starter"));
    auto gift = Feature("daily_gift");
    // The feature belongs to the client and is shared, so its image is kept and put back before
    // the loop below checks the shipped images.
    const std::string image = gift->visual()->offerImage;
    gift->visual()->offerImage = "offers/starter"; // a path never matches
    // An empty identifier stands for the default variant. The check after the image is restored
    // confirms that a default is registered, so an unknown image still has a window to use.
    EXPECT_EQ(factory->ResolveIdentifier(single, *gift), std::nullopt);
    gift->visual()->offerImage = image;
    EXPECT_TRUE(factory->HasRegisteredEntry(single, std::nullopt));
    // Every offer image of the shipped document has its variant.
    for (const auto& feature : liveops::DadoriRora::GetFeatureClient()->GetActiveFeatures()) {
        // Features without a window or without an image have no variant to look for and are passed
        // over.
        auto* type = DadoriRoraUIFactory::ResolveWindowType(*feature);
        if (type && feature->visual() && !feature->visual()->offerImage.empty()) {
            EXPECT_TRUE(factory->ResolveIdentifier(*type, *feature)) << feature->id();
        }
    }
}

// Index arithmetic only, so it runs without the scene fixture.
TEST(OfferContainerRulesTest, RewardsAreSpreadOverTheContainers) {
    using offers::TlRewardContainerEntry;
    // The arguments are the reward's index, the number of rewards and the number of containers.
    // With four rewards in three containers the first has container 0 to itself, the next two
    // share container 1 and the last goes to container 2.
    const std::vector<int> three = {
        TlRewardContainerEntry::GetSlotIndex(0, 4, 3), TlRewardContainerEntry::GetSlotIndex(1, 4, 3),
        TlRewardContainerEntry::GetSlotIndex(2, 4, 3), TlRewardContainerEntry::GetSlotIndex(3, 4, 3)};
    EXPECT_EQ(three, (std::vector<int>{0, 1, 1, 2}));
    // With two containers the first reward still stands alone and the later ones go to container
    // 1.
    const std::vector<int> two = {TlRewardContainerEntry::GetSlotIndex(0, 4, 2),
                                  TlRewardContainerEntry::GetSlotIndex(1, 4, 2),
                                  TlRewardContainerEntry::GetSlotIndex(3, 4, 2)};
    EXPECT_EQ(two, (std::vector<int>{0, 1, 1}));
    // A single container takes every reward, the last of three included.
    EXPECT_EQ(TlRewardContainerEntry::GetSlotIndex(2, 3, 1), 0);
    // The sequential rule fills each container before it goes on to the next. With two places in
    // each of three containers, indexes 0 to 5 give 0, 0, 1, 1, 2, 2, and index 6 has no place
    // left, so it gets -1.
    std::vector<int> sequential;
    for (int i = 0; i < 7; ++i)
        sequential.push_back(TlRewardContainerEntry::GetSequentialSlotIndex(i, 2, 3));
    EXPECT_EQ(sequential, (std::vector<int>{0, 0, 1, 1, 2, 2, -1}));
    // No room per container, or no containers as in the next check, also gives -1, so callers must
    // test for it before they use the result as an index.
    EXPECT_EQ(TlRewardContainerEntry::GetSequentialSlotIndex(0, 0, 3), -1);
    EXPECT_EQ(TlRewardContainerEntry::GetSequentialSlotIndex(0, 2, 0), -1);
}

// A set slot with a major container and one sub-container, two rewards each: the slot of the duo deal.
TEST_F(OfferWindowsTest, ASlotShowsTwoRewardsPerContainerAndLeavesTheRestOut) {
    StartOffers();
    LoadGameplay();
    auto duo = Feature("duo_deal");
    auto* window = Show(duo);
    ASSERT_NE(window, nullptr);
    auto* multi = dynamic_cast<offers::MultiOfferPopup*>(window);
    ASSERT_NE(multi, nullptr);
    EXPECT_TRUE(Active(PathOf(*window) + "/Panel/Slot0"));
    EXPECT_TRUE(Active(PathOf(*window) + "/Panel/Slot1"));
    EXPECT_FALSE(Active(PathOf(*window) + "/Panel/Slot2")) << "a two-offer set hides its third slot";
    EXPECT_TRUE(Active(PathOf(*window) + "/Panel/BuyAll")) << "the set has a buy-all price";
    EXPECT_EQ(UiQuery::Text(PathOf(*window) + "/Panel/BuyAll/Caption"), "Buy all");
    // Taken from the window now open. It is fetched again further down, after the duo deal has
    // been shown a second time.
    auto* slot = multi->slots[0].Get();
    ASSERT_NE(slot, nullptr);
    {
        // Coins and a video: the trio's prices.
        auto* trio = Show(Feature("trio_boosters"));
        // The trio opens while the duo deal is still open, and its paths are read from its own
        // window so that the two are not confused.
        ASSERT_NE(trio, nullptr);
        const std::string at = PathOf(*trio) + "/Panel/";
        EXPECT_TRUE(Active(at + "Slot0/Buy/Coins"));
        EXPECT_EQ(UiQuery::Text(at + "Slot0/Buy/Coins/Amount"), "600");
        EXPECT_TRUE(Active(at + "Slot2/Buy/Video"));
        EXPECT_FALSE(Active(at + "BuyAll")) << "no buy-all price";
        ASSERT_TRUE(UiQuery::Tap(at + "Close"));
        Step(2);
        // Showing the duo deal again may bring a different window object, so window, popup and
        // slot are all fetched anew. The earlier pointers must not be used from here on.
        window = Show(duo);
        multi = dynamic_cast<offers::MultiOfferPopup*>(window);
        ASSERT_NE(multi, nullptr);
        slot = multi->slots[0].Get();
    }
    std::vector<persistence::RewardMinimal> seven;
    // Seven amounts from 10 to 70, one more than the slot has room for.
    for (int i = 1; i <= 7; ++i)
        seven.push_back({persistence::RewardType::Coins, i * 10});
    EXPECT_FALSE(Active(PathOf(*slot) + "/More")) << "one reward: the sub-containers stay hidden";
    // Fills the slot directly, past the feature's own single reward, since the rule under test
    // needs more rewards than the duo deal offers.
    slot->PopulateRewards(seven);
    EXPECT_EQ(slot->SpawnedRewards().size(), 6u) << "2 + 2 + 2: the seventh is not shown";
    // The slot already held one reward. Exactly two children show that refilling replaces the old
    // reward and does not add to it.
    EXPECT_EQ(slot->majorContainer.container->childCount(), 2);
    for (const auto& entry : slot->subContainers) {
        EXPECT_EQ(entry.container->childCount(), 2);
        // The sub-containers were hidden with one reward and are switched on once they receive
        // some.
        EXPECT_TRUE(entry.container->gameObject()->activeSelf());
    }
}

TEST_F(OfferWindowsTest, TheStepsShowProgressAndAnEndlessOfferIsResetAfterItsWindowEnded) {
    StartOffers();
    LoadMenu();
    CloseOpenOffers();
    auto journey = std::dynamic_pointer_cast<liveops::NPO>(Feature("coin_journey"));
    ASSERT_NE(journey, nullptr);
    // A chain of four steps at its third step.
    auto fourth = journey->Features().back();
    // The last step is repeated as a fourth, so all three slot states can be seen in one window.
    journey->Features().push_back(fourth);
    // A chain that ends shows its progress as a step out of a total; the endless form checked
    // later shows a cycle number.
    journey->isEndless = false;
    auto& store = platform::storage::SettingsStore::Instance();
    // The stored step counts from zero: 2 is the third step, so the window reads "3/4". It is
    // written before Show because the window takes its progress from there.
    liveops::ConditionStore::SetInt(journey->StepKey(), 2);
    auto* window = dynamic_cast<offers::NpoOfferPopup*>(Show(journey));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(UiQuery::Text(PathOf(*window) + "/Panel/Progress"), "3/4");
    std::vector<std::string> states;
    // Slots that are switched off belong to no step and are left out, so the list has one entry
    // per step of the chain.
    for (const auto& slot : window->stepSlots)
        if (slot->gameObject()->activeSelf()) states.push_back(offers::ToString(slot->State()));
    EXPECT_EQ(states, (std::vector<std::string>{"Completed", "Completed", "Current", "Locked"}));
    ASSERT_TRUE(UiQuery::Tap(PathOf(*window) + "/Panel/Close"));
    Step(1);

    // Endless: the time window stored at the last showing has ended.
    journey->Features().pop_back();
    // The repeated step is gone again and the chain is endless, while the saved step 2 is still in
    // the store. That leftover is what the reset has to remove.
    journey->isEndless = true;
    const std::string windowEnd = "NpoOffer_LastWindowEnd_" + journey->id();
    // An end in 2020 lies in the past, as this test sets no clock of its own. The key is composed
    // here by hand and compared with the window's own key below, so a change to its form is
    // noticed.
    store.SetString(windowEnd, "2020-01-01T00:00:00.0000000Z");
    auto* again = dynamic_cast<offers::NpoOfferPopup*>(Show(journey));

    ASSERT_NE(again, nullptr);
    // The cycle count starts at 1 and replaces the step count.
    EXPECT_EQ(UiQuery::Text(PathOf(*again) + "/Panel/Progress"), "Cycle 1");
    EXPECT_FALSE(liveops::ConditionStore::HasKey(journey->StepKey())) << "the saved progress is reset";
    EXPECT_EQ(again->LastWindowEndDateKey(), windowEnd);
    // The past end has to be replaced too. If it stayed, the next showing would take the window as
    // ended and reset the progress again.
    EXPECT_NE(store.GetString(windowEnd), "2020-01-01T00:00:00.0000000Z") << "the new end is stored";
}

TEST_F(OfferWindowsTest, AStoreStillStartingGreysStorePricesButNotAVideoPrice) {
    StartOffers();
    LoadMenu();
    auto* starter = Top<offers::SingleOfferPopup>();
    ASSERT_NE(starter, nullptr);
    const std::string buy = PathOf(*starter) + "/Panel/Buy";
    using platform::sdk::IAPInitializationState;
    // The status changes under a window that is already open. One frame is enough for its button
    // to follow.
    Store().SetIAPStatus(IAPInitializationState::InitializationInProgress);
    Step(1);
    EXPECT_TRUE(Active(buy + "/Loading"));
    EXPECT_FALSE(starter->purchaseButton->button->interactable());
    Store().SetIAPStatus(IAPInitializationState::Initialized);
    Step(1);
    // The same window recovers once the store is ready, without being closed and shown again.
    EXPECT_FALSE(Active(buy + "/Loading"));
    EXPECT_TRUE(starter->purchaseButton->button->interactable());
    // Closed while the store is ready, so the video offer below is the only offer open when the
    // status goes back to starting.
    CloseOpenOffers();

    Store().SetIAPStatus(IAPInitializationState::InitializationInProgress);
    auto* video = Show(Feature("coins_for_video"));
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(Active(PathOf(*video) + "/Panel/Buy/Loading"));
    // Only the tap's own result is checked; the video purchase it begins is not followed.
    EXPECT_TRUE(UiQuery::Tap(PathOf(*video) + "/Panel/Buy")) << "a video price is usable whatever the store's state";
}

TEST_F(OfferWindowsTest, InvalidDataClosesTheWindowAndASecondInitializeSubscribesOnce) {
    StartOffers();
    LoadMenu();
    auto* starter = Top<offers::SingleOfferPopup>();
    ASSERT_NE(starter, nullptr);
    auto feature = Feature("starter_pack");
    // The window subscribed to the status when it opened. An equal count after the second
    // Initialize means that it neither subscribed twice nor lost its subscription.
    const std::size_t before = feature->statusChanged().Count();
    starter->Initialize(feature, mapper);
    EXPECT_EQ(feature->statusChanged().Count(), before);
    // Set on the feature and not on the window, so the window can close only through that
    // subscription.
    feature->SetStatus("InvalidData");
    Step(1);
    EXPECT_NE(starter->State(), WindowState::Opened);
}

// Every buy action that throws or starts no transaction announces a failure: the overlay lifts and the window's
// buttons work again.
TEST_F(OfferWindowsTest, EveryBuyThatStartsNothingIsAnnouncedAsFailed) {
    StartOffers();
    LoadGameplay();
    // Runs one buy on an open window, checks the announced failure and closes the window again, so
    // each case has to show its offer anew. A fatal assertion inside leaves only this lambda.
    auto check = [&](offers::OfferPopupWindow* window, const std::function<void()>& buy, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_NE(window, nullptr);
        // Set back for each case, so the check below means exactly one announcement per buy:
        // neither none nor two.
        failed = 0;
        buy();
        Step(2);
        EXPECT_EQ(failed, 1);
        // While a purchase is pending the overlay blocks the window, so a failure that went
        // unannounced would leave the player stuck.
        EXPECT_FALSE(window->IsPurchasePending());
        EXPECT_FALSE(Active("PurchaseOverlay/Overlay")) << "the overlay lifts";
        // The failure window, when one shows, lies over the offer and has to be dismissed before
        // the offer's own close button can be tapped.
        if (auto* failure = Top<offers::PurchaseFailureWindow>()) {
            ASSERT_TRUE(UiQuery::Tap(PathOf(*failure) + "/Panel/Ok"));
            Step(2);
        }
        EXPECT_TRUE(window->_closeButtons.front()->interactable());
        ASSERT_TRUE(UiQuery::Tap(PathOf(*window) + "/Panel/Close"));
        Step(2);
    };
    auto video = std::dynamic_pointer_cast<liveops::Offer>(Feature("coins_for_video"));
    auto* single = dynamic_cast<offers::SingleOfferPopup*>(Show(video));
    // Replaced after the window was shown: the window was built with the video price, and the tap
    // then meets the unknown one.
    video->price = std::make_shared<UnknownPrice>();
    check(
        single, [&] { UiQuery::Tap(PathOf(*single) + "/Panel/Buy"); }, "the purchase throws");
    EXPECT_TRUE(single->purchaseButton->UserSetInteractable());

    auto duo = std::dynamic_pointer_cast<liveops::FeatureSet>(Feature("duo_deal"));
    auto* set = dynamic_cast<offers::MultiOfferPopup*>(Show(duo));
    // Also done after Show, so the window opens normally. PurchaseFeature is then called directly
    // and not by a tap, and it finds no sub-offer selected.
    duo->SetSelectedFeature(nullptr);
    check(
        set, [&] { set->PurchaseFeature(); }, "a set with no selected sub-offer");
    EXPECT_TRUE(set->slots[0]->purchaseButton->UserSetInteractable());

    // The check closed the previous window, so the set is shown once more.
    set = dynamic_cast<offers::MultiOfferPopup*>(Show(duo));
    // Emptied only now, after the slots and the buy-all button were built, so the button is there
    // to tap while nothing is left to combine into a reward.
    duo->Features().clear();
    check(
        set, [&] { UiQuery::Tap(PathOf(*set) + "/Panel/BuyAll/Buy"); }, "a buy-all with no combined reward");
    EXPECT_TRUE(set->buyAllButton->UserSetInteractable());
}

// The windows' look, pinned by committed images (TESSALOOP_UPDATE_GOLDEN=1 rewrites them):
//  TESSALOOP_UPDATE_GOLDEN=1 build/ci/content_tests --gtest_filter='*OfferWindowsLook*'
class OfferWindowsLookTest : public OfferWindowsTest {
protected:
    // The first start's menu at that screen size, on a fixed clock so the countdown reads the same.
    void StartAt(int width, int height) {
        // Set before the offers start, so their time windows and the countdown are reckoned from
        // this moment. The base fixture's TearDown sets the clock back.
        platform::Clock::SetTestTime(platform::DateTime(2026, 3, 4, 10, 0, 0, 0, platform::DateTimeKind::Utc));
        // A zero offset keeps the machine's time zone out of local dates.
        platform::Clock::SetTestLocalOffset(platform::TimeSpan::Zero());
        // The size must stand before the scene loads, so that the menu is laid out for it from the
        // start.
        Resize(width, height);
        StartOffers();
        LoadMenu();
    }
    // The settled look: the scene's veil has cleared and the window has played its opening.
    void Expect(const std::string& name, int width, int height) {
        // Steps 0.4 seconds whatever the frame length, cut to whole frames: at 0.03 seconds a
        // frame, 13.3 becomes 13.
        Step(static_cast<int>(0.4f / harness.frameDelta()));
        // The size is part of the image's name, as in "offer_single_540x960.png", so one name
        // serves several screens.
        content_tests::ExpectFrameMatchesGolden(fonts, width, height, "offers/golden",
                                                name + "_" + std::to_string(width) + "x" + std::to_string(height) +
                                                    ".png");
    }
};

TEST_F(OfferWindowsLookTest, EachWindowType) {
    StartAt(540, 960);
    ASSERT_NE(Top<offers::SingleOfferPopup>(), nullptr);
    Expect("offer_single", 540, 960);
    // Closing the starter pack lets the queued journey open, which gives the steps picture without
    // another Show.
    ASSERT_TRUE(UiQuery::Tap(PathOf(*Top<offers::SingleOfferPopup>()) + "/Panel/Close"));
    Step(2);
    ASSERT_NE(Top<offers::NpoOfferPopup>(), nullptr);
    Expect("offer_steps", 540, 960);
    ASSERT_TRUE(UiQuery::Tap(PathOf(*Top<offers::NpoOfferPopup>()) + "/Panel/Close"));
    Step(2);
    // The two sets are lose offers with a canvas of their own, so they are pictured over the
    // gameplay scene.
    LoadGameplay();
    for (const char* id : {"duo_deal", "trio_boosters"}) {
        auto* window = Show(Feature(id));
        ASSERT_NE(window, nullptr);
        Step(1);
        // The offer's id makes the image's name, so another id in this list needs its own
        // committed image.
        Expect(std::string("offer_") + id, 540, 960);
        ASSERT_TRUE(UiQuery::Tap(PathOf(*window) + "/Panel/Close"));
        Step(2);
    }
}

TEST_F(OfferWindowsLookTest, TheStarterPackOnATallScreen) {
    // Taller in proportion than the 540 by 960 picture, so it pins how the window's layout
    // stretches.
    StartAt(1080, 2340);
    ASSERT_NE(Top<offers::SingleOfferPopup>(), nullptr);
    Expect("offer_single", 1080, 2340);
}

TEST_F(OfferWindowsLookTest, TheStarterPackOnAWideScreen) {
    // Wider than high, the one landscape case among the looks.
    StartAt(1280, 960);
    ASSERT_NE(Top<offers::SingleOfferPopup>(), nullptr);
    Expect("offer_single", 1280, 960);
}

} // namespace
