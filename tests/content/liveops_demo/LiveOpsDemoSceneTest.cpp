// The live-operations client's sample scene as `--demo liveops` builds it, headless: over the shipped offers
// document and the SDK stand-in's store, one offer of each type is shown through the sample pop-ups and bought with
// their buttons, and what it gives lands in the sample inventory (kept in the demo's own store, not the game's).
#include "content/GoldenImage.h"
#include "content/shell/ShellSceneFixture.h"

#include "content/liveops_demo/LiveOpsDemo.h"
#include "liveops/ClientReset.h"
#include "liveops/client/DadoriRora.h"
#include "liveops/features/NPO.h"
#include "liveops/features/Spin.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/Screen.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/TextMeasurers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using content::liveopsdemo::Root;
using platform::ui::UiQuery;

// Each test starts from a reset client and a demo built over an empty folder. Show opens an offer,
// Popup names the objects to tap, Step lets the client and the scene catch up, and Held measures
// what a purchase gave.
class LiveOpsDemoSceneTest : public fixture::ShellSceneTest {
protected:
    void SetUp() override {
        liveops::testing::ResetClient();
        fixture::ShellSceneTest::SetUp();
        StartShippedServices();
        // The store's products are loaded before the demo is built. The shop test later reads its
        // expected price from this same store, so the label and the expectation share one source.
        platform::sdk::TolmicBrask::Backend().GetStore().LoadCatalogueFromFile(
            *platform::Assets::FullPath("sdk/products.json"));
        platform::render::RenderSystems::Reset();
        // The render size and the input size must agree, and both must match the 540x960 reference
        // images that the tests compare with.
        platform::render::Screen::SetResolution(540, 960);
        platform::input::Input::SetScreenSize(540, 960);
        // One font object serves both text measurement and the image comparisons, so the laid-out
        // text and the drawn text have the same metrics.
        fonts = std::make_shared<platform::sdl::SdlFonts>();
        platform::ui::TextMeasurement::Set(fonts);
        platform::ui::UiSystem::Install(harness.engine());
        // The process id keeps test processes running side by side out of each other's folder.
        // Removing the folder first drops leftovers, which the tests rely on when they expect an
        // empty inventory.
        folder = std::filesystem::temp_directory_path() / ("liveops_demo_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        demo = content::liveopsdemo::BuildLiveOpsDemo(folder.string());
        // Initialisation finishes over several steps, so the loop stops at the first step that
        // completes it and gives up after 600. The assertion then ends the set-up, and the test
        // body does not run.
        for (int i = 0; i < 600 && !liveops::DadoriRora::IsInitialized(); ++i)
            Step();
        ASSERT_TRUE(liveops::DadoriRora::IsInitialized());
    }
    // The demo goes first, while the UI, render and input systems it was built on still exist. Its
    // folder is deleted last, when nothing of the demo is left to use it.
    void TearDown() override {
        demo.reset();
        platform::ui::UiSystem::ResetStatics();
        platform::render::RenderSystems::Reset();
        platform::render::Screen::Reset();
        platform::input::Input::Reset();
        liveops::testing::ResetClient();
        fixture::ShellSceneTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The executor is drained before each frame, not once per call, so work queued during one
    // frame runs ahead of the next. Work queued by the last frame waits for the next Step, which
    // is why a tap is followed by several.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            platform::sdk::TolmicBrask::Backend().Executor().DrainAll();
            harness.StepFrames(1);
        }
    }
    // Builds a path only and does not check that the object exists. Popup("Buy") gives the root
    // followed by "/Popup/Buy", and an empty child gives the pop-up itself.
    static std::string Popup(const std::string& child = "") {
        return std::string(Root) + "/Popup" + (child.empty() ? "" : "/" + child);
    }
    // Forced open, as the debugger does; the queue hands it to the sample factory.
    std::shared_ptr<liveops::IFeature> Show(const std::string& id) {
        auto feature = liveops::DadoriRora::GetFeatureClient()->GetFeatureById(id);
        // ASSERT macros need a function returning void, so a missing feature is recorded here and
        // null is returned for the caller to assert on. A failed trigger is recorded too, but the
        // feature is still returned.
        EXPECT_NE(feature, nullptr) << id;
        if (!feature) return nullptr;
        EXPECT_TRUE(feature->TryTrigger("debug", true));
        Step(2);
        EXPECT_NE(platform::SceneObject::Find(Popup()), nullptr) << id;
        return feature;
    }
    // Adds up the amounts of all items whatever their names, so a test can see that a reward
    // arrived without knowing which item an offer gives.
    int Held() const {
        int total = 0;
        for (const auto& [name, amount] : demo->inventory->Items())
            total += amount;
        return total;
    }

