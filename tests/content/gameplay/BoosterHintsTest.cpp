/*
 * Puts the board into a stuck state and checks when the pointing hands at the booster targets
 * appear and go away. Stuck prepares the saved level, lanes and dock, Seconds moves time on, and
 * HandsShown reads the outcome. Two tests call the watcher's check directly to time the delay
 * after it; the others let time pass and rely on the watcher checking by itself.
 */
#include "BoosterFixture.h"
#include "gameplay/hints/BoosterHintTarget.h"
#include "persistence/settings/Progression.h"

namespace gameplay_tests {
namespace {

namespace ge = Kettlevane::Essentials::GameEvents;
constexpr auto Blue = ItemTypesEnum::Color2_LightBlue, DarkBlue = ItemTypesEnum::Color9_DarkBlue;

class BoosterHints : public BoosterFixture {
protected:
    // A board at the given saved level whose front customers want a colour no box and no dock ball has, with
    // a box opened, the given seconds of the level over and then `onDock` balls put on the dock.
    void Stuck(int savedLevel, int onDock, double secondsIntoLevel = 5.5) {
        Build(MakeLevel({"1"}, 2), [savedLevel] {
            auto progression = persistence::Progression::Load();
            progression->CurrentLevel = savedLevel;
            persistence::Progression::Save(progression);
        });
        SetLanes({{0, {DarkBlue}}, {1, {DarkBlue}}});
        Dock().SetRunning(false);
        Send(ge::BoxOpened{});
        Seconds(secondsIntoLevel);
        // Placed last, since PlaceOnDock expects an empty loop.
        PlaceOnDock(std::vector<ItemTypesEnum>(static_cast<std::size_t>(onDock), Blue));
    }
    FailureDetector& Watcher() { return Find<FailureDetector>(); }
    bool HandsShown() {
        int shown = 0;
        for (BoosterHintTarget* t : platform::FindObjectsOfType<BoosterHintTarget>(true))
            if (t->PointingHand.Alive() && t->PointingHand->activeSelf()) ++shown;
        // Exactly three active hands count as shown; one or two do not.
        return shown == 3;
    }
};

TEST_F(BoosterHints, AStuckBoardShowsTheHandsHalfASecondAfterTheCheck) {
    Stuck(12, 22);
    Watcher().DetectIfFailureIsComing();
    Seconds(0.45);
    EXPECT_FALSE(HandsShown());
    Seconds(0.1);
    EXPECT_TRUE(HandsShown());
}

TEST_F(BoosterHints, ANearlyFullDockWaitsASecondEvenWithAMatchingBox) {
    Stuck(12, 27);
    // The boxes now match the front customers, so the 27 dock balls are what brings the hands.
    for (BoxComponent* b : platform::FindObjectsOfType<BoxComponent>())
        b->ItemType = DarkBlue;
    Watcher().DetectIfFailureIsComing();
    Seconds(0.95);
    EXPECT_FALSE(HandsShown());
    Seconds(0.1);
    EXPECT_TRUE(HandsShown());
}

struct QuietCase {
    const char* what;
    int savedLevel, onDock;
    double seconds;
};
class QuietBoards : public BoosterHints, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietBoards, ShowNoHands) {
    Stuck(GetParam().savedLevel, GetParam().onDock, 3);
    // Stuck has used 3 s, so a case of 8 leaves 5 s with the balls on the dock, and 4.8 leaves 1.8
    // s.
    Seconds(GetParam().seconds - 3);
    EXPECT_FALSE(HandsShown()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(BoosterHints, QuietBoards,
                         ::testing::Values(QuietCase{"saved level 11", 11, 22, 8}, QuietCase{"twenty balls", 12, 20, 8},
                                           QuietCase{"the first five seconds", 12, 22, 4.8},
                                           QuietCase{"a full dock: the loss is the lose flow's", 12, 30, 8}));

TEST_F(BoosterHints, ABoosterHidesTheHandsAndKeepsThemHiddenForFiveSeconds) {
    Stuck(12, 22, 5.5);
    Seconds(1.5);
    ASSERT_TRUE(HandsShown());
    Send(ge::PowerUpActivated{ge::PowerUpTypeEnum::Cannon});
    // No frame runs between Send and this check, so the hands must go while the message is
    // delivered.
    EXPECT_FALSE(HandsShown());
    Seconds(4.5);
    EXPECT_FALSE(HandsShown());
    // Ends 6 s after the booster: the five quiet seconds and one more for a check and its delay.
    Seconds(1.5);
    EXPECT_TRUE(HandsShown());
    Send(ge::Failed{});
    EXPECT_FALSE(HandsShown());
}

} // namespace
} // namespace gameplay_tests
