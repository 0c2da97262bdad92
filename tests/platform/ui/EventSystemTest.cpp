// The topmost raycast target takes the tap; canvas order, hierarchy order, canvas groups and masks decide what is
// on top; a press dropped by switching a button off never clicks.
#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiQuery.h"

namespace uitest {

namespace {
// Builds a button with a filled graphic for raycasts to hit. The fade is set to zero so that tint
// changes can be checked without waiting. `clicks` may be null; otherwise it must outlive the
// button, as the listener keeps the pointer.
Button* MakeButton(SceneObject* parent, const std::string& name, Rect r, int* clicks) {
    SceneObject* o = UiTest::Box(parent, name, r);
    UiTest::Fill(o);
    auto* b = o->AddComponent<Button>();
    b->colors.fadeDuration = 0;
    if (clicks) b->onClick.Subscribe([clicks] { ++*clicks; });
    return b;
}

// Writes each event it gets to the log with its object's name, so one log shared by several boxes
// shows both the order of events and who received them. `log` has to be set before the first
// event, since the handlers use it without a check.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IPointerDownHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { log->push_back("enter " + name()); }
    void OnPointerExit(PointerEventData&) override { log->push_back("exit " + name()); }
    void OnPointerDown(PointerEventData&) override { log->push_back("down " + name()); }
    void OnBeginDrag(PointerEventData&) override { log->push_back("begin " + name()); }
    void OnDrag(PointerEventData&) override { log->push_back("drag " + name()); }
    void OnEndDrag(PointerEventData&) override { log->push_back("end " + name()); }
};

// A filled box under `parent` whose pointer events go into `log`.
SceneObject* RecordingBox(SceneObject* parent, const std::string& name, Rect r, std::vector<std::string>& log) {
    // The fill gives the pointer something to hit. The recorder keeps the address of `log`, so the
    // vector must outlive the box's last event.
    SceneObject* o = uitest::UiTest::Box(parent, name, r);
    uitest::UiTest::Fill(o);
    o->AddComponent<Recorder>()->log = &log;
    return o;
}

// A graphic whose hit test asks the event system in turn (a raycast inside a raycast).
struct AskingGraphic : Image {
    // Both fields are mutable because Raycast is const but has to remember what the nested raycast
    // found.
    mutable SceneObject* inner = nullptr;
    mutable bool asking = false;
    bool Raycast(Vector2 p) const override {
        // The nested raycast may test this graphic again. The flag sends that second call straight
        // to the plain image test; without it the two would call each other without end.
        if (!asking) {
            asking = true;
            inner = EventSystem::RaycastTopmost({p.x + 200, p.y});
            asking = false;
        }
        return Image::Raycast(p);
    }
};
} // namespace

TEST_F(UiTest, TopmostTargetTakesTheTapByCanvasOrderThenHierarchy) {
    SceneObject* front = MakeCanvas("Front", 5);
    SceneObject* back = MakeCanvas("Back", 0);
    int backClicks = 0, lowClicks = 0, highClicks = 0;
    MakeButton(back, "Under", {0, 0, 500, 500}, &backClicks);
    MakeButton(front, "Low", {0, 0, 300, 300}, &lowClicks);
    MakeButton(front, "High", {100, 100, 300, 300}, &highClicks);

    // The centre of "High" is (250, 250). That of "Low", (150, 150), lies under "High", and that
    // of "Under" is (250, 250) as well, so these three taps all press "High".
    EXPECT_TRUE(UiQuery::Tap("Front/High"));
    EXPECT_FALSE(UiQuery::Tap("Front/Low")) << "the later sibling covers the centre of the first";
    EXPECT_FALSE(UiQuery::Tap("Back/Under"));
    // A tap returns false when something else covers the named object, but the press still goes to
    // whatever is on top, hence three clicks here.
    EXPECT_EQ(highClicks, 3);
    EXPECT_EQ(lowClicks + backClicks, 0);

    SceneObject::Find("Front/High")->SetActive(false);
    EXPECT_TRUE(UiQuery::Tap("Front/Low"));
    Canvas::SetSortingLayers({"Default", "Popups"});
    back->GetComponent<Canvas>()->SetSortingLayerName("Popups");
    EXPECT_TRUE(UiQuery::Tap("Back/Under")) << "a later sorting layer beats any sorting order";
    back->GetComponent<Canvas>()->SetSortingLayerName("Unknown");
    // "Back" falls to order 0 behind order 5. The tap at (250, 250) is inside "Low", which ends at
    // 300, and gives it its second click.
    EXPECT_FALSE(UiQuery::Tap("Back/Under")) << "unknown layers sort as Default: the tap lands on Low";
    front->GetComponent<Canvas>()->SetEnabled(false);
    // With its canvas disabled, everything on "Front" stops taking taps, although its objects are
    // still active.
    EXPECT_TRUE(UiQuery::Tap("Back/Under"));
    EXPECT_EQ(lowClicks, 2);
    EXPECT_EQ(backClicks, 2);
}

