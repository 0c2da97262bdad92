/*
 * Places wall markers on a grid under a WallPlacer, runs Initialize and checks which piece, angle
 * and scale each grid position ends up with. The piece depends on which of the neighbouring
 * positions also hold walls. The fixture needs the board templates registered before it can
 * instantiate the placer by name, and the markers must stand before Initialize is called.
 */
#include "levels/walls/WallPlacer.h"

#include "LevelsFixture.h"
#include "levels/builder/DefaultBoardTemplates.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"

namespace {

using levels::WallPlacer;
using platform::SceneObject;

class WallPlacerTest : public levels::testing::LevelsTest {
protected:
    void SetUp() override {
        LevelsTest::SetUp();
        levels::RegisterDefaultBoardTemplates();
        resources = SceneObject::Create("Resources")->AddComponent<Dravelin::Common::ResourceManager>();
        // Set before a test runs Initialize, since two tests look for the blocker that is hung
        // under each piece.
        resources->WallBlockerPrefab = "Levels/WallBlocker";
        root = SceneObject::Create("Level_7");
        placer = platform::Instantiate("Levels/WallPlacer", root->transform())->GetComponent<WallPlacer>();
    }
    // Grid steps are 1.5 units wide, so grid position 2 lies at 3.0. Fractions are allowed, which
    // lets a test put a marker exactly between two positions.
    void Marker(float gx, float gy) {
        SceneObject::Create("w", placer->transform())->transform()->SetPosition({gx * 1.5f, gy * 1.5f, 0});
    }
    // The piece (template name) and z angle at a grid position after building.
    std::pair<std::string, float> PieceAt(int x, int y) const {
        for (const auto& w : placer->Walls())
            if (w.Pos.x == x && w.Pos.y == y && w.Wall.Alive()) {
                std::string n = w.Wall->name();
                // Turns "WallTube(Clone)" into "WallTube". If the suffix is absent, find returns
                // npos and the whole name is kept.
                n = n.substr(0, n.find("(Clone)"));
                float z = w.Wall->transform()->eulerAngles().z;
                // Brings angles into the range around zero, so 270 becomes -90. The limit lies a
                // little above 180 so that a half turn with a small rounding error still reads as
                // 180 and not as -180.
                if (z > 180.5f) z -= 360.0f;
                return {n, std::round(z)};
            }
        // No live piece at the position gives an empty name, which matches no expected piece.
        return {"", 0};
    }
    Dravelin::Common::ResourceManager* resources = nullptr;
    SceneObject* root = nullptr;
    WallPlacer* placer = nullptr;
};

TEST_F(WallPlacerTest, PiecesFollowTheNeighbourhood) {
    struct Case {
        std::vector<std::pair<int, int>> walls;
        std::pair<int, int> probe;
        const char* piece;
        float angle;
    };
    // The eight neighbours without the centre itself, which the helper below adds.
    const std::vector<std::pair<int, int>> ring = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0},
                                                   {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
    auto with = [](std::vector<std::pair<int, int>> v) {
        v.push_back({0, 0});
        return v;
    };
    const Case cases[] = {
        {{{0, 0}}, {0, 0}, "WallSolo", 0},
        {with(ring), {0, 0}, "WallFull", 0},
        {with({{0, 1}, {0, -1}, {-1, 0}, {1, 0}}), {0, 0}, "WallCrossCorner", 0},
        {{{0, 0}, {1, 0}, {2, 0}}, {0, 0}, "WallTubeEnd", 0},
        {{{0, 0}, {1, 0}, {2, 0}}, {2, 0}, "WallTubeEnd", 180},
        {{{0, 0}, {1, 0}, {2, 0}}, {1, 0}, "WallTube", 0},
        // top border two rows deep: the lower row's middle has U, L, R, UL, UR walls and D empty
        {{{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}}, {0, 0}, "WallSide", 0},
        {with({{0, 1}, {1, 0}}), {0, 0}, "WallDoubleCorner", 0},
        // walled on all four sides with only DR open: the inside corner rules are reached
        {with({{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {-1, 1}, {1, 1}, {-1, -1}}), {0, 0}, "WallInsideOneCorner", 90},
    };
    for (const auto& c : cases) {
        // Walks over a copy of the child list, because destroying a child changes the original.
        // The old markers must be gone at once, or they would count as neighbours in the next
        // case.
        for (platform::Transform* t : std::vector<platform::Transform*>(placer->transform()->children()))
            platform::Object::DestroyImmediate(t->gameObject());
        for (auto [x, y] : c.walls)
            Marker(static_cast<float>(x), static_cast<float>(y));
        placer->Initialize();
        const auto [piece, angle] = PieceAt(c.probe.first, c.probe.second);
        EXPECT_EQ(piece, c.piece) << c.walls.size() << " walls, probe " << c.probe.first << "," << c.probe.second;
        EXPECT_FLOAT_EQ(angle, c.angle) << c.piece;
    }
}

TEST_F(WallPlacerTest, ExactHalvesRoundUpAndDuplicatesGetTheirOwnPieces) {
    // Rounding halves to the nearest even number would put 0.5 at 0 and 2.5 at 2, so the expected
    // 1 and 3 tell the two ways apart.
    Marker(0.5f, 0);
    Marker(2.5f, 0);
    Marker(-1, 3);
    Marker(-1, 3);
    placer->Initialize();
    std::vector<std::pair<int, int>> positions;
    for (const auto& w : placer->Walls())
        positions.push_back({w.Pos.x, w.Pos.y});
    // The walls come out ordered by x and not in the order the markers were made, which began with
    // 0.5.
    EXPECT_EQ(positions, (std::vector<std::pair<int, int>>{{-1, 3}, {-1, 3}, {1, 0}, {3, 0}}));
    EXPECT_EQ(log().Count("> Duplicate wall: "), 2);
    EXPECT_TRUE(placer->Walls()[0].Wall.Alive() && placer->Walls()[1].Wall.Alive());
    EXPECT_NE(placer->Walls()[0].Wall.Get(), placer->Walls()[1].Wall.Get());
    EXPECT_TRUE(placer->Walls()[0].Wall->transform()->Find("Wall_blocker_-1_3"));
}

TEST_F(WallPlacerTest, MissingPieceTemplateFallsBackToTheFullWallWithTheRulesPose) {
    // An empty template name stands for a missing piece. The middle one of three walls in a row
    // would otherwise be a tube.
    placer->WallTube = "";
    Marker(0, 0);
    Marker(1, 0);
    Marker(2, 0);
    placer->Initialize();
    EXPECT_TRUE(log().Contains("required piece if null in WallPlacer inspector! replacing with full wall!"));
    EXPECT_EQ(PieceAt(1, 0).first, "WallFull");
}

TEST_F(WallPlacerTest, MirroredPiecesGetUnmirroredBlockers) {
    // U and L walls with D, R, UL, UR empty: the double corner mirrored in x.
    Marker(0, 0);
    Marker(0, 1);
    Marker(-1, 0);
    placer->Initialize();
    EXPECT_EQ(PieceAt(0, 0).first, "WallDoubleCorner");
    SceneObject* piece = nullptr;
    for (const auto& w : placer->Walls())
        if (w.Pos.x == 0 && w.Pos.y == 0) piece = w.Wall.Get();
    ASSERT_TRUE(piece);
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, -1.0f);
    // The piece above is scaled by -1 in x, so the blocker under it needs a scale that cancels
    // this to come out at 1 in the world.
    EXPECT_FLOAT_EQ(piece->transform()->Find("Wall_blocker_0_0")->lossyScale().x, 1.0f);
}

} // namespace
