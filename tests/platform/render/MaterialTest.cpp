// Materials: shared assets versus a renderer's own copies, and named properties.
#include "RenderFixture.h"
#include "platform/core/Templates.h"
#include "platform/render/MeshRenderer.h"

#include <limits>

using namespace platform;
using namespace platform::render;

namespace {
// Covers how materials are shared between renderers and how their named properties behave. A
// renderer draws with the shared asset until its own material is asked for; from then on its slot
// holds a private copy, and edits to either side no longer reach the other. The remaining tests
// work on materials directly: typed properties, keywords, the render queue, blending and copying,
// and the main colour as a view of the colour property.
class MaterialTest : public rendertest::RenderFixture {};

// The material may be null, as in the slot test, which fills the slots afterwards.
MeshRenderer* MakeRenderer(const char* name, std::shared_ptr<Material> m) {
    auto* o = SceneObject::Create(name);
    o->AddComponent<MeshFilter>(MeshKind::Box);
    return o->AddComponent<MeshRenderer>(std::move(m));
}
} // namespace

TEST_F(MaterialTest, OwnMaterialsAreCopiesMadeOnFirstAccessAndLeaveTheSharedAssetAlone) {
    auto shared = Material::GetShared("Ball");
    EXPECT_EQ(Material::GetShared("Ball"), shared);
    shared->SetColor(Color::Red());
    MeshRenderer* a = MakeRenderer("a", shared);
    MeshRenderer* b = MakeRenderer("b", shared);

    // This call has a side effect: it puts the copy into the renderer's slot, so sharedMaterial()
    // returns the copy afterwards too.
    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Ball (Instance)");
    EXPECT_EQ(a->material(), own); // made once
    EXPECT_EQ(a->sharedMaterial(), own);
    own->SetColor(Color::Blue());
    EXPECT_EQ(shared->color(), Color::Red());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::Red());

    // Changing the shared asset reaches renderers that never asked for their own copy.
    shared->SetColor(Color::Green());
    // b has only been read through sharedMaterial(), which makes no copy, so it still follows the
    // asset.
    EXPECT_EQ(b->drawColor(), Color::Green());
    EXPECT_EQ(a->drawColor(), Color::Blue());

    // A clone starts from the copy's values but makes its own copy when it asks.
    MeshRenderer* clone = platform::Instantiate(a);
    // Stops the test here on a failed clone, since the next lines dereference it.
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->material(), own);
    clone->material()->SetColor(Color::White());
    EXPECT_EQ(own->color(), Color::Blue());
}

TEST_F(MaterialTest, MaterialSlotsInstanceEverySlotAndOutOfRangeIsNull) {
    MeshRenderer* r = MakeRenderer("r", nullptr);
    r->SetSharedMaterials({Material::GetShared("A"), Material::GetShared("B")});
    // Asking for slot 1 alone also replaces slot 0 with a copy, as the next check shows.
    EXPECT_EQ(r->GetMaterialAt(1)->name(), "B (Instance)");
    EXPECT_EQ(r->sharedMaterials()[0]->name(), "A (Instance)");
    EXPECT_EQ(r->GetMaterialAt(2), nullptr);
    EXPECT_EQ(r->GetMaterialAt(-1), nullptr);
}

