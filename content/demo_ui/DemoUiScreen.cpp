/*
 * Builds a demo canvas in one pass: BuildDemoUiScreen makes the background, the panel, the title,
 * the rich text and the status line, then hands the panel to BuildList, BuildIcons and
 * BuildControls. Small helpers create a child object, place it and give it an image or label, so
 * the builders mostly state positions, sizes and colours. Later, control returns through event
 * listeners, which hold a handle to the panel and end in SetStatus. SetStatus finds its text by
 * the child name "Status", so that name ties the listeners to the screen.
 */
#include "content/demo_ui/DemoUiScreen.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLinkHandler.h"
#include "platform/ui/Toggle.h"

#include <cstdio>

namespace content::demo {

using namespace platform;
using namespace platform::ui;

namespace {
const Color kBackground{0.10f, 0.11f, 0.16f, 1};
const Color kPanel{0.18f, 0.20f, 0.28f, 1};
const Color kAccent{0.98f, 0.75f, 0.18f, 1};
const Color kRow{0.24f, 0.27f, 0.37f, 1};

RectTransform* Place(SceneObject* o, float top, float height, float left = 40, float right = 40) {
    return PlaceFromTop(o, top, height, left, right);
}

SceneObject* Child(SceneObject* parent, const std::string& name) {
    return CreateUiObject(name, parent);
}

// The sprite is assigned here, so a caller that wants a corner radius sets it on the returned
// image afterwards.
Image* AddImage(SceneObject* o, Color c, SpriteShape shape = SpriteShape::Rect) {
    auto* img = o->AddComponent<Image>();
    img->color = c;
    img->sprite = Sprite::Shape(shape);
    return img;
}

// The label is a stretched child of its own and lets touches through, so a button or field that
// carries it still gets the tap. Callers move its left edge with SetOffsetMin when the text needs
// an indent.
Text* AddLabel(SceneObject* parent, const std::string& text, float size, TextAnchor align) {
    SceneObject* o = Child(parent, "Label");
    o->GetComponent<RectTransform>()->StretchToParent();
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->raycastTarget = false;
    return t;
}

// The status line says what was used last; listeners hold the panel by handle.
void SetStatus(const Handle<SceneObject>& panel, const std::string& text) {
    // Every step may come up empty: the panel may be gone, or have no "Status" child, or that
    // child no Text. The call then does nothing.
    SceneObject* p = panel.Get();
    Transform* status = p ? p->transform()->Find("Status") : nullptr;
    if (auto* t = status ? status->gameObject()->GetComponent<Text>() : nullptr) t->SetText(text);
}

void BuildList(SceneObject* panel) {
    SceneObject* list = Child(panel, "List");
    Place(list, 250, 700);
    AddImage(list, kBackground, SpriteShape::RoundedRect);
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    SceneObject* viewport = Child(list, "Viewport");
    auto* vrt = viewport->GetComponent<RectTransform>();
    vrt->StretchToParent();
    vrt->SetOffsetMin({10, 10});
    vrt->SetOffsetMax({-10, -10});
    viewport->AddComponent<RectMask2D>();
    SceneObject* content = Child(viewport, "Content");
    // Starts with no height and hangs from the viewport's top edge; the fitter below supplies the
    // height, and the top pivot makes it grow downwards. Fifty rows of 90 with 49 gaps of 8 need
    // 4892, against a viewport of 700 - 20 = 680, so the list has to scroll.
    Place(content, 0, 0, 0, 0);
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->spacing = 8;
    // Rows keep their preferred 90 instead of being stretched to share the height.
    group->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < kDemoRowCount; ++i) {
        char name[16];
        // Object names count from 0 and are padded to two digits, while the visible text counts
        // from 1: "Row07" reads "Row 8".
        std::snprintf(name, sizeof name, "Row%02d", i);
        SceneObject* row = Child(content, name);
        AddImage(row, kRow, SpriteShape::RoundedRect)->sprite.cornerRadius = 12;
        row->AddComponent<LayoutElement>()->preferredHeight_ = 90;
        Text* t = AddLabel(row, "Row " + std::to_string(i + 1), 36, TextAnchor::MiddleLeft);
        t->rectTransform()->SetOffsetMin({24, 0});
    }
    scroll->SetViewport(vrt);
    scroll->SetContent(content->GetComponent<RectTransform>());
}

void BuildIcons(SceneObject* panel) {
    SceneObject* icons = Child(panel, "Icons");
    // The height fits the grid exactly: eight icons in four columns make two rows, 2 x 110 + 10 =
    // 230. Another row would need 120 more and run into the buttons at 1230.
    Place(icons, 980, 230);
    auto* grid = icons->AddComponent<GridLayoutGroup>();
    grid->cellSize = {110, 110};
    grid->spacing = {20, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->SetConstraintCount(4);
    grid->childAlignment = TextAnchor::UpperCenter;
    const SpriteShape shapes[] = {SpriteShape::Star, SpriteShape::Heart,  SpriteShape::Check, SpriteShape::Cross,
                                  SpriteShape::Plus, SpriteShape::Circle, SpriteShape::Ring,  SpriteShape::ArrowRight};
    int i = 0;
    for (SpriteShape s : shapes)
        AddImage(Child(icons, "Icon" + std::to_string(i++)), kAccent, s)->raycastTarget = false;
}

// Returns the button so that the caller can subscribe to its click. No size is set, because the
// parent's layout group arranges the buttons.
Button* AddButton(SceneObject* parent, const std::string& name, const std::string& label) {
    SceneObject* o = Child(parent, name);
    AddImage(o, kAccent, SpriteShape::RoundedRect)->sprite.cornerRadius = 24;
    auto* button = o->AddComponent<Button>();
    Text* t = AddLabel(o, "<b>" + label + "</b>", 44, TextAnchor::MiddleCenter);
    t->color = kBackground;
    return button;
}

void BuildControls(SceneObject* panel) {
    SceneObject* buttons = Child(panel, "Buttons");
    Place(buttons, 1230, 130);
    auto* row = buttons->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 40;
    // Inside the listener, panel is a handle made from the outer pointer, so a click after the
    // panel is destroyed finds nothing instead of a dangling pointer.
    AddButton(buttons, "PlayButton", "Play")->onClick.Subscribe([panel = panel->GetHandle()] {
        SetStatus(panel, "Play tapped");
    });
    AddButton(buttons, "ShopButton", "Shop")->onClick.Subscribe([panel = panel->GetHandle()] {
        SetStatus(panel, "Shop tapped");
    });

    SceneObject* toggleObject = Child(panel, "SoundToggle");
    // Shares the row at 1400 with the name field, kept apart by the insets. In a panel 1000 wide
    // the toggle spans 40 to 120 and the field 200 to 960.
    Place(toggleObject, 1400, 100, 40, 880);
    AddImage(toggleObject, kRow, SpriteShape::RoundedRect);
    auto* toggle = toggleObject->AddComponent<Toggle>();
    SceneObject* check = Child(toggleObject, "Check");
    check->GetComponent<RectTransform>()->StretchToParent();
    // The check is a separate child, so the toggle's graphic is not the plate behind it.
    toggle->SetGraphic(AddImage(check, kAccent, SpriteShape::Check));
    toggle->onValueChanged.Subscribe(
        [panel = panel->GetHandle()](bool on) { SetStatus(panel, on ? "Sound on" : "Sound off"); });

    SceneObject* fieldObject = Child(panel, "NameField");
    Place(fieldObject, 1400, 100, 200, 40);
    AddImage(fieldObject, Color::White(), SpriteShape::RoundedRect);
    auto* field = fieldObject->AddComponent<InputField>();
    field->SetCharacterLimit(12);
    Text* text = AddLabel(fieldObject, "", 40, TextAnchor::MiddleLeft);
    text->color = kBackground;
    text->rectTransform()->SetOffsetMin({20, 0});
    Text* placeholder = AddLabel(fieldObject, "Your name", 40, TextAnchor::MiddleLeft);
    placeholder->color = Color::Gray();
    placeholder->settings.italic = true;
    // The same indent as the typed text, so the hint and the name begin at the same place.
    placeholder->rectTransform()->SetOffsetMin({20, 0});
    // AddLabel names both texts "Label"; the new name tells the two children apart.
    placeholder->gameObject()->SetName("Placeholder");
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->onEndEdit.Subscribe(
        [panel = panel->GetHandle()](const std::string& name) { SetStatus(panel, "Name: " + name); });
}
} // namespace

// Anchoring to the whole top edge makes the width follow the parent: sizeDelta.x is what is taken
// off it, and the x position shifts the centre by half the difference of the insets. With left 40
// and right 880 in a parent 1000 wide, the width is 1000 - 920 = 80 and the centre moves by -420
// to x = 80, giving 40 to 120. The y is negated because up is positive.
RectTransform* PlaceFromTop(SceneObject* o, float top, float height, float left, float right) {
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({(left - right) / 2, -top});
    rt->SetSizeDelta({-(left + right), height});
    return rt;
}

SceneObject* BuildDemoUiScreen() {
    SceneObject* canvasObject = SceneObject::Create("DemoCanvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    SceneObject* background = Child(canvasObject, "Background");
    background->GetComponent<RectTransform>()->StretchToParent();
    AddImage(background, kBackground);

    SceneObject* panel = Child(canvasObject, "Panel");
    auto* prt = panel->GetComponent<RectTransform>();
    prt->StretchToParent();
    prt->SetOffsetMin({40, 40});
    prt->SetOffsetMax({-40, -40});
    AddImage(panel, kPanel, SpriteShape::RoundedRect)->sprite.cornerRadius = 40;

    SceneObject* title = Child(panel, "Title");
    Place(title, 30, 110);
    AddLabel(title, "<b>Interface Demo</b>", 72, TextAnchor::MiddleCenter)->color = kAccent;

    SceneObject* rich = Child(panel, "Rich");
    Place(rich, 150, 90);
    auto* richText = rich->AddComponent<Text>();
    richText->SetFontSize(40);
    richText->SetAlignment(TextAnchor::MiddleCenter);
    richText->SetText("Read the <link=\"terms\"><color=#66CCFF>terms</color></link> and <b>play</b> <i>now</i>");
    // The handler sits on the object that holds the text, and passes on the id written in the link
    // tag, so a tap on the link shows "Link: terms".
    rich->AddComponent<TextLinkHandler>()->onLinkClicked.Subscribe(
        [panel = panel->GetHandle()](const std::string& id) { SetStatus(panel, "Link: " + id); });

    SceneObject* status = Child(panel, "Status");
    Place(status, 1560, 100);
    // The Text must be on this object itself, not on a label child as in the title, because
    // SetStatus looks for it right here.
    auto* statusText = status->AddComponent<Text>();
    statusText->SetFontSize(40);
    statusText->SetAlignment(TextAnchor::MiddleCenter);
    statusText->raycastTarget = false;
    statusText->SetText("Ready");

    BuildList(panel);
    BuildIcons(panel);
    BuildControls(panel);
    return canvasObject;
}

} // namespace content::demo
