/*
 * Drives the reward claim panel from showing rewards to the completion callback, along with the
 * icon grid and the amount texts it relies on. ShowRewards fills the grid and shows the panel,
 * Collect hands the icons to a distributor, and the panel hides and completes when the flights are
 * over. Tests that fly icons first register a target and call Construct with a distributor, then
 * step frames until Collection is done. The counters started, completed and reached record how
 * often the callbacks ran.
 */
#include "foundation/localization/LocalizationExtention.h"
#include "persistence/claim/RewardVisualsSO.h"
#include "persistence/claim/UIClaimReward.h"
#include "persistence/flights/FlightFixture.h"

namespace {

using namespace persistence;
using Kettlevane::Essentials::LocalizationExtention;

// Builds a panel with its own grid, button and window opener. The parent starts inactive, so
// PanelShown turns true only when the panel itself activates it.
class ClaimPanelTest : public fixture::FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        // The visuals are cached statically. The cache is cleared before and after a test so that
        // no test reads visuals loaded by another.
        RewardVisualsSO::ResetCache();
        grid = std::make_shared<RewardDynamicGrid>();
        // Icons need a real scene object behind their transform, because the grid hands out the
        // coin icon's transform and the distributor flies from it.
        grid->createIcon = [this] {
            auto icon = std::make_shared<UIRewardIcon>();
            auto* object = platform::SceneObject::Create("RewardIcon");
            icon->transform = platform::Handle<platform::Transform>(object->transform());
            return icon;
        };
        panel.rewardGrid = grid;
        auto* parent = platform::SceneObject::Create("ClaimPanel");
        parent->SetActive(false);
        panel.parent = platform::Handle<platform::Transform>(parent->transform());
        auto* button = platform::SceneObject::Create("ClaimButton");
        panel.claimButtonParent = platform::Handle<platform::Transform>(button->transform());
        auto prototype = std::make_shared<UIDistributorWindow>();
        prototype->defLookup.Delay = 0.1f;
        prototype->defLookup.CourierParams = Flight(0.3f);
        windows->prototype = prototype;
    }
    void TearDown() override {
        RewardVisualsSO::ResetCache();
        FlightTest::TearDown();
    }
    bool PanelShown() const { return panel.parent->gameObject()->activeSelf(); }

    std::shared_ptr<RewardDynamicGrid> grid;
    UIClaimReward panel;
    std::shared_ptr<fixture::FakeOpener<UIDistributorWindow>> windows =
        std::make_shared<fixture::FakeOpener<UIDistributorWindow>>();
    int completed = 0;
    int started = 0;
};

TEST_F(ClaimPanelTest, TheGridMergesAndOrdersTheRewards) {
    // Rewards of one type are added together: 100 + 50 coins give a single icon reading 150, so
    // three entries make two icons.
    grid->Initialize({{RewardType::Coins, 100}, {RewardType::Magnet, 1}, {RewardType::Coins, 50}});
    auto icons = grid->GetRewardIcons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->AmountText(), "150");
    EXPECT_EQ(icons[0]->Sprite(), "icon_coins_pile");
    EXPECT_EQ(icons[1]->AmountText(), "x1");
    EXPECT_EQ(grid->GetCoinTransform(), icons[0]->transform.Get());

    // A second Initialize replaces the earlier icons. The order comes from the reward type and not
    // from the input: lives, then coins, then the magnet, although the magnet was given first.
    grid->Initialize({{RewardType::Magnet, 1}, {RewardType::Coins, 10}, {RewardType::InfiniteLives, 30}});
    icons = grid->GetRewardIcons();
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0]->AmountText(), "30" + LocalizationExtention::MinutesShort());
    EXPECT_EQ(icons[1]->Reward()->Type, RewardType::Coins);
    EXPECT_EQ(icons[2]->Reward()->Type, RewardType::Magnet);
}

