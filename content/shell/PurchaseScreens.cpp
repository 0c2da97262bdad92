/*
 * Builds the windows shown after a purchase, the overlay that covers the screen during one, and a
 * root for windows over gameplay. AddPurchaseWindows registers the builders under template paths
 * and adds registry entries for the windows; the trees themselves are made when a template is
 * built. Each window builder lays out its parts, then adds its window component and gives it
 * handles to them. BuildPurchaseOverlay and BuildGameplayWindowRoot instead create a top-level
 * canvas at once and return it to the caller.
 */
#include "content/shell/PurchaseScreens.h"
#include "content/shell/UiParts.h"

#include "content/shell/ShellWidgets.h"

#include "offers/purchase/PurchaseWindows.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/windows/WindowManager.h"

#include <algorithm>
#include <cmath>

namespace content::shell {

using namespace platform;
using namespace platform::ui;
using ::shell::UILocalizationHelper;

namespace {

const Color kCell{0.12f, 0.13f, 0.19f, 1};

constexpr const char* SuccessTemplate = "UI/PurchaseSuccessWindow";
constexpr const char* FailureTemplate = "UI/PurchaseFailureWindow";
constexpr const char* StoreUnavailableTemplate = "UI/IAPInitFailedWindow";
constexpr const char* RewardTemplate = "UI/DadoriRoraRewardWindow";
constexpr const char* CellTemplate = "UI/PurchaseRewardCell";

// Window canvases sit above the scenes' own (settings 20); the overlay above every window.
constexpr int kWindowOrder = 40;
constexpr int kOverlayOrder = 100;

// Puts the text on `o` itself, where AddLabel makes a child for it. The object must therefore be
// free to hold a text, which is why callers pass a fresh Box or a child of the button.
Text* Label(SceneObject* o, const std::string& text, float size, Color color, bool bold = false) {
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->color = color;
    t->settings.bold = bold;
    t->raycastTarget = false;
    return t;
}

std::string Tr(const char* key) {
    return UILocalizationHelper::GetLocalizedText(key);
}

// `y` is measured from the panel's bottom edge to the button's centre: at 130, a button 150 high
// starts 55 above the edge. The label sits on a stretched child because the button's own object
// already carries the rounded background.
Button* WideButton(SceneObject* panel, const std::string& name, const std::string& text, Color color, float y) {
    SceneObject* o = Box(panel, name, {0.5f, 0}, 0, y, 520, 150);
    AddRounded(o, color, 36);
    Label(CreateUiObject("Label", o), text, 56, kText, true)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->StretchToParent();
    return AddPressableButton(o);
}

RectTransform* WindowRoot(SceneObject& root) {
    root.AddComponent<Canvas>()->SetSortingOrder(kWindowOrder);
    return EnsureRectTransform(&root);
}

void BuildCell(SceneObject& root) {
    EnsureRectTransform(&root)->SetSizeDelta({210, 240});
    AddRounded(&root, kCell, 32);
    auto* cell = root.AddComponent<offers::PurchaseRewardCell>();
    // The icon's lower edge is 90 above the cell's bottom and the amount's upper edge 80, so the
    // two stay 10 apart. The amount starts empty.
    cell->icon =
        Handle<Image>(AddImage(Box(&root, "Icon", {0.5f, 0.5f}, 0, 30, 120, 120), kAccent, SpriteShape::Circle));
    cell->amount = Handle<Text>(Label(Box(&root, "Amount", {0.5f, 0}, 0, 45, 200, 70), "", 48, kText, true));
}

// The row starts without cells and holds only the path of their template, so the cell template
// must be registered under that same path.
offers::PurchaseRewardRow* RewardRow(SceneObject* parent, float y) {
    SceneObject* row = Box(parent, "Rewards", {0.5f, 0.5f}, 0, y, 780, 250);
    auto* rewards = row->AddComponent<offers::PurchaseRewardRow>();
    rewards->cellTemplate = CellTemplate;
    rewards->cellSpacing = 240;
    return rewards;
}

void BuildSuccessWindow(SceneObject& root) {
    WindowRoot(root)->StretchToParent();
    SceneObject* panel = DimmedPanel(&root, 880, 1000);
    AddWindowOpenAnimation(root);
    Label(Box(panel, "Title", {0.5f, 1}, 0, -110, 800, 110), Tr("Purchase.Complete"), 72, kAccent, true);
    Label(Box(panel, "Body", {0.5f, 1}, 0, -230, 780, 90), Tr("Purchase.CompleteBody"), 44, kText);
    Button* next = WideButton(panel, "Continue", Tr("Continue"), kGreen, 130);
    auto* window = root.AddComponent<offers::PurchaseSuccessWindow>();
    window->rewards = Handle<offers::PurchaseRewardRow>(RewardRow(panel, -10));
    // Continue is the one close button this window is given; there is no cross in the corner as in
    // the profile windows.
    window->_closeButtons = {Handle<Button>(next)};
}

// One layout for two windows, a failed purchase and an unavailable store, which differ in their
// texts, their icon and the window component added at the end.
void BuildFailure(SceneObject& root, const char* title, const char* body, Color iconColor, SpriteShape icon) {
    WindowRoot(root)->StretchToParent();
    SceneObject* panel = DimmedPanel(&root, 860, 820);
    AddWindowOpenAnimation(root);
    AddImage(Box(panel, "Icon", {0.5f, 1}, 0, -140, 150, 150), iconColor, icon);
    Label(Box(panel, "Title", {0.5f, 1}, 0, -300, 780, 110), Tr(title), 68, kText, true);
    Label(Box(panel, "Body", {0.5f, 0.5f}, 0, -60, 760, 170), Tr(body), 44, kText);
    Button* ok = WideButton(panel, "Ok", Tr("Purchase.Ok"), kAccentBlue, 130);
    // Takes the base Window, so the same assignment serves either component. Capturing `ok` by
    // reference is fine because the lambda is called only inside this function.
    auto setClose = [&](Kettlevane::Windows::Window* window) { window->_closeButtons = {Handle<Button>(ok)}; };
    // The title key also chooses the component: "Purchase.Failed" adds PurchaseFailureWindow and
    // any other key IAPInitFailedWindow. Renaming that key in AddPurchaseWindows without changing
    // it here would put the wrong component on the failure template. The std::string makes this a
    // comparison of text, not of pointers.
    if (std::string(title) == "Purchase.Failed")
        setClose(root.AddComponent<offers::PurchaseFailureWindow>());
    else
        setClose(root.AddComponent<offers::IAPInitFailedWindow>());
}

void BuildRewardWindow(SceneObject& root) {
    WindowRoot(root)->StretchToParent();
    SceneObject* dim = CreateUiObject("Dim", &root);
    dim->GetComponent<RectTransform>()->StretchToParent();
    AddImage(dim, {0, 0, 0, 0.35f});
    auto* rewards = RewardRow(&root, 0);
    // "Bottom" is a thin strip that exists to carry the opening scale; the button, 150 high, hangs
    // from its lower edge and grows with it. The button's own object has no track in the opening
    // animation.
    Button* collect =
        WideButton(Box(&root, "Bottom", {0.5f, 0.5f}, 0, -300, 600, 10), "Collect", Tr("Claim"), kGreen, 0);
    // No panel: the rewards and their button grow into place.
    const std::vector<render::AnimationKey> grow = {
        {0, {0.6f, 0.6f, 1, 0}}, {0.7f, {1.08f, 1.08f, 1, 0}}, {1, {1, 1, 1, 0}}};
    // The tracks find their objects by name, so these strings must match the names given in
    // RewardRow and to the strip above. Both grow from 0.6 past full size to 1.08 and settle at 1.
    AddWindowOpenAnimation(root, {{"Rewards", render::AnimatedProperty::LocalScale, grow},
                                  {"Bottom", render::AnimatedProperty::LocalScale, grow}});
    auto* window = root.AddComponent<offers::UIDadoriRoraRewardWindow>();
    window->cells = Handle<offers::PurchaseRewardRow>(rewards);
    window->collectButton = Handle<Button>(collect);
    // The counters of the reference screen: coins and lives in the top bar, boosters along the bottom.
    window->coinTarget = {-330, 850};
    // Targets are offsets from the screen's centre. On the 1920-high reference the half height is
    // 960, so 850 lies 110 from the top edge, and -850 the same distance from the bottom.
    window->lifeTarget = {40, 850};
    window->boosterTarget = {0, -850};
}

} // namespace

void AddPurchaseWindows(Kettlevane::Windows::UIRegistry& registry) {
    Templates::RegisterIfMissing(CellTemplate, [](SceneObject& root) { BuildCell(root); });
    Templates::RegisterIfMissing(SuccessTemplate, [](SceneObject& root) { BuildSuccessWindow(root); });
    Templates::RegisterIfMissing(FailureTemplate, [](SceneObject& root) {
        BuildFailure(root, "Purchase.Failed", "Purchase.FailedBody", kRed, SpriteShape::Cross);
    });
    Templates::RegisterIfMissing(StoreUnavailableTemplate, [](SceneObject& root) {
        BuildFailure(root, "Purchase.StoreUnavailable", "Purchase.StoreUnavailableBody", kAccent, SpriteShape::Minus);
    });
    Templates::RegisterIfMissing(RewardTemplate, [](SceneObject& root) { BuildRewardWindow(root); });
    // One entry per window; the reward cell has none because rows reach it by path. The type
    // strings must be kept in step by hand with the component each builder adds.
    for (const auto& [type, path] :
         {std::pair{"PurchaseSuccessWindow", SuccessTemplate}, std::pair{"PurchaseFailureWindow", FailureTemplate},
          std::pair{"IAPInitFailedWindow", StoreUnavailableTemplate},
          std::pair{"UIDadoriRoraRewardWindow", RewardTemplate}}) {
        auto entry = std::make_shared<Kettlevane::Windows::UIEntry>();
        entry->typeName = type;
        entry->defaultPath = path;
        registry.AddEntry(entry);
    }
}

// The holder is the fitted screen canvas, and the overlay inside it has a canvas of its own. The
// blocker is given that inner canvas and sits beside the overlay, not under it, so its object
// stays active whatever the overlay's state.
SceneObject* BuildPurchaseOverlay() {
    SceneObject* holder = SceneObject::Create("PurchaseOverlay");
    holder->AddComponent<Canvas>()->SetSortingOrder(kOverlayOrder);
    FitToScreen(holder);
    SceneObject* overlay = CreateUiObject("Overlay", holder);
    overlay->GetComponent<RectTransform>()->StretchToParent();
    auto* canvas = overlay->AddComponent<Canvas>();
    canvas->SetSortingOrder(kOverlayOrder);
    AddImage(overlay, {0, 0, 0, 0.55f}); // takes every touch while shown
    SceneObject* spinnerObject = Box(overlay, "Spinner", {0.5f, 0.5f}, 0, 0, 220, 220);
    auto* spinner = spinnerObject->AddComponent<offers::TLPurchaseSpinner>();
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i) {
        // Steps of an eighth of a turn. Sine for x and cosine for y start at the top and go
        // clockwise: dot 0 is at (0, 80), dot 1 near (57, 57), dot 2 at (80, 0). The spinner's
        // list keeps this order.
        const float angle = static_cast<float>(i) * 6.2831853f / kDots;
        SceneObject* dot = Box(spinnerObject, "Dot" + std::to_string(i), {0.5f, 0.5f}, 80 * std::sin(angle),
                               80 * std::cos(angle), 36, 36);
        Image* image = AddImage(dot, kText, SpriteShape::Circle);
        image->raycastTarget = false;
        spinner->dots.emplace_back(image);
    }
    SceneObject* blockerObject = CreateUiObject("Blocker", holder);
    // The object is off while the component is added and its canvas handle set, so the blocker
    // first becomes active with the handle in place. Adding it to an active object would activate
    // it before the canvas is known.
    blockerObject->SetActive(false);
    auto* blocker = blockerObject->AddComponent<offers::TLPurchaseBlocker>();
    blocker->overlayCanvas = Handle<Canvas>(canvas);
    blockerObject->SetActive(true);
    return holder;
}

// The canvas is at 30, below the 40 that the purchase windows set on their own canvases. The Local
// root sits on a stretched child, and its type is set before Construct hands it the window
// builder.
SceneObject* BuildGameplayWindowRoot() {
    SceneObject* canvas = SceneObject::Create("WindowsCanvas");
    canvas->AddComponent<Canvas>()->SetSortingOrder(30);
    FitToScreen(canvas);
    SceneObject* windows = CreateUiObject("Windows", canvas);
    windows->GetComponent<RectTransform>()->StretchToParent();
    auto* root = windows->AddComponent<Kettlevane::Windows::UIRoot>();
    root->RootType = Kettlevane::Windows::UIRootType::Local;
    root->Construct(Kettlevane::Windows::WindowSystemInstaller::Builder());
    return canvas;
}

} // namespace content::shell
