// Layout, scroll and text widgets on a headless canvas: the dynamic grid's own last line, the grid modifier's
// bands, the scroll view's hard stops, the text warp's curve, rectangle snapping and the canvas camera finder.
#include "WidgetFixture.h"
#include "foundation/widgets/DynamicGridLayoutGroup.h"
#include "foundation/widgets/GridLayoutGroupModifier.h"
#include "foundation/widgets/LayoutGroupAutoUpdate.h"
#include "foundation/widgets/ScrollRectAdvanced.h"
#include "foundation/widgets/TextWarpEffect.h"
#include "foundation/widgets/UICameraFinder.h"
#include "foundation/widgets/UIUtilAdjustRect.h"
#include "platform/render/Camera.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <vector>

namespace {

using namespace Kettlevane::Essentials;
using platform::SceneObject;
using platform::Vector2;
using platform::ui::GridLayoutGroup;
using platform::ui::RectTransform;

class LayoutWidgetsTest : public fixture::WidgetTest {
protected:
    SceneObject* canvas = MakeCanvas();

    // Sets up the toolkit grid and the dynamic grid in the same way, so their results can be
    // compared. The rectangle is 400 high and the cells are centred, which splits the space left
    // over evenly between opposite sides.
    template <typename Grid> Grid* MakeGrid(const std::string& name, int children, float width = 400) {
        SceneObject* o = Box(canvas, name, 0, 0, width, 400, false);
        auto* grid = o->AddComponent<Grid>();
        grid->cellSize = {100, 100};
        grid->childAlignment = platform::ui::TextAnchor::MiddleCenter;
        for (int i = 0; i < children; ++i)
            platform::ui::CreateUiObject("Cell" + std::to_string(i), o);
        return grid;
    }
    // Each child's top-left corner from the grid's top-left corner, y down.
    static std::vector<Vector2> Cells(platform::Component* grid) {
        auto* rt = grid->gameObject()->GetComponent<RectTransform>();
        // Positions are written only when a layout pass runs. Forcing one here makes the
        // rectangles read below match the settings the test has just changed.
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        platform::ui::Rect g = rt->screenRect();
        std::vector<Vector2> cells;
        for (platform::Transform* child : grid->transform()->children()) {
            platform::ui::Rect c = child->gameObject()->GetComponent<RectTransform>()->screenRect();
            // Screen rectangles have y growing upward, so the distance down from the top is the
            // difference between the two yMax values.
            cells.push_back({c.x - g.x, g.yMax() - c.yMax()});
        }
        return cells;
    }
};

TEST_F(LayoutWidgetsTest, DynamicGridCentresAnIncompleteLastRowOnItsOwn) {
    auto* grid = MakeGrid<DynamicGridLayoutGroup>("Dynamic", 5);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->SetConstraintCount(3);
    // Three columns take 300 of 400, so a full row starts at 50. Two rows take 200 of 400, so the
    // first starts at 100. The last row holds two cells and gets its own start, (400 - 200) / 2 =
    // 100.
    EXPECT_EQ(Cells(grid), (std::vector<Vector2>{{50, 100}, {150, 100}, {250, 100}, {100, 200}, {200, 200}}));

    grid->startCorner = GridLayoutGroup::Corner::LowerRight;
    // The first row now lies at the bottom and runs leftward from 250. The last row still starts
    // from its own offset of 100, but its first cell is mirrored as one of three columns: 100 + 2
    // * 100 = 300, then 200.
    EXPECT_EQ(Cells(grid), (std::vector<Vector2>{{250, 200}, {150, 200}, {50, 200}, {300, 100}, {200, 100}}))
        << "mirrored with the full row's count, also in the last row";
}

TEST_F(LayoutWidgetsTest, DynamicGridWithFullLinesMatchesTheToolkitGrid) {
    for (auto axis : {GridLayoutGroup::Axis::Horizontal, GridLayoutGroup::Axis::Vertical}) {
        auto* dynamic = MakeGrid<DynamicGridLayoutGroup>("Dynamic", 6);
        auto* plain = MakeGrid<GridLayoutGroup>("Plain", 6);
        for (GridLayoutGroup* g : {static_cast<GridLayoutGroup*>(dynamic), plain}) {
            g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
            // Six cells in two rows fill three columns exactly. No line is incomplete along either
            // axis, so centring the last line on its own must make no difference.
            g->SetConstraintCount(2);
            g->startAxis = axis;
            g->spacing = {5, 7};
        }
        EXPECT_EQ(Cells(dynamic), Cells(plain));
        // Both grids are removed at once, so the pass for the other axis starts on a canvas
        // without them.
        platform::Object::DestroyImmediate(dynamic->gameObject());
        platform::Object::DestroyImmediate(plain->gameObject());
    }
}

TEST_F(LayoutWidgetsTest, FlexibleDynamicGridFitsWholeCellsOnly) {
    auto* grid = MakeGrid<DynamicGridLayoutGroup>("Dynamic", 3, 290); // room for 2.9 cells
    auto cells = Cells(grid);
    EXPECT_FLOAT_EQ(cells[1].x - cells[0].x, 100) << "two columns";
    EXPECT_FLOAT_EQ(cells[2].y - cells[0].y, 100) << "the third cell starts the second row";
    // The full row starts at (290 - 200) / 2 = 45, the single cell at (290 - 100) / 2 = 95.
    EXPECT_FLOAT_EQ(cells[2].x, 95) << "and is centred on its own";
}

TEST_F(LayoutWidgetsTest, AutoUpdateLaysOutAtTheEndOfTheFrameItWasEnabledIn) {
    auto* grid = MakeGrid<GridLayoutGroup>("Grid", 2);
    grid->childAlignment = platform::ui::TextAnchor::UpperLeft;
    auto* second = grid->transform()->children()[1]->gameObject()->GetComponent<RectTransform>();
    auto* update = grid->gameObject()->AddComponent<LayoutGroupAutoUpdate>();
    EXPECT_TRUE(update->IsPending());
    EXPECT_EQ(second->anchoredPosition(), Vector2{}) << "nothing laid out yet";
    harness.StepFrames(1);
    EXPECT_FALSE(update->IsPending());
    EXPECT_NE(second->anchoredPosition(), Vector2{});
    // The first rebuild is done by now. Disabling and enabling again asks for a new one, which the
    // last call must cancel before a frame runs.
    update->SetEnabled(false);
    update->SetEnabled(true);
    update->SetEnabled(false);
    EXPECT_FALSE(update->IsPending()) << "disabling drops the pending rebuild";
}

// Works on an empty grid. RefreshGrid takes the item count as an argument, so most cases need no
// real cells; only Refresh looks at the children.
class GridModifierTest : public LayoutWidgetsTest {
protected:
    void SetUp() override {
        LayoutWidgetsTest::SetUp();
        grid = MakeGrid<GridLayoutGroup>("Grid", 0);
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->spacing = {10, 10};
        area = Box(canvas, "Area", 0, 0, 440, 300, false)->GetComponent<RectTransform>();
        modifier = grid->gameObject()->AddComponent<GridLayoutGroupModifier>();
        modifier->gridLayout = platform::Handle<GridLayoutGroup>(grid);
        modifier->rect = platform::Handle<RectTransform>(area);
        modifier->topOffset = 20;
        // Each band pairs a starting count with a column count. A count of 5 falls in the first
        // band and gets 3 columns, while 8 and 13 fall in the second and get 4.
        modifier->constraintBands = {{0, 3}, {7, 4}};
    }
    GridLayoutGroup* grid = nullptr;
    RectTransform* area = nullptr;
    GridLayoutGroupModifier* modifier = nullptr;
};

TEST_F(GridModifierTest, BandsPickColumnsAndTheCellSide) {
    struct Case {
        int count, columns;
        float offsetY, side;
    };
    // With 0 no upper limit shows, as a side of 210 comes through. The test further down uses -1,
    // which leaves the cell size alone.
    modifier->maxSize = 0;
    // 8: 4 columns, 2 rows: (440 - 40) / 4 = 100 wide, (300 - 20) / 2 = 140 high. 5: 3 columns, 2 rows. 2: two
    // columns of 210 in one row. 13: 4 rows of (300 - 40) / 4 = 65.
    for (Case c :
         {Case{8, 4, -30, 100}, Case{5, 3, -30, (440 - 30) / 3.0f}, Case{2, 3, -20, 210}, Case{13, 4, -50, 65}}) {
        SCOPED_TRACE(c.count);
        modifier->RefreshGrid(c.count);
        EXPECT_EQ(grid->constraintCount(), c.columns);
        // The rectangle moves down by the top offset of 20 and by half of that for each row after
        // the first: 20 for one row, 30 for two, 50 for four.
        EXPECT_FLOAT_EQ(area->anchoredPosition().y, c.offsetY);
        // The side is the smaller of the width and height shares, so the cells stay square and fit
        // both ways. For 13 items the width would allow 100, but four rows allow only 65.
        EXPECT_FLOAT_EQ(grid->cellSize.x, c.side);
        EXPECT_FLOAT_EQ(grid->cellSize.y, c.side);
    }
}

TEST_F(GridModifierTest, SameCountChangesNothingUntilRefreshRecounts) {
    modifier->RefreshGrid(8);
    // A count of 8 gives 4 columns, so 9 is a marker that survives only if the next call with the
    // same count writes nothing.
    grid->SetConstraintCount(9);
    modifier->RefreshGrid(8);
    EXPECT_EQ(grid->constraintCount(), 9) << "the same count is not applied twice";
    for (int i = 0; i < 8; ++i)
        platform::ui::CreateUiObject("Cell", grid->gameObject());
    platform::ui::CreateUiObject("Hidden", grid->gameObject())->SetActive(false);
    // The recount finds 8 active cells, the count applied last. Refresh must write the columns all
    // the same, or the marker 9 would stay.
    modifier->Refresh();
    EXPECT_EQ(grid->constraintCount(), 4) << "Refresh recounts the active children and applies them";
}

TEST_F(GridModifierTest, NoSizingMovesOnlyTheRectangleAndAZeroColumnBandCountsAsOne) {
    // Two unequal sides that the square sizing could not produce, so a resize would show.
    grid->cellSize = {33, 44};
    modifier->maxSize = -1;
    modifier->constraintBands = {{0, 0}};
    modifier->RefreshGrid(3); // would divide by a column count of 0
    EXPECT_EQ(grid->constraintCount(), 1);
    // One column for 3 items makes three rows, so the offset is 20 plus two further steps of 10,
    // which is -40 in all.
    EXPECT_FLOAT_EQ(area->anchoredPosition().y, -(20 + 20 * 0.5f * 2));
    EXPECT_EQ(grid->cellSize, (Vector2{33, 44}));
}

TEST_F(LayoutWidgetsTest, AdvancedScrollStopsHardAtTheTopAndHoldsShortContent) {
    SceneObject* view = Box(canvas, "Scroll", 100, 100, 300, 400);
    auto* scroll = view->AddComponent<ScrollRectAdvanced>();
    scroll->horizontal = false;
    SceneObject* content = platform::ui::CreateUiObject("Content", view);
    auto* rt = content->GetComponent<RectTransform>();
    // Content is anchored and pivoted at the top edge of the view. Position 0 therefore shows its
    // top, and larger y values scroll toward its end.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, 1000});
    scroll->SetContent(rt);
    Touch({200, 300}, false, false);

    // Pulling down at the top: the elastic view would let it overshoot below 0.
    Touch({200, 300}, true, false);
    for (float y : {280.f, 250.f, 200.f})
        Touch({200, y}, false, false);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 0);
    // The speed must be 0 as well as the position, or the content could carry on moving after the
    // release.
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    Touch({200, 200}, false, true);

