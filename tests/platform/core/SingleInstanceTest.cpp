// The one Instance(): a scene object's slot empties the frame its object is destroyed; any other type's when its
// owner leaves it; a later object takes the slot only by the type's own rule.
#include "platform/core/SingleInstance.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

// The first stays: a second one leaves the slot alone.
class Board final : public platform::Component, public platform::SingleInstance<Board> {
protected:
    void Awake() override {
        if (!Instance()) BecomeInstance(this);
    }
    void OnDestroy() override { LeaveInstance(this); }
};

class Session final : public platform::SingleInstance<Session> {
public:
    Session() { BecomeInstance(this); }
    ~Session() { LeaveInstance(this); }
};

TEST(SingleInstance, ASceneObjectsSlotEmptiesWhenItsObjectIsDestroyed) {
    platform::EngineHarness harness;
    harness.StepFrames(1);
    EXPECT_EQ(Board::Instance(), nullptr);
    auto* first = platform::SceneObject::Create("first")->AddComponent<Board>();
    auto* second = platform::SceneObject::Create("second")->AddComponent<Board>();
    harness.StepFrames(1);
    EXPECT_EQ(Board::Instance(), first);
    // Destroying the second one keeps the first; destroying the first empties the slot at once.
    platform::Object::Destroy(second->gameObject());
    harness.StepFrames(1);
    EXPECT_EQ(Board::Instance(), first);
    platform::Object::Destroy(first->gameObject());
    EXPECT_EQ(Board::Instance(), nullptr) << "empty from the frame of the destroy, before the object is removed";
    harness.StepFrames(1);
    EXPECT_EQ(Board::Instance(), nullptr);
}

TEST(SingleInstance, AnyOtherTypesSlotEmptiesWhenItsOwnerGoes) {
    EXPECT_EQ(Session::Instance(), nullptr);
    {
        Session outer;
        EXPECT_EQ(Session::Instance(), &outer);
        {
            Session inner; // the newest takes over
            EXPECT_EQ(Session::Instance(), &inner);
        }
        EXPECT_EQ(Session::Instance(), nullptr) << "the newest left; the older one does not come back by itself";
    }
    EXPECT_EQ(Session::Instance(), nullptr);
}

} // namespace
