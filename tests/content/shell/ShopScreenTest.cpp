// The shop as the executable's scenes build it, over the shipped catalogue, product prices and reward mapping: the
// main menu's Shop tab, the items' prices, discounts, badges and free-video cap, the visibility rules, purchases that
// cannot start, and the in-game shop reached from the revive with no coins.
//
// Sections: fixtures; the shop screen; the booster pop-up; the looks of the shop and the pop-up.
#include "content/GoldenImage.h"
#include "persistence/remoteconfig/RemoteConfigs.h"
#include "ShellSceneFixture.h"

#include "liveops/transactions/TransactionRegistry.h"
#include "liveops/ClientReset.h"
#include "gameplay/level/LevelHandler.h"

#include "liveops/client/DadoriRora.h"
#include "liveops/client/ShopManager.h"
#include "liveops/payments/PurchaseFactory.h"
#include "foundation/messaging/MessageBusStatic.h"
#include "liveops/shop/GameShop.h"
#include "offers/integration/DadoriRoraInitializer.h"
#include "offers/integration/PurchaseContexts.h"
#include "offers/integration/TLPurchaseEvents.h"
#include "offers/integration/TessaloopDadoriRoraBridge.h"
#include "offers/integration/UtcDateTimeProvider.h"
#include "offers/purchase/PurchaseWindows.h"
#include "offers/shop/ShopScreen.h"
#include "persistence/inventory/InventoryEvents.h"
#include "persistence/inventory/InventoryServiceExtensions.h"
#include "platform/assets/Assets.h"
#include "platform/di/DiContainer.h"
#include "platform/text/Clock.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiQuery.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/Screen.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/UiSystem.h"
#include "shell/localization/Localization.h"
#include "shell/localization/UILocalizationHelper.h"
#include "persistence/settings/Progression.h"
#include "shell/rewarded/RvStateTracker.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/shop/IShopPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

using offers::TLPurchaseEvents;
using Lines = std::vector<std::string>;
using platform::ui::UiQuery;
using Ext = persistence::InventoryServiceExtensions;
namespace ge = Kettlevane::Essentials::GameEvents;

// Both prefixes end in a slash so that an item's name can be appended directly, as in kMenuContent
// + "coins_s/Buy". The menu and the level hold separate shop panels under different canvases, so a
// path built on one never reaches the other.
constexpr const char* kMenuContent = "MainMenuCanvas/ShopPanel/List/Viewport/Content/";
constexpr const char* kGameContent = "ShopCanvas/ShopPanel/List/Viewport/Content/";

// Answers with whatever `hide` holds at the moment it is asked, so a test can turn a player
// premium halfway through and reopen the shop to see the effect.
class FixedNoAdsPolicy final : public offers::INoAdsVisibilityPolicy {
public:
    bool hide = false;
    bool ShouldHideNoAds() override { return hide; }
};

