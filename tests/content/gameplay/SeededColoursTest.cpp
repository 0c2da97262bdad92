/*
 * Builds boards from seeded levels whose '?' boxes have no fixed colour and checks which colours
 * the boxes and customers end up with. Board tests go through the fixture and read the result back
 * from the live components, while the palette and shuffle tests call LevelHandler's functions on
 * plain lists with no board. The random draws share one generator, so a seed decides an outcome
 * only when it is set before the draw.
 */
#include "BoardFixture.h"
#include "platform/random/Random.h"

#include <algorithm>
#include <set>

namespace gameplay_tests {
namespace {

using SeededColours = BoardFixture;

struct Outcome {
    std::vector<ItemTypesEnum> boxes;
    std::vector<std::vector<ItemTypesEnum>> lanes;
    // One flat list over the lanes in turn: with lanes of 2 and 1 customers, entry 2 belongs to
    // the first customer of lane 1.
    std::vector<bool> hidden;
};

// Copies colours and flags out as plain values, so an outcome stays usable after its board is
// gone. Boxes are looked up by type and not through the argument, so only one board may exist at
// the time of the call.
Outcome Snapshot(CustomerManager& lanes) {
    Outcome o;
    for (BoxComponent* b : platform::FindObjectsOfType<BoxComponent>())
        o.boxes.push_back(b->ItemType);
    for (int lane = 0; lane < lanes.LaneCount(); ++lane) {
        o.lanes.emplace_back();
        for (CustomerComponent* c : lanes.GetCustomersInLane(lane)) {
            o.lanes.back().push_back(c->ItemType);
            o.hidden.push_back(c->IsHidden);
        }
    }
    return o;
}

// A fixture made by hand inside a test, so that one test can build several boards in turn. gtest
// calls SetUp and TearDown only for tests it runs itself, so setup here rests on the constructor
// and Run. The empty TestBody is needed because it is pure virtual in gtest.
class SeededRun : public BoardFixture {
public:
    void TestBody() override {}
    Outcome Run(int seed) {
        harness_.StepFrames(1);
        refs_ = GameplayScene::Build(MakeLevel({"????", "????", "????"}, 3, seed, 5));
        refs_.level->CustomerLaneDatas = {{0.5f, {}, {}, {}, {}}, {0.5f, {}, {}, {}, {}}, {0.5f, {}, {}, {}, {}}};
        Frames(2);
        return Snapshot(Lanes());
    }
};

TEST(SeededColoursRuns, SameSeedSameBoardOtherSeedOtherBoard) {
    Outcome a, b, c;
    {
        SeededRun run;
        a = run.Run(11);
    }
    {
        SeededRun run;
        b = run.Run(11);
    }
    {
        SeededRun run;
        c = run.Run(12);
    }
    EXPECT_EQ(a.boxes, b.boxes);
    EXPECT_EQ(a.lanes, b.lanes);
    EXPECT_EQ(a.hidden, b.hidden);
    EXPECT_NE(a.boxes, c.boxes);
    for (ItemTypesEnum colour : a.boxes)
        EXPECT_TRUE(Dravelin::Common::IsColor(colour));
}

TEST_F(SeededColours, EveryPaletteColourAppearsWhenThereAreEnoughBoxes) {
    // The first 5 is the seed and the second the number of colours, so ten boxes share five
    // colours.
    Build(MakeLevel({"?????", "?????"}, 3, 5, 5));
    std::set<ItemTypesEnum> colours;
    for (BoxComponent* b : platform::FindObjectsOfType<BoxComponent>())
        colours.insert(b->ItemType);
    EXPECT_EQ(colours.size(), 5u);
}

TEST_F(SeededColours, DesignedCountsComeFirstThenTheGuaranteePass) {
    // RandColorList [2, 1] with five colours and six boxes: colours 1, 1, 2, then 3, 4, 5 once each.
    harness_.StepFrames(1);
    refs_ = GameplayScene::Build(MakeLevel({"??????"}, 3, 9, 5));
    refs_.level->RandColorList = {2, 1};
    Frames(2);
    // Counts only, since the seed decides which box gets which colour. The designed list fills 2 +
    // 1 = 3 boxes, and the three left over match the three colours still missing, so the counts
    // are the same for any seed.
    std::multiset<int> colours;
    for (BoxComponent* b : platform::FindObjectsOfType<BoxComponent>())
        colours.insert(static_cast<int>(b->ItemType));
    EXPECT_EQ(colours, (std::multiset<int>{1, 1, 2, 3, 4, 5}));
}

TEST(PaletteCoverage, MissingColoursReplaceForeignOrRepeatedEntries) {
    using C = ItemTypesEnum;
    std::vector<C> pool = {C::Color1_Red, C::Color1_Red, C::Color1_Red, C::Color2_LightBlue, C::Color2_LightBlue};
    LevelHandler::EnsureEachPaletteColorAtLeastOnce(pool, {C::Color1_Red, C::Color2_LightBlue, C::Color3_Yellow});
    EXPECT_EQ(std::count(pool.begin(), pool.end(), C::Color3_Yellow), 1);
    EXPECT_EQ(LevelHandler::FindReplaceIndexForPaletteCoverage({C::Color5_Green, C::Color1_Red}, {C::Color1_Red}), 0);
    // With no foreign and no repeated entry to give up, the choice falls back to index 1, the last
    // one of this pool.
    EXPECT_EQ(LevelHandler::FindReplaceIndexForPaletteCoverage({C::Color1_Red, C::Color2_LightBlue},
                                                               {C::Color1_Red, C::Color2_LightBlue}),
              1);
}

TEST_F(SeededColours, SevenColoursOverThreeLanes) {
    // A seven-customer deal: lanes get (0, 3, 6), (1, 4) and (2, 5).
    Build(MakeLevel({"1"}));
    Level().ImportedCustomerColorOrder = std::vector<ItemTypesEnum>{
        ItemTypesEnum::Color1_Red,    ItemTypesEnum::Color2_LightBlue, ItemTypesEnum::Color3_Yellow,
        ItemTypesEnum::Color4_Purple, ItemTypesEnum::Color5_Green,     ItemTypesEnum::Color6_Pink,
        ItemTypesEnum::Color7_Orange};
    // Deals from the order assigned above, so it has to follow it. A colour's value is its index +
    // 1: index 6 goes to lane 6 % 3 = 0 and shows there as 7.
    Level().SetUpLanes();
    auto lane = [&](int i) {
        std::vector<int> out;
        for (CustomerComponent* c : Lanes().GetCustomersInLane(i))
            out.push_back(static_cast<int>(c->ItemType));
        return out;
    };
    EXPECT_EQ(lane(0), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(lane(1), (std::vector<int>{2, 5}));
    EXPECT_EQ(lane(2), (std::vector<int>{3, 6}));
}

TEST(SeededShuffle, FisherYatesFromTheSharedGenerator) {
    using C = ItemTypesEnum;
    const std::vector<C> original = {C::Color1_Red, C::Color2_LightBlue, C::Color3_Yellow, C::Color4_Purple};
    // The same seed gives the same order, and the order is a permutation of the list.
    platform::Random::InitState(3);
    auto a = original;
    LevelHandler::ShuffleList(a);
    // Without this second seeding, b would be drawn from wherever the first shuffle left the
    // generator.
    platform::Random::InitState(3);
    auto b = original;
    LevelHandler::ShuffleList(b);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), original.begin()));
    // Over many seeds every colour reaches every place, so the shuffle really moves the list.
    std::set<std::pair<int, int>> seen;
    for (int seed = 1; seed <= 200; ++seed) {
        platform::Random::InitState(seed);
        auto list = original;
        LevelHandler::ShuffleList(list);
        for (std::size_t i = 0; i < list.size(); ++i)
            seen.insert({static_cast<int>(list[i]), static_cast<int>(i)});
    }
    // Four colours in four places make 16 pairs. A fair shuffle gives each pair about once in four
    // seeds, so 200 seeds leave no gap, while an entry that never moved would.
    EXPECT_EQ(seen.size(), original.size() * original.size());
    std::vector<C> one = {C::Color1_Red};
    LevelHandler::ShuffleList(one);
    EXPECT_EQ(one, std::vector<C>{C::Color1_Red});
}

} // namespace
} // namespace gameplay_tests
