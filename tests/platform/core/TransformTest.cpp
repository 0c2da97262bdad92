// World and local poses through parent chains, re-parenting and sibling order.
#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"

#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace platform;

namespace {
// Compares each axis within 1e-4 because the poses pass through float rotations, where a quarter
// turn need not land on exact values.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The child sits one unit along the x axis of a parent that is moved, turned and mirrored in y.
// Members initialise in declaration order, so `parent` exists by the time `child` asks for its
// transform; swapping the two lines would read an unset pointer.
struct Rig {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->transform());
    Rig() {
        parent->transform()->SetLocalPosition({10, 0, 0});
        parent->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
        parent->transform()->SetLocalScale({2, -1, 1});
        child->transform()->SetLocalPosition({1, 0, 0});
    }
};
} // namespace

TEST(Transform, WorldPoseComposesRotationScaleAndPosition) {
    EngineHarness h;
    Rig rig;
    Transform* c = rig.child->transform();
    ExpectNear(c->position(), {10, 2, 0}); // (1,0) scaled to (2,0), turned 90 degrees to (0,2)
    // The child has no rotation of its own, so local up (0, 1, 0) is turned by the parent's 90
    // degrees to (-1, 0, 0). The parent's negative y scale does not flip it.
    ExpectNear(c->up(), {-1, 0, 0});
    ExpectNear(c->lossyScale(), {2, -1, 1});
    Vector3 p{0.5f, -3, 2};
    // The round trip runs through the mirrored, unevenly scaled parent, so the inverse has to undo
    // scale and rotation in the opposite order.
    ExpectNear(c->InverseTransformPoint(c->TransformPoint(p)), p);
    c->SetPosition({4, 5, 6});
    ExpectNear(c->position(), {4, 5, 6});
    // Setting the world position must leave the local rotation at zero, although the parent is
    // turned by 90 degrees.
    EXPECT_NEAR(c->localEulerAngles().z, 0.0f, 1e-3f);
}

TEST(Transform, SetParentKeepsWorldPoseOnlyWhenAsked) {
    EngineHarness h;
    Rig rig;
    SceneObject* other = SceneObject::Create("other");
    other->transform()->SetLocalPosition({0, 5, 0});
    Transform* c = rig.child->transform();
    // Without a second argument the world pose is kept and the local one recomputed: (10, 2, 0)
    // seen from (0, 5, 0) is (10, -3, 0).
    c->SetParent(other->transform());
    ExpectNear(c->position(), {10, 2, 0});
    c->SetParent(rig.parent->transform(), false);
    ExpectNear(c->localPosition(), {10, -3, 0}); // the local position it had under `other`
    c->SetParent(nullptr);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(rig.parent->transform()->childCount(), 0);
}

TEST(Transform, RefusesCyclesAndKeepsSiblingOrder) {
    EngineHarness h;
    Rig rig;
    // The child already hangs under this parent, so the move would close a loop. It is refused
    // with one logged error and the parent stays a root.
    rig.parent->transform()->SetParent(rig.child->transform());
    EXPECT_EQ(rig.parent->transform()->parent(), nullptr);
    EXPECT_EQ(h.log().Count(LogLevel::Error, "Cannot parent"), 1);

    Transform* p = rig.parent->transform();
    SceneObject* b = SceneObject::Create("b", p);
    SceneObject* c = SceneObject::Create("c", p);
    // The order goes from child, b, c to c, child, b, which puts b at index 2.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), c->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
    // An index past the end is clamped to the last place instead of throwing, unlike GetChild(3)
    // below.
    b->transform()->SetSiblingIndex(99);
    EXPECT_EQ(p->GetChild(2), b->transform());
    EXPECT_THROW(p->GetChild(3), ArgumentOutOfRangeException);
    SceneObject::Create("Lock", b->transform());
    EXPECT_EQ(p->Find("b/Lock")->name(), "Lock");
    EXPECT_EQ(p->Find("b/Nope"), nullptr);
    p->DetachChildren();
    EXPECT_EQ(p->childCount(), 0);
    ExpectNear(rig.child->transform()->position(), {10, 2, 0});
}

TEST(Transform, ReparentingUnderAnInactiveParentDisablesAndBack) {
    EngineHarness h;
    struct Flag : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    SceneObject* off = SceneObject::Create("off");
    off->SetActive(false);
    SceneObject* o = SceneObject::Create("o");
    // The object is active here, so adding the component enables it once; that first call is why
    // the count reaches 2 after the return to the root.
    auto* f = o->AddComponent<Flag>();
    o->transform()->SetParent(off->transform());
    EXPECT_EQ(f->disables, 1);
    o->transform()->SetParent(nullptr);
    EXPECT_EQ(f->enables, 2);
    o->SetLayerRecursively(5);
    EXPECT_EQ(o->layer(), 5);
}

// A reader that remembers the change count may skip a transform only while nothing in its chain changed: every
// local setter, a world setter, a parent's change and a move to another parent count; reading does not.
TEST(Transform, ChangeCountSeesEveryChangeInTheChain) {
    EngineHarness h;
    Rig rig;
    SceneObject* other = SceneObject::Create("other");
    Transform* child = rig.child->transform();
    // The entries run in this order on one child. Both edits to the parent must come before
    // "another parent", while the child still hangs under it, and the last entry puts it back
    // there for the check after the loop.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"local position",
         [&] {
             child->SetLocalPosition({2, 0, 0});
         }},
        {"local rotation", [&] { child->SetLocalRotation(Quaternion::Euler(0, 0, 10)); }},
        {"local scale",
         [&] {
             child->SetLocalScale({3, 3, 3});
         }},
        {"local euler angles",
         [&] {
             child->SetLocalEulerAngles({0, 0, 20});
         }},
        {"world position",
         [&] {
             child->SetPosition({1, 1, 0});
         }},
        {"world rotation", [&] { child->SetRotation(Quaternion::Euler(0, 0, 30)); }},
        {"parent's position",
         [&] {
             rig.parent->transform()->SetLocalPosition({5, 5, 0});
         }},
        {"parent's rotation", [&] { rig.parent->transform()->SetRotation(Quaternion::Euler(0, 0, 45)); }},
        {"another parent", [&] { child->SetParent(other->transform(), false); }},
        {"no parent", [&] { child->SetParent(nullptr, false); }},
        {"back under a parent", [&] { child->SetParent(rig.parent->transform()); }},
    };
    for (const auto& [what, change] : changes) {
        // Taken afresh in each round, so a change from an earlier round cannot satisfy the
        // EXPECT_FALSE below.
        const std::uint64_t seen = Transform::ChangeCount();
        (void)child->position();
        (void)child->rotation();
        EXPECT_TRUE(child->UnchangedSince(seen)) << what;
        change();
        EXPECT_FALSE(child->UnchangedSince(seen)) << what;
    }
    const std::uint64_t seen = Transform::ChangeCount();
    other->transform()->SetLocalPosition({9, 9, 9});
    EXPECT_TRUE(child->UnchangedSince(seen)) << "a transform outside the chain";
}
