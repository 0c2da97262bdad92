/*
 * Checks that a 3D collider scene answers rays, box casts, overlaps, bounds and closest points
 * with the right colliders in the right order. The fixture fills one scene with the same seven
 * colliders before each test and remembers their ids by owner number. OwnersOf turns hit lists and
 * id lists back into owner numbers, so results can be compared with plain lists. There is no step
 * to run: a change to a pose, size or centre shows in the very next query. The last test edits the
 * colliders freely, because googletest builds a new fixture for each test.
 */
#include "platform/physics/detail/PhysicsScene3D.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>
#include <vector>

using namespace platform;
using namespace platform::physics;

namespace {

// Compares each axis on its own, so a failure names the axis that is off; eps is a limit per axis,
// not on the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

constexpr float Diag = 0.70710678f; // half diagonal of a unit square

// Owners 1..7 laid out along and above the x axis:
//   1 unit box at the origin, layer 0, on a rigid body owned by 100
//   2 unit box at x 3 turned 45 degrees about z (a diamond in the board plane), layer 1
//   3 sphere of radius 0.5 at x 6
//   4 unit box at x 9, disabled
//   5 box at (0, 3) scaled (2, 1, 1), centre offset 0.25 on x, turned 90 degrees: world centre (0, 3.5), 1 x 2 x 1
//   6, 7 identical unit boxes at z 5
class Scene3D : public ::testing::Test {
protected:
    void SetUp() override {
        // The only collider with an attached body. Its body's owner, 100, differs from its own
        // owner, 1, so a hit that reports the wrong one of the two shows up.
        Add(ColliderDef3D::Box({1, 1, 1}), {}, 1, 0, 100);
        Add(ColliderDef3D::Box({1, 1, 1}), {{3, 0, 0}, Quaternion::Euler(0, 0, 45)}, 2, 1);
        Add(ColliderDef3D::Sphere(0.5f), {{6, 0, 0}}, 3);
        disabled = Add(ColliderDef3D::Box({1, 1, 1}), {{9, 0, 0}}, 4);
        scene.SetEnabled(disabled, false);
        // The centre offset is scaled before it is turned: 0.25 times 2 gives 0.5 along x, which
        // the 90 degree turn points up, so the centre lands at y 3 + 0.5.
        Add(ColliderDef3D::Box({1, 1, 1}, {0.25f, 0, 0}), {{0, 3, 0}, Quaternion::Euler(0, 0, 90), {2, 1, 1}}, 5);
        Add(ColliderDef3D::Box({1, 1, 1}), {{0, 0, 5}}, 6);
        // Same size and place as the one before, so a ray meets both at the same distance and only
        // the order of ids can decide which comes first.
        Add(ColliderDef3D::Box({1, 1, 1}), {{0, 0, 5}}, 7);
    }
    ColliderId3D Add(ColliderDef3D def, Pose3D pose, std::uint64_t owner, int layer = 0, std::uint64_t body = 0) {
        def.pose = pose;
        def.owner = owner;
        def.layer = layer;
        def.attachedBodyOwner = body;
        ColliderId3D id = scene.CreateCollider(def);
        // Resizing to owner + 1 also shrinks the list, so owners have to be added in rising order
        // or ids stored earlier are lost. Slot 0 stays an unused default id.
        byOwner.resize(owner + 1);
        byOwner[owner] = id;
        return id;
    }
    std::vector<std::uint64_t> OwnersOf(const std::vector<RaycastHit3D>& hits) {
        std::vector<std::uint64_t> out;
        for (auto& h : hits)
            out.push_back(h.owner);
        return out;
    }
    std::vector<std::uint64_t> OwnersOf(const std::vector<ColliderId3D>& ids) {
        std::vector<std::uint64_t> out;
        for (auto id : ids)
            out.push_back(scene.Definition(id).owner);
        // The order of the ids is kept, so comparing with a list also checks the order in which
        // the scene returned them. Each id must still be valid when its definition is read.
        return out;
    }
    PhysicsScene3D scene;
    ColliderId3D disabled;
    std::vector<ColliderId3D> byOwner;
};

using OwnerList = std::vector<std::uint64_t>;

} // namespace

