/*
 * Checks that of two scene objects carrying the same singleton component the later one removes
 * itself with a logged message, while the first stays the instance.
 */
#include "liveops/utilities/MonoSingleton.h"

#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

class DebugScreen final : public liveops::MonoSingleton<DebugScreen> {};

TEST(MonoSingleton, ASecondObjectDestroysItselfAndTheFirstStaysTheInstance) {
    platform::EngineHarness harness;
    harness.StepFrames(1);
    DebugScreen::ResetInstance();
    EXPECT_EQ(DebugScreen::Instance(), nullptr);
    auto* first = platform::SceneObject::Create("first")->AddComponent<DebugScreen>();
    // A handle can still be asked whether its object lives after the destruction; a plain pointer
    // would dangle.
    platform::Handle<DebugScreen> second = platform::SceneObject::Create("second")->AddComponent<DebugScreen>();
    harness.StepFrames(1);
    EXPECT_EQ(DebugScreen::Instance(), first);
    EXPECT_EQ(harness.log().Count("Please make sure there is only one DebugScreen in the scene."), 1);
    EXPECT_FALSE(second.Alive());
    // The instance outlives the test body unless it is cleared here.
    DebugScreen::ResetInstance();
}

} // namespace