TEST_F(MaterialTest, PropertiesByNameAndIdWithTypesTexturesKeywordsAndQueue) {
    int id = Material::PropertyToID("_OutlineColor");
    EXPECT_EQ(Material::PropertyToID("_OutlineColor"), id);
    EXPECT_NE(Material::PropertyToID("_Other"), id);
    EXPECT_EQ(Material::PropertyToID("_Color"), Material::kColor);

    Material m;
    EXPECT_TRUE(m.HasProperty("_Color"));
    // Turning a name into an id does not add the property to a material; it exists here only once
    // a value is set.
    EXPECT_FALSE(m.HasProperty(id));
    m.SetColor(id, Color::Yellow());
    EXPECT_TRUE(m.HasProperty("_OutlineColor"));
    EXPECT_EQ(m.GetColor("_OutlineColor"), Color::Yellow());
    EXPECT_EQ(m.GetFloat("_OutlineColor"), 0.0f); // another type reads as zero
    m.SetInt("_Count", 3);
    // Ints and floats read across to each other, unlike the colour above.
    EXPECT_EQ(m.GetFloat("_Count"), 3.0f);
    m.SetFloat("_Huge", 1e30f);
    // 1e30 does not fit an int, and a plain cast would be undefined behaviour, so the read
    // saturates at the largest int.
    EXPECT_EQ(m.GetInt("_Huge"), std::numeric_limits<int>::max());

    m.SetTextureScale(Material::kMainTex, {2, 3});
    m.SetMainTextureOffset({0.5f, 0});
    EXPECT_EQ(m.mainTextureScale(), (Vector2{2, 3}));
    EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.5f, 0}));
    // A texture that was never set reports a scale of one, not zero.
    EXPECT_EQ(m.GetTextureScale(Material::PropertyToID("_Detail")), (Vector2{1, 1}));

    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_TRUE(m.shaderKeywords().empty());

    EXPECT_EQ(m.renderQueue(), 2000);
    m.blendMode = BlendMode::Transparent;
    // Until a queue is set explicitly it follows the blend mode: 2000 for the default mode, 3000
    // for transparent. An explicit value then wins, even with the mode still transparent.
    EXPECT_EQ(m.renderQueue(), 3000);
    m.SetRenderQueue(2450);
    EXPECT_EQ(m.renderQueue(), 2450);
}

TEST_F(MaterialTest, CopyPropertiesAndLerp) {
    Material a, b("Unlit", "b");
    a.SetColor(Color::Black());
    a.SetFloat("_Glow", 0);
    b.SetColor(Color::White());
    b.SetFloat("_Glow", 10);
    b.EnableKeyword("K");

    Material m;
    // A quarter of the way from a to b: red is 0 + 0.25 * 1 = 0.25 and the glow is 0 + 0.25 * 10 =
    // 2.5.
    m.Lerp(a, b, 0.25f);
    EXPECT_NEAR(m.color().r, 0.25f, 1e-6f);
    EXPECT_NEAR(m.GetFloat("_Glow"), 2.5f, 1e-6f);
    m.Lerp(a, b, 7.0f); // clamped
    EXPECT_EQ(m.color(), Color::White());

    Material c("Standard", "c");
    // Values and keywords are taken over, while the target keeps its own name and shader.
    c.CopyPropertiesFromMaterial(b);
    EXPECT_EQ(c.GetFloat("_Glow"), 10.0f);
    EXPECT_TRUE(c.IsKeywordEnabled("K"));
    EXPECT_EQ(c.name(), "c");
    EXPECT_EQ(c.shader(), "Standard");
}

// The main colour reads what the colour property holds, however it was last written.
TEST_F(MaterialTest, TheMainColourFollowsEveryWriteOfTheColourProperty) {
    Material m;
    EXPECT_EQ(m.color(), Color::White());
    m.SetColor("_Color", Color::Red());
    EXPECT_EQ(m.color(), Color::Red());
    m.SetVector(Material::kColor, {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(m.color(), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    // This write changes the type the property holds, so a separately stored main colour would go
    // stale here.
    m.SetFloat(Material::kColor, 1.0f);
    EXPECT_EQ(m.color(), m.GetColor(Material::kColor)) << "a colour property holding a float reads as none";
    Material other;
    other.SetColor(Color::Blue());
    // Also replaces the float left in the colour property, so the colour is readable again.
    m.CopyPropertiesFromMaterial(other);
    EXPECT_EQ(m.color(), Color::Blue());
    const Material copy = m;
    EXPECT_EQ(copy.color(), Color::Blue());
}