TEST_F(Scene3D, RaycastAllListsHitsNearestFirstThenById) {
    struct Case {
        Vector3 origin, direction;
        float maxDistance;
        int mask;
        OwnerList expected;
        float firstDistance;
    };
    // Ray from x -5: box 1 begins at -0.5, so it is 4.5 away, and the diamond's tip at 3 - 0.707
    // is about 7.29 away, beyond the limit of 7. At height 0.9 the ray passes over the diamond,
    // whose top is at 0.707, and under box 5, whose underside is at 2.5. Falling from y 10 it
    // meets the top of box 5 at 4.5 after 5.5.
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, Mathf::Infinity, AllLayers, {1, 2, 3}, 4.5f},
        {{-5, 0, 0}, {2, 0, 0}, Mathf::Infinity, MaskOf(0), {1, 3}, 4.5f}, // length of direction does not matter
        {{-5, 0, 0}, {1, 0, 0}, 7.0f, AllLayers, {1}, 4.5f},
        {{-5, 0, 0}, {1, 0, 0}, 4.4f, AllLayers, {}, 0},
        {{0, 0, 0}, {1, 0, 0}, Mathf::Infinity, AllLayers, {2, 3}, 3 - Diag}, // starts inside box 1
        {{0, 10, 0}, {0, -1, 0}, Mathf::Infinity, AllLayers, {5, 1}, 5.5f},
        {{0.45f, 10, 0}, {0, -1, 0}, Mathf::Infinity, AllLayers, {5, 1}, 5.5f},
        {{0.55f, 10, 0}, {0, -1, 0}, Mathf::Infinity, AllLayers, {}, 0}, // beside box 5 (1 wide after turning)
        {{0, 0, 10}, {0, 0, -1}, Mathf::Infinity, AllLayers, {6, 7, 1}, 4.5f},
        {{-5, 0.9f, 0}, {1, 0, 0}, Mathf::Infinity, AllLayers, {}, 0},
        {{9, 5, 0}, {0, -1, 0}, Mathf::Infinity, AllLayers, {}, 0}, // only the disabled box lies there
        {{-5, 0, 0}, {0, 0, 0}, Mathf::Infinity, AllLayers, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.origin.x << "," << c.origin.y << "," << c.origin.z);
        Ray ray(c.origin, c.direction);
        auto hits = scene.RaycastAll(ray, c.maxDistance, c.mask);
        EXPECT_EQ(OwnersOf(hits), c.expected);
        auto nearest = scene.Raycast(ray, c.maxDistance, c.mask);
        // The single-hit query must agree with the list: nothing when the list is empty, otherwise
        // its first entry, including box 6 before box 7 at equal distance.
        ASSERT_EQ(nearest.has_value(), !c.expected.empty());
        if (nearest) {
            EXPECT_EQ(nearest->owner, c.expected.front());
            EXPECT_NEAR(nearest->distance, c.firstDistance, 1e-4f);
            ExpectNear(nearest->point, ray.GetPoint(nearest->distance));
        }
    }
}