// Brings the shop up over the shipped data with a simulated store behind it. SetUp fills the
// services and the container before a scene is loaded, and the tests then drive the interface
// through taps and Step. Much of what it touches is static, which is why the same resets run both
// before and after a test.
class ShopScreenTest : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        // The client and the integration keep static state, so both are cleared before the base
        // fixture starts, whatever an earlier test in the process left behind.
        liveops::testing::ResetClient();
        ResetIntegration();
        fixture::ShellSceneTest::SetUp();
        StartShippedServices();
        // The store needs its products before the initializer further down runs, because the
        // prices the shop displays, such as $1.99, are checked against this catalogue.
        Store().LoadCatalogueFromFile(*platform::Assets::FullPath("sdk/products.json"));
        mapper = offers::DadoriRoraRewardMapper::Load(*items);
        tracker = std::make_shared<::shell::RvStateTracker>(repo);
        // Loading may take several frames, so frames are stepped until the task completes, with
        // 100 as the upper bound that keeps a stuck load from hanging the run.
        auto load = tracker->Initialize({});
        for (int i = 0; i < 100 && !load.IsCompleted(); ++i)
            harness.StepFrames(1);
        // The factories hand out the fixture's own objects instead of building new ones, so the
        // scene and the tests work on the same mapper, policy and tracker. They capture `this`, so
        // nothing may resolve from the container after the fixture is gone.
        container.Bind<offers::DadoriRoraRewardMapper>().FromMethod(
            [this](platform::di::DiContainer&) { return mapper; });
        // The return type is spelled out because the member is a pointer to FixedNoAdsPolicy while
        // the binding is for the interface; without it the lambda would return the concrete
        // pointer type.
        container.Bind<offers::INoAdsVisibilityPolicy>().FromMethod(
            [this](platform::di::DiContainer&) -> std::shared_ptr<offers::INoAdsVisibilityPolicy> { return policy; });
        container.Bind<::shell::RvStateTracker>().FromMethod([this](platform::di::DiContainer&) { return tracker; });
        // The scenes find their services through a static raw pointer to this member, set after
        // the bindings are in place. TearDown has to null it before the fixture, and the container
        // with it, is destroyed.
        BindServices(container);
        ::shell::GameplaySceneContainer::ProjectContainer = &container;
        // The handlers write into this fixture, so they must not outlive it: TearDown goes through
        // ResetIntegration, which resets TLPurchaseEvents while the fixture still exists.
        TLPurchaseEvents::OnPurchaseFailed.Subscribe([this](liveops::Transaction*) { ++failed; });
        TLPurchaseEvents::OnPurchaseStarted.Subscribe([this] { ++started; });
        initializer = std::make_shared<offers::DadoriRoraInitializer>(mapper, inventory, policy);
        auto task = initializer->Initialize({});
        // Step is used here instead of plain frames because it also drains the SDK backend's
        // executor, so answers queued there can reach the initializer. The wait gives up after 600
        // frames and the assertion below then reports it.
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i)
            Step();
        // A fatal failure in SetUp makes googletest skip the test body but still run TearDown. An
        // empty catalogue is caught here as well, since tests index sections[0] and sections[1]
        // without checking.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        ASSERT_FALSE(liveops::DadoriRora::ShopManager()->GameShop().sections.empty());
        // One font object serves both the layout's text measuring and the golden images, so text
        // is drawn with the same metrics it was laid out with.
        fonts = std::make_shared<platform::sdl::SdlFonts>();
        platform::ui::TextMeasurement::Set(fonts);
        Resize(540, 960);
    }
    // The screen a player holds: the interface laid out and taking taps at that size.
    void Resize(int width, int height) {
        // Screen and input get the same size, so a tap's coordinates match the drawn layout. Both
        // are set before the interface is installed again on the engine.
        platform::render::RenderSystems::Reset();
        platform::render::Screen::SetResolution(width, height);
        platform::input::Input::SetScreenSize(width, height);
        platform::ui::UiSystem::Install(harness.engine());
    }
    // The settled look: the scene's veil has cleared and the window has played its opening.
    void Expect(const std::string& name, int width, int height) {
        // The wait is given in seconds and turned into frames, with the fraction cut off: at 1/60
        // s a frame, 0.4 s is about 24 frames.
        Step(static_cast<int>(0.4f / harness.frameDelta()));
        // The size becomes part of the file name, so one look can be pinned at several sizes:
        // "shop_menu_top" at 540 by 960 is compared with shop_menu_top_540x960.png.
        content_tests::ExpectFrameMatchesGolden(fonts, width, height, "shell/golden",
                                                name + "_" + std::to_string(width) + "x" + std::to_string(height) +
                                                    ".png");
    }
    // Undoes the process-wide settings first, then lets go of the shop's objects, and leaves the
    // base fixture for last. The time scale has to return to 1 because a test may end with the
    // level still paused, and the clock because one test freezes it.
    void TearDown() override {
        platform::ui::UiSystem::ResetStatics();
        platform::render::RenderSystems::Reset();
        platform::render::Screen::Reset();
        platform::input::Input::Reset();
        platform::Time::SetTimeScale(1);
        platform::Clock::SetTestTime(std::nullopt);
        ::shell::GameplaySceneContainer::ProjectContainer = nullptr;
        initializer.reset();
        ResetIntegration();
        liveops::testing::ResetClient();
        // The tracker may be null if SetUp stopped before creating it, for TearDown runs even
        // then. It is disposed of before the base fixture, whose repository it was built on, is
        // torn down.
        if (tracker) tracker->Dispose();
        fixture::ShellSceneTest::TearDown();
    }
    // Clears the statics through which one test's purchases, contexts, time source or blocker
    // could leak into the next. It is called at both ends of a test, so add any new static of the
    // integration here.
    static void ResetIntegration() {
        TLPurchaseEvents::Reset();
        offers::ResetPurchaseContexts();
        offers::UtcDateTimeProvider::ResetForTests();
        offers::TLPurchaseBlocker::SharedRegistry.reset();
        offers::DadoriRoraInitializer::StartClient = nullptr;
    }
    static platform::sdk::Store& Store() { return platform::sdk::TolmicBrask::Backend().GetStore(); }
    // Backend work queued earlier is drained before the frame is stepped, so the frame sees its
    // results. Work queued during the frame waits for the next round, which is why purchases are
    // followed by several steps, such as Step(6), and not one.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            platform::sdk::TolmicBrask::Backend().Executor().DrainAll();
            harness.StepFrames(1);
        }
    }
    // Loads the menu afresh on every call, so it can be used again after a resize. The 90 frames
    // let the menu settle before the tap. A failed ASSERT here leaves this helper but not the test
    // that called it.
    void OpenMenuShop() {
        ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
        harness.StepFrames(90);
        ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/Tabs/ShopTab"));
        Step(2);
    }
    // The shop's list scrolled to its end.
    void ScrollToEnd(const std::string& panel) {
        // Items low in the list must be scrolled into reach before UiQuery::Tap can press them.
        // The normalized position runs from the end of the list at 0, and one step lets the new
        // position take effect.
        auto* scroll = UiQuery::Find<platform::ui::ScrollRect>(panel + "/List");
        ASSERT_NE(scroll, nullptr);
        scroll->SetVerticalNormalizedPosition(0);
        Step(1);
    }
    // An object that does not exist counts as inactive, so EXPECT_FALSE(Active(path)) holds both
    // for a hidden object and for one that was never built. Parents matter too: an active item in
    // a closed panel gives false.
    static bool Active(const std::string& path) {
        platform::SceneObject* o = platform::SceneObject::Find(path);
        return o && o->activeInHierarchy();
    }
    // Returns names in sibling order, which is the order the tests compare. It looks at the
    // child's own flag and not at its parents', and a missing content object gives an empty list.
    static std::vector<std::string> VisibleChildren(const std::string& contentPath) {
        std::vector<std::string> names;
        platform::SceneObject* content = platform::SceneObject::Find(contentPath);
        if (!content) return names;
        for (int i = 0; i < content->transform()->childCount(); ++i) {
            platform::SceneObject* child = content->transform()->GetChild(i)->gameObject();
            if (child->activeSelf()) names.push_back(child->name());
        }
        return names;
    }
    // Counts the analytics entries whose name matches exactly; their parameters are not looked at.
    static int Count(const std::string& event) {
        const auto& entries = platform::sdk::TolmicBrask::Backend().Analytics().Entries();
        return static_cast<int>(
            std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == event; }));
    }

    platform::di::DiContainer container;
    std::shared_ptr<offers::DadoriRoraRewardMapper> mapper;
    // Created with the fixture, not in SetUp, so it is never null when the container's factory or
    // the initializer takes it.
    std::shared_ptr<FixedNoAdsPolicy> policy = std::make_shared<FixedNoAdsPolicy>();
    std::shared_ptr<::shell::RvStateTracker> tracker;
    std::shared_ptr<offers::DadoriRoraInitializer> initializer;
    std::shared_ptr<platform::sdl::SdlFonts> fonts;
    // Raised by the purchase event handlers and not lowered by them: a test that checks several
    // purchases sets the count back to 0 before each one.
    int failed = 0, started = 0;
};

