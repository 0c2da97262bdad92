// Foundation helpers over interface types: the pointer-over-interface test, canvas-group switches, one action for
// many buttons, world-to-interface positions and the overlay material.
#include "WidgetFixture.h"
#include "foundation/shared/GameUtils.h"
#include "foundation/shared/RenderComponents.h"
#include "foundation/shared/WorldSpaceOverlayUI.h"
#include "foundation/utils/CoreUtils.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiQuery.h"

namespace {

using namespace Kettlevane::Essentials;
using platform::SceneObject;
using platform::Vector2;

class InterfaceHelpersTest : public fixture::WidgetTest {
protected:
    // The member initializer builds the canvas while the fixture is constructed, so it is there
    // before SetUp and before a test body adds boxes to it.
    SceneObject* canvas = MakeCanvas();
};

TEST_F(InterfaceHelpersTest, PointerOverInterfaceReportsTheSelectionOrNone) {
    SceneObject* panel = Box(canvas, "Panel", 0, 0, 300, 300);
    // The helper writes its result back into go. It starts on a live object, so the nullptr
    // expected after the first call proves that the helper cleared it.
    SceneObject* go = panel;
    FingerDown({600, 600});
    EXPECT_FALSE(GameUtils::IsPointerOverUIGameObject(go));
    EXPECT_EQ(go, nullptr);
    // This point is inside the panel, which spans 0 to 300 on both axes. The return value tells
    // whether the finger is over the interface and go tells what is selected, so true with nullptr
    // is a valid pair.
    FingerMove({100, 100});
    EXPECT_TRUE(GameUtils::IsPointerOverUIGameObject(go));
    EXPECT_EQ(go, nullptr) << "over the interface with nothing selected";
    platform::ui::EventSystem::current()->SetSelectedGameObject(panel);
    EXPECT_TRUE(GameUtils::IsPointerOverUIGameObject(go));
    EXPECT_EQ(go, panel);
}

TEST_F(InterfaceHelpersTest, CanvasGroupAndButtonHelpersSkipWhatIsMissing) {
    auto* group = canvas->AddComponent<platform::ui::CanvasGroup>();
    CoreUtils::CanvasGroupActivate(group, false);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    CoreUtils::CanvasGroupActivate(nullptr, true);
    CoreUtils::CanvasGroupActivate(group, true);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);

    int earlier = 0, shared = 0;
    auto* a = Box(canvas, "A", 0, 0, 100, 100)->AddComponent<platform::ui::Button>();
    auto* b = Box(canvas, "B", 200, 0, 100, 100)->AddComponent<platform::ui::Button>();
    a->onClick.Subscribe([&earlier] { ++earlier; });
    // The null sits between the two buttons, so B gets its action only if the helper steps over
    // the gap and goes on.
    std::vector<platform::ui::Button*> buttons{a, nullptr, b};
    CoreUtils::SetActionToButtons(&buttons, [&shared] { ++shared; });
    CoreUtils::SetActionToButtons(nullptr, [&shared] { ++shared; });
    EXPECT_TRUE(platform::ui::UiQuery::Tap("Canvas/A"));
    EXPECT_TRUE(platform::ui::UiQuery::Tap("Canvas/B"));
    EXPECT_EQ(earlier, 1) << "listeners bound before stay";
    // One tap on each of A and B makes 2. Binding the action twice to either button would give
    // more.
    EXPECT_EQ(shared, 2);
}

TEST_F(InterfaceHelpersTest, UiPositionIsTheRectCentreWhateverThePivot) {
    auto* rt = Box(canvas, "Target", 100, 200, 80, 40, false)->GetComponent<platform::ui::RectTransform>();
    // The offset runs from the pivot, here the lower left corner, to the centre: half of 80 by 40.
    // Added to (100, 200) it gives (140, 220).
    EXPECT_EQ(WorldToUIHelper::GetCenterPosition(rt), (Vector2{40, 20}));
    EXPECT_EQ(WorldToUIHelper::CalculateUIPosition(rt), (Vector2{140, 220}));
    rt->SetPivot({1, 1});
    // This is the upper right corner of the same rectangle, 100 + 80 and 200 + 40. Only the pivot
    // has moved, so the offset turns negative while the position stays (140, 220).
    rt->SetAnchoredPosition({180, 240});
    EXPECT_EQ(WorldToUIHelper::GetCenterPosition(rt), (Vector2{-40, -20}));
    EXPECT_EQ(WorldToUIHelper::CalculateUIPosition(rt), (Vector2{140, 220}));
    auto [start, end] = WorldToUIHelper::GetStartEndPositions(nullptr, rt, nullptr);
    // A missing start gives the zero vector and does not keep the end from being worked out.
    EXPECT_EQ(start, Vector2{});
    EXPECT_EQ(end, (Vector2{140, 220}));
    EXPECT_EQ(WorldToUIHelper::CalculateUIPosition(nullptr), Vector2{});
}

TEST_F(InterfaceHelpersTest, OverlayMaterialIsOneHiddenCopyWithTheDepthTest) {
    auto* overlay = Box(canvas, "Label", 0, 0, 10, 10)->AddComponent<WorldSpaceOverlayUI>();
    EXPECT_TRUE(overlay->IsMaterialDirty());
    auto base = std::make_shared<platform::render::Material>("UI/Default", "Sprite");
    auto first = overlay->GetModifiedMaterial(base);
    // Set between the two calls. The copy is reused, so the 4 read back through first shows that a
    // reused copy carries the current comparison.
    overlay->comparison = 4;
    auto second = overlay->GetModifiedMaterial(base);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, base);
    EXPECT_EQ(first->name(), "Sprite CustomZTestUI");
    EXPECT_TRUE(first->hidden);
    const int id = platform::render::Material::PropertyToID(WorldSpaceOverlayUI::DepthTestProperty);
    EXPECT_EQ(first->GetInt(id), 4);
    EXPECT_FALSE(base->HasProperty(id)) << "the base material is left alone";
    EXPECT_EQ(overlay->GetModifiedMaterial(nullptr), nullptr);
}

} // namespace