TEST_F(Scene3D, HitsReportNormalOwnerAndAttachedBody) {
    auto hit = scene.Raycast(Ray({-5, 0, 0}, {1, 0, 0}));
    ASSERT_TRUE(hit);
    ExpectNear(hit->normal, {-1, 0, 0});
    ExpectNear(hit->point, {-0.5f, 0, 0});
    EXPECT_EQ(hit->collider, byOwner[1]);
    EXPECT_EQ(hit->attachedBodyOwner, 100u);
    // HitOwner gives the body's owner when there is one; the sphere below has no body, so there it
    // falls back to the collider's own owner, 3.
    EXPECT_EQ(hit->HitOwner(), 100u);
    hit = scene.Raycast(Ray({6, 5, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit);
    ExpectNear(hit->normal, {0, 1, 0});
    EXPECT_EQ(hit->HitOwner(), 3u);
    // The ray runs along x + y = 3 and meets the face at about (2.65, 0.35), its middle, well away
    // from the corners where the normal would be unclear.
    hit = scene.Raycast(Ray({1, 2, 0}, {1, -1, 0})); // onto the diamond's upper left face
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->owner, 2u);
    ExpectNear(hit->normal, {-Diag, Diag, 0});
}

TEST_F(Scene3D, RaycastNonAllocKeepsTheNearestN) {
    RaycastHit3D hits[2];
    // Going left from x 10 the ray would meet 3, 2 and then 1, so two slots must hold 3 and 2. The
    // disabled box at x 9 takes up no slot.
    EXPECT_EQ(scene.RaycastNonAlloc(Ray({10, 0, 0}, {-1, 0, 0}), hits, 2), 2);
    EXPECT_EQ(hits[0].owner, 3u);
    EXPECT_EQ(hits[1].owner, 2u);
    EXPECT_EQ(scene.RaycastNonAlloc(Ray({10, 0, 0}, {-1, 0, 0}), hits, 0), 0);
    // The mask leaves only the diamond, so it fills the one slot although the sphere is nearer.
    EXPECT_EQ(scene.RaycastNonAlloc(Ray({10, 0, 0}, {-1, 0, 0}), std::span(hits, 1), 100, MaskOf(1)), 1);
    EXPECT_EQ(hits[0].owner, 2u);
    EXPECT_THROW(scene.RaycastNonAlloc(Ray({10, 0, 0}, {-1, 0, 0}), nullptr, 4), ArgumentNullException);
}

TEST_F(Scene3D, BoxCastAllSweepsTheOrientedBox) {
    struct Case {
        Vector3 center, half, direction;
        Quaternion orientation;
        float maxDistance;
        int mask;
        OwnerList expected;
        std::vector<float> distances;
    };
    // Turning by 90 degrees about z swaps the bar's x and y half sizes, 0.1 and 1.5, making a
    // standing bar a lying one.
    const Quaternion flat = Quaternion::Euler(0, 0, 90);
    // Distances tell how far the box's centre travels until first contact. For the cube starting
    // at x -5 that is 5 - 0.5 - 0.25 = 4.25 to box 1 and 11 - 0.5 - 0.25 = 10.25 to the sphere.
    // The flat bar at y 3 has its underside at 2.9 and meets the sphere's top at 0.5 after 2.4.
    const Case cases[] = {
        {{-5, 0, 0},
         {0.25f, 0.25f, 0.25f},
         {1, 0, 0},
         {},
         Mathf::Infinity,
         AllLayers,
         {1, 2, 3},
         {4.25f, 8 - Diag - 0.25f, 10.25f}},
        {{-5, 0, 0}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, {}, Mathf::Infinity, MaskOf(1), {2}, {8 - Diag - 0.25f}},
        {{-5, 0, 0}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, {}, 6.0f, AllLayers, {1}, {4.25f}},
        // Starting inside box 1: reported at distance 0, then box 5 above it.
        {{0, 0, 0}, {0.1f, 0.1f, 0.1f}, {0, 1, 0}, {}, 10.0f, AllLayers, {1, 5}, {0.0f, 2.4f}},
        // A bar falling onto the diamond's top corner: standing up it reaches lower than lying flat.
        {{3, 3, 0}, {0.1f, 1.5f, 0.5f}, {0, -1, 0}, {}, 5.0f, AllLayers, {2}, {3 - 1.5f - Diag}},
        {{3, 3, 0}, {0.1f, 1.5f, 0.5f}, {0, -1, 0}, flat, 5.0f, AllLayers, {2}, {3 - 0.1f - Diag}},
        // Lying flat over x 3.5..6.5 it meets the sphere's top first, then the diamond's slope under its corner.
        {{5, 3, 0}, {0.1f, 1.5f, 0.5f}, {0, -1, 0}, flat, 5.0f, AllLayers, {3, 2}, {2.4f, 3 - 0.1f - (Diag - 0.5f)}},
        {{9, 3, 0}, {0.25f, 0.25f, 0.25f}, {0, -1, 0}, {}, 10.0f, AllLayers, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.center.x << "," << c.center.y);
        auto hits = scene.BoxCastAll(c.center, c.half, c.direction, c.orientation, c.maxDistance, c.mask);
        EXPECT_EQ(OwnersOf(hits), c.expected);
        // Both sizes are checked because the comparison above does not stop the test when the
        // number of hits is wrong.
        for (size_t i = 0; i < hits.size() && i < c.distances.size(); ++i)
            EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-3f);
    }
    RaycastHit3D nearest[1];
    EXPECT_EQ(scene.BoxCastNonAlloc({-5, 0, 0}, {0.25f, 0.25f, 0.25f}, {1, 0, 0}, nearest, 1), 1);
    EXPECT_EQ(nearest[0].owner, 1u);
    // Contact point and normal, against a box face and against the sphere.
    auto up = scene.BoxCastAll({0, 0, 0}, {0.1f, 0.1f, 0.1f}, {0, 1, 0}, {}, 10.0f);
    // Entry 0 is box 1, in which the cast starts, so the contact data is read from entry 1; this
    // has to stop the test if that entry is missing.
    ASSERT_EQ(up.size(), 2u);
    ExpectNear(up[1].normal, {0, -1, 0});
    // The contact point lies on the underside of box 5 at 2.5, not at the moving box's centre.
    EXPECT_NEAR(up[1].point.y, 2.5f, 1e-3f);
    auto down = scene.BoxCastAll({5, 3, 0}, {0.1f, 1.5f, 0.5f}, {0, -1, 0}, flat, 5.0f);
    ASSERT_FALSE(down.empty());
    ExpectNear(down[0].normal, {0, 1, 0});
    ExpectNear(down[0].point, {6, 0.5f, 0});
}