TEST_F(ShopScreenTest, TheMenuShopShowsEveryProductWithItsPriceDiscountBadgeAndFreeCap) {
    OpenMenuShop();
    EXPECT_TRUE(Active("MainMenuCanvas/ShopPanel"));
    const std::string c = kMenuContent;
    // Three sections, each led by a clone of the same header prefab, hence the repeated name. The
    // comparison covers order as well as content, so a moved product fails it too.
    EXPECT_EQ(VisibleChildren(c), (std::vector<std::string>{"ShopHeader(Clone)", "coins_s", "coins_m", "coins_l",
                                                            "ShopHeader(Clone)", "starter_shop", "bundle_boosters",
                                                            "no_ads", "ShopHeader(Clone)", "free_coins"}));
    EXPECT_EQ(UiQuery::Text(c + "coins_s/Title/Label"), "Pile of coins");
    EXPECT_EQ(UiQuery::Text(c + "coins_s/Buy/Label"), "$1.99");
    EXPECT_FALSE(Active(c + "coins_s/Badge"));
    EXPECT_FALSE(Active(c + "coins_s/AnchorPrice"));
    // 4.99 against the 9.99 anchor.
    EXPECT_EQ(UiQuery::Text(c + "coins_m/DiscountBadge/Label"), "-50%");
    // The discount is worked out from the two prices: 1 - 4.99 / 9.99 is 0.5005, shown as -50%.
    // The small pack has no anchor price, so it shows neither the badge above nor this line.
    EXPECT_EQ(UiQuery::Text(c + "coins_m/AnchorPrice/Label"), "was $9.99");
    EXPECT_EQ(UiQuery::Text(c + "coins_l/Badge/Label"), "Best value");
    // The first number is the views left, not the views used: a fresh player has 3 of 3, and the
    // count falls to 0/3 as videos are watched.
    EXPECT_EQ(UiQuery::Text(c + "free_coins/DailyCap/Label"), "3/3");
    EXPECT_EQ(Count("shop_opened"), 1);

    // The home tab closes the shop; a purchase would bring it back too.
    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/Tabs/HomeTab"));
    Step(1);
    EXPECT_FALSE(Active("MainMenuCanvas/ShopPanel"));
    EXPECT_EQ(Count("shop_closed"), 1);
}

