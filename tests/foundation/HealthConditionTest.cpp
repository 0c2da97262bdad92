/*
 * Follows a health-driven condition from its first hit to completion. Health changes go through
 * IHealthExtensions to the crate, which updates its visual; reaching zero, or an explicit
 * completion call, starts a timed Completing phase that ends in Completed. Cancelling the owner's
 * token stops that phase. The visual logs texts and counts calls, so the tests can check both
 * order and repeats.
 */
#include "EngineFixture.h"
#include "foundation/contracts/HealthConditionController.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace {

using namespace Kettlevane::Essentials;

// Serves as its own text target, so texts and counters sit in one object.
class CounterVisual : public platform::Component, public IHealthConditionVisual, public IHealthText {
public:
    IHealthText* HealthText() override { return this; }
    void SetText(std::string text) override { texts.push_back(text); }
    void Initialize(HealthConditionController*) override {}
    void OnHealthDepleted() override { ++depleted; }
    void OnHealthUpdated() override { ++updated; }
    void DestroyVisual() override { ++destroyed; }
    std::vector<std::string> texts;
    int depleted = 0, updated = 0, destroyed = 0;
};

class Crate : public HealthConditionController {
public:
    void Cleanup() override {}
};

class HealthConditionTest : public fixture::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bridge = InstallBridge();
        Step();
        // The scene object owns the visual; the fixture keeps a plain pointer, valid until that
        // object is destroyed.
        visual = platform::SceneObject::Create("visual")->AddComponent<CounterVisual>();
        crate.SetMaxHealth(3);
        crate.SetHealth(3);
        crate.SetVisual(visual);
        crate.cancellationToken = owner.Token();
    }
    std::shared_ptr<fixture::RecordingBridge> bridge;
    CounterVisual* visual = nullptr;
    platform::CancellationTokenSource owner;
    Crate crate;
};

TEST_F(HealthConditionTest, HitsCountDownThenOneCompletionRemovesTheVisual) {
    for (int i = 0; i < 3; ++i)
        IHealthExtensions::UpdateHealth(&crate, -1);
    EXPECT_EQ(visual->texts, std::vector<std::string>({"2", "1", "0"}));
    // Hits that leave 2 and 1 count as updates; the one reaching 0 goes to OnHealthDepleted
    // instead.
    EXPECT_EQ(visual->updated, 2);
    EXPECT_EQ(crate.ConditionState(), ConditionState::Completing);
    IHealthExtensions::UpdateHealth(&crate, -1); // depleted again while completing
    // The extra hit still writes a text but must not start a second depletion.
    EXPECT_EQ(visual->texts.size(), 4u);
    EXPECT_EQ(visual->depleted, 1);
    // Brackets the completion time: still running after 1.4 s, finished by 1.7 s.
    Step(14);
    EXPECT_EQ(crate.ConditionState(), ConditionState::Completing);
    Step(3);
    EXPECT_EQ(crate.ConditionState(), ConditionState::Completed);
    EXPECT_EQ(visual->destroyed, 1);
}

TEST_F(HealthConditionTest, CompleteEarlyShowsZeroAndCompletesAfterTheDuration) {
    crate.CompleteEarly();
    EXPECT_EQ(visual->texts, std::vector<std::string>({"0"}));
    Step(17);
    EXPECT_EQ(crate.ConditionState(), ConditionState::Completed);
}

TEST_F(HealthConditionTest, OwnerGoneHalfWayLeavesItCompletingWithTheVisualAlone) {
    crate.Complete();
    Step(7);
    owner.Cancel();
    // 0.7 s plus 1.5 s is well past the normal end, so only the cancellation can explain the
    // unchanged state.
    Step(15);
    EXPECT_EQ(crate.ConditionState(), ConditionState::Completing);
    EXPECT_EQ(visual->destroyed, 0);
    EXPECT_TRUE(bridge->reports.empty());
}

TEST_F(HealthConditionTest, DestroyedVisualIsSkipped) {
    platform::Object::Destroy(visual->gameObject());
    Step();
    // Takes all 3 health in one hit, so depletion and completion both run without a visual.
    IHealthExtensions::UpdateHealth(&crate, -3);
    Step(17);
    EXPECT_EQ(crate.ConditionState(), ConditionState::Completed);
}

} // namespace