TEST_F(Scene3D, OverlapBoxAndSphereFindCollidersById) {
    const Quaternion upright = Quaternion::Euler(0, 0, 90);
    // The query box spans x 0.5 to 2.5: its left side just meets the face of box 1, and its right
    // side reaches past the diamond's tip at about 2.29. With half size 0.7 it spans 0.8 to 2.2
    // and fits in the gap.
    EXPECT_EQ(OwnersOf(scene.OverlapBox({1.5f, 0, 0}, {1, 0.2f, 0.2f})), (OwnerList{1, 2})); // touching counts
    EXPECT_EQ(OwnersOf(scene.OverlapBox({1.5f, 0, 0}, {0.7f, 0.2f, 0.2f})), OwnerList{});
    EXPECT_EQ(OwnersOf(scene.OverlapBox({0, 1.5f, 0}, {1.2f, 0.05f, 0.05f})), OwnerList{});
    // Stood upright the thin bar covers y 0.3 to 2.7 and so reaches box 1, which ends at 0.5, and
    // box 5, which begins at 2.5. Lying down it touches neither.
    EXPECT_EQ(OwnersOf(scene.OverlapBox({0, 1.5f, 0}, {1.2f, 0.05f, 0.05f}, upright)), (OwnerList{1, 5}));
    // Inside the diamond's bounds but beside its corner: the rotated box is tested, not its bounds.
    EXPECT_EQ(OwnersOf(scene.OverlapBox({3.6f, 0.6f, 0}, {0.05f, 0.05f, 0.05f})), OwnerList{});
    EXPECT_EQ(OwnersOf(scene.OverlapBox({3, 0, 0}, {1, 1, 1}, {}, MaskOf(0))), OwnerList{});
    EXPECT_EQ(OwnersOf(scene.OverlapBox({9, 0, 0}, {1, 1, 1})), OwnerList{});
    EXPECT_EQ(OwnersOf(scene.OverlapBox({0, 0, 0}, {100, 100, 100})), (OwnerList{1, 2, 3, 5, 6, 7}));

    EXPECT_EQ(OwnersOf(scene.OverlapSphere({6, 0, 0}, 0.1f)), OwnerList{3});
    EXPECT_EQ(OwnersOf(scene.OverlapSphere({4.2f, 0, 0}, 0.5f)), OwnerList{2});
    // The nearest corner of box 1 is at (0.5, 0.5), about 0.566 away, so radius 0.5 misses and 0.6
    // hits. The smaller sphere's bounds do overlap the box, so the true distance has to be tested.
    EXPECT_EQ(OwnersOf(scene.OverlapSphere({0.9f, 0.9f, 0}, 0.5f)), OwnerList{});
    EXPECT_EQ(OwnersOf(scene.OverlapSphere({0.9f, 0.9f, 0}, 0.6f)), OwnerList{1});
    EXPECT_EQ(OwnersOf(scene.OverlapSphere({0, 0, 0}, 100, MaskOf(1))), OwnerList{2});
}

