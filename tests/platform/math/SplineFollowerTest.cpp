// The spline follower: junction reports on the way (in order, once, at the ends of every wrap mode), and placing it
// reports nothing.
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/math/SplineFollower.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

using platform::SceneObject;
using platform::SplineComputer;
using platform::SplineFollower;
using platform::SplineNode;
using platform::SplineWrapMode;
using platform::Vector3;

class Follower : public ::testing::Test {
protected:
    void SetUp() override {
        harness.StepFrames(1);
        // A straight path of 12 units with knots every 3 units, a node on every knot.
        line = SceneObject::Create("Line")->AddComponent<SplineComputer>();
        line->spline = platform::Spline({{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {9, 0, 0}, {12, 0, 0}}, false,
                                        platform::TangentMode::Linear);
        for (int k = 0; k < 5; ++k)
            SceneObject::Create("Node")->AddComponent<SplineNode>()->AddConnection(line, k);
        follower = SceneObject::Create("Rider")->AddComponent<SplineFollower>();
        follower->follow = false;
        follower->SetSpline(line);
        follower->onNode.Subscribe([this](const std::vector<SplineFollower::NodeConnection>& passed) {
            for (const auto& c : passed)
                knots.push_back(c.point);
        });
    }
    platform::EngineHarness harness;
    SplineComputer* line = nullptr;
    SplineFollower* follower = nullptr;
    std::vector<int> knots;
};

TEST_F(Follower, ReportsTheJunctionsPassedInOrderForEachWrapMode) {
    struct Case {
        SplineWrapMode mode;
        float from, move;
        std::vector<int> knots;
        float at; // distance along the path afterwards
    };
    const std::vector<Case> cases = {
        {SplineWrapMode::Default, 1, 7, {1, 2}, 8},         {SplineWrapMode::Default, 8, -9, {2, 1, 0}, 0},
        {SplineWrapMode::Default, 10, 5, {4}, 12},          {SplineWrapMode::Default, 12, 5, {}, 12},
        {SplineWrapMode::Loop, 10, 5.5f, {4, 0, 1}, 3.5f},  {SplineWrapMode::Loop, 1, -2, {0, 4}, 11},
        {SplineWrapMode::PingPong, 10, 5.5f, {4, 3}, 8.5f},
    };
    for (const Case& c : cases) {
        follower->wrapMode = c.mode;
        follower->SetDistance(c.from);
        knots.clear();
        follower->Move(c.move);
        EXPECT_EQ(knots, c.knots) << "from " << c.from << " by " << c.move;
        EXPECT_NEAR(follower->transform()->position().x, c.at, 1e-3f) << "from " << c.from << " by " << c.move;
        if (c.mode == SplineWrapMode::PingPong) {
            knots.clear();
            follower->Move(1);
            EXPECT_NEAR(follower->transform()->position().x, 7.5f, 1e-3f) << "the turned follower runs on back";
        }
    }
}

TEST_F(Follower, MovesAtItsSpeedEachFrameAndIsPlacedWithoutReports) {
    follower->SetPercent(0.9);
    EXPECT_TRUE(knots.empty()) << "placing reports nothing, even across knots";
    EXPECT_NEAR(follower->transform()->position().x, 10.8f, 1e-3f);
    follower->SetPercent(0);
    follower->follow = true;
    follower->followSpeed = 7;
    harness.StepFrames(60);
    EXPECT_NEAR(follower->transform()->position().x, 7, 0.05f);
    EXPECT_EQ(knots, (std::vector<int>{1, 2}));
}

TEST_F(Follower, AClosedLoopReportsItsFirstKnotOnceAtTheSeam) {
    line->spline.SetClosed(true);
    follower->wrapMode = SplineWrapMode::Loop;
    const float length = line->CalculateLength();
    follower->SetDistance(length - 1);
    follower->Move(2);
    EXPECT_EQ(knots, (std::vector<int>{0}));
}

TEST_F(Follower, ACopiedRiderKeepsItsPlaceButNotTheOriginalsListeners) {
    follower->SetDistance(2);
    auto* copy = platform::Instantiate(follower->gameObject())->GetComponent<SplineFollower>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->spline(), line);
    EXPECT_DOUBLE_EQ(copy->GetPercent(), follower->GetPercent());
    copy->Move(2);
    EXPECT_TRUE(knots.empty());
}

TEST_F(Follower, NodesDestroyedOrOnADestroyedSplineAreLeftOut) {
    auto* node = line->GetNode(1);
    ASSERT_NE(node, nullptr);
    auto* other = SceneObject::Create("Other")->AddComponent<SplineComputer>();
    other->spline = platform::Spline({{0, 0, 0}, {0, 5, 0}});
    EXPECT_TRUE(node->AddConnection(other, 0));
    EXPECT_FALSE(node->AddConnection(other, 0)) << "joined once";
    EXPECT_FALSE(node->AddConnection(other, 2)) << "no such knot";
    EXPECT_EQ(node->GetConnections().size(), 2u);
    platform::Object::Destroy(other->gameObject());
    harness.StepFrames(1);
    EXPECT_EQ(node->GetConnections().size(), 1u);
    platform::Object::Destroy(node->gameObject());
    harness.StepFrames(1);
    follower->SetDistance(0);
    follower->Move(4);
    EXPECT_TRUE(knots.empty());
}

} // namespace