// The titles, badges and section names follow the player's language while the shop stays open.
TEST_F(ShopScreenTest, TheOpenShopsTextsFollowALanguageChange) {
    OpenMenuShop();
    const std::string c = kMenuContent;
    // The header clones share one name, so this path leads to a single header, the one over the
    // coins; its title is compared with Shop.Section.Coins below.
    auto* header = UiQuery::Find<offers::TlShopHeaderUI>(c + "ShopHeader(Clone)");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->titleText.Get(), nullptr);
    // Reads the four texts from the live objects on each call, in the same order as the keys in
    // `translated`, so the two lists can be compared directly.
    auto shown = [&] {
        return Lines{UiQuery::Text(c + "coins_s/Title/Label"), UiQuery::Text(c + "coins_l/Badge/Label"),
                     UiQuery::Text(c + "free_coins/Title/Label"), header->titleText.Get()->text()};
    };
    auto translated = [] {
        Lines out;
        for (const char* key :
             {"Shop.Item.CoinsSmall", "Shop.Badge.BestValue", "Shop.Item.FreeCoins", "Shop.Section.Coins"})
            out.push_back(::shell::UILocalizationHelper::GetLocalizedText(key));
        return out;
    };
    const Lines english = shown();
    EXPECT_EQ(english, translated());
    // Comparing the screen with the lookup would also pass if both gave back the bare key, so one
    // literal text pins the English table. The inequality after the switch likewise proves that
    // the language really changed.
    EXPECT_EQ(english[0], "Pile of coins");
    ::shell::Localization::SetLanguage("JA");
    Step(1);
    EXPECT_EQ(shown(), translated());
    EXPECT_NE(shown(), english);
    ::shell::Localization::SetLanguage("EN");
    Step(1);
    // Switching back must restore the very texts seen at first, and it leaves the language in
    // English for the tests that follow.
    EXPECT_EQ(shown(), english);
}

TEST_F(ShopScreenTest, TheMiniShopShowsOnlyItsProductsWithoutHeadersAndTheMoreOffersButtonLast) {
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::MainMenu));
    harness.StepFrames(90);
    ::shell::IShopPanel::Instance()->ShowMiniShop("ooc_test", ::shell::ShopLocation::menu);
    Step(1);
    EXPECT_EQ(VisibleChildren(kMenuContent), (std::vector<std::string>{"coins_s", "coins_m", "coins_l", "MoreOffers"}));
    // The button is the last entry of the list, so it has to be scrolled into reach before the
    // tap.
    ScrollToEnd("MainMenuCanvas/ShopPanel");
    ASSERT_TRUE(UiQuery::Tap(std::string(kMenuContent) + "MoreOffers/Button"));
    Step(1);
    // Ten is the full shop's list: 3 headers, 3 coin packs, 3 bundles and 1 free item.
    EXPECT_EQ(VisibleChildren(kMenuContent).size(), 10u) << "expanded: every section, no more-offers button";
    EXPECT_FALSE(Active(std::string(kMenuContent) + "MoreOffers"));
}

TEST_F(ShopScreenTest, ThePayersAndPremiumRulesHideProducts) {
    OpenMenuShop();
    const std::string c = kMenuContent;
    EXPECT_TRUE(Active(c + "starter_shop"));
    EXPECT_TRUE(Active(c + "no_ads"));
    // A store purchase makes the player a payer; no-ads offers are hidden from premium players.
    ASSERT_TRUE(UiQuery::Tap(c + "coins_s/Buy"));
    // Gives the store's answer time to come back through the executor, so the player already
    // counts as a payer when the list is looked at again.
    Step(4);
    // Set before the shop tab is tapped, because the visibility rules have to be asked again for
    // the change to show.
    policy->hide = true;
    ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/Tabs/ShopTab"));
    Step(3);
    EXPECT_FALSE(Active(c + "starter_shop")) << "non-payer only";
    EXPECT_FALSE(Active(c + "no_ads")) << "no-ads only reward";
    // The control for the two checks above: Active is also false when the whole panel is closed,
    // so one product that no rule hides must still be visible.
    EXPECT_TRUE(Active(c + "bundle_boosters"));
}

TEST_F(ShopScreenTest, APurchaseThatCannotStartIsAnnouncedAsFailedAndTheItemIsUsableAgain) {
    OpenMenuShop();
    auto& shop = liveops::DadoriRora::ShopManager()->GameShop();
    // This is the live catalogue's product behind the coins_s item. The shop is already open when
    // the loop edits it, so the test relies on the click reading the product's current price and
    // tags.
    auto product = shop.sections[0].products[0];
    auto* item = UiQuery::Find<offers::TlShopIAPItem>(std::string(kMenuContent) + "coins_s");
    ASSERT_NE(item, nullptr);
    // One way a purchase can fail before it reaches the store. The three cases leave the Android
    // product id and the tags empty and differ in the price type alone.
    struct Case {
        const char* name;
        std::string type, androidId;
        std::vector<std::string> tags;
    };
    for (const Case& c : {Case{"no price", "", "", {}}, Case{"unsupported price type", "SOFT", "", {}},
                          Case{"video without placement", "REWARD_VIDEO", "", {}}}) {
        SCOPED_TRACE(c.name);
        product->price.type = c.type;
        product->price.androidProductId = c.androidId;
        product->tags = c.tags;
        // Reset for each case so that the check for exactly 1 catches both a missing announcement
        // and a doubled one.
        failed = 0;
        // Calls the handler directly, so the outcome does not depend on the button being within
        // reach of a tap.
        item->OnPurchaseClicked();
        Step(1);
        EXPECT_EQ(failed, 1);
        EXPECT_FALSE(item->IsPending());
        EXPECT_FALSE(UiQuery::Exists("PurchaseOverlay/Overlay")) << "the overlay lifts";
    }
    // A store price whose transaction throws as the registry starts it.
    product->price = liveops::DadoriRora::ShopManager()->GameShop().sections[0].products[1]->price;
    // The loop has overwritten the first product's price, so the second product's is borrowed to
    // get past the price checks. The hook then throws from inside the purchase; the exception must
    // end up as a failed purchase and not escape from the click.
    liveops::PurchaseFactory::SetHooks({}, {}, [](const std::string&) { throw std::runtime_error("store gone"); });
    failed = 0;
    item->OnPurchaseClicked();
    Step(1);
    // The hooks are static, so the throwing one is removed before the results are checked.
    liveops::PurchaseFactory::Reset();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(item->IsPending());
    EXPECT_FALSE(UiQuery::Exists("PurchaseOverlay/Overlay"));
    // Nothing began: no receipt waits to be resumed at the next start.
    EXPECT_TRUE(liveops::TransactionRegistry::Receipts().pendingTransactions.empty());
    EXPECT_TRUE(liveops::TransactionRegistry::OnGoingTransactions().empty());
}