TEST_F(Scene3D, BoundsAndClosestPointFollowPoseScaleAndCentre) {
    Bounds b = scene.WorldBounds(byOwner[2]);
    ExpectNear(b.center, {3, 0, 0});
    ExpectNear(b.extents, {Diag, Diag, 0.5f});
    b = scene.WorldBounds(byOwner[5]);
    ExpectNear(b.center, {0, 3.5f, 0});
    ExpectNear(b.extents, {0.5f, 1, 0.5f});
    ExpectNear(scene.ClosestPoint(byOwner[1], {2, 0, 0}), {0.5f, 0, 0});
    // A point already inside the box comes back unchanged rather than being moved to the surface.
    ExpectNear(scene.ClosestPoint(byOwner[1], {0.1f, 0.2f, 0}), {0.1f, 0.2f, 0});
    ExpectNear(scene.ClosestPoint(byOwner[2], {3, 2, 0}), {3, Diag, 0});
    ExpectNear(scene.ClosestPoint(byOwner[3], {6, 0, 4}), {6, 0, 0.5f});

    scene.SetPose(byOwner[3], {{6, 0, 0}, {}, {1, 3, 1}}); // a sphere scales by its largest axis
    ExpectNear(scene.WorldBounds(byOwner[3]).extents, {1.5f, 1.5f, 1.5f});

    ColliderId3D box = byOwner[1];
    // Three wide, the box now begins at x -1.5, which is 3.5 from the ray's start.
    scene.SetSize(box, {3, 1, 1});
    EXPECT_NEAR(scene.Raycast(Ray({-5, 0, 0}, {1, 0, 0}))->distance, 3.5f, 1e-4f);
    // The raised box spans y 1.5 to 2.5 and is out of the ray's way, so the diamond becomes the
    // first hit.
    scene.SetCenter(box, {0, 2, 0});
    ExpectNear(scene.WorldBounds(box).center, {0, 2, 0});
    EXPECT_EQ(scene.Raycast(Ray({-5, 0, 0}, {1, 0, 0}))->owner, 2u);
    // Layers run from 0 to 31, one for each bit of the mask.
    EXPECT_THROW(scene.SetLayer(box, 32), ArgumentOutOfRangeException);
    EXPECT_THROW(scene.SetSize(box, {NAN, 1, 1}), ArgumentException);
    ExpectNear(scene.WorldBounds(box).extents, {1.5f, 0.5f, 0.5f}); // unchanged by the rejected size
    scene.DestroyCollider(box);
    // Asking whether a destroyed id is valid is allowed and gives false, while using it for
    // anything that needs the collider throws.
    EXPECT_FALSE(scene.IsValid(box));
    EXPECT_THROW(scene.WorldBounds(box), ArgumentException);
}
