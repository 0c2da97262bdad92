// Hook order across creation, activation, frames, physics steps and destruction.
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace platform;

namespace {
std::vector<std::string> g_log;

struct Recorder : Component {
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    EngineHarness harness;
};
using Calls = std::vector<std::string>;
} // namespace

TEST_F(LifecycleTest, FirstFrameRunsStartBeforePhysicsStepUpdateAndLateUpdate) {
    harness.StepFrames(1);
    SceneObject::Create("a")->AddComponent<Recorder>("a");
    EXPECT_EQ(g_log, (Calls{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    harness.StepFrames(1);
    EXPECT_EQ(g_log, (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedMidFrameGetsNoFurtherHooksAndGoesAtEndOfFrame) {
    struct Killer : Component {
        Handle<SceneObject> victim;
        void Update() override { Object::Destroy(victim.Get()); }
    };
    SceneObject* a = SceneObject::Create("a");
    a->AddComponent<Recorder>("a");
    auto* killer = a->AddComponent<Killer>();
    SceneObject* b = SceneObject::Create("b");
    b->AddComponent<Recorder>("b");
    harness.StepFrames(1);
    killer->victim = b;
    g_log.clear();
    Handle<SceneObject> hb(b);
    b = nullptr;
    harness.StepFrames(1);
    EXPECT_FALSE(hb.Alive());
    EXPECT_EQ(g_log, (Calls{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}