TEST_F(UiTest, BlockingOverlayStopsTapsUntilItsGroupLetsThemThrough) {
    SceneObject* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas, "Play", {400, 800, 280, 120}, &clicks);
    SceneObject* overlay = CreateUiObject("Blocker", canvas);
    overlay->GetComponent<RectTransform>()->StretchToParent();
    Fill(overlay, Color::Clear()); // invisible but a raycast target
    auto* group = overlay->AddComponent<CanvasGroup>();

    // A hover sample with neither press nor release, at the centre of the button: 400 + 280 / 2
    // and 800 + 120 / 2. The overlay is the later sibling, so it is what the pointer is over.
    UiSystem::ProcessPointers({Sample({540, 860}, false, false, kMousePointerId)});
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    EXPECT_FALSE(UiQuery::Tap("Canvas/Play"));
    EXPECT_EQ(clicks, 0);

    group->blocksRaycasts = false;
    // The overlay is still there and still on top; only its group has stopped it from being hit.
    EXPECT_TRUE(UiQuery::Tap("Canvas/Play"));
    EXPECT_EQ(clicks, 1);

    // A group above the button that is not interactable turns it off without hiding it.
    group->blocksRaycasts = true;
    // The overlay blocks again from the line above, so it has to be switched off for the tap to
    // reach the button.
    overlay->SetActive(false);
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    // The tap counts as landed because the button is the object hit, yet the count stays at 1:
    // being a target and accepting clicks are separate things.
    EXPECT_TRUE(UiQuery::Tap("Canvas/Play"));
    EXPECT_EQ(clicks, 1);

    UiSystem::ProcessPointers({Sample({5, 5}, false, false, 3)});
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(3)) << "the canvas root draws nothing";
}