    // Placed past the end directly, without a drag. The next frame must bring it back to 1000 -
    // 400 = 600.
    rt->SetAnchoredPosition({0, 900});
    Touch({200, 200}, false, false);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 600) << "past the bottom: held at content minus viewport";

    // Content minus view is now 100 - 400 = -300. The range must not turn negative, so 0 is the
    // only position left.
    rt->SetSizeDelta({0, 100});
    rt->SetAnchoredPosition({0, 50});
    Touch({200, 200}, false, false);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 0) << "content shorter than the view stays at 0";
}

TEST_F(LayoutWidgetsTest, TextWarpRaisesTheMiddleAndLeansTheEndsAlongTheCurve) {
    SceneObject* label = Box(canvas, "Title", 0, 0, 600, 100, false);
    auto* effect = label->AddComponent<TextWarpEffect>();
    // The arguments are a position and the two ends of the range it lies in, so 50 is the middle
    // of 0 to 100, and 10 and 90 are mirror images.
    CharacterWarp middle = effect->WarpAt(50, 0, 100);
    EXPECT_NEAR(middle.lift, 10, 1e-3f);
    EXPECT_NEAR(std::fmod(middle.angle, 360.0f), 0, 0.1f) << "level at the top of the arch";
    CharacterWarp left = effect->WarpAt(10, 0, 100), right = effect->WarpAt(90, 0, 100);
    EXPECT_LT(left.lift, 10);
    EXPECT_NEAR(left.lift, right.lift, 1e-3f);
    EXPECT_GT(left.angle, 0);
    EXPECT_LT(left.angle, 90) << "the left side leans up toward the middle";
    // Angles run from 0 to 360 and not below zero, so the mirror of a lean of 20 is 340, not -20.
    EXPECT_NEAR(right.angle, 360 - left.angle, 0.1f);

    auto* text = label->AddComponent<platform::ui::Text>();
    text->SetText("ABCDE");
    // The text joined the object after the effect did. Switching the effect off and on runs its
    // enabling step with the text in place, and that leaves the hook checked next.
    effect->SetEnabled(false);
    effect->SetEnabled(true);
    ASSERT_TRUE(text->onPreRender);
    auto chars = text->GetCharacters();
    // The hook changes the characters it is given, so it works on a copy.
    auto warped = chars;
    text->onPreRender(warped);
    ASSERT_EQ(chars.size(), 5u);
    // Character positions have y growing downward, so the raised middle letter has the smaller y,
    // although its lift is positive.
    EXPECT_LT(warped[2].position.y, warped[0].position.y) << "the middle letter sits highest";
    EXPECT_NEAR(warped[0].position.y, warped[4].position.y, 1e-3f);
    effect->SetEnabled(false);
    EXPECT_FALSE(text->onPreRender) << "disabled: the text draws unwarped";

    std::uint32_t before = effect->SettingsHash();
    effect->curveScale = 12;
    EXPECT_NE(effect->SettingsHash(), before);
}