TEST_F(ClaimPanelTest, AmountTextsAndTieredIcons) {
    const std::string h = LocalizationExtention::HoursShort(), m = LocalizationExtention::MinutesShort();
    struct Case {
        RewardType type;
        int amount;
        std::string text;
    };
    // Lives are given in minutes. 99 stays in minutes, 120 becomes 2 hours, and 150 also shows 2
    // hours because the remaining 30 minutes are dropped. Coins get a thousands separator, other
    // counts an x in front.
    for (const Case& c : {Case{RewardType::InfiniteLives, 120, "2" + h}, Case{RewardType::InfiniteLives, 99, "99" + m},
                          Case{RewardType::InfiniteLives, 150, "2" + h}, Case{RewardType::Coins, 5000, "5,000"},
                          Case{RewardType::Shuffle, 3, "x3"}})
        EXPECT_EQ(RewardVisualExtension::GetAmountText(c.type, c.amount), c.text) << c.amount;
    EXPECT_EQ(RewardVisualExtension::GetIcon(RewardType::Coins, 999), "icon_coins_pile");
    EXPECT_EQ(RewardVisualExtension::GetIcon(RewardType::Coins, 1000), "icon_coins_chest");
    EXPECT_EQ(RewardVisualExtension::GetIcon(RewardType::BattlePass, 1), "");
    // Two tiers share the threshold 100 to fix the tie: the first listed wins at exactly 100,
    // while 50 reaches neither and falls back to the base icon.
    RewardVisual tiers{RewardType::Coins, "", "base", {{100, "a"}, {100, "b"}}};
    EXPECT_EQ(tiers.GetIcon(50), "base");
    EXPECT_EQ(tiers.GetIcon(100), "a");
}

TEST_F(ClaimPanelTest, AnEmptyListCompletesAtOnce) {
    // With nothing to claim, the callback runs inside ShowRewards itself, before a frame passes,
    // and the panel stays hidden.
    panel.ShowRewards(
        {}, [this] { ++completed; }, nullptr);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(panel.IsOngoing());
    EXPECT_FALSE(PanelShown());
}

TEST_F(ClaimPanelTest, ClaimingFliesTheIconsOnceThenCompletes) {
    Target({RewardType::Magnet, RewardType::Coins});
    auto distributor = std::make_shared<Distributor>(windows, nullptr);
    panel.Construct(distributor);
    panel.ShowRewards(
        {{RewardType::Coins, 20}, {RewardType::Magnet, 2}}, [this] { ++completed; }, [this] { ++started; });
    EXPECT_TRUE(panel.IsOngoing());
    EXPECT_TRUE(PanelShown());
    // The shown amount is held back first, so the counter does not include the 20 coins before
    // their icon lands.
    EXPECT_EQ(held[0], std::make_pair(RewardType::Coins, 20));
    panel.Collect();
    // A second tap during the collection has to be ignored. Otherwise a second window would open
    // and the callbacks would run twice.
    panel.Collect();
    EXPECT_EQ(windows->opened, 1);
    EXPECT_FLOAT_EQ(panel.claimButtonParent->localScale().x, 0);
    FramesUntil(panel.Collection());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(reached, 2);
    EXPECT_FALSE(panel.IsOngoing());
    EXPECT_FALSE(PanelShown());
}

TEST_F(ClaimPanelTest, WithoutADistributorClaimingCompletesAtOnce) {
    panel.ShowRewards(
        {{RewardType::Coins, 20}}, [this] { ++completed; }, nullptr);
    // Construct was not called, so there is nothing to fly the icons, and completion happens
    // within Collect with no frames stepped.
    panel.Collect();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(panel.IsOngoing());
}

// A failure inside the collection must not leave the panel up and its caller waiting for ever.
TEST_F(ClaimPanelTest, AFailureDuringTheCollectionStillCompletesThePanel) {
    Target({RewardType::Magnet});
    panel.Construct(std::make_shared<Distributor>(windows, nullptr));
    // The exception is thrown from inside the running collection. It should be reported once on
    // the bridge and go no further, with the panel still closing and completing.
    panel.animatorTrigger = [](const std::string&) { throw std::runtime_error("animator broke"); };
    panel.ShowRewards(
        {{RewardType::Magnet, 1}}, [this] { ++completed; }, nullptr);
    panel.Collect();
    FramesUntil(panel.Collection());
    EXPECT_EQ(bridge->Count("animator broke"), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(panel.IsOngoing());
    EXPECT_FALSE(PanelShown());
}

} // namespace