TEST_F(ShopScreenTest, TheFreeItemCountsItsWatchesAndGreysOutAtItsCap) {
    OpenMenuShop();
    const std::string item = std::string(kMenuContent) + "free_coins";
    // Kept so that the end of the test can show the watches were paid out; the amount per watch is
    // not pinned.
    const int coins = Ext::GetCoinsAmount();
    for (int watch = 1; watch <= 3; ++watch) {
        // The cooldown of the previous watch has passed.
        if (auto* state = tracker->GetRvState("shop_free_coins"))
            state->CooldownTime = platform::DateTime::UtcNow() - platform::TimeSpan::FromSeconds(1);
        // Looked up again on every pass, since the shop may have closed and reopened since the
        // last one and an older pointer might no longer be valid.
        auto* view = UiQuery::Find<offers::TlShopRVItemUI>(item);
        ASSERT_NE(view, nullptr);
        view->RefreshRvState();
        ASSERT_TRUE(view->CanWatch()) << watch;
        ScrollToEnd("MainMenuCanvas/ShopPanel");
        ASSERT_TRUE(UiQuery::Tap(item + "/Buy"));
        Step(6);
        // Receiving the reward may close the shop. It is reopened through its tab so that the
        // label below can be read and the next pass can tap the button.
        if (::shell::IShopPanel::Instance() && !::shell::IShopPanel::Instance()->IsShown()) {
            ASSERT_TRUE(UiQuery::Tap("MainMenuCanvas/Tabs/ShopTab"));
            Step(2);
        }
        // The label counts down with the watches: 2/3 after the first, 1/3 after the second, 0/3
        // after the third.
        EXPECT_EQ(UiQuery::Text(item + "/DailyCap/Label"), std::to_string(3 - watch) + "/3");
    }
    EXPECT_GT(Ext::GetCoinsAmount(), coins);
    // The cooldown is put into the past once more, so the refusal below can come from the used-up
    // cap and not from the wait after the third video.
    if (auto* state = tracker->GetRvState("shop_free_coins"))
        state->CooldownTime = platform::DateTime::UtcNow() - platform::TimeSpan::FromSeconds(1);
    auto* view = UiQuery::Find<offers::TlShopRVItemUI>(item);
    view->RefreshRvState();
    EXPECT_FALSE(view->CanWatch()) << "the cap is used up";
    EXPECT_TRUE(Active(item + "/Cover"));
}

// A placement set up as the shop opens holds its cooldown end at that very instant: the item is ready at once, not
// hidden under the countdown's plate until a later tick.
TEST_F(ShopScreenTest, TheFreeItemIsReadyTheMomentTheShopFirstOpens) {
    // The clock is frozen before the shop opens, so the frames stepped on the way cannot carry the
    // time past the cooldown's end. A comparison that treats "ends now" as still waiting would
    // fail here.
    platform::Clock::SetTestTime(platform::DateTime(2026, 3, 2, 12, 0, 0, 0, platform::DateTimeKind::Utc));
    OpenMenuShop();
    const std::string item = std::string(kMenuContent) + "free_coins";
    auto* view = UiQuery::Find<offers::TlShopRVItemUI>(item);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->CanWatch());
    EXPECT_FALSE(Active(item + "/Buy/Cooldown")) << "no countdown plate over the button";
    EXPECT_FALSE(Active(item + "/Cover"));
    EXPECT_EQ(UiQuery::Text(item + "/Buy/Label"), "Free");
    EXPECT_EQ(UiQuery::Text(item + "/DailyCap/Label"), "3/3");
}

