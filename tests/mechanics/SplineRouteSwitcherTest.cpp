// The route switcher at a junction: it sends its follower onto the node's second spline and, a frame later, just
// past that spline's start; a single connection or a switcher without ExitRoute leaves the follower be.
#include "mechanics/movingparts/SplineRouteSwitcher.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

using mechanics::movingparts::SplineRouteSwitcher;
using platform::SceneObject;
using platform::SplineComputer;
using platform::SplineFollower;
using platform::SplineNode;
using platform::SplineWrapMode;

// Holds the scene of one junction. Build can run again within a test: it creates new objects and
// points these members at them, so pointers read before a second Build belong to the earlier
// scene.
class RouteSwitch : public ::testing::Test {
protected:
    // A road of 12 units along x and a branch of 10 units up from its middle knot; the node on that knot joins the
    // road first, then (when `branchJoined`) the branch.
    void Build(bool exitRoute, bool branchJoined) {
        harness.StepFrames(1);
        road = MakeSpline("Road", {{0, 0, 0}, {6, 0, 0}, {12, 0, 0}});
        branch = MakeSpline("Branch", {{6, 0, 0}, {6, 10, 0}});
        auto* node = SceneObject::Create("Junction")->AddComponent<SplineNode>();
        // Knot 1 of the road and knot 0 of the branch both lie at (6, 0, 0). The road must be
        // added first, because the switcher sends the follower to the second connection.
        node->AddConnection(road, 1);
        if (branchJoined) node->AddConnection(branch, 0);
        auto* rider = SceneObject::Create("Rider");
        follower = rider->AddComponent<SplineFollower>();
        // With automatic following off, stepping a frame does not carry the follower along; it
        // travels by the tests' Move calls.
        follower->follow = false;
        // Loop differs from the Default that a switch sets, so the wrap mode shows whether a
        // switch took place.
        follower->wrapMode = SplineWrapMode::Loop;
        follower->SetSpline(road);
        // Distance 5 is one unit short of the junction at x = 6, so a later Move(2) crosses it.
        follower->SetDistance(5);
        switcher = rider->AddComponent<SplineRouteSwitcher>();
        switcher->ExitRoute = exitRoute;
        harness.StepFrames(1); // the switcher's first frame finds the follower
    }
    static SplineComputer* MakeSpline(const char* name, std::vector<platform::Vector3> points) {
        auto* s = SceneObject::Create(name)->AddComponent<SplineComputer>();
        // Linear tangents make straight segments, so a distance along the road equals its x
        // coordinate.
        s->spline = platform::Spline(points, false, platform::TangentMode::Linear);
        return s;
    }
    platform::EngineHarness harness;
    SplineComputer *road = nullptr, *branch = nullptr;
    SplineFollower* follower = nullptr;
    SplineRouteSwitcher* switcher = nullptr;
};

TEST_F(RouteSwitch, ATwoWayJunctionSendsTheFollowerOntoTheSecondSplineAFrameLaterJustPastItsStart) {
    Build(true, true);
    ASSERT_EQ(switcher->Follower(), follower);
    // Moving from 5 to 7 passes the node at 6. The spline and wrap mode change within this call;
    // the position on the branch is set in the next frame.
    follower->Move(2);
    EXPECT_EQ(follower->spline(), branch);
    EXPECT_EQ(follower->wrapMode, SplineWrapMode::Default);
    EXPECT_NE(follower->GetPercent(), SplineRouteSwitcher::EntryPercent) << "it waits a frame";
    harness.StepFrames(1);
    EXPECT_DOUBLE_EQ(follower->GetPercent(), SplineRouteSwitcher::EntryPercent);
    // A height of 0.01 on the branch of 10 units is one thousandth of its length.
    EXPECT_NEAR(follower->transform()->position().y, 0.01f, 1e-4f);
    EXPECT_NEAR(follower->transform()->position().x, 6, 1e-4f);
    // Twenty units is twice the branch's length; in Loop mode the follower would have come round
    // again instead of stopping at the end.
    follower->Move(20);
    EXPECT_NEAR(follower->transform()->position().y, 10, 1e-3f) << "no looping on the branch";
}

TEST_F(RouteSwitch, NoSwitchWithOneConnectionOrWithoutExitRoute) {
    // The first pair allows the exit but leaves the road as the only connection; the second has
    // both splines but no ExitRoute.
    for (auto [exitRoute, branchJoined] : {std::pair{true, false}, std::pair{false, true}}) {
        Build(exitRoute, branchJoined);
        follower->Move(2);
        // A switch takes a frame to complete, so two frames give a wrong one time to show.
        harness.StepFrames(2);
        EXPECT_EQ(follower->spline(), road) << exitRoute << branchJoined;
        EXPECT_EQ(follower->wrapMode, SplineWrapMode::Loop);
        EXPECT_NEAR(follower->transform()->position().x, 7, 1e-3f);
    }
}

TEST_F(RouteSwitch, AFollowerOrSwitcherGoneDuringTheFrameWaitIsLeftAlone) {
    Build(true, true);
    follower->Move(2);
    // The follower goes while its placement on the branch is still pending. The switcher must then
    // skip that step and report no follower.
    platform::Object::Destroy(follower);
    harness.StepFrames(2);
    EXPECT_EQ(switcher->Follower(), nullptr);

    Build(true, true);
    follower->Move(2);
    // Read after the switch but before the delayed placement, so an unchanged value proves that
    // the placement was dropped along with the switcher.
    const double percent = follower->GetPercent();
    platform::Object::Destroy(switcher);
    harness.StepFrames(2);
    EXPECT_DOUBLE_EQ(follower->GetPercent(), percent);
    // The follower is already on the branch, so it is put back before the junction for a second
    // crossing.
    follower->SetSpline(road);
    follower->SetDistance(5);
    follower->Move(2);
    EXPECT_EQ(follower->spline(), road) << "the destroyed switcher no longer listens";
}

TEST_F(RouteSwitch, SetFollowerMovesTheWatchToAnotherFollower) {
    Build(true, true);
    // This follower sits on another object than the switcher and is watched only because
    // SetFollower names it.
    auto* other = SceneObject::Create("Other")->AddComponent<SplineFollower>();
    other->follow = false;
    other->SetSpline(road);
    other->SetDistance(5);
    switcher->SetFollower(other);
    // Both followers cross the same node. The first one staying on the road shows that the
    // switcher stopped listening to it.
    follower->Move(2);
    other->Move(2);
    EXPECT_EQ(follower->spline(), road);
    EXPECT_EQ(other->spline(), branch);
}

} // namespace
