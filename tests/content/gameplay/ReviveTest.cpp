#include "BoosterFixture.h"
#include "gameplay/board/BoardCollision.h"
#include "gameplay/grid/GridSlotManager.h"
#include "platform/core/LayerMask.h"
#include "platform/render/Outline.h"

namespace gameplay_tests {
namespace {

using Revive = BoosterFixture;
constexpr auto Red = ItemTypesEnum::Color1_Red, Blue = ItemTypesEnum::Color2_LightBlue,
               Yellow = ItemTypesEnum::Color3_Yellow, Green = ItemTypesEnum::Color5_Green;

// 14 red balls on their way, a dock of 5 red and 10 blue (red every third place, leading).
struct FourteenRed {
    std::vector<BallComponent*> flying, dock;
};
FourteenRed SetUpFourteenRed(Revive& t) {
    FourteenRed s;
    std::vector<ItemTypesEnum> colours;
    for (int i = 0; i < 15; ++i)
        colours.push_back(i % 3 == 0 ? Red : Blue);
    s.dock = t.PlaceOnDockForTest(colours);
    for (int i = 0; i < 14; ++i)
        s.flying.push_back(t.InFlightForTest(Red));
    return s;
}

std::vector<BallComponent*> OfColour(const std::vector<BallComponent*>& balls, ItemTypesEnum colour) {
    std::vector<BallComponent*> out;
    for (BallComponent* b : balls)
        if (b->ItemType == colour) out.push_back(b);
    return out;
}

TEST_F(Revive, CompletesTheFlyingColourFromTheDockFrontThenFillsWithTheLargestGroup) {
    Build(MakeLevel({"1"}, 1));
    SetLanes({{0, {Green}}});
    auto s = SetUpFourteenRed(*this);
    const auto dock = Dock().GetBalls();
    const auto buckets = ReviveHandler::ChooseBoxReviveBuckets(Dock(), 9);
    ASSERT_EQ(buckets.size(), 3u);
    EXPECT_EQ(buckets[0].size(), 9u);
    EXPECT_EQ(buckets[1].size(), 9u);
    EXPECT_EQ(buckets[2].size(), 5u);
    EXPECT_EQ(buckets[0].front()->ItemType, Red);
    EXPECT_EQ(buckets[2].front()->ItemType, Blue);
    // The reds: the fourteen on their way, then the first four red of the dock; the fifth stays on the dock.
    std::vector<BallComponent*> reds(buckets[0]);
    reds.insert(reds.end(), buckets[1].begin(), buckets[1].end());
    const auto dockReds = OfColour(dock, Red);
    std::vector<BallComponent*> expected(s.flying);
    expected.insert(expected.end(), dockReds.begin(), dockReds.begin() + 4);
    EXPECT_EQ(reds, expected);
    const auto dockBlues = OfColour(dock, Blue);
    EXPECT_EQ(buckets[2], std::vector<BallComponent*>(dockBlues.begin(), dockBlues.begin() + 5));
}

TEST_F(Revive, TheSoftReviveCompletesFromTheDockBack) {
    Build(MakeLevel({"1"}, 1));
    SetLanes({{0, {Green}}});
    SetUpFourteenRed(*this);
    const auto dockReds = OfColour(Dock().GetBalls(), Red);
    auto& revive = Find<ReviveHandler>();
    revive.CollectSoftReviveBalls();
    const auto& chosen = revive.SoftReviveBallsByType();
    ASSERT_EQ(chosen.size(), 2u);
    ASSERT_EQ(chosen[0].first, Red);
    ASSERT_EQ(chosen[0].second.size(), 18u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chosen[0].second[14 + static_cast<std::size_t>(i)].Get(), dockReds[4 - static_cast<std::size_t>(i)]);
    EXPECT_EQ(chosen[1].first, Blue);
    EXPECT_EQ(chosen[1].second.size(), 5u);
}

// The revive box stands off the board, in the channel under it: the cell a played box left in the bottom row (the board's
// way out) stays open. Put on that cell, the box shut in every box above it once the ball limit was reached.
TEST_F(Revive, PacksDockBallsIntoAPlayableReviveBoxThatSendsThemBack) {
    Build(MakeLevel({"12"}, 1));
    SetLanes({{0, {Green}}});
    BoxComponent* played = BoxAt(1, 0);
    ASSERT_NE(played, nullptr);
    played->LaunchBallsFromBox({});
    Seconds(4);
    ASSERT_EQ(Dock().GetBallsCount(), 9);
    PlaceOnDock(std::vector<ItemTypesEnum>(21, Blue));
    ASSERT_EQ(Dock().GetBallsCount(), 30);
    Level().Revive(0);
    EXPECT_EQ(Dock().GetBallsCount(), 21) << "the taken balls leave the dock at once";
    Seconds(1);
    std::vector<BoxComponent*> reviveBoxes;
    for (BoxComponent* b : platform::FindObjectsOfType<BoxComponent>())
        if (b->ReviveBox && !b->IsDestroyed()) reviveBoxes.push_back(b);
    ASSERT_EQ(reviveBoxes.size(), 1u);
    BoxComponent* box = reviveBoxes.front();
    EXPECT_EQ(box->ItemType, Blue);
    EXPECT_EQ(box->BallCount, 9);
    EXPECT_TRUE(box->OpenAtStart);
    EXPECT_TRUE(box->IsRevealed());
    EXPECT_LT(box->transform()->position().y, GameplayScene::CellPosition(1, 0).y - BoardCollision::CellSize * 0.5f)
        << "off the board, in the channel under it";
    EXPECT_TRUE(BoardCollision::Instance()->IsOpenCell(1, 0)) << "the emptied cell of the bottom row stays a way out";
    const int balls = static_cast<int>(platform::FindObjectsOfType<BallComponent>().size());
    EXPECT_EQ(balls, 21) << "the packed balls are gone: the box makes its own";
    box->LaunchBallsFromBox({});
    Seconds(6);
    EXPECT_EQ(Dock().GetBallsCount() + static_cast<int>(Dock().GetPendingBalls().size()), 30)
        << "every ball of the revive box rolled home";
    EXPECT_TRUE(BoardCollision::Instance()->IsOpenCell(1, 0)) << "the cell is free again";
}

TEST_F(Revive, AnOverflowBallACustomerRefusesGoesBackToTheDock) {
    Build(MakeLevel({"1"}, 2));
    SetLanes({{0, {Green, Green}}, {1, {Red}}});
    PlaceOnDock(std::vector<ItemTypesEnum>(30, Green));
    std::vector<BallComponent*> reds = {InFlight(Red), InFlight(Red)};
    BallComponent* yellow = InFlight(Yellow);
    platform::Handle<BallComponent> yellowHandle(yellow);
    // The red customer's padlock is opening: it refuses balls for a moment.
    CustomerComponent* red = Lanes().GetCustomer(1);
    ASSERT_NE(red, nullptr);
    red->IsLocked = true;
    red->RequiresKeyToUnlock = true;
    red->IsUnlocking = true;
    auto& revive = Find<ReviveHandler>();
    revive.TestMaxSlotsLimit = true;
    revive.TestMaxSlots = 0;
    Level().Revive(0);
    Seconds(1.0);
    for (BallComponent* b : reds) {
        EXPECT_TRUE(b->ColliderEnabled()) << "not frozen off the dock";
        EXPECT_TRUE(b->InDock || Dock().IsPending(b)) << "handed back to the dock";
    }
    EXPECT_FALSE(yellowHandle.Alive()) << "no customer of its colour: destroyed";
    Seconds(4);
    EXPECT_EQ(red->currentCapacity(), 2) << "the unlocked customer takes them from the dock";
}

} // namespace
} // namespace gameplay_tests

