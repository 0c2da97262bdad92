// The board's 3D queries: neighbour rays against the box layer and the tap look-ups of Controls. Boxes stand on a
// board whose origin is not at the world origin (cells at x = (col - 3) * 1.5, y = 8.3 + (6 - row) * 1.5, z = 0.75),
// so nothing here depends on where the board lies.
#include "gameplay/board/BoardLayers.h"
#include "gameplay/box/BoxComponent.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/controls/Controls.h"
#include "gameplay/grid/Helpers.h"
#include "levels/resources/ResourceManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/testing/EngineHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace gameplay;
using Dravelin::Common::ItemTypesEnum;
using platform::SceneObject;
using platform::Vector3;

// Stands for the other components the look-ups are asked for (tunnels, gift boxes).
class Marker : public platform::Component {};

// Rows count downwards while y grows upwards: Cell(3, 3) is (0, 12.8, 0.75) and Cell(3, 2), one
// row up, has y = 14.3. A positive depth lies farther from the camera used by the tap tests.
Vector3 Cell(int column, int row, float depth = 0) {
    return {static_cast<float>(column - 3) * 1.5f, 8.3f + static_cast<float>(6 - row) * 1.5f, 0.75f + depth};
}

class BoardQueries : public ::testing::Test {
protected:
    void SetUp() override { harness_.StepFrames(1); }

    enum class Kind { Plain, Helper, Revive };
    // A helper is marked by its item type, Magnet, while a revive box has a plain type and a flag.
    // The depth shifts the box along z without changing its cell.
    BoxComponent* Box(int column, int row, Kind kind = Kind::Plain, float depth = 0) {
        auto* object = SceneObject::Create("box" + std::to_string(column) + "_" + std::to_string(row));
        object->transform()->SetPosition(Cell(column, row, depth));
        auto* box = object->AddComponent<BoxComponent>();
        box->ItemType = kind == Kind::Helper ? ItemTypesEnum::Magnet : static_cast<ItemTypesEnum>(1);
        box->ReviveBox = kind == Kind::Revive;
        // The box layer is read when the collider is added, so a ResourceManager has to be set up
        // before the boxes that should use its layer.
        BoardLayers::AddBoxCollider(*object);
        return box;
    }

    platform::EngineHarness harness_;
};

// A helper box is answered only when it is the sole hit. With several hits, helper and revive
// boxes are both passed over, and the result is null if no other box remains; a revive box is not
// answered even alone.
TEST_F(BoardQueries, NeighbourRayPicksTheNearestHitThatIsNotAHelperOrReviveBox) {
    // Boxes stand in a row to the left of the origin cell (3, 3): the entries are the kinds at one, two, ... cells.
    struct Case {
        const char* name;
        std::vector<Kind> left;
        int expected; // index into `left`, -1 for none
    } cases[] = {
        {"a plain box", {Kind::Plain}, 0},
        {"a helper box alone is answered", {Kind::Helper}, 0},
        {"a revive box alone is not", {Kind::Revive}, -1},
        {"a helper box before a plain one", {Kind::Helper, Kind::Plain}, 1},
        {"a revive box before a plain one", {Kind::Revive, Kind::Revive, Kind::Plain}, 2},
        {"helper and revive boxes only", {Kind::Helper, Kind::Revive}, -1},
        {"the nearest of two plain boxes", {Kind::Plain, Kind::Plain}, 0},
        {"hits beyond the fourth are not seen",
         {Kind::Revive, Kind::Revive, Kind::Revive, Kind::Helper, Kind::Plain},
         -1},
    };
    for (const auto& c : cases) {
        std::vector<BoxComponent*> row;
        // Entry i goes to column 2 - i, so a fifth box lands in column -2. That is harmless, as
        // the rays work on world positions and not on grid bounds.
        for (std::size_t i = 0; i < c.left.size(); ++i)
            row.push_back(Box(2 - static_cast<int>(i), 3, c.left[i]));
        BoxComponent* expected = c.expected < 0 ? nullptr : row[static_cast<std::size_t>(c.expected)];
        // Long enough for the farthest box: five entries give 7.5. The plain box in the last case
        // is therefore within reach, and only the limit of four hits hides it.
        const float reach = 1.5f * static_cast<float>(c.left.size());
        EXPECT_EQ(Helpers::CheckNeighborBox(Cell(3, 3), Vector3::Left(), reach), expected) << c.name;
        // The cases reuse the same cells, so the boxes must be gone at once; a removal deferred to
        // the end of the frame would leave them in the next case's way.
        for (BoxComponent* b : row)
            platform::Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(BoardQueries, NeighbourRayLengthIsTheDistanceNotTheDirection) {
    BoxComponent* near = Box(2, 3);
    Box(4, 3, Kind::Plain);
    BoxComponent* far = Box(5, 3);
    // A direction of length 20 with distance 1.5 still reaches just one cell, so the vector's
    // length must not enter the range.
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(3, 3), {-20, 0, 0}, 1.5f), near);
    // The ray starts inside the box at (4, 3) and has to answer the one beyond it, at (5, 3).
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(4, 3), {3, 0, 0}, 1.5f), far);
    // The box the ray starts in is not hit; too short a ray, no direction or no distance find nothing.
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(4, 3), {0, 1, 0}, 1.5f), nullptr);
    // The box centre is 1.5 away and 0.7 stops short of its near face.
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(3, 3), Vector3::Left(), 0.7f), nullptr);
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(3, 3), Vector3::Zero(), 1.5f), nullptr);
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(3, 3), Vector3::Left(), -1.5f), nullptr);
    // A direction that is not a number must give null as well, not a stray hit.
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(3, 3), {NAN, 0, 0}, 1.5f), nullptr);
}

