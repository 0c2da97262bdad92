/*
 * Builds the windows for soft updates and code redemption, along with the settings panel's redeem
 * and support buttons. AddPlayerServiceWindows ties each window's type name to a template path and
 * a builder. A builder makes its panel through WindowPanel, fills it with labels and buttons, then
 * adds the window component to the root and hands it the pieces. Services and scene helpers are
 * fetched while a builder runs, not when it is registered, so they have to be in place by the
 * first build.
 */
#include "content/services/PlayerServiceWindows.h"

#include "content/shell/FlightWindows.h"
#include "content/shell/ShellWidgets.h"
#include "content/shell/UiParts.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "persistence/claim/UiWidgetAdapters.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "services/redeem/RedeemInstaller.h"
#include "services/redeem/RedeemWindows.h"
#include "services/softupdate/SoftUpdateService.h"
#include "services/support/SupportEmail.h"
#include "services/softupdate/SoftUpdateWindows.h"
#include "shell/localization/Localization.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/menu/UIMainMenu.h"
#include "shell/windows/UIRegistry.h"
#include "shell/windows/WindowManager.h"

#include <utility>

namespace content::services {

using namespace platform;
using namespace platform::ui;
using namespace content::shell;
using ::shell::UILocalizationHelper;

namespace {
// Each path is used twice, for the template and as the registry entry's default path, and sharing
// one constant keeps the two in step.
constexpr const char* SoftUpdateWindowTemplate = "UI/SoftUpdateWindow";
constexpr const char* SoftUpdateRewardWindowTemplate = "UI/SoftUpdateRewardWindow";
constexpr const char* SoftUpdateErrorWindowTemplate = "UI/SoftUpdateErrorWindow";
constexpr const char* PopUpRedeemTemplate = "UI/PopUpRedeem";
constexpr const char* RedeemRewardsWindowTemplate = "UI/RedeemRewardsWindow";

// Resolved during the build, so titles and captions set from it stay as they were then. Text that
// has to change later goes through a Translator or a field of the window.
std::string Localized(const char* key) {
    return UILocalizationHelper::GetLocalizedText(key);
}
// Marks up the string itself, "Claim" becoming "<b>Claim</b>", so it is only for labels that read
// rich text; other labels here set settings.bold instead.
std::string Bold(const std::string& text) {
    return "<b>" + text + "</b>";
}

// The window's own canvas over the menu, and its panel.
SceneObject* WindowPanel(SceneObject& root, float width, float height) {
    // The root gets its canvas here, so a builder must not add another. Content goes into the
    // returned panel, while the window component belongs on the root.
    root.AddComponent<Canvas>()->SetSortingOrder(14);
    EnsureRectTransform(&root)->StretchToParent();
    SceneObject* panel = DimmedPanel(&root, width, height);
    content::shell::AddWindowOpenAnimation(root);
    return panel;
}

// The button has no caption, as the cross drawn on it stands in for one. The cross has
// raycastTarget off so that a tap on it reaches the button below.
Button* CloseCross(SceneObject* panel) {
    Button* close = MenuButton(panel, "Close", "", kRed, {1, 1}, -60, -60, 100, 100);
    AddImage(Box(close->gameObject(), "X", {0.5f, 0.5f}, 0, 0, 60, 60), kText, SpriteShape::Cross)->raycastTarget =
        false;
    return close;
}

// A coin with "+N" beside it, `y` below the panel's centre.
Text* CoinAmount(SceneObject* parent, float y) {
    // BuildSoftUpdateWindow finds this row again by the name "Reward", so the name can't be
    // changed in one place alone.
    SceneObject* row = Box(parent, "Reward", {0.5f, 0.5f}, 0, y, 520, 150);
    AddImage(row, kBackground, SpriteShape::RoundedRect)->sprite.cornerRadius = 50;
    AddImage(Box(row, "Coin", {0, 0.5f}, 110, 0, 100, 100), kAccent, SpriteShape::Circle);
    // "+0" only holds the place; the returned label is where the window writes the real amount.
    Text* amount = AddLabel(Box(row, "Amount", {0.5f, 0.5f}, 50, 0, 320, 120), "+0", 72, kAccent);
    amount->settings.bold = true;
    return amount;
}

void BuildSoftUpdateWindow(SceneObject& root) {
    SceneObject* panel = WindowPanel(root, 880, 1000);
    AddLabel(Box(panel, "Title", {0.5f, 1}, 0, -110, 700, 120), Bold(Localized("SoftUpdate.Title")), 68, kAccent);
    Text* description = AddLabel(Box(panel, "Description", {0.5f, 0.5f}, 0, 170, 760, 260), "", 46, kText);
    auto* translator = description->gameObject()->AddComponent<::shell::Translator>();
    // The label is left empty because the translator supplies its text. It starts with the wording
    // for no reward, and the window holds the translator's handle so that it can switch the key.
    translator->key = ::services::SoftUpdateWindow::DescriptionNoRewardKey;
    Text* amount = CoinAmount(panel, -80);
    Button* update =
        MenuButton(panel, "UpdateNow", Localized("SoftUpdate.UpdateNow"), kGreen, {0.5f, 0}, 0, 140, 560, 160);
    Button* close = CloseCross(panel);
    // Added once all the parts exist, since its fields are handles to them.
    auto* window = root.AddComponent<::services::SoftUpdateWindow>();
    window->updateNowButton = Handle<Button>(update);
    // The same cross is passed twice: here as an object, which can be shown or hidden, and below
    // in _closeButtons as a button to press.
    window->closeButton = close->gameObject()->GetHandle();
    // Takes the whole row, plate and coin included, where rewardAmountText is just the number in
    // it.
    window->rewardBubble = panel->transform()->Find("Reward")->gameObject()->GetHandle();
    window->rewardAmountText = Handle<Text>(amount);
    window->descriptionTranslator = Handle<::shell::Translator>(translator);
    window->_closeButtons = {Handle<Button>(close)};
    // The template is built when the window first opens, after the session's start-up.
    window->Construct(::services::SoftUpdateService::Instance());
}

// Has no close cross: Claim is the only button that is built here.
void BuildSoftUpdateRewardWindow(SceneObject& root) {
    SceneObject* panel = WindowPanel(root, 880, 900);
    AddLabel(Box(panel, "Title", {0.5f, 1}, 0, -110, 760, 120), Bold(Localized("SoftUpdate.RewardTitle")), 64, kAccent);
    AddLabel(Box(panel, "Description", {0.5f, 0.5f}, 0, 140, 760, 200), Localized("SoftUpdate.RewardDescription"), 46,
             kText);
    Text* amount = CoinAmount(panel, -70);
    Button* claim = MenuButton(panel, "Claim", Localized("Claim"), kGreen, {0.5f, 0}, 0, 130, 520, 160);
    auto* window = root.AddComponent<::services::SoftUpdateRewardWindow>();
    window->claimButton = Handle<Button>(claim);
    window->rewardAmountText = Handle<Text>(amount);
    // The coins fly in through the menu's coin burster.
    window->Construct(::services::SoftUpdateService::Instance(), SceneCoinBurster().get());
}

// The simplest of the windows: all of its texts are fixed at build time and "GotIt" is the single
// piece handed over, with no service to construct it with.
void BuildSoftUpdateErrorWindow(SceneObject& root) {
    SceneObject* panel = WindowPanel(root, 880, 820);
    AddLabel(Box(panel, "Title", {0.5f, 1}, 0, -110, 760, 120), Bold(Localized("SoftUpdate.ErrorTitle")), 64, kRed);
    AddLabel(Box(panel, "Description", {0.5f, 0.5f}, 0, 40, 760, 300), Localized("SoftUpdate.ErrorDescription"), 46,
             kText);
    Button* gotIt = MenuButton(panel, "GotIt", Localized("SoftUpdate.GotIt"), kAccentBlue, {0.5f, 0}, 0, 130, 520, 160);
    root.AddComponent<::services::SoftUpdateErrorWindow>()->gotItButton = Handle<Button>(gotIt);
}
void BuildPopUpRedeem(SceneObject& root) {
    SceneObject* panel = WindowPanel(root, 880, 860);
    AddLabel(Box(panel, "Title", {0.5f, 1}, 0, -110, 700, 120), Bold(Localized("Redeem.Title")), 68, kAccent);
    // The field in a holder whose animator frames it in red and shakes it while an error is shown.
    SceneObject* holder = Box(panel, "CodeField", {0.5f, 0.5f}, 0, 90, 720, 140);
    // Made before the input so that it lies behind it. At 748 by 168 against 720 by 140 it shows
    // as a border of 14 on each side, and its radius of 44 is the input's 30 plus that 14. It
    // stays hidden until the animator shows it.
    SceneObject* frame = Box(holder, "Frame", {0.5f, 0.5f}, 0, 0, 748, 168);
    AddImage(frame, kRed, SpriteShape::RoundedRect)->sprite.cornerRadius = 44;
    frame->SetActive(false);
    SceneObject* fieldObject = Box(holder, "Input", {0.5f, 0.5f}, 0, 0, 720, 140);
    AddImage(fieldObject, kText, SpriteShape::RoundedRect)->sprite.cornerRadius = 30;
    auto* animator = holder->AddComponent<platform::render::Animator>();
    // The two names are those of the holder's children above, and the animations reach the objects
    // by them; renaming a child means changing it here too.
    animator->SetController(::services::PopUpRedeem::CodeFieldAnimations("Frame", "Input"));
    auto* field = fieldObject->AddComponent<InputField>();
    // Twelve characters, with room for the dashes or blanks of a code copied as printed.
    field->SetCharacterLimit(20);
    Text* text = AddLabel(fieldObject, "", 60, kBackground);
    text->settings.bold = true;
    Text* placeholder = AddLabel(fieldObject, Localized("Redeem.Hint"), 40, {0.45f, 0.47f, 0.55f, 1});
    placeholder->settings.italic = true;
    placeholder->gameObject()->SetName("Placeholder");
    // The field needs both labels: one carries what the player types, the other the hint for when
    // it is empty.
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    Text* error = AddLabel(Box(panel, "Error", {0.5f, 0.5f}, 0, -40, 760, 100), "", 40, kRed);
    // Hidden from the start, so the window has to both write the message and turn the object on.
    error->gameObject()->SetActive(false);
    Button* submit = MenuButton(panel, "Submit", Localized("Redeem.Submit"), kGreen, {0.5f, 0}, 0, 130, 520, 160);
    Button* close = CloseCross(panel);
    auto* window = root.AddComponent<::services::PopUpRedeem>();
    window->inputField = Handle<InputField>(field);
    window->inputAnimator = Handle<platform::render::Animator>(animator);
    window->submitButton = Handle<Button>(submit);
    window->errorLabel = Handle<Text>(error);
    window->_closeButtons = {Handle<Button>(close)};
    // Service, granter and reachability check are read from the installer at this moment, so it
    // must have been set up before the window is first built.
    const auto& redeem = ::services::InstallerRedeem::Current();
    window->isReachable = redeem.isReachable;
    window->Construct(redeem.service, redeem.granter, Kettlevane::Windows::WindowSystemInstaller::Manager());
}

// One reward of the rewards window: its icon and amount on a plate.
std::shared_ptr<persistence::UIRewardIcon> RewardCell(SceneObject& grid) {
    // Runs once for each reward when the window calls makeIcon, not while the template is built.
    // The cell becomes a child of the grid it is given, which places it in the row.
    SceneObject* cell = CreateUiObject("Reward", &grid);
    cell->GetComponent<RectTransform>()->SetSizeDelta({220, 240});
    AddImage(cell, kBackground, SpriteShape::RoundedRect)->sprite.cornerRadius = 40;
    Image* image = AddImage(Box(cell, "Icon", {0.5f, 1}, 0, -80, 110, 110), kAccent, SpriteShape::Circle);
    Text* amount = AddLabel(Box(cell, "Amount", {0.5f, 0}, 0, 50, 210, 80), "", 48, kText);
    amount->settings.bold = true;
    auto icon = std::make_shared<persistence::UIRewardIcon>();
    // Wraps the label so that the reward code can set the amount without knowing about Text.
    icon->amounts.push_back(std::make_shared<persistence::UiTextAmount>(amount));
    // This is the transform of the round picture and not of the plate, so whatever acts on the
    // icon leaves the plate and the number where they are.
    icon->transform = Handle<Transform>(image->gameObject()->transform());
    return icon;
}

// The grid is left empty here, as its cells depend on what a code grants.
void BuildRedeemRewardsWindow(SceneObject& root) {
    SceneObject* panel = WindowPanel(root, 880, 820);
    AddLabel(Box(panel, "Title", {0.5f, 1}, 0, -110, 700, 120), Bold(Localized("Redeem.RewardsTitle")), 68, kAccent);
    SceneObject* content = Box(panel, "Rewards", {0.5f, 0.5f}, 0, 40, 760, 300);
    SceneObject* grid = Box(content, "Grid", {0.5f, 0.5f}, 0, 0, 760, 260);
    // Three cells of 220 with two gaps of 30 take 720 of the grid's 760.
    grid->AddComponent<HorizontalLayoutGroup>()->spacing = 30;
    // The button gets a holder of its own because the window takes both: the button to listen to,
    // and the holder as claimButtonParent.
    SceneObject* claimHolder = Box(panel, "ClaimHolder", {0.5f, 0}, 0, 130, 520, 160);
    Button* claim = MenuButton(claimHolder, "Claim", Localized("Claim"), kGreen, {0.5f, 0.5f}, 0, 0, 520, 160);
    auto* window = root.AddComponent<::services::RedeemRewardsWindow>();
    window->rewardsParent = Handle<Transform>(content->transform());
    window->claimButtonParent = Handle<Transform>(claimHolder->transform());
    window->grid = grid->GetHandle();
    // The window only knows that it can ask for an icon; the look of a cell stays in RewardCell.
    window->makeIcon = &RewardCell;
    window->claimButton = Handle<Button>(claim);
    // The rewards fly to their counters through the menu's distributor.
    window->distributor = SceneDistributor();
}
} // namespace

// Puts the two buttons side by side at the same height: centres at -165 and 165 with a width of
// 310 leave 20 between them. The redeem button is run by the settings window, the support button
// by a component of its own.
void AddSettingsServiceButtons(SceneObject* panel, ::shell::UISettings& settings, float y) {
    SceneObject* redeemHolder = Box(panel, "RedeemHolder", {0.5f, 1}, -165, y, 310, 150);
    Button* redeem =
        MenuButton(redeemHolder, "Redeem", Localized("Redeem.Title"), kAccentBlue, {0.5f, 0.5f}, 0, 0, 310, 150, 44);
    // Each window made from the template binds its own button when it is enabled.
    settings.redeemButton = Handle<Button>(redeem);
    // The holder is passed along with the button so that redeem can be hidden as a whole without
    // touching support.
    settings.redeemButtonContainer = redeemHolder->GetHandle();
    settings.Construct(Kettlevane::Windows::WindowSystemInstaller::Manager());
    SceneObject* supportHolder = Box(panel, "SupportHolder", {0.5f, 1}, 165, y, 310, 150);
    Button* support = MenuButton(supportHolder, "Support", Localized("Settings.Support"), kAccentBlue, {0.5f, 0.5f}, 0,
                                 0, 310, 150, 44);
    auto* supportButton = supportHolder->AddComponent<::services::SupportButton>();
    supportButton->supportButton = Handle<Button>(support);
    // What a press leads to is the strategy's matter, so another way to reach support means
    // another strategy and no change to the button.
    supportButton->strategy = std::make_shared<::services::EmailSupportStrategy>();
}

// Adding a window takes a path constant, a builder and a row in this table. The type name is the
// key of the registry entry, so it must be spelled as the code that opens the window expects it.
void AddPlayerServiceWindows(Kettlevane::Windows::UIRegistry& registry) {
    using Builder = void (*)(SceneObject&);
    const std::pair<const char*, std::pair<const char*, Builder>> windows[] = {
        {"SoftUpdateWindow", {SoftUpdateWindowTemplate, &BuildSoftUpdateWindow}},
        {"SoftUpdateRewardWindow", {SoftUpdateRewardWindowTemplate, &BuildSoftUpdateRewardWindow}},
        {"SoftUpdateErrorWindow", {SoftUpdateErrorWindowTemplate, &BuildSoftUpdateErrorWindow}},
        {"PopUpRedeem", {PopUpRedeemTemplate, &BuildPopUpRedeem}},
        {"RedeemRewardsWindow", {RedeemRewardsWindowTemplate, &BuildRedeemRewardsWindow}},
    };
    for (const auto& [type, entry] : windows) {
        const auto [path, build] = entry;
        // The lambda copies the function pointer, so it stays valid after the local table is gone.
        // A path that is already registered keeps its template, but the entry below is added on
        // every call.
        platform::Templates::RegisterIfMissing(path, [build](SceneObject& root) { build(root); });
        auto registryEntry = std::make_shared<Kettlevane::Windows::UIEntry>();
        registryEntry->typeName = type;
        registryEntry->defaultPath = path;
        registry.AddEntry(registryEntry);
    }
}

} // namespace content::services
