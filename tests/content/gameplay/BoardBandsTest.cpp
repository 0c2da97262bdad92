// Every shipped level at a 9:16 phone, a tall 9:19.5 phone and a wide window: nothing of play lies under the booster
// bar or the top bar, nor off the screen's sides. Every box and every ball stands between the bars; every lane's
// front tray shows in full above the booster bar, and a tray further back is either shown in full or wholly under
// the bar (never cut by its edge); and no text lies outside the shape it is written on.
#include "BoardFixture.h"
#include "content/gameplay/BoardViews.h"
#include "content/gameplay/ShippedLevels.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/customers/CustomerComponent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/RenderSystems.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "content/gameplay/GameScreenLayout.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace gameplay_tests {
namespace {

struct Size {
    int width, height;
};

struct Extent {
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
    bool any = false;
};

// The world extent of what is drawn of an object and its children.
Extent DrawnExtent(const platform::SceneObject& root) {
    Extent e;
    for (auto* r : root.GetComponentsInChildren<platform::render::MeshRenderer>())
        if (r->enabled() && r->gameObject()->activeInHierarchy() && r->mesh()) {
            const platform::Bounds b = r->bounds();
            e.minX = std::min(e.minX, b.min().x);
            e.minY = std::min(e.minY, b.min().y);
            e.maxX = std::max(e.maxX, b.max().x);
            e.maxY = std::max(e.maxY, b.max().y);
            e.any = true;
        }
    return e;
}

std::vector<std::string> ShippedNames() {
    std::vector<std::string> names;
    for (const auto& level : content::gameplay::LoadShippedMainTrack().Levels)
        names.push_back(level.Name);
    return names;
}

class BoardBands : public BoardFixture, public ::testing::WithParamInterface<std::tuple<std::string, Size>> {
protected:
    void TearDown() override {
        platform::render::RenderSystems::Reset();
        platform::render::Screen::Reset();
        BoardFixture::TearDown();
    }
};

TEST_P(BoardBands, NothingOfPlayLiesUnderABarOrOffTheScreen) {
    const auto& [name, size] = GetParam();
    platform::render::RenderSystems::Reset();
    platform::render::Screen::SetResolution(size.width, size.height);
    BuildShipped(name);
    Seconds(0.5);
    auto* camera = BoardCamera::Instance();
    ASSERT_NE(camera, nullptr);
    const platform::SceneObject* edge = platform::SceneObject::Find("BoosterBarEdge");
    ASSERT_NE(edge, nullptr);
    const float barTop = edge->transform()->position().y + 0.05f;
    const float halfWidth =
        camera->WorldHeight * 0.5f * static_cast<float>(size.width) / static_cast<float>(size.height);
    const float topBar = camera->Center.y + camera->WorldHeight * (0.5f - camera->TopBar);
    const float left = camera->Center.x - halfWidth, right = camera->Center.x + halfWidth;
    constexpr float kSlack = 0.02f;

    auto between = [&](const Extent& e) {
        return e.minY >= barTop - kSlack && e.maxY <= topBar + kSlack && e.minX >= left - kSlack &&
               e.maxX <= right + kSlack;
    };
    for (BoxComponent* box : platform::FindObjectsOfType<BoxComponent>()) {
        const Extent e = DrawnExtent(*box->gameObject());
        if (!e.any) continue;
        EXPECT_TRUE(between(e)) << name << ": box " << box->gameObject()->name() << " spans y " << e.minY << ".."
                                << e.maxY << ", x " << e.minX << ".." << e.maxX << " between bars " << barTop << ".."
                                << topBar << " and sides " << left << ".." << right;
    }
    for (BallComponent* ball : platform::FindObjectsOfType<BallComponent>()) {
        const Extent e = DrawnExtent(*ball->gameObject());
        if (!e.any) continue;
        EXPECT_TRUE(between(e)) << name << ": a ball spans y " << e.minY << ".." << e.maxY;
    }
    // What lies under the bar is hidden: its backdrop reaches past the screen's bottom and is drawn over every part
    // of the lanes, their marks included.
    const platform::SceneObject* backdrop = platform::SceneObject::Find("BoosterBackdrop");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_LE(DrawnExtent(*backdrop).minY, camera->Center.y - camera->WorldHeight * 0.5f);
    const int barOrder = backdrop->GetComponent<platform::render::MeshRenderer>()->sortingOrder;
    const std::vector<CustomerComponent*> fronts = Lanes().GetFirstCustomers();
    for (auto* view : platform::FindObjectsOfType<content::gameplay::CustomerView>()) {
        for (auto* r : view->gameObject()->GetComponentsInChildren<platform::render::MeshRenderer>(true))
            EXPECT_LT(r->sortingOrder, barOrder) << name << ": " << r->gameObject()->name();
        for (auto* t : view->gameObject()->GetComponentsInChildren<platform::render::TextMesh>(true))
            EXPECT_LT(t->sortingOrder, barOrder) << name << ": " << t->gameObject()->name();
        const Extent e = DrawnExtent(*view->gameObject());
        if (!e.any) continue;
        const bool front = std::any_of(fronts.begin(), fronts.end(), [&](CustomerComponent* c) {
            return c && c->gameObject() == view->gameObject();
        });
        if (front) {
            EXPECT_TRUE(between(e)) << name << ": a front tray spans y " << e.minY << ".." << e.maxY;
            continue;
        }
        EXPECT_TRUE(between(e) || e.maxY <= barTop + kSlack)
            << name << ": a tray is cut by the booster bar's edge (y " << e.minY << ".." << e.maxY << ")";
    }
    // No text leaves its panel: every text drawn lies on a shape drawn under it (a plate, a tray, a box, a bar), not
    // on the bare board or background.
    platform::render::RecordingRenderer recorder;
    recorder.Install(harness_.engine());
    recorder.RenderFrame();
    const auto& records = recorder.records();
    const auto under =
        std::find_if(records.begin(), records.end(), [](const auto& r) { return r.objectName == "BoosterBackdrop"; });
    ASSERT_NE(under, records.end());
    for (const auto& text : records) {
        // The queue's marks under the booster band are hidden by it.
        if (text.kind != "Text" || (text.sortingOrder < under->sortingOrder && text.min.y >= under->min.y - 1))
            continue;
        const bool onPanel = std::any_of(records.begin(), records.end(), [&](const auto& r) {
            static const std::vector<std::string> bare = {"Backdrop", "Panel", "PanelFrame", "PanelShadow",
                                                          "BoosterBackdrop"};
            return r.kind != "Text" && r.sortingOrder <= text.sortingOrder &&
                   std::find(bare.begin(), bare.end(), r.objectName) == bare.end() && r.min.x <= text.min.x + 1 &&
                   r.min.y <= text.min.y + 1 && r.max.x >= text.max.x - 1 && r.max.y >= text.max.y - 1;
        });
        EXPECT_TRUE(onPanel) << name << ": the text \"" << text.text << "\" of " << text.objectName
                             << " lies outside its panel (" << text.min.x << "," << text.min.y << ".." << text.max.x
                             << "," << text.max.y << ")";
    }
    recorder.Uninstall();
}

// The game screen over the board: the top band (the bar, and the row under it where the level's banners, the core
// streak's multiplier and the settings gear stand, shown or not) covers no part of the board's panel, its frame
// included, on every screen shape.
TEST_P(BoardBands, TheTopBandCoversNoPartOfTheBoardPanel) {
    const auto& [name, size] = GetParam();
    if (name != ShippedNames().front() && name != ShippedNames().back()) GTEST_SKIP() << "the first and last level";
    platform::render::RenderSystems::Reset();
    platform::render::Screen::SetResolution(size.width, size.height);
    BuildShipped(name);
    // Taps and the interface's layout use the screen the test set.
    platform::input::Input::SetScreenSize(size.width, size.height);
    content::gameplay::BuildGameScreen();
    platform::ui::UiSystem::Install(harness_.engine());
    Seconds(0.5);
    auto* camera = BoardCamera::Instance();
    const platform::SceneObject* panel = platform::SceneObject::Find("Board Panel");
    ASSERT_NE(panel, nullptr);
    const float panelTop = camera->WorldToScreenPoint({0, DrawnExtent(*panel).maxY, 0}).y;
    const platform::SceneObject* canvas = platform::SceneObject::Find("GameCanvas");
    ASSERT_NE(canvas, nullptr);
    for (const char* widget : {"TopBar", "CoreStreakIcon", "HardBanner", "VeryHardBanner"}) {
        const platform::Transform* t = canvas->transform()->Find(widget);
        ASSERT_NE(t, nullptr) << widget;
        const auto* rt = t->gameObject()->GetComponent<platform::ui::RectTransform>();
        EXPECT_GT(rt->screenRect().yMin(), panelTop)
            << name << ": " << widget << " covers the board's panel (" << rt->screenRect().yMin() << " over "
            << panelTop << ", top share " << camera->TopBar << ")";
    }
    platform::ui::UiSystem::ResetStatics();
}

// Level 1's walls run along the board's top: on a tall screen the panel does not grow past them into a strip of
// bare panel (the free height above shows the zone's background).
TEST_F(BoardBands, APanelClosedByWallsAtTheTopDoesNotGrowAboveThem) {
    platform::render::RenderSystems::Reset();
    platform::render::Screen::SetResolution(1080, 2340);
    BuildShipped(ShippedNames().front());
    Seconds(0.5);
    float walls = std::numeric_limits<float>::lowest();
    for (auto* r : LevelHandler::Instance()
                       ->transform()
                       ->root()
                       ->gameObject()
                       ->GetComponentsInChildren<platform::render::MeshRenderer>())
        if (r->mesh()) walls = std::max(walls, r->bounds().max().y);
    const platform::SceneObject* panel = platform::SceneObject::Find("Board Panel");
    ASSERT_NE(panel, nullptr);
    const platform::Transform* body = panel->transform()->Find("Panel");
    ASSERT_NE(body, nullptr);
    EXPECT_LE(DrawnExtent(*body->gameObject()).maxY, walls + 0.01f) << "bare panel shows above the walls";
    EXPECT_GT(BoardCamera::Instance()->TopOfBand() - walls, 2.0f) << "the tall screen has height to spare";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BoardBands,
                         ::testing::Combine(::testing::ValuesIn(ShippedNames()),
                                            ::testing::Values(Size{540, 960}, Size{1080, 2340}, Size{1280, 720})),
                         [](const auto& info) {
                             const Size s = std::get<1>(info.param);
                             return std::get<0>(info.param) + "_" + std::to_string(s.width) + "x" +
                                    std::to_string(s.height);
                         });

} // namespace
} // namespace gameplay_tests
