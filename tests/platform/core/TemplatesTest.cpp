// Templates built in code, instantiation at a pose and parent, and cloning live objects with their state.
#include "platform/core/Templates.h"

#include "platform/core/Find.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// awakeColour starts at -1 and takes the colour Awake sees, which shows whether fields were filled
// in before the hook. The two handles cover both cases of cloning: a target inside the tree and
// one outside it.
struct Customer : Component {
    int colour = 0;
    int awakeColour = -1;
    Handle<Transform> lock;
    Handle<SceneObject> outside;
    void Awake() override { awakeColour = colour; }
};
// With its copy constructor deleted, a clone cannot carry it over.
struct NotCopyable : Component {
    NotCopyable() = default;
    NotCopyable(const NotCopyable&) = delete;
};

class TemplatesTest : public ::testing::Test {
protected:
    TemplatesTest() {
        Templates::Register("Prefabs/Customer", [](SceneObject& root) {
            root.transform()->SetLocalPosition({1, 2, 0});
            SceneObject* visuals = SceneObject::Create("Visuals", root.transform());
            SceneObject* lock = SceneObject::Create("Lock", visuals->transform());
            lock->SetActive(false);
            auto* c = root.AddComponent<Customer>();
            c->colour = 7;
            // Points into the template's own tree, so each instance needs it turned to its own
            // Lock. Left as it is, all instances would share the original's.
            c->lock = lock->transform();
        });
    }
    EngineHarness h;
};
} // namespace

TEST_F(TemplatesTest, InstancesAwakeWithTheTemplateFieldsAndPointIntoTheirOwnTree) {
    SceneObject* parent = SceneObject::Create("Lane");
    parent->transform()->SetLocalPosition({100, 0, 0});
    // The short name and the full path lead to the same template. This form keeps the template's
    // local pose; the one below replaces it.
    SceneObject* a = Instantiate("Customer", parent->transform());
    SceneObject* b = Instantiate("Prefabs/Customer", Vector3{5, 5, 0}, Quaternion::Identity());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Customer(Clone)");
    EXPECT_EQ(a->transform()->position().x, 101.0f) << "keeps the template's local pose under the parent";
    // The given position stands in for the template's (1, 2, 0) and is not added to it: x is 5,
    // not 6.
    EXPECT_EQ(b->transform()->position().x, 5.0f);
    auto* ca = a->GetComponent<Customer>();
    EXPECT_EQ(ca->awakeColour, 7);
    EXPECT_EQ(ca->lock.Get(), a->transform()->Find("Visuals/Lock"));
    // Activity is copied object by object, so the inactive Lock stays inactive under an active
    // root.
    EXPECT_FALSE(ca->lock->gameObject()->activeSelf());
    EXPECT_NE(ca->lock.Get(), b->GetComponent<Customer>()->lock.Get());
    EXPECT_EQ(FindObjectsOfType<Customer>(true).size(), 2u) << "the stored original is never found";
    EXPECT_EQ(Instantiate("Nobody"), nullptr);
    EXPECT_EQ(h.log().Count(LogLevel::Error, "No template named 'Nobody'"), 1);
}

TEST_F(TemplatesTest, CloningALiveObjectCopiesStateAndKeepsOutsideHandles) {
    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    SceneObject* original = Instantiate("Customer");
    auto* c = original->GetComponent<Customer>();
    // Changed after Awake, so the original's awakeColour remains 7. The copy's 3 can therefore
    // only come from its own Awake, run after the fields were copied.
    c->colour = 3;
    c->outside = elsewhere;
    // The copy is disabled too, yet its Awake still runs, as the awakeColour check shows.
    c->SetEnabled(false);
    original->SetTag("Ball");
    original->AddComponent<NotCopyable>();

    SceneObject* copy = Instantiate(original, Vector3{0, -4, 0}, Quaternion::Euler(0, 0, 90));
    auto* cc = copy->GetComponent<Customer>();
    EXPECT_EQ(cc->colour, 3);
    EXPECT_EQ(cc->awakeColour, 3);
    EXPECT_FALSE(cc->enabled());
    EXPECT_EQ(copy->tag(), "Ball");
    // A handle to something outside the cloned tree keeps its target, while the one to Lock now
    // leads into the copy's own tree.
    EXPECT_EQ(cc->outside.Get(), elsewhere);
    EXPECT_EQ(cc->lock->root(), copy->transform());
    // A tolerance is needed because the angle goes through a quaternion and back.
    EXPECT_NEAR(copy->transform()->eulerAngles().z, 90.0f, 1e-3f);
    // The component that cannot be copied is left out and reported once; the rest of the clone is
    // still made.
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
    EXPECT_EQ(h.log().Count(LogLevel::Error, "cannot be copied"), 1);
    EXPECT_NE(cc->InstanceId(), c->InstanceId());
}

// A plain stand-in gives way to the first template registered under its name after it, whichever way; a template
// registered otherwise is kept by a later RegisterIfMissing and by a stand-in alike.
TEST_F(TemplatesTest, AStandInGivesWayToTheNextRegistrationOfItsName) {
    // Gives -1 when no template has the name or its root has no Customer, so a missing template
    // cannot pass for one of the colours used here.
    auto colourOf = [](const char* name) {
        SceneObject* o = Instantiate(name);
        return o && o->GetComponent<Customer>() ? o->GetComponent<Customer>()->colour : -1;
    };
    auto withColour = [](int colour) {
        // The colour is captured by value because the builder is kept and runs after withColour
        // has returned.
        return [colour](SceneObject& root) { root.AddComponent<Customer>()->colour = colour; };
    };
    EXPECT_TRUE(Templates::RegisterFallback("Test/StandIn", withColour(1)));
    EXPECT_FALSE(Templates::RegisterFallback("Test/StandIn", withColour(2)));
    EXPECT_EQ(colourOf("Test/StandIn"), 1); // built and used while it is the only one
    EXPECT_TRUE(Templates::RegisterIfMissing("Test/StandIn", withColour(3)));
    // Colour 1 was already built and used, so the replacement must also drop that stored tree;
    // otherwise this would still give 1.
    EXPECT_EQ(colourOf("Test/StandIn"), 3);
    EXPECT_FALSE(Templates::RegisterIfMissing("Test/StandIn", withColour(4)));
    EXPECT_FALSE(Templates::RegisterFallback("Test/StandIn", withColour(5)));
    EXPECT_EQ(colourOf("Test/StandIn"), 3);
    EXPECT_FALSE(Templates::RegisterFallback("Prefabs/Customer", withColour(6)));
    EXPECT_EQ(colourOf("Prefabs/Customer"), 7);
}
