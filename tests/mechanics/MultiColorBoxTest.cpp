/*
 * Checks which colour a multi-colour box gives to its nine slots and how its empty entries get
 * their colours. NeedsTypes reports how many entries are empty, ApplyTypes takes that many
 * distinct colours out of the caller's pool, and FillEmptySlotsFromPalette covers what the pool
 * could not. The pool is passed by reference and shrinks, so the tests check what is left in it as
 * well as the box. The three-colour variant adds a check on its authored entries.
 */
#include "mechanics/multicolor/MultiColorBoxBase.h"
#include "platform/core/SceneObject.h"
#include "platform/testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

using Dravelin::Common::ItemTypesEnum;
using mechanics::MultiColorBoxBase;
using mechanics::MultiColorBoxLocalSettings;
using mechanics::ThreeColorBoxComponent;
// E marks an entry still waiting for a colour; the others are real colours.
constexpr ItemTypesEnum E = ItemTypesEnum::Empty, R = ItemTypesEnum::Color1_Red, B = ItemTypesEnum::Color2_LightBlue,
                        Y = ItemTypesEnum::Color3_Yellow, G = ItemTypesEnum::Color5_Green;

class MultiColor : public ::testing::Test {
protected:
    void SetUp() override { harness_.StepFrames(1); }
    MultiColorBoxBase* NewBox(std::vector<ItemTypesEnum> entries, bool rows) {
        auto* box = platform::SceneObject::Create("multi")->AddComponent<MultiColorBoxBase>();
        box->SetItemTypes(std::move(entries));
        // The mere presence of a settings object, left at its defaults, selects the rows layout;
        // without one the box uses columns.
        if (rows) box->localSettings = std::make_shared<MultiColorBoxLocalSettings>();
        // Purple is in none of the entry lists, so a slot showing it can only have fallen back to
        // the box's own colour.
        box->ItemType = ItemTypesEnum::Color4_Purple;
        return box;
    }
    platform::EngineHarness harness_;
};

TEST_F(MultiColor, SlotToEntryTableByLayout) {
    // Rows: slots 0-2 take the first entry; columns (no settings asset): slots 0, 3, 6 do. An entry index past the
    // entries, and a box without entries, take the box's own colour.
    struct Case {
        std::vector<ItemTypesEnum> entries;
        bool rows;
        std::vector<ItemTypesEnum> slots;
    } cases[] = {
        {{R, B, G}, true, {R, R, R, B, B, B, G, G, G}},
        {{R, B, G}, false, {R, B, G, R, B, G, R, B, G}},
        {{R, B},
         true,
         {R, R, R, B, B, B, ItemTypesEnum::Color4_Purple, ItemTypesEnum::Color4_Purple, ItemTypesEnum::Color4_Purple}},
        {{}, true, std::vector<ItemTypesEnum>(9, ItemTypesEnum::Color4_Purple)},
    };
    for (const Case& c : cases) {
        MultiColorBoxBase* box = NewBox(c.entries, c.rows);
        // Slot 7, for example, takes entry 7 / 3 = 2 in rows and entry 7 % 3 = 1 in columns. With
        // the two entries R and B in rows, index 2 is past the end and the slot turns purple.
        for (int slot = 0; slot < 9; ++slot)
            EXPECT_EQ(box->GetItemTypeForSlotIndex(slot), c.slots[static_cast<std::size_t>(slot)])
                << "slot " << slot << (c.rows ? " rows" : " columns") << " entries " << c.entries.size();
    }
    // Customer slots take the entries one by one without the threefold repeat, so the third of
    // them already falls back.
    EXPECT_EQ(NewBox({R, B}, true)->GetItemTypesForCustomerSlots(3),
              (std::vector<ItemTypesEnum>{R, B, ItemTypesEnum::Color4_Purple}));
}

TEST_F(MultiColor, PoolGivesDistinctColoursOrNothing) {
    MultiColorBoxBase* box = NewBox({R, E, E}, true);
    std::vector<ItemTypesEnum> pool{R, R, B, Y};
    int needed = 0;
    ASSERT_TRUE(box->NeedsTypes(needed));
    EXPECT_EQ(needed, 2);
    // The box already holds R, so both R in the pool are passed over; B and Y are taken out and
    // the two R remain.
    box->ApplyTypes(pool);
    EXPECT_EQ(box->ItemTypes(), (std::vector<ItemTypesEnum>{R, B, Y}));
    EXPECT_EQ(pool, (std::vector<ItemTypesEnum>{R, R}));
    EXPECT_FALSE(box->NeedsTypes(needed));

    // Too few distinct colours: the pool is left whole, and the palette fills what it can in palette order.
    MultiColorBoxBase* starved = NewBox({E, E, E}, true);
    std::vector<ItemTypesEnum> two{R, B, R, B};
    starved->ApplyTypes(two);
    EXPECT_EQ(starved->ItemTypes(), (std::vector<ItemTypesEnum>{E, E, E}));
    EXPECT_EQ(two.size(), 4u);
    // Unlike ApplyTypes, the palette may fill in part. The second B is skipped as a repeat, G
    // takes the second entry and the third stays empty.
    starved->FillEmptySlotsFromPalette({B, B, G});
    EXPECT_EQ(starved->ItemTypes(), (std::vector<ItemTypesEnum>{B, G, E}));
}

// Authored entries are kept when there are exactly three and no colour repeats; empty entries may
// repeat, as in {R, E, E}. Otherwise the whole list is replaced by three empty entries, so none of
// the authored colours survive.
TEST_F(MultiColor, ThreeColourEntriesAreThreeDistinct) {
    struct Case {
        std::vector<ItemTypesEnum> authored, kept;
    } cases[] = {
        {{R, B, G}, {R, B, G}}, {{R, E, E}, {R, E, E}},    {{R, R, B}, {E, E, E}},
        {{R, B}, {E, E, E}},    {{R, B, G, Y}, {E, E, E}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThreeColorBoxComponent::Validated(c.authored), c.kept);
    // Filled from the pool, the three colours never repeat, whatever the pool repeats.
    auto* box = platform::SceneObject::Create("three")->AddComponent<ThreeColorBoxComponent>();
    // The component sets its own item type when it is added; the test assigns none.
    EXPECT_EQ(box->ItemType, ItemTypesEnum::ThreeColorBox);
    EXPECT_EQ(box->ConditionType(), Kettlevane::Essentials::ConditionType::ThreeColorBox);
    std::vector<ItemTypesEnum> pool{Y, Y, Y, R, Y, R, G};
    // The pool holds four Y, two R and one G. One of each is taken, which leaves three Y and one
    // R.
    box->ApplyTypes(pool);
    EXPECT_EQ(box->ItemTypes(), (std::vector<ItemTypesEnum>{Y, R, G}));
    EXPECT_EQ(pool, (std::vector<ItemTypesEnum>{Y, Y, Y, R}));
}

} // namespace