namespace gameplay_tests {
namespace {

// While the lose flow offers the soft revive, the balls it would take stand out: their outline grows to its full
// width in 0.3 s and their model is drawn over the board; taken back, the outline shrinks and only then switches off.
// A ball destroyed while its outline grows takes the animation with it.
TEST_F(Revive, TheSoftReviveBallsStandOutWhileTheOfferShows) {
    Build(MakeLevel({"1"}, 1));
    SetLanes({{0, {Green}}});
    SetUpFourteenRed(*this);
    auto& revive = Find<ReviveHandler>();
    revive.CollectSoftReviveBalls();
    BallComponent* ball = revive.SoftReviveBallsByType().front().second.back().Get();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->HighlightOutline(), nullptr);
    EXPECT_FALSE(ball->HighlightOutline()->enabled()) << "off until the offer";
    platform::SceneObject* model = ball->HighlightOutline()->gameObject();
    const int ownLayer = model->layer();

    revive.SetSoftReviveBallsHighlighted(true);
    EXPECT_TRUE(ball->HighlightOutline()->enabled());
    EXPECT_EQ(model->layer(), BoardLayers::AlwaysOnTop);
    EXPECT_EQ(platform::LayerMask::NameToLayer("AlwaysOnTop"), BoardLayers::AlwaysOnTop);
    Seconds(0.15);
    const float halfway = ball->HighlightOutline()->outlineWidth;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, ball->HighlightOutlineWidth);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(ball->HighlightOutline()->outlineWidth, ball->HighlightOutlineWidth);

    revive.SetSoftReviveBallsHighlighted(false);
    EXPECT_EQ(model->layer(), ownLayer);
    Seconds(0.15);
    EXPECT_TRUE(ball->HighlightOutline()->enabled()) << "on until its width is back to 0";
    Seconds(0.3);
    EXPECT_FALSE(ball->HighlightOutline()->enabled());
    EXPECT_FLOAT_EQ(ball->HighlightOutline()->outlineWidth, 0.0f);

    ball->SetHighlightOutlineEnabled(true, true);
    platform::Object::Destroy(ball->gameObject());
    Seconds(0.5);
}

} // namespace
} // namespace gameplay_tests
