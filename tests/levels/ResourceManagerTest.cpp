/*
 * Checks how a ResourceManager turns its item list into a map from item type to shown item,
 * whether plain, shuffled per level, driven by a colour scheme or replaced by explicit materials,
 * and how zoning data picks a scheme for a level. The fixture's manager starts with the default
 * library's items and a map already built. Tests then change the level number, the RandomColors
 * flag or the item list and rebuild the map before looking at it. Several of them also compare the
 * state of the shared random generator before and after, since a seeded choice must leave that
 * state as it found it.
 */
#include "levels/resources/ResourceManager.h"

#include "LevelsFixture.h"
#include "levels/providers/GameplayContext.h"
#include "platform/core/SceneObject.h"

#include <set>

namespace {

using namespace Dravelin::Common;

class ResourceManagerTest : public levels::testing::LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        manager = platform::SceneObject::Create("Resources")->AddComponent<ResourceManager>();
        manager->_gameplayContext = std::make_shared<levels::GameplayContext>();
        manager->ItemDataList = ResourceLibrary::Default().Items;
        // The map is built last because it is made from ItemDataList, which is filled by hand just
        // above.
        manager->CreateColorMap();
    }
    // Sets the level number in the progression view and nothing else, so the tests follow it with
    // CreateColorMap or SetColorScheme to get a map for the new level.
    void Level(int index) { progression->view.CurrentLevel = index; }
    // Flattens the map to plain numbers, so a snapshot taken before a rebuild can be compared by
    // value with one taken after it. An entry without an item becomes -1 instead of being
    // dereferenced.
    std::map<int, int> Map() const {
        std::map<int, int> m;
        for (const auto& [k, v] : manager->ColorMap())
            m[k] = v ? static_cast<int>(v->ItemType) : -1;
        return m;
    }
    static ColorSchemeSO Scheme(std::vector<int> types) {
        ColorSchemeSO s;
        for (int t : types)
            s.ItemTypes.push_back(static_cast<ItemTypesEnum>(t));
        return s;
    }
    // Not owned by the fixture: the component belongs to its scene object, and the last test sees
    // that object destroyed when a newer manager appears.
    ResourceManager* manager = nullptr;
};

TEST_F(ResourceManagerTest, ShippedItemsCoverEveryColourAndSpecialKind) {
    const auto& items = ResourceLibrary::Default().Items;
    EXPECT_TRUE(ResourceLibrary::Default().Errors.empty());
    std::set<int> types;
    // Starts at 1 because entry 0 is an empty placeholder, not a real item. The set swallows
    // repeats, so the checks below ask that each listed type is present, not that it is the only
    // one of its kind.
    for (std::size_t i = 1; i < items.size(); ++i)
        types.insert(static_cast<int>(items[i]->ItemType));
    for (int t = 1; t <= 18; ++t)
        EXPECT_TRUE(types.count(t)) << t;
    for (int t : {80, 81, 90, 97, 98, 99})
        EXPECT_TRUE(types.count(t)) << t;
    ASSERT_TRUE(ResourceLibrary::Default().HardZoning);
    EXPECT_FALSE(ResourceLibrary::Default().NormalZoning->Zonings.empty());
}

TEST_F(ResourceManagerTest, ShuffledMapIsReproduciblePerLevelAndRestoresTheGenerator) {
    platform::Random::InitState(1234);
    // One draw moves the generator off its freshly seeded state, so restoring it means returning
    // to a point within the sequence and not just seeding it again with 1234.
    platform::Random::Range(0, 10);
    const auto before = platform::Random::state();
    Level(7);
    manager->CreateColorMap();
    const auto first = Map();
    EXPECT_EQ(platform::Random::state(), before);
    // Going to level 8 and back to 7 shows that the shuffle depends on the level and not on the
    // map that was built before it.
    Level(8);
    manager->CreateColorMap();
    EXPECT_NE(Map(), first);
    Level(7);
    manager->CreateColorMap();
    EXPECT_EQ(Map(), first);
    // Two types shown as the same item would collapse in the set and make it smaller than the map.
    std::set<int> values;
    for (const auto& [k, v] : first)
        values.insert(v);
    EXPECT_EQ(values.size(), first.size()); // a permutation
}

