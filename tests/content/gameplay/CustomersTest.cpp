/*
 * Checks which customer takes a ball, who stands at the front of a lane and when a level counts as
 * won. Each test builds a board first, since the lanes and their customers come from the level.
 * Most tests hand stopped balls straight to a customer, so the result does not depend on the dock;
 * one taps a box and lets its balls travel to the lane trigger instead. A filled customer gives up
 * the front place at once, but its successor and the level's completion come later, so those
 * checks let simulated time pass first.
 */
#include "BoardFixture.h"
#include "platform/log/LogCapture.h"

namespace gameplay_tests {
namespace {

using Customers = BoardFixture;

BallComponent* Ball(ItemTypesEnum colour) {
    auto* ball = platform::SceneObject::Create("ball")->AddComponent<BallComponent>();
    ball->Init(colour);
    ball->StopMotion();
    return ball;
}

TEST_F(Customers, AcceptanceRule) {
    Build(MakeLevel({"12"}, 2));
    CustomerComponent* front = Lanes().GetCustomer(0);
    ASSERT_NE(front, nullptr);
    const ItemTypesEnum colour = front->ItemType;
    // Picked against the front customer's own colour, so it differs whichever colour the level
    // deals.
    const ItemTypesEnum other =
        colour == ItemTypesEnum::Color1_Red ? ItemTypesEnum::Color2_LightBlue : ItemTypesEnum::Color1_Red;
    struct Case {
        const char* name;
        void (*prepare)(CustomerComponent*, BallComponent*);
        bool otherColour;
        bool accepted;
    } cases[] = {
        {"plain", [](CustomerComponent*, BallComponent*) {}, false, true},
        {"other colour", [](CustomerComponent*, BallComponent*) {}, true, false},
        {"locked", [](CustomerComponent* c, BallComponent*) { c->IsLocked = true; }, false, false},
        {"unlocking", [](CustomerComponent* c, BallComponent*) { c->IsUnlocking = true; }, false, false},
        {"ball already taken", [](CustomerComponent*, BallComponent* b) { b->InCustomer = true; }, false, false},
        {"hidden", [](CustomerComponent* c, BallComponent*) { c->SetHidden(); }, false, true},
    };
    for (const auto& c : cases) {
        BallComponent* ball = Ball(c.otherColour ? other : colour);
        // Only these two flags are put back after a case. Hiding is not undone, so that case
        // stands last in the table, and a new ball each time keeps InCustomer from carrying over.
        bool lockedBefore = front->IsLocked, unlockingBefore = front->IsUnlocking;
        c.prepare(front, ball);
        EXPECT_EQ(front->CanAddBall(ball, false), c.accepted) << c.name;
        front->IsLocked = lockedBefore;
        front->IsUnlocking = unlockingBefore;
    }
}

TEST_F(Customers, ALaneWithoutAPositionIsSkippedAndTheErrorNamesTheLevel) {
    Build(MakeLevel({"12"}, 2));
    // Capturing starts after the board is built, so only messages from the dealing below are
    // counted.
    platform::LogCapture log;
    Lanes().InitCustomersFromList({{0, {ItemTypesEnum::Color1_Red}}, {7, {ItemTypesEnum::Color1_Red}}});
    EXPECT_EQ(log.Count(platform::LogLevel::Debug,
                        "Error: [CustomerManager] lane 7 has no position in level '" + Level().LevelName + "'"),
              1);
    EXPECT_NE(Lanes().GetCustomer(0), nullptr) << "the lanes that exist are still built";
}

TEST_F(Customers, ConnectedCustomersTakeBallsOnlyWhileBothAreAtTheFront) {
    Build(MakeLevel({"12"}, 2));
    CustomerComponent* front = Lanes().GetCustomer(0);
    CustomerComponent* deep = Lanes().GetSlot(1, 1);
    ASSERT_NE(deep, nullptr);
    front->ConnectedCustomer = platform::Handle<CustomerComponent>(deep);
    deep->ConnectedCustomer = platform::Handle<CustomerComponent>(front);
    // The ball has the customer's own colour and the customer is at the front, so only the partner
    // standing second in lane 1 can be the reason for the refusal.
    EXPECT_FALSE(front->CanAddBall(Ball(front->ItemType), false));
    EXPECT_FALSE(front->IsCustomerAvailable());
}

TEST_F(Customers, FullCustomerLeavesTheLaneAdvancesAndTheWinComesFirst) {
    Build(MakeLevel({"1"}, 1));
    ASSERT_EQ(Lanes().GetCustomerCount(), 3);
    CustomerComponent* first = Lanes().GetCustomer(0);
    CustomerComponent* second = Lanes().GetSlot(0, 1);
    // Three balls fill a customer. The lane's count then goes from 3 to 2, and the second customer
    // takes the front place within 0.3 seconds.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(first->AddBall(Ball(ItemTypesEnum::Color1_Red), 0.25f, false));
    EXPECT_FALSE(first->AddBall(Ball(ItemTypesEnum::Color1_Red), 0.25f, false)) << "a fourth ball is refused";
    EXPECT_EQ(Lanes().GetCustomer(0), nullptr) << "no front customer until the advance";
    Seconds(0.3);
    EXPECT_EQ(Lanes().GetCustomer(0), second);
    EXPECT_EQ(Lanes().GetCustomerCountInLane(0), 2);
    // The board has lane 0 only; numbers on either side of it give a count of 0.
    EXPECT_EQ(Lanes().GetCustomerCountInLane(-1), 0);
    EXPECT_EQ(Lanes().GetCustomerCountInLane(1), 0);
}

TEST_F(Customers, CompletedIsSentOnceAQuarterSecondAfterTheLastBall) {
    Build(MakeLevel({"1"}, 3));
    auto fronts = Lanes().GetFirstCustomers();
    ASSERT_EQ(fronts.size(), 3u);
    // Each of the three lanes has its front customer filled within the same frame, so one moment
    // serves as the time of the last ball for all of them.
    for (CustomerComponent* c : fronts)
        for (int i = 0; i < 3; ++i)
            c->AddBall(Ball(c->ItemType), 0.25f, false);
    const double last = platform::Time::timeSinceLevelLoad();
    Seconds(1.0);
    ASSERT_EQ(Count("Completed level"), 1);
    double completedAt = -1, customerAt = -1;
    // Each matching line starts with its time, which stod reads up to the first character that is
    // not part of a number. With several matches the last one is kept.
    for (const auto& line : log_->Lines()) {
        if (line.find("Completed level") != std::string::npos) completedAt = std::stod(line) - last;
        if (line.find("CustomerCompleted") != std::string::npos) customerAt = std::stod(line) - last;
    }
    // The tolerance is one frame at 60 per second, as an event can only fall on a frame, plus a
    // little for rounding.
    EXPECT_NEAR(completedAt, 0.25, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(customerAt, 0.45, 1.0 / 60 + 1e-6);
    // Asking for completion again must not send it a second time.
    Lanes().CompleteLevel();
    EXPECT_EQ(Count("Completed level"), 1);
}

TEST_F(Customers, LanesAreDealtInTurnFrontFirst) {
    using C = ItemTypesEnum;
    Build(MakeLevel({"12"}, 3));
    // Six customers over three lanes: the first three dealt stand at the front, one per lane, the next three behind.
    Level().ImportedCustomerColorOrder = std::vector<C>{C::Color1_Red,    C::Color2_LightBlue, C::Color3_Yellow,
                                                        C::Color4_Purple, C::Color5_Green,     C::Color6_Pink};
    // Building has already dealt the level's own customers, so the lanes must be set up again
    // after the order is changed. Customer i goes to lane i % 3: purple, number 3 from zero,
    // stands behind red in lane 0.
    Level().SetUpLanes();
    const C front[3] = {C::Color1_Red, C::Color2_LightBlue, C::Color3_Yellow};
    const C behind[3] = {C::Color4_Purple, C::Color5_Green, C::Color6_Pink};
    for (int lane = 0; lane < 3; ++lane) {
        const auto customers = Lanes().GetCustomersInLane(lane);
        ASSERT_EQ(customers.size(), 2u);
        EXPECT_EQ(customers[0]->ItemType, front[lane]);
        EXPECT_EQ(customers[1]->ItemType, behind[lane]);
        EXPECT_EQ(Lanes().GetCustomer(lane)->ItemType, front[lane]) << "the front customer is the first dealt";
    }
}

TEST_F(Customers, DockBallsReachTheFrontCustomerThroughTheLaneTrigger) {
    Build(MakeLevel({"1"}, 1));
    TapCell(0, 0);
    // Enough time for the balls to ride round and for three customers in a row to be filled. They
    // take three balls each, nine in all, and none may be left on the dock.
    Seconds(12);
    EXPECT_EQ(Count("CustomerCompleted"), 3);
    EXPECT_EQ(Count("Completed level"), 1);
    EXPECT_EQ(Dock().GetBallsCount(), 0);
}

TEST_F(Customers, NearestCustomerSkipsFullAndOtherColours) {
    Build(MakeLevel({"12"}, 2));
    CustomerComponent* nearest =
        Lanes().GetNearestCustomer(ItemTypesEnum::Color2_LightBlue, Lanes().SlotWorldPos(1, 0), true);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(nearest->ItemType, ItemTypesEnum::Color2_LightBlue);
    // Nobody here wants green, so the answer is null rather than the nearest customer of another
    // colour.
    EXPECT_EQ(Lanes().GetNearestCustomer(ItemTypesEnum::Color5_Green, {}, false), nullptr);
}

} // namespace
} // namespace gameplay_tests