TEST_F(BoardQueries, EqualDistancesKeepTheEarlierHit) {
    BoxComponent* first = Box(2, 3);
    // Stands in the very same place as the first box, so both hits have equal distance. A later
    // hit may replace the earlier one only when it is strictly nearer.
    Box(2, 3);
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(3, 3), Vector3::Left(), 1.5f), first);
}

TEST_F(BoardQueries, NeighbourListsGoLeftRightDownUpThenDiagonals) {
    BoxComponent* left = Box(2, 3);
    BoxComponent* right = Box(4, 3);
    BoxComponent* down = Box(3, 4); // rows count downwards on the board
    BoxComponent* up = Box(3, 2);
    BoxComponent* upLeft = Box(2, 2);
    BoxComponent* upRight = Box(4, 2);
    BoxComponent* downLeft = Box(2, 4);
    BoxComponent* downRight = Box(4, 4);
    // This box is 3.0 away, while a diagonal neighbour is about 2.12 away (1.5 times the square
    // root of 2), so the diagonal search has to reach past one cell but not as far as two.
    Box(3, 5);                    // two cells away
    Box(3, 3, Kind::Plain, 1.5f); // behind the origin box, on the next layer of depth
    EXPECT_EQ(Helpers::GetNeighborBoxes(Cell(3, 3)), (std::vector<BoxComponent*>{left, right, down, up}));
    EXPECT_EQ(Helpers::GetNeighborBoxesWithDiagonals(Cell(3, 3)),
              (std::vector<BoxComponent*>{left, right, down, up, upLeft, upRight, downLeft, downRight}));
    // Only the neighbours carrying the asked component are listed.
    up->gameObject()->AddComponent<Marker>();
    // One straight and one diagonal neighbour are marked. The list holds just these two, in the
    // usual direction order, with no null entries for the unmarked boxes.
    downRight->gameObject()->AddComponent<Marker>();
    auto markers = Helpers::GetNeighborBoxesWithDiagonals<Marker>(Cell(3, 3));
    EXPECT_EQ(markers, (std::vector<Marker*>{up->gameObject()->GetComponent<Marker>(),
                                             downRight->gameObject()->GetComponent<Marker>()}));
}

TEST_F(BoardQueries, RaysSeeBoxesMovedOrCreatedThisFrame) {
    // No frame is stepped in this test, so a query has to take account of new colliders and moved
    // transforms by itself.
    BoxComponent* box = Box(0, 0);
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(1, 0), Vector3::Left(), 1.5f), box);
    box->transform()->SetPosition(Cell(6, 6));
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(1, 0), Vector3::Left(), 1.5f), nullptr);
    // From row 5, one cell down is row 6, where the box was moved.
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(6, 5), Vector3::Down(), 1.5f), box) << "rows count downwards";
    BoxComponent* created = Box(2, 0);
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(1, 0), Vector3::Right(), 1.5f), created);
}

TEST_F(BoardQueries, AHitOnABodyPartAnswersTheBodysBox) {
    auto* object = SceneObject::Create("body");
    object->transform()->SetPosition(Cell(2, 3));
    auto* box = object->AddComponent<BoxComponent>();
    box->ItemType = static_cast<ItemTypesEnum>(2);
    object->AddComponent<platform::Rigidbody>();
    // The collider sits on a child that has no BoxComponent. The box is found through the
    // Rigidbody on the parent, so a body made of several shapes still answers as one box.
    BoardLayers::AddBoxCollider(*SceneObject::Create("shape", object->transform()));
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(3, 3), Vector3::Left(), 1.5f), box);
}