    std::filesystem::path folder;
    std::shared_ptr<content::liveopsdemo::LiveOpsDemo> demo;
    std::shared_ptr<platform::sdl::SdlFonts> fonts;
};

TEST_F(LiveOpsDemoSceneTest, OneOfferOfEachTypeIsShownAndBoughtThroughTheSamplePopups) {
    EXPECT_EQ(UiQuery::Text(std::string(Root) + "/Panel/Inventory"), "Inventory: empty");
    struct Case {
        const char* id;
        const char* button;
        std::vector<std::string> statuses; // among those heard
    } cases[] = {{"starter_pack", "Buy", {"PurchaseRewarded"}},
                 {"duo_deal", "Buy0", {"SubFeaturePurchaseSuccess"}},
                 {"coin_journey", "Steps/Step0/Buy", {"SubFeaturePurchaseSuccess"}},
                 {"lucky_wheel", "Spin", {"SpinCompleted", "PurchaseRewarded"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto feature = Show(c.id);
        ASSERT_NE(feature, nullptr);
        std::vector<std::string> heard;
        // Subscribed after Show, so statuses raised by opening the offer are not heard, only those
        // from the purchase on. Their order is not checked, and further statuses are allowed.
        const auto token = feature->statusChanged().Subscribe(
            [&heard](const std::string& status, liveops::IFeature&) { heard.push_back(status); });
        // Taken anew for each case, because the inventory keeps growing over the four purchases.
        const int before = Held();
        ASSERT_TRUE(UiQuery::Tap(Popup(c.button))) << UiQuery::Text(Popup("Title"));
        Step(std::string(c.button) == "Spin" ? 120 : 6); // the wheel turns for 1.5 s
        for (const auto& status : c.statuses)
            EXPECT_NE(std::find(heard.begin(), heard.end(), status), heard.end())
                << status << " in " << ::testing::PrintToString(heard);
        EXPECT_GT(Held(), before) << "the reward is in the sample inventory";
        if (std::string(c.button) == "Spin") {
            // With a start position of 0, rfind can match only at the very beginning, so this is a
            // prefix test. The prize named after it is left open.
            EXPECT_EQ(UiQuery::Text(Popup("Result")).rfind("You've got ", 0), 0u) << UiQuery::Text(Popup("Result"));
        }
        // The handler refers to heard, which ends with this pass of the loop, so it must be
        // removed before then.
        feature->statusChanged().Unsubscribe(token);
        // The purchase may already have taken the pop-up away, so Close is tapped only if one is
        // still there. Either way the next case starts without it.
        if (platform::SceneObject::Find(Popup())) {
            ASSERT_TRUE(UiQuery::Tap(Popup("Close")));
        }
        Step(2);
    }
    EXPECT_NE(UiQuery::Text(std::string(Root) + "/Panel/Inventory"), "Inventory: empty");
    EXPECT_FALSE(platform::storage::SettingsStore::Instance().HasKey(liveops::demo::SampleInventory::KeysEntry))
        << "the demo keeps its inventory out of the game's store";
    // A second store opened on the demo's folder must yield the same items as the live inventory,
    // which shows that the purchases were written there and not just held in memory.
    platform::storage::SettingsStore reopened(folder.string());
    EXPECT_EQ(liveops::demo::SampleInventory(reopened).Items(), demo->inventory->Items());
}

// The pop-ups as a tester sees them: a set with its sub-offers and buy-all, and the wheel after its spin.
TEST_F(LiveOpsDemoSceneTest, TheSetAndWheelPopupsLook) {
    // A fixed source makes the wheel stop at the same place on each run, without which the image
    // after the spin could not be compared.
    liveops::Spin::SetRandomSource([](std::int64_t) { return 0; });
    ASSERT_NE(Show("duo_deal"), nullptr);
    Step(2);
    content_tests::ExpectFrameMatchesGolden(fonts, 540, 960, "liveops_demo/golden", "demo_set_540x960.png");
    ASSERT_TRUE(UiQuery::Tap(Popup("Close")));
    ASSERT_NE(Show("lucky_wheel"), nullptr);
    ASSERT_TRUE(UiQuery::Tap(Popup("Spin")));
    Step(120);
    content_tests::ExpectFrameMatchesGolden(fonts, 540, 960, "liveops_demo/golden", "demo_wheel_540x960.png");
    // The source belongs to the class and not to one wheel, so it is taken out again to keep it
    // from reaching later tests.
    liveops::Spin::SetRandomSource(nullptr);
}

// The badges row: the offer that asks for a badge gets one; its tap opens the offer, and buying it hides the badge.
TEST_F(LiveOpsDemoSceneTest, ABadgeOpensItsOfferAndHidesOnceBought) {
    const std::string badge = std::string(Root) + "/Panel/Badges/starter_pack";
    ASSERT_NE(platform::SceneObject::Find(badge), nullptr);
    EXPECT_EQ(UiQuery::Text(badge + "/Label"),
              liveops::DadoriRora::GetFeatureClient()->GetFeatureById("starter_pack")->name());
    ASSERT_TRUE(UiQuery::Tap(badge));
    Step(2);
    ASSERT_NE(platform::SceneObject::Find(Popup()), nullptr);
    ASSERT_TRUE(UiQuery::Tap(Popup("Buy")));
    Step(6);
    EXPECT_EQ(platform::SceneObject::Find(badge), nullptr) << "a bought single offer shows no badge";
}

// The sample shop: sections and cards from the shipped shop document, the price buttons by price type, and a store
// purchase whose items land in the sample inventory.
TEST_F(LiveOpsDemoSceneTest, TheSampleShopListsTheCatalogueAndBuysAStoreProduct) {
    ASSERT_TRUE(UiQuery::Tap(std::string(Root) + "/Panel/Buttons/Shop"));
    Step(2);
    const std::string content = std::string(Root) + "/Shop/View/Content/";
    EXPECT_EQ(UiQuery::Text(content + "Coins"), "Coins");
    // The store's product id differs from the shop's own: the product is looked up as
    // "tessaloop_coins_s", while its card is named "coins_s". The expected tag and reward come
    // from the loaded product, not from literals.
    auto* coins = liveops::DadoriRora::ShopManager()->GetProductByIapId("tessaloop_coins_s").get();
    ASSERT_NE(coins, nullptr);
    auto storeProduct = platform::sdk::TolmicBrask::Backend().GetStore().FindProduct("tessaloop_coins_s");
    ASSERT_TRUE(storeProduct.has_value());
    EXPECT_EQ(UiQuery::Text(content + "coins_s/Buy/Label"), storeProduct->LocalizedPrice);
    EXPECT_EQ(UiQuery::Text(content + "coins_s/Badge/Label"), coins->tags.front());
    EXPECT_EQ(UiQuery::Text(content + "coins_s/Rewards"),
              std::to_string(coins->reward.items[0].quantity) + " " + coins->reward.items[0].name);
    EXPECT_NE(UiQuery::Text(content + "starter_shop/Rewards").find(" x"), std::string::npos) << "a bundle lists x{n}";
    EXPECT_EQ(platform::SceneObject::Find(content + "free_coins/Buy"), nullptr) << "a video price has no sample button";
    content_tests::ExpectFrameMatchesGolden(fonts, 540, 960, "liveops_demo/golden", "demo_shop_540x960.png");

    // Only cards inside the scroll view are reported as shown, each once; scrolling down reports the last one.
    auto shown = [] {
        // Reads the whole analytics log on each call, so the counts are cumulative. A card
        // reported again after scrolling would count 2 instead of 1.
        std::vector<std::string> ids;
        for (const auto& entry :
             platform::sdk::TolmicBrask::Backend().Analytics().Find("custom_event", "shop_product_shown"))
            ids.push_back(entry.data.at("context").value("shop_product_id", std::string()));
        return ids;
    };
    Step(2);
    auto before = shown();
    EXPECT_EQ(std::count(before.begin(), before.end(), "coins_s"), 1);
    EXPECT_EQ(std::count(before.begin(), before.end(), "free_coins"), 0);
    auto* scroll = UiQuery::Find<platform::ui::ScrollRect>(std::string(Root) + "/Shop/View");
    ASSERT_NE(scroll, nullptr);
    // Position 0 is the bottom of the list and 1 the top.
    scroll->SetVerticalNormalizedPosition(0);
    Step(2);
    auto after = shown();
    EXPECT_EQ(std::count(after.begin(), after.end(), "free_coins"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "coins_s"), 1);
    // Back to the top, so that the coins card is in view again for the tap on its price button.
    scroll->SetVerticalNormalizedPosition(1);
    Step(2);

    ASSERT_TRUE(UiQuery::Tap(content + "coins_s/Buy"));
    Step(6);
    // An exact amount can be expected because this test starts with an empty inventory and buys
    // nothing else.
    EXPECT_EQ(demo->inventory->Amount(coins->reward.items[0].name), coins->reward.items[0].quantity);
    ASSERT_TRUE(UiQuery::Tap(std::string(Root) + "/Shop/Close"));
    Step(1);
    EXPECT_EQ(platform::SceneObject::Find(std::string(Root) + "/Shop"), nullptr);
}

// The step pop-up: a card per step, only the current one buys; once bought it shrinks away (an endless offer's goes to
// the bottom) and the next card slides up, unlocked.
TEST_F(LiveOpsDemoSceneTest, TheStepPopupUnlocksTheNextCardOnceOneIsBought) {
    auto y = [](const std::string& path) {
        auto* o = platform::SceneObject::Find(path);
        // The current card rests at 0, so a missing card answers 1 and fails the comparisons below
        // instead of passing for a card in place.
        return o ? o->GetComponent<platform::ui::RectTransform>()->anchoredPosition().y : 1.0f;
    };
    for (const bool endless : {true, false}) {
        SCOPED_TRACE(endless ? "endless" : "not endless");
        auto npo = std::dynamic_pointer_cast<liveops::NPO>(
            liveops::DadoriRora::GetFeatureClient()->GetFeatureById("coin_journey"));
        ASSERT_NE(npo, nullptr);
        // Set before Show, so the pop-up opens with this mode. Both passes use the same feature,
        // and the second goes on from the step that the first one's purchase reached.
        npo->isEndless = endless;
        const int first = npo->CurrentStep(), count = npo->TotalChainSteps();
        // Counts cards from the current step and wraps at the end of the chain. With 5 steps and
        // the current one at 4, card(0) is Step4 and card(1) is (4 + 1) % 5, Step0.
        const auto card = [&](int k) { return Popup("Steps/Step" + std::to_string((first + k) % count)); };
        ASSERT_NE(Show("coin_journey"), nullptr);
        EXPECT_EQ(y(card(0)), 0.0f);
        EXPECT_NE(platform::SceneObject::Find(card(1) + "/Locked"), nullptr);
        EXPECT_FALSE(UiQuery::Tap(card(1) + "/Buy")) << "a later step is locked";
        // The image is compared in the first pass only, before this test has bought a step. The
        // second pass starts further along the chain and would show other cards.
        if (endless)
            content_tests::ExpectFrameMatchesGolden(fonts, 540, 960, "liveops_demo/golden", "demo_steps_540x960.png");
        ASSERT_TRUE(UiQuery::Tap(card(0) + "/Buy"));
        // Long enough for the shrinking and sliding to finish. The next card's position is
        // compared with exactly 0, so a card still moving would fail.
        Step(40);
        EXPECT_EQ(y(card(1)), 0.0f) << "the next step slid up";
        EXPECT_NE(platform::SceneObject::Find(card(1) + "/Buy"), nullptr) << "and is unlocked";
        if (endless) {
            EXPECT_LT(y(card(0)), y(card(count - 1))) << "the bought card went to the bottom";
        } else {
            EXPECT_EQ(platform::SceneObject::Find(card(0)), nullptr) << "the bought card is gone";
        }
        ASSERT_TRUE(UiQuery::Tap(Popup("Close")));
        Step(2);
    }
}

} // namespace