TEST_F(ResourceManagerTest, SchemeShowsLevelColoursAsOtherSchemeColours) {
    // The scheme holds the same three types as the level, so the result must be a rearrangement of
    // them. Shown for 1, 2, 3 in that order, the checks accept 2,1,3 and 2,3,1 and 3,1,2. In the
    // first of these the last colour keeps its own type because nothing else is left for it.
    const auto scheme = Scheme({1, 2, 3});
    const std::vector<int> existing{1, 2, 3};
    // Repeated over twenty levels, since a rule that breaks only for some arrangements could pass
    // at a single one.
    for (int level = 0; level < 20; ++level) {
        Level(level);
        const auto before = platform::Random::state();
        manager->SetColorScheme(&scheme, &existing);
        EXPECT_EQ(platform::Random::state(), before);
        const auto m = Map();
        std::set<int> shown;
        for (int c : existing)
            shown.insert(m.at(c));
        // The first two always have a free type other than their own; the last only when one is left.
        EXPECT_NE(m.at(1), 1) << "level " << level;
        EXPECT_NE(m.at(2), 2) << "level " << level;
        EXPECT_EQ(shown, (std::set<int>{1, 2, 3}));
        EXPECT_TRUE(manager->CustomColorScheme());
    }
}

TEST_F(ResourceManagerTest, SchemeWithTooFewTypesIsNotApplied) {
    manager->RandomColors = false;
    // Two types cannot serve three colours without showing two of them alike, so the scheme has to
    // be turned down as a whole.
    const auto small = Scheme({4, 5});
    const std::vector<int> existing{1, 2, 3};
    EXPECT_TRUE(manager->HasMoreColorsThanScheme(&small, &existing));
    manager->SetColorScheme(&small, &existing);
    EXPECT_FALSE(manager->CustomColorScheme());
    // With shuffling off, a refused scheme leaves type 1 shown as itself.
    EXPECT_EQ(Map().at(1), 1);
    manager->SetColorScheme(nullptr, &existing);
    EXPECT_TRUE(log().Contains("!! Existing colors or color scheme is null when creating color map"));
}

TEST_F(ResourceManagerTest, ZoneSchemeChoiceIsExactFirstThenLargerAndReproducible) {
    auto exact = std::make_shared<ColorSchemeSO>(Scheme({1, 2, 3}));
    auto larger = std::make_shared<ColorSchemeSO>(Scheme({4, 5, 6, 7}));
    auto other = std::make_shared<ColorSchemeSO>(Scheme({8, 9, 10}));
    ZoningDataSO zoning;
    zoning.Zonings.resize(2);
    zoning.Zonings[0].ColorSchemes = {larger, exact, other};
    zoning.Zonings[1].ColorSchemes = {larger};
    const auto before = platform::Random::state();
    // Three colours at level 4 fall in zone 0, where two schemes have exactly three types. Either
    // may come out, but the larger one may not, and the same arguments must give the same answer
    // again.
    const auto pick = zoning.GetRandomColorScheme(3, 4);
    EXPECT_TRUE(pick == exact || pick == other);
    EXPECT_EQ(zoning.GetRandomColorScheme(3, 4), pick);
    EXPECT_EQ(platform::Random::state(), before);
    EXPECT_EQ(zoning.GetRandomColorScheme(3, 10), larger); // zone 1 has only the larger one
    // The zone's one scheme has four types, too few for five colours, so the answer is null.
    EXPECT_EQ(zoning.GetRandomColorScheme(5, 10), nullptr);
}

TEST_F(ResourceManagerTest, ZoneIndexNeverLeavesTheListAndEmptyListsGiveNoZone) {
    ZoningDataSO zoning;
    EXPECT_EQ(zoning.GetZoningData(3), nullptr);
    zoning.Zonings.resize(2);
    struct Case {
        int level;
        int zone;
    };
    // The expected zones fit the level divided by ten towards zero, then wrapped over the two
    // zones with the sign dropped. Level 25 gives 2 and wraps to 0, while -11 gives -1 and lands
    // on 1. INT32_MIN is in the list because negating it directly would overflow.
    for (const Case& c :
         {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{25, 0}, Case{-1, 0}, Case{-11, 1}, Case{INT32_MIN, 0}})
        EXPECT_EQ(zoning.GetZoningData(c.level), &zoning.Zonings[static_cast<std::size_t>(c.zone)]) << c.level;
    // A zero divisor must end in the first zone and a log message, not in a division.
    zoning.ZoneChangeLevels = 0;
    EXPECT_EQ(zoning.GetZoningData(25), &zoning.Zonings[0]);
    EXPECT_TRUE(log().Contains("ZoneChangeLevels set to 0, division error!"));
}