TEST_F(BoardQueries, BoxLayerComesFromTheResourceManagerOrTheDefault) {
    EXPECT_EQ(BoardLayers::BoxLayer(), BoardLayers::DefaultBoxLayer);
    EXPECT_EQ(BoardLayers::InteractableLayerMask(), platform::physics::MaskOf(BoardLayers::DefaultBoxLayer));
    // A collider on another layer is not a box for the neighbour rays.
    auto* stray = SceneObject::Create("stray");
    stray->transform()->SetPosition(Cell(2, 3));
    stray->AddComponent<BoxComponent>()->ItemType = static_cast<ItemTypesEnum>(1);
    // Added directly and not through BoardLayers, so the collider does not get the box layer
    // although the object has a BoxComponent.
    stray->AddComponent<platform::BoxCollider>();
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(3, 3), Vector3::Left(), 1.5f), nullptr);

    auto* resources = SceneObject::Create("Resources")->AddComponent<Dravelin::Common::ResourceManager>();
    EXPECT_EQ(BoardLayers::BoxLayer(), BoardLayers::DefaultBoxLayer) << "a mask left at 0 keeps the default";
    // The field holds a mask, while BoardLayers::BoxLayer() answers a layer index: the mask of
    // layer 12 comes back as 12. The interactable mask is passed on whole, with both of its
    // layers.
    resources->BoxLayer = platform::physics::MaskOf(12);
    resources->InteractableLayers = platform::physics::MaskOf(12) | platform::physics::MaskOf(13);
    EXPECT_EQ(BoardLayers::BoxLayer(), 12);
    EXPECT_EQ(BoardLayers::InteractableLayerMask(), resources->InteractableLayers);
    BoxComponent* box = Box(4, 3);
    EXPECT_EQ(box->gameObject()->layer(), 12);
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(3, 3), Vector3::Right(), 1.5f), box);
    // Changing the layer is enough for the same collider to be found, so it was the layer that hid
    // it before and not its shape or place.
    stray->SetLayer(12);
    EXPECT_EQ(Helpers::CheckNeighborBox(Cell(3, 3), Vector3::Left(), 1.5f), stray->GetComponent<BoxComponent>());
}

// Taps cast from a camera in front of the board; the pointer sits over the cell (3, 3).
class TapQueries : public BoardQueries {
protected:
    // The base set-up comes first, so the engine has been stepped before the camera and Controls
    // are created.
    void SetUp() override {
        BoardQueries::SetUp();
        auto* cameraObject = SceneObject::Create("Camera");
        camera_ = cameraObject->AddComponent<BoardCamera>();
        camera_->Center = Cell(3, 3);
        controls_ = SceneObject::Create("Controls")->AddComponent<Controls>();
        platform::input::Input::Reset();
        // The camera's own screen size is used, because the pointer position below is computed by
        // that camera and would otherwise be in different pixels.
        platform::input::Input::SetScreenSize(camera_->ScreenWidth, camera_->ScreenHeight);
        platform::input::Input::PointerMove(camera_->WorldToScreenPoint(Cell(3, 3)));
    }
    BoardCamera* camera_ = nullptr;
    Controls* controls_ = nullptr;
};

TEST_F(TapQueries, TestHitGivesTheFirstColouredBoxUnderThePointer) {
    // With nothing on the board, the look-up under the pointer answers null.
    EXPECT_EQ(controls_->TestHit(), nullptr);
    BoxComponent* box = Box(3, 3, Kind::Plain, 1.5f);
    BoxComponent* marker = Box(3, 3, Kind::Helper, -1.5f); // the magnet's marker, nearer the camera
    // Three boxes share the cell: the helper at depth -1.5, the uncoloured one at 0 and the plain
    // one at 1.5. TestHit has to pass through the first two to reach the farthest.
    BoxComponent* uncoloured = Box(3, 3, Kind::Plain);
    uncoloured->ItemType = ItemTypesEnum::Empty;
    EXPECT_EQ(controls_->TestHit(), box->gameObject()->GetComponent<platform::Collider>());
    // The tap itself reaches whatever is hit first.
    Vector3 hitPoint;
    // Unlike TestHit, this look-up does not skip by colour, so it stops at the nearest box, the
    // helper.
    EXPECT_EQ(controls_->TryGetInteractable(hitPoint), marker);
    // The point lies on the face towards the camera: the centre is at z = 0.75 - 1.5 = -0.75, less
    // the half extent of the box.
    EXPECT_NEAR(hitPoint.z, Cell(3, 3, -1.5f).z - BoxComponent::HalfExtent, 1e-4f);
    EXPECT_NEAR(hitPoint.x, Cell(3, 3).x, 1e-3f);
}

TEST_F(TapQueries, ATapOnACollidingObjectThatIsNotInteractableReachesNothing) {
    Box(3, 3);
    auto* cover = SceneObject::Create("cover");
    // Puts the cover between the camera and the box. It has a collider but no interactable
    // component, so it blocks the tap and the box behind must not be answered.
    cover->transform()->SetPosition(Cell(3, 3, -1.5f));
    BoardLayers::AddBoxCollider(*cover);
    // Starts away from zero so that the last check proves a failed look-up resets the point and
    // does not leave the caller's old value.
    Vector3 hitPoint{1, 2, 3};
    EXPECT_EQ(controls_->TryGetInteractable(hitPoint), nullptr);
    EXPECT_EQ(hitPoint, Vector3::Zero());
}

} // namespace