// A bundle's rewards over its containers: two over the primary and the merged one, four as first, the two between
// (the later first) and last; a type the item leaves out never shows.
TEST_F(ShopScreenTest, ABundleLaysItsRewardsOverItsContainers) {
    // The rewards are edited in the live catalogue before the scene loads, so the items are laid
    // out from the changed lists.
    auto& shop = liveops::DadoriRora::ShopManager()->GameShop();
    auto starter = shop.sections[1].products[0];
    auto boosters = shop.sections[1].products[1];
    ASSERT_EQ(starter->id, "starter_shop");
    starter->reward.items.resize(2);                                                         // coins, magnet
    // The booster bundle now has four rewards: the starter's 2,000 coins followed by its own
    // magnets, cannons and shuffles.
    boosters->reward.items.insert(boosters->reward.items.begin(), starter->reward.items[0]); // coins first
    OpenMenuShop();
    const std::string c = kMenuContent;
    // Collects the amount labels inside one container, in sibling order. A missing or switched-off
    // container gives an empty list, so it can never match an expected amount.
    auto cells = [&](const std::string& path) {
        std::vector<std::string> amounts;
        platform::SceneObject* box = platform::SceneObject::Find(c + path);
        if (!box || !box->activeSelf()) return amounts;
        for (int i = 0; i < box->transform()->childCount(); ++i)
            amounts.push_back(
                UiQuery::Text(c + path + "/" + box->transform()->GetChild(i)->gameObject()->name() + "/Amount/Label"));
        return amounts;
    };
    EXPECT_EQ(cells("starter_shop/Primary"), Lines{"2,000"});
    EXPECT_EQ(cells("starter_shop/Merged"), Lines{"x1"});
    EXPECT_FALSE(Active(c + "starter_shop/Secondary"));
    EXPECT_FALSE(Active(c + "starter_shop/Tertiary"));
    // Coins, magnets, cannons, shuffles.
    EXPECT_EQ(cells("bundle_boosters/Primary"), Lines{"2,000"});
    // Four rewards spread as one, two and one: the coins lead in the primary container and two
    // share the secondary. The merged container belongs to the case of two rewards, so it stays
    // off.
    EXPECT_EQ(cells("bundle_boosters/Secondary").size(), 2u);
    EXPECT_FALSE(Active(c + "bundle_boosters/Merged"));
    auto* bundle = UiQuery::Find<offers::TlShopBundleItemUI>(c + "bundle_boosters");
    ASSERT_NE(bundle, nullptr);
    // Leaving out the coins brings four rewards down to three, which take one container each.
    // Refresh is needed because the item has already been laid out with the coins.
    bundle->excludedRewardTypes = {persistence::RewardType::Coins};
    bundle->Refresh();
    EXPECT_EQ(cells("bundle_boosters/Primary"), Lines{"x2"}) << "no coins: the magnets lead";
    EXPECT_EQ(cells("bundle_boosters/Secondary"), Lines{"x2"});
    EXPECT_EQ(cells("bundle_boosters/Tertiary"), Lines{"x2"});
}

// With no coins the revive's pay button opens the shop over the paused level; a coin pack bought there pays the
// revive.
TEST_F(ShopScreenTest, WithNoCoinsTheReviveOpensTheShopACoinPackIsBoughtAndTheReviveIsPaid) {
    // Spending the whole balance gives an exact start of 0, whatever a new player is given.
    Ext::SpendCoins(Ext::GetCoinsAmount(), "test", true);
    ASSERT_EQ(Ext::GetCoinsAmount(), 0);
    // The first revive of all is free: this one is paid.
    auto progression = persistence::Progression::Load();
    // Saved before the level's scene is loaded, so the revive finds the free one already spent.
    progression->FreeReviveUsed = true;
    persistence::Progression::Save(progression);
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::GamePlay));
    Step(3);
    // The failure is announced on the message bus instead of being played out; the second that
    // follows lets the revive window come up before its button is tapped.
    Kettlevane::Essentials::MessageBusStatic::Bus().Send(ge::Failed{1});
    harness.AdvanceSeconds(1);
    Step(2);
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Pay"));
    Step(2);
    ASSERT_TRUE(Active("ShopCanvas/ShopPanel")) << "no coins: the shop opens";
    EXPECT_EQ(platform::Time::timeScale(), 0);
    ASSERT_TRUE(UiQuery::Tap(std::string(kGameContent) + "coins_s/Buy"));
    Step(6);
    // The small pack adds 1000 to a balance of 0. The purchase has also closed the shop, but the
    // revive window is still there for the second tap on Pay.
    EXPECT_EQ(Ext::GetCoinsAmount(), 1000);
    EXPECT_FALSE(Active("ShopCanvas/ShopPanel")) << "a purchase closes the shop";
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_EQ(Count("shop_opened"), 1);
    EXPECT_EQ(Count("shop_product_clicked"), 1);
    ASSERT_TRUE(UiQuery::Tap("GameCanvas/Revive/Panel/Pay"));
    Step(3);
    // The first tap on Pay opened the shop, this one takes coins. The check asks for any drop
    // below 1000, so a change of the revive's price does not break it.
    EXPECT_LT(Ext::GetCoinsAmount(), 1000) << "the revive is paid";
}

