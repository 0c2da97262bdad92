// Handles turning empty, searches in instance-id order, component look-ups in the hierarchy.
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <unordered_set>

using namespace platform;

namespace {
// Has no tie to Component, so handles and searches by this type must reach the object through a
// base that is not a component.
struct IMarker {
    virtual ~IMarker() = default;
    virtual int Value() const = 0;
};
// The value tells instances apart, so Values() can turn a search result into numbers whose order
// is easy to compare.
struct Marked : Component, IMarker {
    int value = 0;
    explicit Marked(int v = 0) : value(v) {}
    int Value() const override { return value; }
};
struct Other : Component {};

std::vector<int> Values(const std::vector<Marked*>& list) {
    std::vector<int> out;
    for (auto* m : list)
        out.push_back(m->value);
    return out;
}
} // namespace

// Destruction has two stages: the handles go empty inside Destroy, while the object, its
// components and its place under the parent last until the frame ends.
TEST(Handle, EmptiesOnDestroyButTheObjectStaysFindableUntilTheEndOfTheFrame) {
    EngineHarness h;
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* o = SceneObject::Create("o", parent->transform());
    auto* m = o->AddComponent<Marked>(1);
    Handle<SceneObject> ho = o->GetHandle();
    Handle<Marked> hm(m);
    Handle<IMarker> hi = MakeHandle<IMarker>(m);
    Handle<Transform> ht(o->transform());
    ASSERT_TRUE(ho && hm && hi && ht);
    EXPECT_EQ(hi->Value(), 1);
    EXPECT_EQ(HandleCast<Marked>(hi).Get(), m);
    // A cast to a type the object does not have gives an empty handle, not a wrongly typed
    // pointer.
    EXPECT_FALSE(HandleCast<Other>(hm).Alive());

    Object::Destroy(o);
    EXPECT_FALSE(ho.Alive());
    EXPECT_FALSE(hm.Alive());
    EXPECT_EQ(hi.Get(), nullptr);
    EXPECT_FALSE(ht.Alive());
    // Peek ignores the pending destroy and still returns the pointer, where Get and Alive already
    // report nothing. After the frame it returns null too.
    EXPECT_EQ(hm.Peek(), m);
    EXPECT_EQ(FindObjectsOfType<Marked>().size(), 1u);
    EXPECT_EQ(parent->transform()->childCount(), 1);

    h.StepFrames(1);
    EXPECT_EQ(hm.Peek(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Marked>().empty());
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

// DestroyImmediate removes the first object before the second is made, so the old handle must
// differ from a new one by more than its position in the storage.
TEST(Handle, AReusedSlotDoesNotReviveAnOldHandle) {
    EngineHarness h;
    SceneObject* a = SceneObject::Create("a");
    Handle<SceneObject> old(a);
    Object::DestroyImmediate(a);
    SceneObject* b = SceneObject::Create("b");
    EXPECT_FALSE(old.Alive());
    EXPECT_NE(old, Handle<SceneObject>(b));
    // Both handles to b fall together and the dead one stays apart, giving 2. This holds only
    // while hash and equality agree, for dead handles as well.
    std::unordered_set<Handle<SceneObject>> set{old, Handle<SceneObject>(b), Handle<SceneObject>(b)};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(Handle<SceneObject>() == nullptr);
}

// The handle is declared outside the block, so it is asked after the harness is gone and must
// answer without a running engine.
TEST(Handle, OutlivesTheEngine) {
    Handle<SceneObject> kept;
    {
        EngineHarness h;
        kept = SceneObject::Create("x");
    }
    EXPECT_FALSE(kept.Alive());
}

TEST(Find, SceneSearchesFollowInstanceIdOrderAndSkipInactiveUnlessAsked) {
    EngineHarness h;
    SceneObject* first = SceneObject::Create("first");
    SceneObject* second = SceneObject::Create("second");
    second->AddComponent<Marked>(1);
    // The component's own id decides, not its object's: value 1 was added first and leads, though
    // it sits on the younger object.
    first->AddComponent<Marked>(2); // newer component on an older object
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->AddComponent<Marked>(3);
    hidden->SetActive(false);
    second->AddComponent<Other>();

    EXPECT_EQ(Values(FindObjectsOfType<Marked>()), (std::vector<int>{1, 2}));
    EXPECT_EQ(Values(FindObjectsOfType<Marked>(true)), (std::vector<int>{1, 2, 3}));
    // The single search returns the head of the same ordered list, here value 1, and accepts an
    // interface as the type.
    EXPECT_EQ(FindObjectOfType<IMarker>()->Value(), 1);
    EXPECT_EQ(FindObjectsOfType<IMarker>(true).size(), 3u);
    EXPECT_NE(FindObjectOfType<Other>(), nullptr);
}

// The inactive "Floor" is older and has the same tag, so a search that ignored activity would
// return it instead of b.
TEST(Find, TagAndNameSearchesSeeActiveObjectsOnly) {
    EngineHarness h;
    SceneObject* a = SceneObject::Create("Floor");
    a->SetTag("BoxFloor");
    a->SetActive(false);
    SceneObject* b = SceneObject::Create("Floor");
    b->SetTag("BoxFloor");
    SceneObject* canvas = SceneObject::Create("Canvas");
    // The inner Create makes Panel under Canvas first, which gives the path Canvas/Panel/Button
    // that Find walks below.
    SceneObject* button = SceneObject::Create("Button", SceneObject::Create("Panel", canvas->transform())->transform());
    EXPECT_EQ(SceneObject::FindWithTag("BoxFloor"), b);
    EXPECT_EQ(SceneObject::FindGameObjectsWithTag("BoxFloor").size(), 1u);
    EXPECT_EQ(SceneObject::FindWithTag("Nothing"), nullptr);
    EXPECT_EQ(SceneObject::Find("Floor"), b);
    EXPECT_EQ(SceneObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(SceneObject::Find("Canvas/Missing"), nullptr);
}

TEST(Find, ComponentsInChildrenAndParents) {
    EngineHarness h;
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a", root->transform());
    SceneObject* a1 = SceneObject::Create("a1", a->transform());
    SceneObject* b = SceneObject::Create("b", root->transform());
    // Added in the order 2, 1, 3, yet the search below returns 1, 2, 3: hierarchy searches go by
    // tree position, parent before child, and not by instance id.
    a1->AddComponent<Marked>(2);
    a->AddComponent<Marked>(1);
    b->AddComponent<Marked>(3);
    root->AddComponent<Other>();
    // This takes a1 out of the active tree as well, so only b's value 3 is left for the default
    // search.
    a->SetActive(false);

    EXPECT_EQ(Values(root->GetComponentsInChildren<Marked>()), (std::vector<int>{3}));
    EXPECT_EQ(Values(root->GetComponentsInChildren<Marked>(true)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(root->GetComponentInChildren<Marked>()->value, 3);
    EXPECT_EQ(a1->GetComponentInParent<Marked>(), nullptr) << "a1 and a are inactive, root has none";
    EXPECT_EQ(a1->GetComponentInParent<Marked>(true)->value, 2);
    // Inactive levels are skipped but do not end the climb: it passes a1 and a and finds Other on
    // the active root.
    EXPECT_NE(a1->GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(b->GetComponentInParent<IMarker>()->Value(), 3);
    // The climb starts at the object itself, so a1's own component counts along with the one on a.
    EXPECT_EQ(a1->GetComponentsInParent<Marked>(true).size(), 2u);
    Other* other = nullptr;
    EXPECT_TRUE(root->TryGetComponent(other));
    // TryGetComponent looks at the one object only; the Other on b's parent does not count.
    EXPECT_FALSE(b->TryGetComponent(other));
}