TEST_F(LayoutWidgetsTest, SnapActionsSetOnlyTheNamedAxis) {
    SceneObject* o = Box(canvas, "Panel", 30, 40, 100, 50, false);
    auto* adjust = o->AddComponent<UIUtilAdjustRect>();
    auto* rt = o->GetComponent<RectTransform>();
    adjust->SnapToRight();
    EXPECT_EQ(rt->anchorMin(), (Vector2{1, 0}));
    EXPECT_EQ(rt->pivot(), (Vector2{1, 0}));
    // Only x is reset to 0. The y position of 40 and the y parts of the anchor and pivot stay as
    // they were.
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 40}));
    adjust->SnapToTop();
    EXPECT_EQ(rt->anchorMax(), (Vector2{1, 1}));
    // The snaps add up: x keeps its place at the right edge from the first call while y moves to
    // the top, which puts the panel in the upper right corner.
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 0}));
    adjust->SnapToCenter();
    EXPECT_EQ(rt->pivot(), (Vector2{0.5f, 0.5f}));
}

TEST_F(LayoutWidgetsTest, CameraFinderFallsBackToTheMainCamera) {
    SceneObject* main = SceneObject::Create("Main");
    main->SetTag("MainCamera");
    auto* mainCamera = main->AddComponent<platform::render::Camera>();
    SceneObject* other = SceneObject::Create("Other");
    other->SetLayer(5);
    auto* layerCamera = other->AddComponent<platform::render::Camera>();

    SceneObject* o = SceneObject::Create("Popup");
    // The object stays inactive while its parts are added and set, so the finder starts with the
    // tag, render mode and sorting order already in place.
    o->SetActive(false);
    o->AddComponent<platform::ui::Canvas>();
    auto* finder = o->AddComponent<UICameraFinder>();
    finder->canvasRenderMode = platform::ui::RenderMode::ScreenSpaceCamera;
    finder->tagText = "PopupCamera";
    finder->sortingOrder = 7;
    o->SetActive(true);
    EXPECT_EQ(finder->BoundCamera(), mainCamera) << "no camera has the tag";
    EXPECT_EQ(finder->Canvas()->renderMode(), platform::ui::RenderMode::ScreenSpaceCamera);
    EXPECT_NE(finder->Canvas()->worldCamera(), nullptr);
    // The sorting order is read only after a frame has passed, unlike the camera and render mode,
    // which are checked straight after activation.
    harness.StepFrames(1);
    EXPECT_EQ(finder->Canvas()->sortingOrder(), 7);

    finder->searchMode = UICameraFinder::SearchMode::Layer;
    // The mask has one bit for each layer, so bit 5 matches the camera on layer 5. The search runs
    // again only when Initialize is called.
    finder->layer = platform::LayerMask(1u << 5);
    finder->Initialize();
    EXPECT_EQ(finder->BoundCamera(), layerCamera);
    // Destroying the finder must also take its camera off the canvas, which lives on without it.
    platform::Object::DestroyImmediate(finder);
    EXPECT_EQ(o->GetComponent<platform::ui::Canvas>()->worldCamera(), nullptr);
}

} // namespace
