/*
 * Checks that the colours shown by boxes, lids, slot meshes, balls and outline sprites match the
 * item data held by the resource manager. Each test builds a small board through the fixture and
 * reads colours straight off the renderers, stepping time first where a view has to catch up. Two
 * tests change the resource manager after the board is built: one gives it a new item list, the
 * other destroys it.
 */
#include "BoardFixture.h"
#include "content/gameplay/BoardViews.h"
#include "gameplay/registry/BallFactory.h"
#include "levels/resources/ResourceLibrary.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/Templates.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace gameplay_tests {
namespace {

using Dravelin::Common::ItemData;
using Dravelin::Common::ResourceManager;
using platform::render::MeshRenderer;

using ItemMaterials = BoardFixture;

// Takes the first MeshRenderer found among the ball's children, so the ball needs a mesh with a
// shared material before this is called.
platform::Color ModelColour(const BallComponent* ball) {
    return ball->gameObject()->GetComponentInChildren<MeshRenderer>()->sharedMaterial()->color();
}

TEST_F(ItemMaterials, BoxesAndBallsWearTheColoursVisualsAndClosedBoxesKeepTheirBallsUnderTheLid) {
    Build(MakeLevel({"1", "2"}));
    Seconds(0.3); // the open box's lid has gone
    const auto red = ResourceManager::Instance()->GetItemData(ItemTypesEnum::Color1_Red);
    const auto blue = ResourceManager::Instance()->GetItemData(ItemTypesEnum::Color2_LightBlue);
    BoxComponent* open = BoxAt(0, 0);
    BoxComponent* closed = BoxAt(0, 1);
    for (auto [box, visuals] : {std::pair{open, red}, std::pair{closed, blue}}) {
        const auto& edge = box->EdgeMesh->sharedMaterials();
        // Stops the test here, because the next lines index both entries: 0 is the outside of the
        // container, 1 its inside.
        ASSERT_EQ(edge.size(), 2u);
        EXPECT_EQ(edge[0]->color(), visuals->ContainerMat->color);
        EXPECT_EQ(edge[1]->color(), visuals->ContainerInsideMat->color);
    }
    ASSERT_EQ(open->SlotMeshes.size(), static_cast<std::size_t>(BoxComponent::MaxSlots));
    EXPECT_EQ(open->SlotMeshes[4]->sharedMaterial()->color(), red->BallMat->color);
    // Compares the material pointers, not the colours: two separate materials of the same red
    // would fail here.
    EXPECT_EQ(open->SlotMeshes[0]->sharedMaterial(), open->SlotMeshes[8]->sharedMaterial())
        << "one shared material per colour";
    // A closed box wears its colour, its balls under the lid.
    EXPECT_EQ(closed->SlotMeshes[4]->sharedMaterial()->color(), blue->BallMat->color);
    EXPECT_EQ(closed->TopMesh->sharedMaterial()->color(), blue->ContainerMat->color);
    EXPECT_TRUE(closed->TopMesh->gameObject()->activeInHierarchy()) << "under the lid";
    EXPECT_FALSE(open->TopMesh->gameObject()->activeInHierarchy());

    TapCell(0, 0);
    Seconds(0.8);
    ASSERT_TRUE(closed->IsRevealed());
    EXPECT_FALSE(closed->TopMesh->gameObject()->activeInHierarchy()) << "open now";
    auto balls = platform::FindObjectsOfType<BallComponent>();
    ASSERT_FALSE(balls.empty());
    // Only the red box has been played, so whichever ball comes first in the list should be red.
    EXPECT_EQ(ModelColour(balls[0]), red->BallMat->color);
}

TEST_F(ItemMaterials, TheBallsOutlineSpriteTakesTheOutlineColourOrBlack) {
    Build(MakeLevel({"1"}));
    // Works on copies of the library's entry, so that clearing the outline and changing the type
    // below leave the library itself unchanged.
    auto withOutline = std::make_shared<ItemData>(*Dravelin::Common::ResourceLibrary::Default().Items[1]);
    ASSERT_EQ(withOutline->ItemType, ItemTypesEnum::Color1_Red);
    ASSERT_NE(withOutline->OutlineMat, nullptr);
    auto withoutOutline = std::make_shared<ItemData>(*withOutline);
    withoutOutline->ItemType = ItemTypesEnum::Color2_LightBlue;
    withoutOutline->OutlineMat = nullptr;
    ResourceManager* resources = ResourceManager::Instance();
    resources->RandomColors = false;
    // The list is replaced before CreateColorMap runs, so that the map is made from these entries.
    // The leading null entry has to be tolerated.
    resources->ItemDataList = {nullptr, withOutline, withoutOutline};
    resources->CreateColorMap();

    auto makeBall = [](ItemTypesEnum colour) {
        auto* object = platform::SceneObject::Create("ball");
        auto* ball = object->AddComponent<BallComponent>();
        // The outline child must exist before Init, since its colour is read right after Init with
        // no frame in between.
        platform::SceneObject::Create("Outline", object->transform())->AddComponent<platform::render::SpriteRenderer>();
        ball->Init(colour);
        return object->GetComponentInChildren<platform::render::SpriteRenderer>()->color;
    };
    EXPECT_EQ(makeBall(ItemTypesEnum::Color1_Red), withOutline->OutlineMat->color);
    EXPECT_EQ(makeBall(ItemTypesEnum::Color2_LightBlue), (platform::Color{0, 0, 0, 1}));
}

TEST_F(ItemMaterials, WithoutAResourceManagerTheViewsDrawTheColours) {
    Build(MakeLevel({"3"}));
    // DestroyImmediate removes the manager at once, so the ball created next already has to do
    // without item data and fall back on ItemColor.
    platform::Object::DestroyImmediate(ResourceManager::Instance()->gameObject());
    auto* ball = platform::Instantiate(BallFactory::BallTemplate)->GetComponent<BallComponent>();
    ball->InDock = true;
    ball->Init(ItemTypesEnum::Color3_Yellow);
    Frames(1);
    EXPECT_EQ(ModelColour(ball), content::gameplay::ItemColor(ItemTypesEnum::Color3_Yellow));
}

} // namespace
} // namespace gameplay_tests