TEST_F(UiTest, MaskClipsRaycastsToItsRectangle) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* viewport = Box(canvas, "Viewport", {0, 0, 200, 200});
    viewport->AddComponent<RectMask2D>();
    int clicks = 0;
    // The row covers y 150 to 250 and the mask ends at 200. A tap at the row's centre would fall
    // right on that edge, so the samples below pick y 225, outside the mask, and y 175, inside it.
    MakeButton(viewport, "Row", {0, 150, 200, 100}, &clicks); // half outside the mask
    UiSystem::ProcessPointers({Sample({100, 225}, true, false)});
    UiSystem::ProcessPointers({Sample({100, 225}, false, true)});
    EXPECT_EQ(clicks, 0);
    UiSystem::ProcessPointers({Sample({100, 175}, true, false)});
    UiSystem::ProcessPointers({Sample({100, 175}, false, true)});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressesDroppedByDisablingDraggingAwayOrInteractableOffNeverClick) {
    SceneObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton(canvas, "Button", {100, 100, 200, 100}, &clicks);
    Vector2 inside{200, 150}, outside{600, 150};

    UiSystem::ProcessPointers({Sample(inside, true, false)});
    // The button is enabled again before the release and the pointer has not moved, so only the
    // dropped press can keep the click from happening.
    button->SetEnabled(false);
    button->SetEnabled(true);
    UiSystem::ProcessPointers({Sample(inside, false, true)});
    EXPECT_EQ(clicks, 0) << "switched off while held";

    UiSystem::ProcessPointers({Sample(inside, true, false)});
    // The pointer leaves the button while held, so the release has no click to give.
    UiSystem::ProcessPointers({Sample(outside, false, false)});
    UiSystem::ProcessPointers({Sample(outside, false, true)});
    EXPECT_EQ(clicks, 0) << "released elsewhere";

    UiSystem::ProcessPointers({Sample(inside, true, false)});
    // A pointer missing from the samples ends its press without a release, and so without a click.
    UiSystem::ProcessPointers({}); // the finger vanished (cancelled touch)
    EXPECT_EQ(clicks, 0) << "cancelled";

    const float nan = std::numeric_limits<float>::quiet_NaN();
    UiSystem::ProcessPointers({Sample({nan, nan}, true, false, 7)});
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(7)) << "a reading that is not a number is dropped";
    UiSystem::ProcessPointers({Sample(inside, true, false)});
    // The release has no usable position. The last good one is inside the button, so the press
    // ends there and counts.
    UiSystem::ProcessPointers({Sample({nan, 0}, false, true)});
    EXPECT_EQ(clicks, 1) << "a bad reading on release keeps the last good position";
    clicks = 0;

    button->SetInteractable(false);
    // The tap still finds the button on top; only the click is held back.
    EXPECT_TRUE(UiQuery::Tap("Canvas/Button"));
    EXPECT_EQ(clicks, 0) << "not interactable";
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);

    button->SetInteractable(true);
    // The exception stays inside the event: the tap returns normally and the counter still goes
    // up.
    EventToken token = button->onClick.Subscribe([] { throw std::runtime_error("listener failed"); });
    EXPECT_TRUE(UiQuery::Tap("Canvas/Button"));
    EXPECT_EQ(clicks, 1) << "a failing listener does not stop the others";
    button->onClick.Unsubscribe(token);
    // Clear removes the counting listener too, so the next tap lands but leaves `clicks` at 1.
    button->onClick.Clear();
    EXPECT_TRUE(UiQuery::Tap("Canvas/Button"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressTintsTheTargetGraphicAndHoverHighlightsIt) {
    SceneObject* canvas = MakeCanvas();
    Button* button = MakeButton(canvas, "Button", {100, 100, 200, 100}, nullptr);
    button->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    button->colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    // No test code assigned this graphic; the button uses the one on its own object.
    Graphic* g = button->targetGraphic();
    ASSERT_NE(g, nullptr);
    UiSystem::ProcessPointers({Sample({200, 150}, false, false, kMousePointerId)});
    EXPECT_EQ(g->tint(), button->colors.highlightedColor);
    UiSystem::ProcessPointers({Sample({200, 150}, true, false)});
    // The pressed colour takes precedence over the highlight while the button is held.
    EXPECT_EQ(g->tint(), button->colors.pressedColor);
    UiSystem::ProcessPointers({Sample({200, 150}, false, true)});
    // With no pointer left there is nothing to highlight. The press made the button the selected
    // object, and that state now shows.
    UiSystem::ProcessPointers({});
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
}

TEST_F(UiTest, EnterExitAndDragGoToTheHandlersUnderThePointer) {
    SceneObject* canvas = MakeCanvas();
    std::vector<std::string> log;
    RecordingBox(canvas, "A", {0, 0, 100, 100}, log);
    RecordingBox(canvas, "B", {200, 0, 100, 100}, log);
    UiSystem::ProcessPointers({Sample({50, 50}, true, false)});
    // Five pixels are too few to start a drag, so this sample logs nothing.
    UiSystem::ProcessPointers({Sample({55, 50}, false, false)}); // under the drag threshold
    // Hover and drag part ways here: B is entered, but the drag belongs to A, where the press
    // began.
    UiSystem::ProcessPointers({Sample({250, 50}, false, false)});
    // The release moves 10 pixels more, which gives the second "drag A" before "end A". B is left
    // last, as the pointer goes away with its release.
    UiSystem::ProcessPointers({Sample({260, 50}, false, true)});
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "down A", "exit A", "enter B", "begin A", "drag A", "drag A",
                                             "end A", "exit B"}));
}

