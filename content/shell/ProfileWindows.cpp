/*
 * Builds the profile interface as object trees in code and hands the parts to the components that
 * run it. AddProfileWindows registers the builders under template paths and adds registry entries
 * for the two windows; a builder runs later, when its template is built, and looks up the profile
 * service at that moment. The avatar cell is reached through the path stored in the profile
 * window. Both windows start from WindowPanel and CloseButton and fill in their handles before
 * calling Construct. BuildProfileButton works differently: it builds its object at once on the bar
 * it is given.
 */
#include "content/shell/ProfileWindows.h"

#include "content/shell/ShellWidgets.h"
#include "content/shell/UiParts.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/profile/UserProfileAnimations.h"
#include "shell/profile/UserProfileWindows.h"
#include "shell/screen/GameScreen.h"
#include "shell/windows/WindowManager.h"

namespace content::shell {

using namespace platform;
using namespace platform::ui;
using Kettlevane::Windows::WindowSystemInstaller;
using ::shell::UILocalizationHelper;
using ::shell::UserProfileService;

namespace {

constexpr const char* ProfileWindowTemplate = "UI/UserProfileWindow";
constexpr const char* NameWindowTemplate = "UI/UserProfileNameWindow";
constexpr const char* AvatarCellTemplate = "UI/UserAvatarCell";
constexpr float kCell = 170, kCellSpacing = 34;
constexpr int kColumns = 4;
const Color kMessage{1.0f, 0.62f, 0.35f, 1};

std::string Localized(const char* key) {
    return UILocalizationHelper::GetLocalizedText(key);
}

// A disc of the avatar's colour with its white symbol, filling `o`.
::shell::UIAvatarPicture* AddAvatarPicture(SceneObject* o) {
    Image* plate = AddImage(o, kPanel, SpriteShape::Circle);
    plate->raycastTarget = false;
    SceneObject* symbolObject = CreateUiObject("Symbol", o);
    auto* rt = symbolObject->GetComponent<RectTransform>();
    // The anchors leave 22% free on each side and the zero size delta adds nothing, so the symbol
    // is 56% of the plate at whatever size: about 95 in a 170 cell and 129 in the 230 portrait.
    // One builder therefore serves the cell, the window and the top bar.
    rt->SetAnchors({0.22f, 0.22f}, {0.78f, 0.78f});
    rt->SetSizeDelta({0, 0});
    Image* symbol = AddImage(symbolObject, kText);
    symbol->raycastTarget = false;
    auto* picture = o->AddComponent<::shell::UIAvatarPicture>();
    picture->plate = Handle<Image>(plate);
    picture->symbol = Handle<Image>(symbol);
    return picture;
}

// The button has no text; its cross is a shape on a child that ignores raycasts, so a tap on the
// cross still reaches the button.
Button* CloseButton(SceneObject* panel) {
    Button* close = MenuButton(panel, "Close", "", kRed, {1, 1}, -60, -60, 100, 100);
    AddImage(Box(close->gameObject(), "X", {0.5f, 0.5f}, 0, 0, 60, 60), kText, SpriteShape::Cross)->raycastTarget =
        false;
    return close;
}

// Common frame of both windows. The name window passes 14 and the profile window 12, so the name
// window draws above when both are open. The title is 260 narrower than the panel, 130 on each
// side, which keeps it clear of the close button, whose far edge lies 110 in from the panel's
// right side.
SceneObject* WindowPanel(SceneObject& root, int sortingOrder, float width, float height, const char* titleKey) {
    root.AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    EnsureRectTransform(&root)->StretchToParent();
    SceneObject* panel = DimmedPanel(&root, width, height);
    AddWindowOpenAnimation(root);
    AddLabel(Box(panel, "Title", {0.5f, 1}, 0, -95, width - 260, 110), "<b>" + Localized(titleKey) + "</b>", 68,
             kAccent);
    return panel;
}

// A grid cell: a ring shown while selected behind the avatar's picture; the whole cell takes the tap.
void BuildAvatarCell(SceneObject& root) {
    EnsureRectTransform(&root)->SetSizeDelta({kCell, kCell});
    // Fully transparent, but it stays a raycast target while the ring, plate and symbol are not,
    // so this image is what a tap lands on.
    AddImage(&root, {0, 0, 0, 0}, SpriteShape::Circle);
    SceneObject* frame = CreateUiObject("Frame", &root);
    auto* frameRt = frame->GetComponent<RectTransform>();
    frameRt->StretchToParent();
    // Grows the ring 18 past the cell on every side, 206 across for a 170 cell. The frame is
    // created before the picture, so the picture draws over it and only the outer part of the ring
    // shows.
    frameRt->SetOffsetMin({-18, -18});
    frameRt->SetOffsetMax({18, 18});
    Image* ring = AddImage(frame, kAccent, SpriteShape::Ring);
    ring->sprite.ringThickness = 0.13f;
    ring->raycastTarget = false;
    frame->SetActive(false);
    SceneObject* pictureObject = CreateUiObject("Picture", &root);
    pictureObject->GetComponent<RectTransform>()->StretchToParent();
    auto* cell = root.AddComponent<::shell::UIAvatarButton>();
    cell->avatarImage = Handle<::shell::UIAvatarPicture>(AddAvatarPicture(pictureObject));
    cell->selectionFrame = frame->GetHandle();
    root.AddComponent<::shell::UIButtonClick>();
    cell->button = Handle<Button>(root.AddComponent<Button>());
    cell->animator =
        Handle<render::Animator>(root.AddComponent<render::Animator>(::shell::UserProfileAnimations::AvatarCell()));
}

// The profile window: title, the chosen avatar large, the name with Edit, the grid of every avatar, and Save.
void BuildProfileWindow(SceneObject& root) {
    // Four columns give 4 * 170 + 3 * 34 = 782 and three rows 3 * 170 + 2 * 34 = 578. The row
    // count is written into the height, so it has to change by hand if the avatars need a fourth
    // row.
    const float gridWidth = kColumns * kCell + (kColumns - 1) * kCellSpacing;
    const float gridHeight = 3 * kCell + 2 * kCellSpacing;
    SceneObject* panel = WindowPanel(root, 12, 920, 1560, "UserProfile_Title");
    Button* close = CloseButton(panel);
    SceneObject* avatar = Box(panel, "Avatar", {0.5f, 1}, 0, -300, 230, 230);
    auto* picture = AddAvatarPicture(avatar);
    Text* name = AddLabel(Box(panel, "Name", {0.5f, 1}, 0, -490, 760, 100), "", 62, kText);
    // A player's name is shown as typed: with rich text on, a name containing "<b>" would be read
    // as markup. That is why bold comes from the settings here and not from a tag, as it does in
    // the window title.
    name->richText = false;
    name->settings.bold = true;
    Button* edit =
        MenuButton(panel, "Edit", Localized("UserProfile_Edit"), kAccentBlue, {0.5f, 1}, 0, -615, 340, 110, 50);
    // Half the height is added to the offset to hold the top edge at 720 below the panel's top:
    // the centre lands at -1009 and the bottom edge at 1298. Save begins at 1370 in the 1560
    // panel, so 72 remain, less than the 204 another row takes.
    SceneObject* grid = Box(panel, "Avatars", {0.5f, 1}, 0, -720 - gridHeight / 2, gridWidth, gridHeight);
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {kCell, kCell};
    layout->spacing = {kCellSpacing, kCellSpacing};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->SetConstraintCount(kColumns);
    Button* save = MenuButton(panel, "Save", Localized("UserProfile_Save"), kGreen, {0.5f, 0}, 0, 120, 480, 140);

    auto* window = root.AddComponent<::shell::UIUserProfile>();
    window->_closeButtons = {Handle<Button>(close)};
    window->saveButton = Handle<Button>(save);
    window->editNameButton = Handle<Button>(edit);
    window->avatarContainer = Handle<Transform>(grid->transform());
    // A template path, not an object: it must be the one AddProfileWindows registers for the cell.
    window->avatarButtonPrefab = AvatarCellTemplate;
    window->_userName = Handle<Text>(name);
    window->_userAvatar = Handle<::shell::UIAvatarPicture>(picture);
    // The template is built when the window first opens, after the session's start-up.
    UserProfileService* service = UserProfileService::Instance();
    // Comes after the handles are set. The service pointer may be null, and the catalogue is then
    // passed as null too instead of being read through it.
    window->Construct(WindowSystemInstaller::Manager(), service, service ? &service->AvatarCatalog() : nullptr);
}

// The name window: the input, the message of the rule a keystroke or the name broke, and Confirm.
void BuildNameWindow(SceneObject& root) {
    SceneObject* panel = WindowPanel(root, 14, 860, 760, "UserProfile_NameTitle");
    Button* close = CloseButton(panel);
    SceneObject* fieldObject = Box(panel, "Input", {0.5f, 1}, 0, -270, 700, 120);
    AddImage(fieldObject, kBackground, SpriteShape::RoundedRect)->sprite.cornerRadius = 30;
    auto* field = fieldObject->AddComponent<InputField>();
    Text* text = AddLabel(fieldObject, "", 56, kText);
    text->SetAlignment(TextAnchor::MiddleLeft);
    // Keeps typed angle brackets visible as characters, matching how the profile window shows the
    // name.
    text->richText = false;
    text->caretColor = kAccent;
    text->rectTransform()->SetOffsetMin({30, 0});
    Text* placeholder = AddLabel(fieldObject, Localized("UserProfile_NamePlaceholder"), 50, {0.55f, 0.57f, 0.62f, 1});
    placeholder->SetAlignment(TextAnchor::MiddleLeft);
    placeholder->settings.italic = true;
    // The same left inset of 30 as the typed text, so the hint and the first character start at
    // the same place.
    placeholder->rectTransform()->SetOffsetMin({30, 0});
    // Both labels come from the same helper under the same parent; the name tells this one apart
    // in the tree.
    placeholder->gameObject()->SetName("Placeholder");
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);

