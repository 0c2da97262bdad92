/*
 * Taps boxes on small boards and checks what follows and when: ball launches, refusals, the
 * opening of neighbours and the start of a connected partner. The timeline test takes its times
 * from the event log and from the level clock and compares both as offsets from the logged tap.
 * The other tests step to just before and just after a delay and read the boxes' state on either
 * side. The expected times are whole frames, because a delay can only fire on a frame.
 */
#include "BoardFixture.h"
#include "gameplay/feedback/SoundManager.h"
#include "gameplay/ui/BoardFullHintScreen.h"

#include <cmath>

namespace gameplay_tests {
namespace {

using BoxPlay = BoardFixture;

// Returns the time of the first matching line only, so a later event of the same name is not seen.
// std::stod reads the number at the start of the line and ignores the rest; -1 means no line
// matched.
double TimeOf(const std::vector<std::string>& lines, const std::string& what) {
    for (const auto& line : lines)
        if (line.find(what) != std::string::npos) return std::stod(line);
    return -1;
}

// The time, on the fixed 1/60 s clock, of the first frame by which `seconds` have passed.
double Due(double seconds) {
    // Rounds up to a whole frame: 0.125 s is 7.5 frames and becomes 8, or about 0.133 s. Taking
    // off 1e-3 first keeps a product such as 0.3 * 60 from landing a hair above 18 and being
    // rounded up to 19.
    return std::ceil(seconds * 60.0 - 1e-3) / 60.0;
}
// The log prints its times in thousandths: two of them differ from the clock by at most 1 ms, far inside a frame.
constexpr double kExact = 2e-3;

TEST_F(BoxPlay, NineBallsLaunchOnTheTimeline) {
    Build(MakeLevel({"12"}));
    BoxComponent* box = BoxAt(0, 0);
    ASSERT_NE(box, nullptr);
    platform::Handle<BoxComponent> handle(box);
    TapCell(0, 0);
    const double tap = TimeOf(log_->Lines(), "BoxActivated");
    ASSERT_GE(tap, 0);
    std::vector<double> created;
    double destroyedAt = -1;
    std::size_t seen = 0;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        std::size_t n = 0;
        for (BallComponent* b : platform::FindObjectsOfType<BallComponent>())
            if (!b->IsDestroyed()) ++n;
        // Each ball that is new since the last frame gets this frame's time, so balls created
        // together share one time. This relies on the live count not falling while the nine balls
        // appear.
        for (; seen < n; ++seen)
            created.push_back(platform::Time::timeSinceLevelLoad() - tap);
        if (destroyedAt < 0 && !handle.Alive()) destroyedAt = platform::Time::timeSinceLevelLoad() - tap;
    }
    // Each delay fires on the first frame by which its time has passed since the frame that scheduled it.
    ASSERT_EQ(created.size(), 9u);
    // A step of 0.025 s is one and a half frames, so the gaps alternate between two frames and
    // one: the balls are due on frames 6, 8, 9, 11, 12 and so on, up to 18.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(created[static_cast<std::size_t>(i)], Due(0.1 + 0.025 * i), kExact) << "ball " << i;
    EXPECT_NEAR(TimeOf(log_->Lines(), "BoxOpened") - tap, Due(0.225), kExact);
    // Two chained delays, each rounded on its own: the second starts on the frame where the first
    // fired, which gives 14 + 18 = 32 frames after the tap.
    EXPECT_NEAR(destroyedAt, Due(0.225) + Due(0.3), kExact) << "removed 0.3 s after its last ball";
    EXPECT_EQ(Level().MovesUsed, 1);
}

TEST_F(BoxPlay, RefusedTapsOnlyAnimate) {
    Build(MakeLevel({"12", "34"}));
    BoxComponent* closed = BoxAt(0, 1);
    ASSERT_FALSE(closed->CanClick);
    TapCell(0, 1);
    EXPECT_EQ(closed->LastTrigger, "CantClick");
    EXPECT_FALSE(closed->Launching);

    // The limit equals the nine balls of one box, so the first box fills the board and the second
    // is refused for lack of room, not because it is closed.
    Level().MaxBalls = 9;
    TapCell(0, 0);
    BoxComponent* second = BoxAt(1, 0);
    Seconds(0.5);
    TapCell(1, 0);
    EXPECT_EQ(second->LastTrigger, "CantClickMaxBalls");
    EXPECT_FALSE(second->Launching);
    EXPECT_EQ(Count("BoxActivated"), 1);
    // The board-full hint stands in front of the refused box for 1.5 s.
    platform::SceneObject* hint = BoardFullHintScreen::Instance()->BoardFullPopup.Get();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeSelf());
    const platform::Vector3 at = second->transform()->position();
    EXPECT_EQ(hint->transform()->position(), platform::Vector3(at.x, at.y, at.z - 1.75f));
    // The two waits, 1.4 s and then 0.2 s, lie on either side of the hint's 1.5 s.
    Seconds(1.4);
    EXPECT_TRUE(hint->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(BoxPlay, PlayingABoxOpensItsNeighboursHalfASecondLater) {
    // The first string is row 0, so box 2 stands directly above the tapped box and box 3 is its
    // diagonal neighbour across an empty cell. Only the direct neighbour opens.
    Build(MakeLevel({"1.", "23"}));
    BoxComponent* above = BoxAt(0, 1);
    BoxComponent* diagonal = BoxAt(1, 1);
    TapCell(0, 0);
    Seconds(0.4);
    EXPECT_FALSE(above->CanClick);
    Seconds(0.2);
    EXPECT_TRUE(above->IsRevealed());
    EXPECT_FALSE(diagonal->IsRevealed());
}

TEST_F(BoxPlay, ConnectedPartnerLaunchesLaterAndTheLinkGoesOneWay) {
    Build(MakeLevel({"12"}));
    BoxComponent* a = BoxAt(0, 0);
    BoxComponent* b = BoxAt(1, 0);
    // The link is set on the tapped box alone. The partner follows within 0.25 s, not in the same
    // frame, and counts as a move and an activation of its own.
    a->ConnectedTo = platform::Handle<BoxComponent>(b);
    TapCell(0, 0);
    EXPECT_TRUE(a->Launching);
    EXPECT_FALSE(b->Launching);
    Seconds(0.25);
    EXPECT_TRUE(b->Launching);
    EXPECT_EQ(Count("BoxActivated"), 2);
    EXPECT_EQ(Level().MovesUsed, 2);
}

TEST_F(BoxPlay, BoxesAreNamedByColourAndRoundedCell) {
    Build(MakeLevel({"1"}));
    BoxComponent* box = BoxAt(0, 0);
    box->transform()->SetPosition({2.4f, -3.5f, 0});
    // The name is built from the rounded position: 2.4 gives 2 and -3.5 gives -4. The argument 4
    // is the number of visible slots, so index 3 is the last one shown.
    box->Init(ItemTypesEnum::Color1_Red, {2.4f, -3.5f, 0}, false, 4, false);
    EXPECT_EQ(box->gameObject()->name(), "box_Color1_Red_2_-4");
    EXPECT_TRUE(box->SlotVisible[3]);
    EXPECT_FALSE(box->SlotVisible[4]);
}

} // namespace
} // namespace gameplay_tests