// A booster with no stock: its button opens the pop-up selling a pack for coins, over the paused level.
class BoosterPopupTest : public ShopScreenTest {
protected:
    // A level past every booster's tutorial, `coins` held and no booster in stock.
    void StartLevel(int coins) {
        // Progress, coins and stock are all written before the scene is loaded, so the level
        // starts with them.
        auto progression = persistence::Progression::Load();
        progression->CurrentLevel = 20;
        persistence::Progression::Save(progression);
        // Emptying the balance first makes `coins` the exact amount held, which the tests at the
        // edge of a price depend on.
        Ext::SpendCoins(Ext::GetCoinsAmount(), "test", true);
        Ext::EarnCoins(coins, "test", true);
        // Adjusting by minus the amount held brings any stock to zero: with 2 magnets the change
        // is -2, with none it is 0.
        for (const char* kind : {"Shuffle", "Magnet", "Cannon"})
            Ext::AdjustBooster(kind, -Ext::GetBoosterAmount(kind), persistence::TransactionCost::Debug(), true);
        ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::GamePlay));
        Step(3);
    }
    void TapBooster(const std::string& kind) {
        ASSERT_TRUE(UiQuery::Tap("GameCanvas/Boosters/" + kind));
        Step(1);
    }
};

TEST_F(BoosterPopupTest, APackBoughtWithExactlyItsPriceFillsTheStockAndResumesTheLevel) {
    StartLevel(1800);
    std::vector<persistence::TransactionReceipt> receipts;
    // Subscribed after StartLevel, so the coins and boosters moved during the set-up are not among
    // the receipts.
    const auto token = persistence::InventoryEvents::OnInventoryChanged.Subscribe(
        [&](const persistence::TransactionReceipt& r) { receipts.push_back(r); });
    int purchased = 0;
    struct Listener {
        int* count;
        // Adds 1 for a message with the right cost and 100 for any other, so a final count of 1
        // proves a single purchase at 1800: two right ones would give 2, a wrong one at least 100.
        void On(const ge::PowerUpPurchased& m) { *count += m.Cost == 1800 ? 1 : 100; }
    } listener{&purchased};
    Kettlevane::Essentials::MessageBusStatic::Bus().Bind<ge::PowerUpPurchased>(&listener, &Listener::On);
    TapBooster("Magnet");
    const std::string popup = "ShopCanvas/BoosterPopupMagnet/Popup";
    ASSERT_TRUE(Active(popup));
    EXPECT_EQ(platform::Time::timeScale(), 0);
    EXPECT_EQ(UiQuery::Text(popup + "/Panel/Buy/Price/Label"), "1,800");
    EXPECT_EQ(UiQuery::Text(popup + "/Panel/Booster/Amount/Label"), "x3");
    EXPECT_EQ(UiQuery::Text(popup + "/Panel/Get/Label"), "Get x3");
    ASSERT_TRUE(UiQuery::Tap(popup + "/Panel/Buy"));
    Step(1);
    // Both subscriptions refer to locals of this test, so they are removed before the assertions
    // below, which may leave the function early.
    Kettlevane::Essentials::MessageBusStatic::Bus().UnBind<ge::PowerUpPurchased>(&listener, &Listener::On);
    persistence::InventoryEvents::OnInventoryChanged.Unsubscribe(token);
    EXPECT_FALSE(Active(popup));
    EXPECT_EQ(platform::Time::timeScale(), 1);
    EXPECT_EQ(Ext::GetCoinsAmount(), 0);
    EXPECT_EQ(Ext::GetBoosterAmount("Magnet"), 3);
    EXPECT_EQ(UiQuery::Text("GameCanvas/Boosters/Magnet/Unlocked/Count/Amount"), "3");
    EXPECT_EQ(purchased, 1);
    // One purchase writes two receipts in a fixed order: the coins spent, then the boosters
    // gained. The size is asserted because both are indexed next.
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[0].Cost.Placement, "booster_1_purchase");
    EXPECT_EQ(receipts[0].Cost.UnitCost, 1);
    ASSERT_TRUE(receipts[0].Cost.EventContext);
    EXPECT_EQ(receipts[0].Cost.EventContext->count("booster_name"), 1u);
    // The booster's unit cost is the pack's price divided by its size, 1800 / 3 = 600, while a
    // coin's unit cost is 1.
    EXPECT_EQ(receipts[1].Cost.UnitCost, 600) << "1800 coins for 3 boosters";
    EXPECT_EQ(receipts[1].Amount, 3);
}

