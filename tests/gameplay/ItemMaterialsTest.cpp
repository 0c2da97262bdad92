/*
 * Builds small boards and checks which materials and colours the box, ball and outline views end
 * up with, first from the item data of a resource manager and then without one. AddResources
 * supplies the manager through the callback given to Build, and the views are then inspected
 * through their renderers. Colours are compared by value, except where the sharing of one material
 * object is itself the point.
 */
#include "BoardFixture.h"
#include "content/gameplay/BoardViews.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/resources/ResourceManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace gameplay_tests {
namespace {

using Dravelin::Common::ItemData;
using Dravelin::Common::ResourceManager;
using platform::render::MeshRenderer;

// Fills the component while its object is inactive, so whatever it does on activation already
// finds the item list and the RandomColors setting. Activating first would let it start with an
// empty list.
ResourceManager* AddResources(std::vector<Dravelin::Common::ItemDataRef> items) {
    auto* object = platform::SceneObject::Create("Resources");
    object->SetActive(false);
    auto* resources = object->AddComponent<ResourceManager>();
    resources->RandomColors = false;
    resources->ItemDataList = std::move(items);
    object->SetActive(true);
    return resources;
}

using ItemMaterials = BoardFixture;

TEST_F(ItemMaterials, BoxesAndBallsWearTheResourceManagersMaterialsOpenOrClosed) {
    Build(MakeLevel({"1", "2"}), [] { AddResources(Dravelin::Common::ResourceLibrary::Default().Items); });
    const auto red = ResourceManager::Instance()->GetItemData(ItemTypesEnum::Color1_Red);
    const auto blue = ResourceManager::Instance()->GetItemData(ItemTypesEnum::Color2_LightBlue);
    for (auto [box, visuals] : {std::pair{BoxAt(0, 0), red}, std::pair{BoxAt(0, 1), blue}}) {
        // Guards the indexing of slots 4 and 8 below: a box with fewer meshes ends the test here
        // instead of reading past the vector.
        ASSERT_EQ(box->SlotMeshes.size(), static_cast<std::size_t>(BoxComponent::MaxSlots));
        EXPECT_EQ(box->SlotMeshes[4]->sharedMaterial()->color(), visuals->BallMat->color) << box->IsRevealed();
        // The order of the two edge materials matters: index 0 is the outer container, index 1 its
        // inside.
        const auto& edge = box->EdgeMesh->sharedMaterials();
        ASSERT_EQ(edge.size(), 2u);
        EXPECT_EQ(edge[0]->color(), visuals->ContainerMat->color);
        EXPECT_EQ(edge[1]->color(), visuals->ContainerInsideMat->color);
    }
    // Compares pointers, not colours, so a separate copy of the material for each slot would fail
    // even though it looks the same.
    EXPECT_EQ(BoxAt(0, 0)->SlotMeshes[0]->sharedMaterial(), BoxAt(0, 0)->SlotMeshes[8]->sharedMaterial())
        << "one shared material per colour";

    TapCell(0, 0);
    Seconds(0.2);
    auto balls = platform::FindObjectsOfType<BallComponent>();
    ASSERT_FALSE(balls.empty());
    EXPECT_EQ(balls[0]->gameObject()->GetComponentInChildren<MeshRenderer>()->sharedMaterial()->color(),
              red->BallMat->color);
}

TEST_F(ItemMaterials, TheBallsOutlineSpriteTakesTheOutlineColourOrBlack) {
    // Both items are copies, so changing the type and dropping the outline leaves the default
    // library's item untouched for other tests.
    auto withOutline = std::make_shared<ItemData>(*Dravelin::Common::ResourceLibrary::Default().Items[1]);
    auto withoutOutline = std::make_shared<ItemData>(*withOutline);
    withoutOutline->ItemType = ItemTypesEnum::Color2_LightBlue;
    withoutOutline->OutlineMat = nullptr;
    // The null entry is deliberate input: looking up red and blue has to work in a list that holds
    // an empty slot.
    Build(MakeLevel({"1"}), [&] { AddResources({nullptr, withOutline, withoutOutline}); });
    // Confirms what the test assumes about the library's second item. The outline material is
    // dereferenced further down, so a null one must stop the test here.
    ASSERT_EQ(withOutline->ItemType, ItemTypesEnum::Color1_Red);
    ASSERT_NE(withOutline->OutlineMat, nullptr);

    auto makeBall = [] {
        auto* object = platform::SceneObject::Create("ball");
        auto* ball = object->AddComponent<BallComponent>();
        // The sprite child has to exist before Init is called, as the checks look for the colour
        // on it straight afterwards, with no frame stepped between.
        platform::SceneObject::Create("Outline", object->transform())->AddComponent<platform::render::SpriteRenderer>();
        return ball;
    };
    BallComponent* red = makeBall();
    red->Init(ItemTypesEnum::Color1_Red);
    EXPECT_EQ(red->gameObject()->GetComponentInChildren<platform::render::SpriteRenderer>()->color,
              withOutline->OutlineMat->color);
    BallComponent* blue = makeBall();
    blue->Init(ItemTypesEnum::Color2_LightBlue);
    // An item without an outline material gives opaque black, not the colour the sprite had or
    // that of the red item.
    EXPECT_EQ(blue->gameObject()->GetComponentInChildren<platform::render::SpriteRenderer>()->color,
              (platform::Color{0, 0, 0, 1}));
}

TEST_F(ItemMaterials, WithoutAResourceManagerTheViewsDrawTheColours) {
    // No callback is passed here, so no manager is added and the ball has to take its colour from
    // ItemColor for type 3.
    Build(MakeLevel({"3"}));
    TapCell(0, 0);
    Seconds(0.2);
    auto balls = platform::FindObjectsOfType<BallComponent>();
    ASSERT_FALSE(balls.empty());
    EXPECT_EQ(balls[0]->gameObject()->GetComponentInChildren<MeshRenderer>()->sharedMaterial()->color(),
              content::gameplay::ItemColor(ItemTypesEnum::Color3_Yellow));
}

} // namespace
} // namespace gameplay_tests
