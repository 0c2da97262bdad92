/*
 * Checks that boxes take the colour of the box on their partner slot and that customers follow
 * unless the level excludes swaps. A box names its own slot in RuntimeColorSlot and the slot it
 * copies in RuntimeSwapColorPartner. BuildSwapped fills these in between building the scene and
 * its first frames, since the swap is applied during those frames; the last test links its boxes
 * after the build and applies the swap itself.
 */
#include "BoardFixture.h"

#include <algorithm>

namespace gameplay_tests {
namespace {

using Tessaloop::LevelEditor::Data::BoxColorSlotRef;

// Only x varies between the slots used here, so slots are equal when their x is equal.
BoxColorSlotRef Slot(int x) {
    return BoxColorSlotRef::CreateGridCell(0, {x, 0});
}

// Boxes red, blue, yellow in a row: blue takes red's colour and yellow takes blue's, both from before the swap.
class ColorSwaps : public BoardFixture {
protected:
    void BuildSwapped(bool excludeSwapsFromCustomers) {
        harness_.StepFrames(1);
        log_ = std::make_unique<content::gameplay::BoardEventLog>();
        refs_ = GameplayScene::Build(MakeLevel({"123"}, 3));
        // The flag and the links have to be in place before the frames at the end of this method
        // run; set later, they would come after the swap and the creation of customers.
        refs_.level->ExcludeSwapsFromCustomers = excludeSwapsFromCustomers;
        BoxAt(0, 0)->RuntimeColorSlot = Slot(0);
        BoxAt(1, 0)->RuntimeColorSlot = Slot(1);
        BoxAt(1, 0)->RuntimeSwapColorPartner = Slot(0);
        BoxAt(2, 0)->RuntimeSwapColorPartner = Slot(1);
        Frames(2);
    }
    std::vector<ItemTypesEnum> CustomerColours() {
        std::vector<ItemTypesEnum> all;
        for (int lane = 0; lane < Lanes().LaneCount(); ++lane)
            for (CustomerComponent* c : Lanes().GetCustomersInLane(lane))
                all.push_back(c->ItemType);
        // Sorting makes the result depend on how many customers each colour has, not on which lane
        // they were dealt to.
        std::sort(all.begin(), all.end());
        return all;
    }
    std::vector<ItemTypesEnum> BoxColours() {
        return {BoxAt(0, 0)->ItemType, BoxAt(1, 0)->ItemType, BoxAt(2, 0)->ItemType};
    }
};

constexpr ItemTypesEnum R = ItemTypesEnum::Color1_Red, B = ItemTypesEnum::Color2_LightBlue,
                        Y = ItemTypesEnum::Color3_Yellow;

TEST_F(ColorSwaps, BoxesTakeTheirPartnersColoursReadBeforeAnyChangeAndCustomersFollow) {
    BuildSwapped(false);
    // Applying the swaps one by one in place would give red, red, red, because the yellow box
    // would copy a box that had already turned red. Reading the colours first gives it the
    // original blue.
    EXPECT_EQ(BoxColours(), (std::vector<ItemTypesEnum>{R, R, B}));
    // A box's nine balls serve three customers of three seats, so two red boxes and one blue box
    // make six red customers and three blue.
    EXPECT_EQ(CustomerColours(), (std::vector<ItemTypesEnum>{R, R, R, R, R, R, B, B, B}));
}

TEST_F(ColorSwaps, ExcludedSwapsLeaveTheCustomersWithTheDesignedColours) {
    BuildSwapped(true);
    EXPECT_EQ(BoxColours(), (std::vector<ItemTypesEnum>{R, R, B}));
    EXPECT_EQ(CustomerColours(), (std::vector<ItemTypesEnum>{R, R, R, B, B, B, Y, Y, Y}));
}

TEST_F(ColorSwaps, TheLaterBoxOnASlotWinsAndUnknownPartnersChangeNothing) {
    Build(MakeLevel({"1234"}));
    BoxAt(0, 0)->RuntimeColorSlot = Slot(7);
    BoxAt(1, 0)->RuntimeColorSlot = Slot(7);
    // Slot 7 is claimed by both the red and the blue box, and the blue one wins. No box claims
    // slot 8, so the purple box keeps its colour.
    BoxAt(2, 0)->RuntimeSwapColorPartner = Slot(7);
    BoxAt(3, 0)->RuntimeSwapColorPartner = Slot(8);
    Level().ApplyColorSwaps();
    EXPECT_EQ(BoxAt(2, 0)->ItemType, B) << "box (1, 0) was created after box (0, 0)";
    EXPECT_EQ(BoxAt(3, 0)->ItemType, ItemTypesEnum::Color4_Purple);
}

} // namespace
} // namespace gameplay_tests
