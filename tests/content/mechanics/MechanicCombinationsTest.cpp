/*
 * Puts two mechanics on the same or neighbouring boxes and checks which of them gives way: a lid
 * waits for a hidden box's reveal, a lock covers the question mark, and a pillar shields the ice
 * beneath it. The last test follows the idle shake of revealed super-hidden boxes and its restart
 * on a launch. Marks are combined on the level's cells before the board is built, after which the
 * tests drive it with taps and timed waits. Several results depend on those waits falling just
 * before or just after a delay, so changing one can turn a check into a different one.
 */
#include "MechanicsFixture.h"
#include "foundation/conditions/IConditionCollectionExtensions.h"
#include "mechanics/hidden/HiddenBoxComponent.h"
#include "mechanics/ice/IceBoxController.h"
#include "mechanics/pillar/RemovablePillarController.h"
#include "mechanics/toggle/ToggleBoxController.h"

namespace gameplay_tests {
namespace {

using Kettlevane::Essentials::ConditionState;
using Kettlevane::Essentials::ConditionType;
using Kettlevane::Essentials::ICondition;
using Kettlevane::Essentials::IConditionCollectionExtensions;
using mechanics::HiddenBoxComponent;

using MechanicCombinations = MechanicsFixture;

// A stand-in obstacle for lock tests.
class Holder final : public ICondition {
public:
    ::Kettlevane::Essentials::ConditionType ConditionType() const override {
        // Reports itself as a lock so that it can be passed to ApplyLock and RemoveLock.
        return ::Kettlevane::Essentials::ConditionType::Lock;
    }
    ::Kettlevane::Essentials::ConditionState ConditionState() const override {
        // Stays active for good; since the completing calls below do nothing, only RemoveLock ends
        // its effect on the box.
        return ::Kettlevane::Essentials::ConditionState::Active;
    }
    void Complete() override {}
    void CompleteEarly() override {}
    void Cleanup() override {}
};

TEST_F(MechanicCombinations, TheToggleLidOnAHiddenBoxShowsOnlyAfterTheReveal) {
    BuildWith({"12", "33"}, [](Data::LevelDataSO& l) {
        Mark(l, 0, 1, Data::CellModifiers::Hidden);
        Toggle(l, 0, 1, false);
        Mark(l, 1, 1, Data::CellModifiers::SuperHidden);
        Toggle(l, 1, 1, false);
    });
    // Both lids start open, and the boxes differ only in being hidden or super-hidden, so that
    // alone decides whether the lid shows at the start.
    auto* onHidden = BoxAt(0, 1)->gameObject()->GetComponent<mechanics::ToggleBoxController>();
    auto* onSuper = BoxAt(1, 1)->gameObject()->GetComponent<mechanics::ToggleBoxController>();
    ASSERT_TRUE(onHidden && onHidden->Visual() && onSuper && onSuper->Visual());
    EXPECT_FALSE(onHidden->Visual()->gameObject()->activeSelf());
    EXPECT_TRUE(onSuper->Visual()->gameObject()->activeSelf()) << "a super-hidden box carries no hidden condition";
    TapCell(0, 0);
    Seconds(0.6); // the neighbour's reveal (0.5 s)
    ASSERT_TRUE(BoxAt(0, 1)->IsRevealed());
    EXPECT_FALSE(onHidden->Visual()->gameObject()->activeSelf());
    // The lid is still off at 0.6 s although the reveal is over, and must be on by 0.6 + 0.25 =
    // 0.85 s after the tap.
    Seconds(0.25);
    EXPECT_TRUE(onHidden->Visual()->gameObject()->activeSelf());
}

TEST_F(MechanicCombinations, AHiddenBoxUnderALockShowsItsQuestionMarkWhenFreed) {
    BuildWith({"12", "33"}, [](Data::LevelDataSO& l) { Mark(l, 0, 1, Data::CellModifiers::Hidden); });
    // The cast gives null for an empty cell as well as for a box of another type, and the
    // assertion stops the test in both cases.
    auto* hidden = dynamic_cast<HiddenBoxComponent*>(BoxAt(0, 1));
    ASSERT_NE(hidden, nullptr);
    // A local object whose address is handed to the box, so it must be removed again before the
    // test body ends.
    Holder lock;
    hidden->ApplyLock(&lock);
    EXPECT_FALSE(hidden->QuestionMark->activeSelf());
    hidden->RemoveLock(&lock);
    EXPECT_TRUE(hidden->QuestionMark->activeSelf());
}

TEST_F(MechanicCombinations, IceUnderAPillarTakesNoDamageUntilFreed) {
    // The pillar on (2,0) grows up over the iced box on (2,1); the open box on (3,1) is beside both.
    BuildWith({"1..", "1234"}, [](Data::LevelDataSO& l) {
        Mark(l, 2, 1, Data::CellModifiers::IceBox);
        // No box lies below (3,1) to open it by being played, so it has to start open.
        Mark(l, 3, 1, Data::CellModifiers::OpenAtStart);
        Pillar(l, 2, 0, Data::Direction::Up, 2);
    });
    auto* ice = BoxAt(2, 1)->gameObject()->GetComponent<mechanics::IceBoxController>();
    ASSERT_NE(ice, nullptr);
    EXPECT_TRUE(IConditionCollectionExtensions::HasCondition(BoxAt(2, 1), ConditionType::RemovablePillar));
    Play(3, 1); // beside the stalk and the ice: the pillar loses its point, the ice nothing
    auto* pillar = platform::FindObjectOfType<mechanics::RemovablePillarController>();
    ASSERT_TRUE(pillar && pillar->Health());
    EXPECT_EQ(pillar->Health()->Health(), 1);
    // Without the pillar this play beside the ice would have taken it from 2 to 1.
    EXPECT_EQ(ice->Health(), 2);
    EXPECT_EQ(ice->ConditionState(), ConditionState::Active);
}

TEST_F(MechanicCombinations, ALaunchResetsTheIdleShake) {
    BuildWith({"12", "33"}, [](Data::LevelDataSO& l) { Mark(l, 1, 1, Data::CellModifiers::SuperHidden); });
    // Launches the box below the super-hidden one, which reveals it and makes it the one box the
    // shake controller counts.
    Play(1, 0);
    auto* shake = mechanics::LazySuperHiddenBoxShakeController::Instance();
    ASSERT_NE(shake, nullptr);
    ASSERT_EQ(shake->RevealedCount(), 1u);
    Seconds(9.0);
    // Falls before the 10 s are up. The waits around it add up to 9.0 + 9.5 = 18.5 s, so a count
    // that ran on through the launch would have shaken the box by then.
    TapCell(0, 0);
    Seconds(9.5);
    EXPECT_EQ(shake->ShakeCount(), 0) << "the launch started the 10 s again";
    // Brings the time since the launch to 9.5 + 0.6 = 10.1 s, just past the delay, so exactly one
    // shake is due.
    Seconds(0.6);
    EXPECT_EQ(shake->ShakeCount(), 1);
}

} // namespace
} // namespace gameplay_tests