TEST_F(BoosterPopupTest, OneCoinShortOpensTheShopOverThePopupWhichWaitsPaused) {
    // One less than the pack's 2,600, the nearest balance that must still be refused; the test
    // above covers a balance equal to the price.
    StartLevel(2599);
    TapBooster("Cannon");
    const std::string popup = "ShopCanvas/BoosterPopupCannon/Popup";
    ASSERT_TRUE(Active(popup));
    EXPECT_EQ(UiQuery::Text(popup + "/Panel/Buy/Price/Label"), "2,600");
    ASSERT_TRUE(UiQuery::Tap(popup + "/Panel/Buy"));
    Step(1);
    EXPECT_TRUE(Active("ShopCanvas/ShopPanel")) << "too few coins: the shop";
    EXPECT_TRUE(Active(popup)) << "the pop-up waits beneath";
    EXPECT_EQ(Ext::GetCoinsAmount(), 2599);
    EXPECT_EQ(Ext::GetBoosterAmount("Cannon"), 0);
    // Leaving the shop without buying: the pop-up is still open and the level still paused.
    ASSERT_TRUE(UiQuery::Tap("ShopCanvas/ShopPanel/Close"));
    Step(1);
    EXPECT_TRUE(Active(popup));
    // The shop and the pop-up both pause the level, so closing the one on top must not resume it
    // while the other is open. Closing the pop-up as well brings the scale back to 1.
    EXPECT_EQ(platform::Time::timeScale(), 0);
    ASSERT_TRUE(UiQuery::Tap(popup + "/Panel/Close"));
    Step(1);
    EXPECT_FALSE(Active(popup));
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

TEST_F(BoosterPopupTest, CoinsBoughtInTheShopThenBuyThePack) {
    StartLevel(1000);
    TapBooster("Shuffle");
    const std::string popup = "ShopCanvas/BoosterPopupShuffle/Popup";
    ASSERT_TRUE(UiQuery::Tap(popup + "/Panel/Buy"));
    Step(1);
    ASSERT_TRUE(UiQuery::Tap(std::string(kGameContent) + "coins_s/Buy"));
    Step(6);
    EXPECT_FALSE(Active("ShopCanvas/ShopPanel")) << "a purchase closes the shop";
    // 1000 held plus 1000 from the small pack. The shop has closed by itself, yet the pop-up
    // beneath remains open and keeps the level paused.
    ASSERT_EQ(Ext::GetCoinsAmount(), 2000);
    ASSERT_TRUE(Active(popup));
    EXPECT_EQ(platform::Time::timeScale(), 0);
    ASSERT_TRUE(UiQuery::Tap(popup + "/Panel/Buy"));
    Step(1);
    // 2000 less the pack's price of 1800. The pop-up must use the balance as it is at this tap,
    // not the 1000 it opened with.
    EXPECT_EQ(Ext::GetCoinsAmount(), 200);
    EXPECT_EQ(Ext::GetBoosterAmount("Shuffle"), 3);
    EXPECT_EQ(platform::Time::timeScale(), 1);
}

// The shop's look, pinned by committed images (TESSALOOP_UPDATE_GOLDEN=1 rewrites them):
//  TESSALOOP_UPDATE_GOLDEN=1 build/ci/content_tests --gtest_filter='*ShopScreenLook*'
using ShopScreenLookTest = ShopScreenTest;

// The alias shares the fixture class but gives these tests a suite name of their own, so a filter
// can pick the image tests alone.
TEST_F(ShopScreenLookTest, TheMenuShopAtTheTopAndScrolledAndOnTallAndWideScreens) {
    OpenMenuShop();
    Expect("shop_menu_top", 540, 960);
    ScrollToEnd("MainMenuCanvas/ShopPanel");
    harness.StepFrames(1);
    Expect("shop_menu_scrolled", 540, 960);
    for (auto [w, h] : {std::pair{1080, 2340}, std::pair{1280, 960}}) {
        // The size is changed before the shop is opened again, so the scene is built for the new
        // screen and not stretched from the old one.
        Resize(w, h);
        OpenMenuShop();
        Expect("shop_menu_top", w, h);
    }
}

TEST_F(ShopScreenLookTest, TheMenuShopInJapanese) {
    ::shell::Localization::SetLanguage("JA");
    // The language is already Japanese when the scene loads, so this pins the texts as first
    // built; switching with the shop open is tested above.
    OpenMenuShop();
    Expect("shop_menu_top_ja", 540, 960);
    ::shell::Localization::SetLanguage("EN");
}

TEST_F(ShopScreenLookTest, TheInGameShopOverThePausedLevel) {
    // The shop button shows with the out-of-coins variant that sends players to the shop.
    remote->GetConfig<persistence::OocData>()->GetData()->OocVariant = "control";
    // Loaded after the variant is set, so the level decides on its shop button with the new value.
    ASSERT_TRUE(harness.LoadScene(content::shell::ShellSceneNames::GamePlay));
    Step(3);
    ASSERT_TRUE(UiQuery::Tap("ShopCanvas/ShopButton"));
    Step(2);
    EXPECT_EQ(platform::Time::timeScale(), 0);
    Expect("shop_in_game", 540, 960);
    ASSERT_TRUE(UiQuery::Tap("ShopCanvas/ShopPanel/Close"));
    Step(1);
    EXPECT_EQ(platform::Time::timeScale(), 1) << "the level resumes";
}

using BoosterPopupLookTest = BoosterPopupTest;

TEST_F(BoosterPopupLookTest, TheCannonPackOverThePausedLevel) {
    // 100 coins do not cover the cannon pack's 2,600, so the image pins the pop-up as a player who
    // cannot afford it sees it.
    StartLevel(100);
    TapBooster("Cannon");
    Expect("booster_popup", 540, 960);
}

} // namespace