TEST_F(UiTest, ToggleFlipsOnTapAndSetsSilently) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* o = Box(canvas, "Sound", {0, 0, 100, 100});
    Fill(o);
    auto* toggle = o->AddComponent<Toggle>();
    SceneObject* check = Box(o, "Check", {10, 10, 80, 80});
    toggle->SetGraphic(Fill(check));
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(check->GetComponent<Image>()->enabled());
    // The check's image is disabled while the toggle is off, so this tap hits the box itself. Once
    // on, the check covers the centre and becomes the object hit by the next tap.
    EXPECT_TRUE(UiQuery::Tap("Canvas/Sound"));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->GetComponent<Image>()->enabled());
    EXPECT_TRUE(UiQuery::Tap("Canvas/Sound/Check")) << "a tap on the check bubbles up to the toggle";
    EXPECT_FALSE(toggle->isOn());
    // The graphic follows the new state, but no third entry is added to `changes`.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->GetComponent<Image>()->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(UiTest, BeforeAnyPointerIsSeenNothingIsHoveredNotEvenAtTheOrigin) {
    input::Input::Reset();
    SceneObject* canvas = MakeCanvas();
    int clicks = 0;
    // The button covers the origin, so a position that merely defaulted to (0, 0) would highlight
    // it.
    Button* button = MakeButton(canvas, "Corner", {0, 0, 100, 100}, &clicks);
    UiSystem::ProcessPointers(UiSystem::SamplesFromInput());
    EXPECT_FALSE(button->IsHighlighted());
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    input::Input::PointerMove({0, 0});
    UiSystem::ProcessPointers(UiSystem::SamplesFromInput());
    EXPECT_TRUE(button->IsHighlighted()) << "a pointer given at the origin is there";
}

TEST_F(UiTest, MouseFromPlatformInputClicksOnceAndCountsAsOverTheInterfaceWhileHeld) {
    SceneObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton(canvas, "Button", {100, 100, 200, 100}, &clicks);
    // The samples are taken before the next input frame begins, so that a press or release
    // reported just before this call is still seen as new.
    auto frame = [] {
        UiSystem::ProcessPointers(UiSystem::SamplesFromInput());
        input::Input::BeginFrame();
    };
    input::Input::BeginFrame();
    input::Input::PointerMove({150, 150});
    frame();
    EXPECT_TRUE(button->IsHighlighted());
    input::Input::PointerDown({150, 150});
    frame();
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject()) << "the board must not take this press";
    EXPECT_TRUE(button->IsPressed());
    // A second frame with the button held must not count as another press.
    frame();
    input::Input::PointerUp({150, 150});
    frame();
    // One more frame after the release shows that the click is not raised twice.
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->IsHighlighted()) << "the mouse still hovers after the finger-like press ended";
    input::Input::PointerMove({600, 600});
    frame();
    EXPECT_FALSE(button->IsHighlighted());
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

} // namespace uitest

namespace uitest {

// Each raycast sees the interface as it is then: graphics added or switched off since the last one count, and a hit
// test that raycasts in turn leaves the outer answer intact.
TEST_F(UiTest, RaycastsSeeGraphicsChangedSinceTheLastOne) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* back = Box(canvas, "Back", {0, 0, 100, 100});
    Fill(back);
    SceneObject* right = Box(canvas, "Right", {200, 0, 100, 100});
    Fill(right);
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), back);
    // A later sibling is drawn on top, so the same point now belongs to "Front".
    SceneObject* front = Box(canvas, "Front", {0, 0, 100, 100});
    Image* cover = Fill(front);
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), front);
    cover->SetEnabled(false);
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), back);
    Object::DestroyImmediate(cover);
    // Replaces the plain image with one that raycasts during its own hit test. From (50, 50) it
    // asks about (250, 50), which is inside "Right".
    auto* asking = front->AddComponent<AskingGraphic>();
    EXPECT_EQ(EventSystem::RaycastTopmost({50, 50}), front);
    EXPECT_EQ(asking->inner, right);
    // All hits at the point are listed from the front to the back.
    EXPECT_EQ(EventSystem::RaycastAll({50, 50}), (std::vector<SceneObject*>{front, back}));
}

// Hovering from one graphic to another and away reports the same enters and exits frame after frame.
TEST_F(UiTest, HoverEntersAndExitsOnceAsThePointerMoves) {
    SceneObject* canvas = MakeCanvas();
    std::vector<std::string> log;
    SceneObject* a = RecordingBox(canvas, "A", {0, 0, 100, 100}, log);
    // "Inner" is a child of A, so moving onto it does not leave A: no "exit A" is expected until
    // the pointer is outside both.
    RecordingBox(a, "Inner", {10, 10, 20, 20}, log);
    // Points appear twice in a row to show that a pointer at rest raises nothing new.
    for (Vector2 p : {Vector2{50, 50}, Vector2{50, 50}, Vector2{15, 15}, Vector2{15, 15}, Vector2{50, 50},
                      Vector2{500, 500}, Vector2{500, 500}})
        UiSystem::ProcessPointers({Sample(p, false, false, kMousePointerId)});
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "enter Inner", "exit Inner", "exit A"}));
}

} // namespace uitest