    SceneObject* messageObject = Box(panel, "Message", {0.5f, 1}, 0, -420, 780, 110);
    Text* messageText = AddLabel(messageObject, "", 38, kMessage);
    auto* message = messageObject->AddComponent<::shell::UIValidationMessage>();
    message->messageText = Handle<Text>(messageText);
    message->animator = Handle<render::Animator>(
        messageObject->AddComponent<render::Animator>(::shell::UserProfileAnimations::ValidationMessage()));
    Button* confirm =
        MenuButton(panel, "Confirm", Localized("UserProfile_Confirm"), kGreen, {0.5f, 0}, 0, 120, 440, 140);

    auto* window = root.AddComponent<::shell::UIUserProfileNameEdit>();
    window->_closeButtons = {Handle<Button>(close)};
    window->inputField = Handle<InputField>(field);
    window->confirmButton = Handle<Button>(confirm);
    window->validationMessage = Handle<::shell::UIValidationMessage>(message);
    UserProfileService* service = UserProfileService::Instance();
    // As in the profile window, the rules are read from the service only if there is one;
    // otherwise null is passed.
    window->Construct(service ? &service->Validation() : nullptr);
}

} // namespace

SceneObject* BuildProfileButton(SceneObject* topBar, float x) {
    SceneObject* o = Box(topBar, "Profile", {1, 0.5f}, x, 0, 120, 120);
    // The near-white disc is 120 across and the picture over it 108, which leaves a rim 6 wide
    // around the avatar.
    AddImage(o, kText, SpriteShape::Circle);
    SceneObject* pictureObject = Box(o, "Avatar", {0.5f, 0.5f}, 0, 0, 108, 108);
    auto* profile = o->AddComponent<::shell::UserProfileButton>();
    profile->avatarIcon = Handle<::shell::UIAvatarPicture>(AddAvatarPicture(pictureObject));
    // Pressing down while held and springing back, as every button of the menu.
    profile->button = Handle<Button>(AddPressableButton(o));
    o->AddComponent<::shell::UIButtonClick>();
    profile->Construct(WindowSystemInstaller::Manager(), UserProfileService::Instance());
    return o;
}

// The cell gets a template but no registry entry, since it is a part of the profile window and not
// a window itself.
void AddProfileWindows(Kettlevane::Windows::UIRegistry& registry) {
    Templates::RegisterIfMissing(AvatarCellTemplate, [](SceneObject& root) { BuildAvatarCell(root); });
    Templates::RegisterIfMissing(ProfileWindowTemplate, [](SceneObject& root) { BuildProfileWindow(root); });
    Templates::RegisterIfMissing(NameWindowTemplate, [](SceneObject& root) { BuildNameWindow(root); });
    // std::pair deduces const char* for both literals despite their different lengths, so the
    // braced list has a single element type. The type strings repeat the class names of the window
    // components the builders add; the compiler does not check that they agree.
    for (const auto& [type, path] :
         {std::pair{"UIUserProfile", ProfileWindowTemplate}, std::pair{"UIUserProfileNameEdit", NameWindowTemplate}}) {
        auto entry = std::make_shared<Kettlevane::Windows::UIEntry>();
        entry->typeName = type;
        entry->defaultPath = path;
        registry.AddEntry(entry);
    }
}

} // namespace content::shell
