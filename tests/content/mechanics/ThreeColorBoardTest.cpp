/*
 * Builds a board with one three-colour box and checks its colours, then carries the same kind of
 * box through storage. The box's list of item types is the shared source: ball slots, mesh bands
 * and the stored data are all compared with it.
 */
#include "MechanicsFixture.h"
#include "mechanics/multicolor/MultiColorBoxBase.h"
#include "gameplay/grid/Helpers.h"
#include "gameplay/render/ItemMaterials.h"
#include "platform/core/Templates.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <set>

namespace gameplay_tests {
namespace {

using ThreeColourBoxes = MechanicsFixture;

TEST_F(ThreeColourBoxes, TakeThreeDistinctColoursAndShowThemInBands) {
    BuildWith(
        {"???", "???"}, [](Data::LevelDataSO& l) { Mark(l, 1, 1, Data::CellModifiers::ThreeColorBox); }, 3, 4);
    auto* box = dynamic_cast<mechanics::ThreeColorBoxComponent*>(BoxAt(1, 1));
    ASSERT_NE(box, nullptr);
    const auto& entries = box->ItemTypes();
    ASSERT_EQ(entries.size(), 3u);
    const std::set<ItemTypesEnum> distinct(entries.begin(), entries.end());
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(distinct.count(ItemTypesEnum::Empty), 0u);
    // Rows of balls take the entries in order, and each band shows its entry's container colour.
    EXPECT_EQ(box->GetItemTypeForSlotIndex(0), entries[0]);
    EXPECT_EQ(box->GetItemTypeForSlotIndex(8), entries[2]);
    // Six meshes show three entries, so the colours repeat: band 4 shows entry 4 % 3 = 1.
    ASSERT_EQ(box->SectionMeshes.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(box->SectionMeshes[i]->sharedMaterial()->name(),
                  gameplay::ItemMaterials::VisualsOf(entries[i % 3])->ContainerMat->name)
            << "band " << i;
}

TEST_F(ThreeColourBoxes, AStoredBoxComesBackWithItsKindAndColours) {
    BuildWith(
        {"???", "???"}, [](Data::LevelDataSO& l) { Mark(l, 1, 1, Data::CellModifiers::ThreeColorBox); }, 3, 4);
    BoxComponent* box = BoxAt(1, 1);
    const auto data = Helpers::CreateBoxItemDataFromBox(box);
    EXPECT_EQ(data.BoxType, Dravelin::Common::BoxTypeEnum::ThreeColorBox);
    const std::string* prefab = Helpers::GetBoxPrefab(Dravelin::Common::ResourceManager::Instance(), data.BoxType);
    ASSERT_NE(prefab, nullptr);
    auto* spawned = platform::Instantiate(*prefab)->GetComponent<mechanics::ThreeColorBoxComponent>();
    ASSERT_NE(spawned, nullptr);
    // The stored kind only picks the prefab; the colours are put on the new box in this second
    // step, and must match the first box in order too.
    Helpers::ApplyBoxItemDataMultiColorToSpawnedBox(spawned, data);
    EXPECT_EQ(spawned->ItemTypes(), dynamic_cast<mechanics::ThreeColorBoxComponent*>(box)->ItemTypes());
}

} // namespace
} // namespace gameplay_tests
