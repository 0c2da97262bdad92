/*
 * Checks helpers for materials, sprite order, narrow screens, renderer lists and collider bounds.
 * The material test works on a bare Material, while the others build scene objects in the engine
 * fixture, where adding or activating a component runs its start-up code and Step lets it follow
 * later changes. Many cases pass null, empty or destroyed input and expect a neutral result
 * instead of a failure.
 */
#include "EngineFixture.h"
#include "foundation/extensions/ColliderExtensions.h"
#include "foundation/extensions/MaterialExtensions.h"
#include "foundation/extensions/RendererExtensions.h"
#include "foundation/shared/RenderComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"

namespace {

using namespace Kettlevane::Essentials;
using platform::render::Material;

TEST(MaterialExtensionsTest, BlendPresetsAndFallbacks) {
    Material m;
    MaterialExtensions::SetTransparentBlendMode(&m);
    EXPECT_EQ(m.GetInt("_SrcBlend"), 5);
    EXPECT_EQ(m.GetInt("_DstBlend"), 10);
    EXPECT_EQ(m.GetInt("_ZWrite"), 0);
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_TRUE(MaterialExtensions::IsTransparent(&m));
    MaterialExtensions::SetAdditiveBlendMode(&m);
    EXPECT_EQ(m.GetInt("_DstBlend"), 1);
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON")); // additive leaves keywords alone
    // Additive mode has left the keyword on, so its absence after this call shows that the opaque
    // preset itself clears it.
    MaterialExtensions::SetOpaqueBlendMode(&m);
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(MaterialExtensions::IsTransparent(&m));

    const int glow = Material::PropertyToID("_Glow");
    // The material has no such property yet, so the fallback 7 comes back. Once 2 is stored, the
    // same call returns 2 and ignores the fallback.
    EXPECT_EQ(MaterialExtensions::SafeGetFloat(&m, glow, 7.0f), 7.0f);
    MaterialExtensions::SafeSetFloat(&m, glow, 2.0f);
    EXPECT_EQ(MaterialExtensions::SafeGetFloat(&m, glow, 7.0f), 2.0f);
    EXPECT_EQ(MaterialExtensions::SafeGetFloat(nullptr, glow, 7.0f), 7.0f);
    // Without a material the result has alpha 0, not the alpha of 1 that was asked for.
    EXPECT_EQ(MaterialExtensions::ColorWithAlpha(nullptr, 1).a, 0.0f);
    m.SetColor({0.2f, 0.4f, 0.6f, 1});
    MaterialExtensions::SetAlpha(&m, 0.5f);
    EXPECT_EQ(m.color().g, 0.4f);
    EXPECT_EQ(m.color().a, 0.5f);
}

class RenderHelpersTest : public fixture::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Step();
    }
    void TearDown() override {
        // The resolution is static and one test changes it, so it is restored after each test.
        platform::render::Screen::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(RenderHelpersTest, SpriteOrderFollowsDepth) {
    // The order is the negated depth times 1000, rounded to a whole number: -0.0125 gives 12.5 and
    // so 13, and 0.3 gives -300. Smaller z therefore gets a higher order.
    EXPECT_EQ(CustomSpriteOrder::DepthOrder(-0.0125f), 13);
    EXPECT_EQ(CustomSpriteOrder::DepthOrder(0.3f), -300);
    auto* object = platform::SceneObject::Create("tile");
    object->SetActive(false);
    object->transform()->SetPosition({0, 0, 0.3f});
    auto* sprite = object->AddComponent<platform::render::SpriteRenderer>();
    // The order set by hand is kept as an offset: 5 - 300 = -295 on activation.
    sprite->sortingOrder = 5;
    auto* order = object->AddComponent<CustomSpriteOrder>();
    order->Dynamic = true;
    object->SetActive(true);
    EXPECT_EQ(sprite->sortingOrder, -295);
    object->transform()->SetPosition({0, 0, -0.0125f});
    Step();
    // The new depth order is added to the original 5, so 5 + 13 = 18. Adding it to the previous
    // result of -295 would make the order drift with each move.
    EXPECT_EQ(sprite->sortingOrder, 18);
}

TEST_F(RenderHelpersTest, NarrowScreensMoveTheObjectOnlyAboveRatioTwo) {
    auto* cameraObject = platform::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<platform::render::Camera>();
    struct Case {
        int w, h;
        float y;
    } cases[] = {{1080, 2160, 0.0f}, {1080, 2340, -5.0f}};
    for (const auto& c : cases) {
        platform::render::Screen::SetResolution(c.w, c.h);
        auto* object = platform::SceneObject::Create("banner");
        object->AddComponent<NarrowScreenUIPos>();
        EXPECT_EQ(object->transform()->position().y, c.y) << c.h;
    }
}

TEST_F(RenderHelpersTest, EditingMeshIsHiddenAndArraysSkipDestroyedRenderers) {
    auto* object = platform::SceneObject::Create("marker");
    auto* mesh = object->AddComponent<platform::render::MeshRenderer>(std::make_shared<Material>());
    object->SetActive(false);
    object->AddComponent<HideRendererOnPlay>();
    object->SetActive(true);
    EXPECT_FALSE(mesh->enabled());

    auto* gone = platform::SceneObject::Create("gone")->AddComponent<platform::render::SpriteRenderer>();
    auto* kept = platform::SceneObject::Create("kept")->AddComponent<platform::render::SpriteRenderer>();
    // One renderer about to be destroyed, one empty handle and one live renderer. The live one
    // stands last, so the loop has to get past both of the others to reach it.
    RendererList<platform::render::SpriteRenderer> list{platform::Handle(gone), {}, platform::Handle(kept)};
    platform::Object::Destroy(gone->gameObject());
    SpriteRendererExtensions::SetAlphaAll(&list, 0.5f);
    EXPECT_EQ(kept->color.a, 0.5f);
    SpriteRendererExtensions::SetAlphaAll(nullptr, 0.5f);
    // The mesh was given a single material, so index 3 yields a colour with alpha 0 instead of
    // reading past the slots.
    EXPECT_EQ(MeshRendererExtensions::GetColorAt(mesh, 3).a, 0.0f); // outside the slots
}

class Marker : public platform::Component {};

TEST_F(RenderHelpersTest, CollidersFindWhatOverlapsTheirBounds) {
    auto box = [](const char* name, platform::Vector3 at) {
        auto* object = platform::SceneObject::Create(name);
        object->transform()->SetPosition(at);
        object->AddComponent<Marker>();
        return object->AddComponent<platform::BoxCollider>();
    };
    auto* a = box("a", {0, 0, 0});
    // The colliders are one unit wide, so a ends at x = 0.5 where this one begins. Sharing that
    // face already counts as intersecting.
    auto* touching = box("touching", {1, 0, 0});
    auto* far = box("far", {10, 0, 0});
    EXPECT_TRUE(ColliderExtensions::BoundsIntersects(a, touching));
    EXPECT_FALSE(ColliderExtensions::BoundsIntersects(a, far));
    EXPECT_FALSE(ColliderExtensions::BoundsIntersects(a, nullptr));
    // The distance runs from the surface and not from the centre: 3.5 - 0.5 = 3.
    EXPECT_NEAR(ColliderExtensions::DistanceToPoint(a, {3.5f, 0, 0}), 3.0f, 1e-5);
    EXPECT_TRUE(ColliderExtensions::ContainsPointInBounds(a, {0.4f, 0.4f, 0}));

    auto inside = ColliderExtensions::GetComponentsInside<Marker>(a);
    // The collider's own object also carries a Marker but is left out, so the neighbour is the one
    // result.
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0], touching->gameObject()->GetComponent<Marker>());
    std::vector<Marker*> reused{nullptr, nullptr};
    ColliderExtensions::GetComponentsInside(far, reused);
    EXPECT_TRUE(reused.empty()); // cleared although nothing overlaps
    auto p = ColliderExtensions::GetRandomPointInsideBounds(far);
    // The point is random, so the test checks that it lies in the bounds and expects no particular
    // position.
    EXPECT_TRUE(ColliderExtensions::ContainsPointInBounds(far, p));
}

} // namespace