TEST_F(ResourceManagerTest, LookupsSpecialItemsAndClamps) {
    EXPECT_EQ(manager->GetItemDataForSpecialItemsOnly(ItemTypesEnum::HiddenVisuals)->ItemType,
              ItemTypesEnum::HiddenVisuals);
    EXPECT_EQ(manager->GetItemDataForSpecialItemsOnly(ItemTypesEnum::Color3_Yellow), nullptr);
    EXPECT_TRUE(log().Contains("did you meant to use GetItemData?: Color3_Yellow"));
    // The highest valid index, which is also the number of real items, as entry 0 does not count.
    // With 25 entries it is 24, and a request for 99 is cut down to a list of 24.
    const int last = static_cast<int>(manager->ItemDataList.size()) - 1;
    EXPECT_EQ(manager->GetColorList(99).size(), static_cast<std::size_t>(last));
    EXPECT_TRUE(log().Contains("GetColorList: max (99) exceeds ItemDataList bounds"));
    // Shuffling is switched off so that entry 1 is shown as itself and can be compared by pointer.
    manager->RandomColors = false;
    manager->CreateColorMap();
    EXPECT_EQ(manager->GetRandomItem(0), manager->ItemDataList[1]); // a range below 1 is clamped to entry 1
    EXPECT_EQ(manager->GetRandomItem(-5), manager->ItemDataList[1]);
    EXPECT_TRUE(log().Contains("GetRandomItem: max (-5) is below 1. Clamping to 1."));
    // The pick within 1 to 3 is random, so the check asks only that there is an item.
    EXPECT_TRUE(manager->GetRandomItem(3));
    EXPECT_EQ(manager->GetItemData(ItemTypesEnum::Color2_LightBlue)->ItemType, ItemTypesEnum::Color2_LightBlue);
    EXPECT_EQ(manager->ResolveRemappedType(2), 2);
}

TEST_F(ResourceManagerTest, RepeatedItemTypeKeepsTheFirstEntry) {
    auto first = std::make_shared<ItemData>(ItemData{ItemTypesEnum::Color1_Red, nullptr, nullptr, nullptr, nullptr});
    auto second = std::make_shared<ItemData>(ItemData{ItemTypesEnum::Color1_Red, nullptr, nullptr, nullptr, nullptr});
    // The leading empty entry takes index 0, which the map leaves out, so the two equal items sit
    // where real ones do.
    manager->ItemDataList = {std::make_shared<ItemData>(), first, second};
    manager->RandomColors = false;
    manager->CreateColorMap();
    ASSERT_EQ(manager->ColorMap().size(), 1u);
    // Both items have the same contents, so only comparing pointers can tell which one was kept.
    EXPECT_EQ(manager->ColorMap()[0].second, first);
    EXPECT_TRUE(log().Contains("Repeated item type Color1_Red"));
}

TEST_F(ResourceManagerTest, ExplicitMaterialsReplaceTheMapAndANewerManagerReplacesTheOlder) {
    auto paint = std::make_shared<Material>(Material{"paint", platform::Color::Red()});
    manager->ApplyExplicitMaterialOverrides({{ItemTypesEnum::Color4_Purple, paint}}, {}, {});
    EXPECT_FALSE(manager->RandomColors);
    const auto item = manager->GetItemData(ItemTypesEnum::Color4_Purple);
    // One material given for a type serves both its container and its ball.
    EXPECT_EQ(item->ContainerMat, paint);
    EXPECT_EQ(item->BallMat, paint);
    EXPECT_EQ(ResourceManager::Instance(), manager);
    auto* newer = platform::SceneObject::Create("Resources2")->AddComponent<ResourceManager>();
    EXPECT_EQ(ResourceManager::Instance(), newer);
    EXPECT_TRUE(manager->gameObject()->IsDestroyed());
}

} // namespace
