// Sections: layout helpers (Child, At, Fill, Translated, Overlay, Caption); the top bar; the complete panel and its
// unlock bar; the revive window and the soft revive; the booster buttons kept on their world anchors and the
// board-full hint taken from the board; BuildGameScreen, which puts the screen together.

#include "content/liveevents/leaderboardrace/LeaderboardRaceLooks.h"
#include "content/gameplay/GameScreenLayout.h"

#include "content/shell/CoreStreakBar.h"
#include "content/shell/Icons.h"
#include "content/shell/Palette.h"
#include "content/shell/RvVideoButton.h"
#include "content/shell/UiParts.h"

#include "foundation/kinds/PowerUpTypeEnum.h"
#include "levels/loader/LevelServices.h"
#include "levels/resources/ResourceTypes.h"
#include "gameplay/controls/BoardCamera.h"
#include "gameplay/dock/DockHandler.h"
#include "gameplay/ui/BoardFullHintScreen.h"
#include "platform/core/Find.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/boosters/UIPowerUpButton.h"
#include "shell/lives/UILives.h"
#include "shell/localization/Localization.h"
#include "shell/lose/LoseFlowStepCoreStreak.h"
#include "content/liveevents/streakjourney/StreakJourneyLooks.h"
#include "content/liveevents/streakquest/StreakQuestLooks.h"
#include "liveevents/streakjourney/LoseFlowStepStreakJourney.h"
#include "liveevents/streakquest/LoseFlowStepStreakQuest.h"
#include "shell/lose/LoseFlowStepHandler.h"
#include "shell/lose/LoseFlowUIHandler.h"
#include "shell/lose/QuickRestartScreen.h"
#include "shell/lose/UILevelFailed.h"
#include "shell/revive/SoftReviveDarkSceneOverlay.h"
#include "shell/revive/UIReviveScreen.h"
#include "shell/rewarded/RvPlacementButton.h"
#include "shell/screen/GameScreen.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/screen/UIGoToObjective.h"
#include "shell/screen/UIUnlockProgress.h"
#include "shell/screen/WinFlowUIHandler.h"
#include "shell/streak/CoreStreakAnimations.h"
#include "shell/streak/CoreStreakModule.h"
#include "shell/streak/CoreStreakService.h"
#include "shell/streak/CoreStreakWidgets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace content::gameplay {

// The game's shell layer (the interface's own builders are content::shell, named in full).
namespace shell = ::shell;
using namespace platform;
using namespace platform::ui;
using Dravelin::Common::PowerUpTypeEnum;

namespace {
// The interface's palette, shared with the shell's screens.
const Color kInk = content::palette::kBackground;
const Color kPanel = content::palette::kPanelLight;
// The shared panel colour with its alpha set to 0.92. The channels are copied one by one because
// only the alpha differs, so a change of the palette's panel colour carries through to the bars.
const Color kBar{content::palette::kPanel.r, content::palette::kPanel.g, content::palette::kPanel.b, 0.92f};
const Color kGold = content::palette::kAccent;
const Color kGreen = content::palette::kGreen;
const Color kBlue = content::palette::kAccentBlue;
const Color kRed = content::palette::kRed;
const Color kFlame = content::palette::kFlame;
const Color kDim = content::palette::kDim;
const Color kWhite{1, 1, 1, 1};

// At and the StretchToParent calls fetch the RectTransform of these objects and use it without a
// null check. An object that is to be laid out here should therefore be created through Child and
// not as a plain scene object.
SceneObject* Child(SceneObject* parent, const std::string& name) {
    return CreateUiObject(name, parent);
}

// A box of the given size whose centre sits `x`, `y` from the anchor point (0..1 of the parent).
RectTransform* At(SceneObject* o, Vector2 anchor, float x, float y, float width, float height) {
    auto* rt = o->GetComponent<RectTransform>();
    // With both anchors on one point the size delta is the box's full size, whatever the parent
    // measures. For the top bar, anchored to the top edge at y -90 with height 150, the box runs
    // from 15 to 165 units below that edge.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({width, height});
    return rt;
}

// Returns the new image so that the caller can go on with it: decoration turns raycastTarget off,
// and the unlock bar turns its image into a horizontal fill.
Image* Fill(SceneObject* o, Color c, SpriteShape shape = SpriteShape::RoundedRect, float radius = 28) {
    auto* img = o->AddComponent<Image>();
    img->color = c;
    img->sprite = Sprite::Shape(shape);
    // The radius belongs to the sprite, so it has to follow the assignment of the shape above,
    // which would replace it.
    img->sprite.cornerRadius = radius;
    return img;
}

Text* Label(SceneObject* o, const std::string& text, float size, Color color,
            TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->color = color;
    // Text takes no pointer hits, so a tap on a caption or a price lands on the button drawn
    // beneath it.
    t->raycastTarget = false;
    return t;
}

// A text filled from the table by its key when it starts and at every change of language.
Text* Translated(SceneObject* o, const std::string& key, float size, Color color) {
    // The key doubles as the first text, so the raw key stands in the label until the Translator
    // has looked it up.
    Text* t = Label(o, key, size, color);
    o->AddComponent<shell::Translator>()->key = key;
    return t;
}

// A full-screen layer: a dim backdrop and a centred panel.
SceneObject* Overlay(SceneObject* canvas, const std::string& name, float panelHeight) {
    // The layer is returned, not its panel. Switching the layer off hides backdrop and panel
    // together, and callers that want to add content reach the panel by its name.
    SceneObject* layer = Child(canvas, name);
    layer->GetComponent<RectTransform>()->StretchToParent();
    Fill(layer, kDim, SpriteShape::Rect);
    // BuildComplete, BuildRevive, BuildSoftRevive and BuildLevelFailed look this child up as
    // "Panel" and use the result unchecked, so the name here and in those four has to change
    // together.
    SceneObject* panel = Child(layer, "Panel");
    At(panel, {0.5f, 0.5f}, 0, 0, 900, panelHeight);
    Fill(panel, kPanel, SpriteShape::RoundedRect, 48);
    return layer;
}

// Builds the plate and the press behaviour but subscribes no action; the caller does that on the
// returned button, or hands the button to a component.
Button* MakeButton(SceneObject* parent, const std::string& name, Color color, float x, float y, float width,
                   float height) {
    SceneObject* o = Child(parent, name);
    // Positions count from the parent's centre. The "Double" containers are stretched over their
    // panel and share its centre, so a button inside one takes the same coordinates as a button
    // placed straight on the panel.
    At(o, {0.5f, 0.5f}, x, y, width, height);
    Fill(o, color, SpriteShape::RoundedRect, 36);
    auto* button = content::shell::AddPressableButton(o);
    o->AddComponent<shell::UIButtonClick>();
    return button;
}

// The label covers the whole button and stays on one line. At the default size of 64 a long
// translation may shrink to 32 before it runs out of room.
SceneObject* Caption(SceneObject* button, const std::string& key, float size = 64) {
    SceneObject* o = Child(button, "Label");
    o->GetComponent<RectTransform>()->StretchToParent();
    Text* t = Translated(o, key, size, kWhite);
    t->settings.bold = true;
    ShrinkToFitOneLine(*t);
    return o;
}

// The handle can go straight into a component's text field, and it turns empty if the text is
// destroyed. Callers here also use it at once, while the text is sure to exist.
Handle<Text> TextAt(SceneObject* parent, const std::string& name, Vector2 anchor, float x, float y, float w, float h,
                    const std::string& text, float size, Color color) {
    SceneObject* o = Child(parent, name);
    At(o, anchor, x, y, w, h);
    return Handle<Text>(Label(o, text, size, color));
}

SceneObject* Icon(SceneObject* parent, const std::string& name, SpriteShape shape, Color color, Vector2 anchor, float x,
                  float y, float size) {
    SceneObject* o = Child(parent, name);
    At(o, anchor, x, y, size, size);
    // Icons often sit on buttons, so they let pointer hits through to what lies below them.
    Fill(o, color, shape)->raycastTarget = false;
    return o;
}

// A coin of the interface's icon set, `size` across.
SceneObject* Coin(SceneObject* parent, const std::string& name, Vector2 anchor, float x, float y, float size) {
    SceneObject* o = Child(parent, name);
    At(o, anchor, x, y, size, size);
    content::icons::AddCoin(o, size);
    return o;
}

// One glyph of the icon set, `size` high, in a box of that size.
SceneObject* Glyph(SceneObject* parent, const std::string& name, const char* glyph, Color color, Vector2 anchor,
                   float x, float y, float size) {
    SceneObject* o = Child(parent, name);
    At(o, anchor, x, y, size, size);
    content::icons::AddIcon(o, glyph, size, color);
    return o;
}

// Only the level text travels back to BuildGameScreen. The coin counter is wired up inside
// BuildTopBar, and the texts of the lives are written into the UILives passed in.
struct TopBar {
    Handle<Text> level;
};

TopBar BuildTopBar(SceneObject* canvas, shell::UILives& lives) {
    SceneObject* bar = Child(canvas, "TopBar");
    // The three parts share a bar 1040 wide: the coins take 20 to 320, the title 400 to 640 and
    // the lives 720 to 1020. That leaves 80 units on either side of the title, so widening one
    // part eats into these gaps.
    At(bar, {0.5f, 1}, 0, -90, 1040, 150);
    Fill(bar, kBar, SpriteShape::RoundedRect, 40);
    TopBar out;
    // Between the in-game shop's button beside the coins and the lives: a long title shrinks to fit.
    out.level = TextAt(bar, "Level", {0.5f, 0.5f}, 0, 0, 240, 120, "", 56, kWhite);
    out.level->settings.bold = true;
    ShrinkToFitOneLine(*out.level.Get());

    SceneObject* coins = Child(bar, "Coins");
    At(coins, {0, 0.5f}, 170, 0, 300, 110);
    Coin(coins, "Icon", {0, 0.5f}, 50, 0, 80);
    auto* counter = coins->AddComponent<shell::UICoins>();
    counter->Text = TextAt(coins, "Amount", {0, 0.5f}, 190, 0, 200, 100, "0", 56, kWhite);
    // Long amounts are shortened by the counter; whatever is left shrinks rather than leaving the bar.
    ShrinkToFitOneLine(*counter->Text.Get());
    // Enabled before its text existed: show the coins held now.
    counter->Refresh();

    SceneObject* livesBar = Child(bar, "Lives");
    At(livesBar, {1, 0.5f}, -170, 0, 300, 110);
    Icon(livesBar, "Heart", SpriteShape::Heart, kRed, {0, 0.5f}, 50, 0, 90);
    // The number and the infinite sign are both centred on the heart, 50 units from the left of
    // the row, and would overlap if shown together. They are created after the heart so that they
    // draw over it.
    lives.LivesAmount = TextAt(livesBar, "Amount", {0, 0.5f}, 50, 0, 90, 90, "5", 44, kWhite);
    lives.InfiniteSymbol =
        Glyph(livesBar, "Infinite", content::icons::Infinite, kWhite, {0, 0.5f}, 50, 0, 64)->GetHandle();
    lives.TimeToNext = TextAt(livesBar, "Timer", {0, 0.5f}, 190, 0, 200, 100, "", 44, kWhite);
    lives.TopScreenLivesContainer = livesBar->GetHandle();
    return out;
}

// Builds the button in all its states at once, as layers on top of each other, and gives
// UIPowerUpButton a handle to each so that it can switch between them. The returned handle goes
// into the refs, where PlaceOnAnchors picks it up.
Handle<shell::UIPowerUpButton> BuildBooster(SceneObject* bar, PowerUpTypeEnum type, const char* name, const char* glyph,
                                            float x) {
    SceneObject* o = Child(bar, name);
    // A starting place in a row along the bottom edge. BoosterButtonPlacer overwrites the anchors
    // and the position each frame for a button that has an anchor in the world; a button without
    // one stays here.
    At(o, {0.5f, 0}, x, 130, 160, 160);
    Fill(o, kBlue, SpriteShape::Circle);
    auto* button = content::shell::AddPressableButton(o);
    auto* booster = o->AddComponent<shell::UIPowerUpButton>();
    booster->PowerUpType = type;
    booster->Button = Handle<Button>(button);
    SceneObject* unlocked = Child(o, "Unlocked");
    unlocked->GetComponent<RectTransform>()->StretchToParent();
    Glyph(unlocked, "Glyph", glyph, kWhite, {0.5f, 0.5f}, 0, 0, 84);
    // The count badge and the price badge further down have the same corner, offset and size. They
    // are alternatives, held as CountContainer and PriceContainer, and showing both would hide the
    // count.
    SceneObject* count = Icon(unlocked, "Count", SpriteShape::Circle, kRed, {1, 1}, -14, -14, 64);
    booster->AmountText = TextAt(count, "Amount", {0.5f, 0.5f}, 0, 0, 64, 64, "0", 40, kWhite);
    SceneObject* price = Icon(unlocked, "Price", SpriteShape::Circle, kGreen, {1, 1}, -14, -14, 64);
    Icon(price, "Plus", SpriteShape::Plus, kWhite, {0.5f, 0.5f}, 0, 0, 50);
    // The ring is 180 across on a button of 160, so it stands out by 10 units all round and stays
    // visible while the button's face is covered.
    SceneObject* inUse = Icon(o, "InUse", SpriteShape::Ring, kGold, {0.5f, 0.5f}, 0, 0, 180);
    SceneObject* locked = Child(o, "Locked");
    locked->GetComponent<RectTransform>()->StretchToParent();
    // An opaque disc over the whole button, drawn after the unlocked layer and so hiding it. It
    // takes no pointer hits, which leaves a tap on a locked booster to the button below.
    Fill(locked, Color{0.3f, 0.32f, 0.4f, 1}, SpriteShape::Circle)->raycastTarget = false;
    Glyph(locked, "Lock", content::icons::Lock, Color{1, 1, 1, 0.8f}, {0.5f, 0.5f}, 0, 26, 56);
    booster->UnlockLevelText = TextAt(locked, "Level", {0.5f, 0.5f}, 0, -34, 150, 50, "", 34, kWhite);
    SceneObject* hints = Child(o, "Hints");
    // The hint is shown and hidden as a whole object, so the handle kept is that of the text's
    // scene object and not of the text.
    booster->CantUse = TextAt(hints, "CantUse", {0.5f, 1}, 0, 40, 300, 60, "", 36, kWhite)->gameObject()->GetHandle();
    booster->LimitReached = Child(hints, "LimitReached")->GetHandle();
    booster->CantUse->SetActive(false);
    booster->LimitReached->SetActive(false);
    booster->CountContainer = count->GetHandle();
    booster->PriceContainer = price->GetHandle();
    booster->PowerUpInUseGraphics = inUse->GetHandle();
    booster->LockedContainer = locked->GetHandle();
    booster->UnlockContainer = unlocked->GetHandle();
    return Handle<shell::UIPowerUpButton>(booster);
}

// Under the complete panel: the bar towards the next unlock, its name and percentage, and the banner of a reached
// unlock. Switched off, as shipped.
void BuildUnlockProgress(SceneObject* layer, shell::UIHandler& screen) {
    SceneObject* holder = Child(layer, "UnlockProgress");
    // The complete panel is 700 high, so its lower edge lies at -350. This holder reaches from
    // -370 to -570, which leaves a gap of 20 units below the panel.
    At(holder, {0.5f, 0.5f}, 0, -470, 900, 200);
    auto* unlock = holder->AddComponent<shell::UIUnlockProgress>();
    SceneObject* panel = Child(holder, "Panel");
    panel->GetComponent<RectTransform>()->StretchToParent();
    Fill(panel, kPanel, SpriteShape::RoundedRect, 40);
    SceneObject* picture = Icon(panel, "Unlock", SpriteShape::Star, kGold, {0, 0.5f}, 100, 0, 120);
    // The picture of a reached unlock sits on the same spot as the plain one and is slightly
    // larger, 140 against 120, so it covers the other when both are on.
    SceneObject* reached = Icon(panel, "Unlocked", SpriteShape::Star, kGreen, {0, 0.5f}, 100, 0, 140);
    SceneObject* name = Child(panel, "Name");
    At(name, {0.5f, 1}, 60, -45, 620, 70);
    unlock->UnlockTxt = Handle<Text>(Label(name, "", 44, kInk));
    SceneObject* barHolder = Child(panel, "Bar");
    At(barHolder, {0.5f, 0}, 60, 60, 620, 60);
    Fill(barHolder, kBar, SpriteShape::RoundedRect, 30);
    SceneObject* fill = Child(barHolder, "Fill");
    fill->GetComponent<RectTransform>()->StretchToParent();
    Image* fillImage = Fill(fill, kGreen, SpriteShape::RoundedRect, 30);
    // The image always spans the bar and the fill setting decides how much of it is drawn from one
    // side. Progress is thus a fill amount, and the rectangle's width does not have to change.
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    unlock->ProgressText = TextAt(barHolder, "Percent", {0.5f, 0.5f}, 0, 0, 300, 60, "", 40, kWhite);
    SceneObject* banner = Child(panel, "Banner");
    // Same centre and width as the bar and 10 units higher, so the banner covers the bar's place
    // when it is shown.
    At(banner, {0.5f, 0}, 60, 60, 620, 70);
    Translated(banner, "Unlock.Unlocked", 48, kGreen)->settings.bold = true;
    unlock->ProgressPanel = panel->GetHandle();
    unlock->UnlockCompleteBanner = banner->GetHandle();
    unlock->UnlockImg = Handle<Image>(picture->GetComponent<Image>());
    unlock->UnlockCompletedImg = Handle<Image>(reached->GetComponent<Image>());
    unlock->ProgressBarContainer = barHolder->GetHandle();
    unlock->ProgressBar = Handle<Image>(fillImage);
    banner->SetActive(false);
    // Only the inner panel goes off. The holder with UIUnlockProgress on it keeps its own active
    // state, so the component can still run and switch the panel on through ProgressPanel.
    panel->SetActive(false);
    screen.unlockProgress = Handle<shell::UIUnlockProgress>(unlock);
}

// Builds the win panel and fills the fields of `screen` that belong to it: the reward text, the
// streak's coins, the win flow, the unlock bar and the coin's flight. The caller stores the
// returned layer as CompleteScreen and switches it off once the rest is built.
SceneObject* BuildComplete(SceneObject* canvas, shell::UIHandler& screen, ::shell::CoreStreakService* coreStreak) {
    SceneObject* layer = Overlay(canvas, "Complete", 700);
    SceneObject* panel = layer->transform()->Find("Panel")->gameObject();
    SceneObject* title = Child(panel, "Title");
    At(title, {0.5f, 1}, 0, -130, 820, 140);
    Translated(title, "Well_Done", 96, kInk)->settings.bold = true;
    SceneObject* rewardCoin = Coin(panel, "Coin", {0.5f, 0.5f}, -110, 40, 110);
    screen.CoinsRewardTxt = TextAt(panel, "Reward", {0.5f, 0.5f}, 60, 40, 260, 120, "", 80, kInk);
    // The full streak's share of the win: its multiplier and the coins it paid, popping in as they land.
    SceneObject* streakCoins = Child(panel, "CoreStreakCoins");
    // The row fills the space between the reward, whose text box ends at -20, and the Continue
    // button, whose top is at -130: it spans -20 to -120.
    At(streakCoins, {0.5f, 0.5f}, 0, -70, 520, 100);
    auto* coinAnimator = streakCoins->AddComponent<::shell::CoreStreakCoinAnimator>();
    SceneObject* badge = Child(streakCoins, "Badge");
    badge->GetComponent<RectTransform>()->StretchToParent();
    Fill(badge, kFlame, SpriteShape::RoundedRect, 50)->raycastTarget = false;
    coinAnimator->multiplierText = TextAt(badge, "Multiplier", {0.5f, 0.5f}, -150, 0, 180, 90, "x2", 60, kWhite);
    coinAnimator->multiplierText->settings.bold = true;
    Coin(badge, "Coin", {0.5f, 0.5f}, 10, 0, 64);
    coinAnimator->coinsText = TextAt(badge, "Coins", {0.5f, 0.5f}, 140, 0, 200, 90, "", 60, kWhite);
    coinAnimator->coinsText->settings.bold = true;
    coinAnimator->animator =
        Handle<render::Animator>(streakCoins->AddComponent<render::Animator>(::shell::CoreStreakAnimations::Coins()));
    // The service may be null here, as BuildGameScreen gets it with TryResolve. The texts and the
    // animator are set before this call.
    coinAnimator->Construct(coreStreak);
    screen.coreStreakCoinAnimator = Handle<::shell::CoreStreakCoinAnimator>(coinAnimator);
    // Continue alone, or beside the doubled payout for a video while that placement is offered.
    auto* win = layer->AddComponent<shell::WinFlowUIHandler>();
    // The action holds a handle rather than a reference to the screen, so a click that comes after
    // the screen is destroyed does nothing. Both Continue buttons share it and therefore end in
    // the same call.
    auto onContinue = [handle = Handle<shell::UIHandler>(&screen)] {
        if (auto* s = handle.Get()) s->OnContinueClicked();
    };
    Button* next = MakeButton(panel, "Continue", kGreen, 0, -210, 560, 160);
    Caption(next->gameObject(), "Continue");
    next->onClick.Subscribe(onContinue);
    SceneObject* twin = Child(panel, "Double");
    twin->GetComponent<RectTransform>()->StretchToParent();
    // Beside the video button, each is 380 wide and centred 205 from the middle: this one covers
    // -395 to -15, the other 15 to 395. That is a gap of 30, well inside the panel's 450 on each
    // side.
    Button* nextBeside = MakeButton(twin, "Continue", kGreen, -205, -210, 380, 160);
    Caption(nextBeside->gameObject(), "Continue", 56);
    nextBeside->onClick.Subscribe(onContinue);
    RvVideoButtonLook doubled;
    doubled.placementId = "DoublePayout";
    doubled.captionKey = "WinPanel.DoubleWithVideo";
    doubled.x = 205;
    doubled.y = -210;
    doubled.width = 380;
    doubled.height = 160;
    doubled.captionSize = 38;
    win->rvPlacementButton = Handle<shell::RvPlacementButton>(BuildRvVideoButton(twin, doubled));
    // A copy of the handle made at this moment, so the reward text has to exist by now; both
    // components then write to the same text.
    win->coinsRewardText = screen.CoinsRewardTxt;
    // The single layout is just the wide button itself, while the double layout is a container
    // with two buttons. Exactly one of them starts active, the single one, since the container is
    // switched off below.
    win->singleButtonContainer = next->gameObject()->GetHandle();
    win->doubleButtonContainer = twin->GetHandle();
    twin->SetActive(false);
    // Below the panel while the player is in a race run: the race's multipliers, the current one lit.
    win->LeaderboardRaceMultiplierSection = content::liveevents::BuildLeaderboardRaceWinRow(layer, -480);
    screen.winFlowUIHandler = Handle<shell::WinFlowUIHandler>(win);
    BuildUnlockProgress(layer, screen);
    // The board's coin: it rises from the dock and lands on the reward's coin as the panel shows.
    SceneObject* flyingCoin = Coin(layer, "FlyingCoin", {0.5f, 0.5f}, 0, 0, 110);
    auto* flight = flyingCoin->AddComponent<shell::UIGoToObjective>();
    // Without a dock in the scene the origin stays unset. The dock is looked up once, now, so it
    // has to exist before the game screen is built for the coin to start from it.
    if (auto* dock = ::gameplay::DockHandler::Instance()) flight->WorldOrigin = Handle<Transform>(dock->transform());
    // The coin is added to the layer after the panel and so draws over it on its way to the
    // reward.
    flyingCoin->SetActive(false);
    screen.rewardFlight = Handle<shell::UIGoToObjective>(flight);
    screen.rewardFlightTarget = Handle<RectTransform>(rewardCoin->GetComponent<RectTransform>());
    return layer;
}

// A revive pay button: "Play on" over the price and its coin.
Handle<shell::UIReviveScreenContinueButton> PayButton(SceneObject* parent, const char* name, float x, float width,
                                                      shell::UIReviveScreen& screen,
                                                      const std::shared_ptr<shell::ReviveService>& service,
                                                      const std::shared_ptr<shell::ICoreStreakService>& streak) {
    // Used twice by BuildRevive: 620 wide when it stands alone and 400 wide beside the video
    // button. The height on the panel, y -330, is fixed here, and the video button repeats it.
    Button* pay = MakeButton(parent, name, kGreen, x, -330, width, 180);
    auto* payButton = pay->gameObject()->AddComponent<shell::UIReviveScreenContinueButton>();
    payButton->button = Handle<Button>(pay);
    SceneObject* normal = Child(pay->gameObject(), "Normal");
    normal->GetComponent<RectTransform>()->StretchToParent();
    payButton->normalLayoutContainer = normal->GetHandle();
    SceneObject* caption = Child(normal, "Label");
    At(caption, {0.5f, 0.5f}, 0, 38, width - 20, 80);
    // The caption's size follows the button's width: 56 on the wide button and 46 on the narrow
    // one. The streak layout below uses the same rule, so the caption does not change size when
    // the layouts swap.
    Translated(caption, "LoseFlow.PlayOn", width < 500 ? 46.0f : 56.0f, kWhite)->settings.bold = true;
    payButton->priceIcon = Coin(normal, "Coin", {0.5f, 0.5f}, -80, -40, 60)->GetHandle();
    payButton->priceText = TextAt(normal, "Price", {0.5f, 0.5f}, 40, -40, 220, 70, "", 52, kWhite);
    // With a full core streak: the discounted price, and beside it the base price struck through.
    SceneObject* full = Child(pay->gameObject(), "Streak");
    full->GetComponent<RectTransform>()->StretchToParent();
    full->SetActive(false);
    payButton->streakLayoutContainer = full->GetHandle();
    SceneObject* streakCaption = Child(full, "Label");
    At(streakCaption, {0.5f, 0.5f}, 0, 38, width - 20, 80);
    Translated(streakCaption, "LoseFlow.PlayOn", width < 500 ? 46.0f : 56.0f, kWhite)->settings.bold = true;
    // In this layout the x positions are shares of the width, as two prices have to fit. At width
    // 400 the coin stands at -156, the price at -68, the second coin at 32 and the base price at
    // 100, whose box ends at 165 of the 200 available. At 620 the same four lie at about -242,
    // -105, 50 and 155.
    payButton->streakPriceIcon = Coin(full, "Coin", {0.5f, 0.5f}, -0.39f * width, -40, 54)->GetHandle();
    payButton->streakPriceText = TextAt(full, "Price", {0.5f, 0.5f}, -0.17f * width, -40, 150, 70, "", 52, kWhite);
    payButton->streakBasePriceIcon = Icon(full, "BaseCoin", SpriteShape::Circle, Color{kGold.r, kGold.g, kGold.b, 0.6f},
                                          {0.5f, 0.5f}, 0.08f * width, -40, 40)
                                         ->GetHandle();
    payButton->streakBasePriceText =
        TextAt(full, "BasePrice", {0.5f, 0.5f}, 0.25f * width, -40, 130, 60, "", 40, Color{1, 1, 1, 0.75f});
    SceneObject* strike = Child(full, "Strike");
    // Centred on the base price and created after it, so the line is drawn across the number.
    // Moving the price means moving the strike with it.
    At(strike, {0.5f, 0.5f}, 0.25f * width, -40, 100, 5);
    Fill(strike, kRed, SpriteShape::Rect)->raycastTarget = false;
    // The streak service may be null, as the caller gets it with TryResolve; the revive service
    // comes from Resolve.
    payButton->Construct(service, streak);
    // The click goes to the revive screen and not to the button's own component, so both pay
    // buttons start the same revive whichever layout is on.
    pay->onClick.Subscribe([handle = Handle<shell::UIReviveScreen>(&screen)] {
        if (auto* s = handle.Get()) s->OnReviveBtnPressed();
    });
    return Handle<shell::UIReviveScreenContinueButton>(payButton);
}

struct ReviveParts {
    Handle<shell::UIReviveScreen> screen;
    Handle<shell::LoseFlowStepHandler> steps;
};

// Builds the revive window in three parts: a stack of pages saying what giving up would cost, one
// wide pay button, and a pair of pay and video buttons that takes its place. BuildGameScreen hides
// the layer afterwards and hands the screen to the lose flow.
ReviveParts BuildRevive(SceneObject* canvas, platform::di::DiContainer& container) {
    SceneObject* layer = Overlay(canvas, "Revive", 1100);
    SceneObject* panel = layer->transform()->Find("Panel")->gameObject();
    auto* screen = layer->AddComponent<shell::UIReviveScreen>();
    screen->ReviveScreenRoot = layer->GetHandle();
    auto service = container.Resolve<shell::ReviveService>();
    screen->Construct(service);

    SceneObject* pages = Child(panel, "Pages");
    // Hangs from the panel's top edge and covers 50 to 610 units below it. Measured from the
    // centre that ends at -60, clear of the pay buttons, whose top is at -240.
    At(pages, {0.5f, 1}, 0, -330, 860, 560);
    auto* steps = pages->AddComponent<shell::LoseFlowStepHandler>();
    SceneObject* space = Child(pages, "OutOfSpace");
    // The pages built in this function are stretched over the same area, so they lie on top of
    // each other and are meant to be seen one at a time through the step handler.
    space->GetComponent<RectTransform>()->StretchToParent();
    auto* spaceStep = space->AddComponent<shell::LoseFlowStepOutOfSpace>();
    SceneObject* spaceTitle = Child(space, "Title");
    At(spaceTitle, {0.5f, 1}, 0, -70, 700, 130);
    Translated(spaceTitle, "LoseFlow.OutOfSpace", 72, kInk)->settings.bold = true;
    Icon(space, "Dock", SpriteShape::Ring, kBlue, {0.5f, 0.5f}, 0, 10, 200);
    SceneObject* spaceBody = Child(space, "Body");
    At(spaceBody, {0.5f, 0}, 0, 80, 840, 140);
    Translated(spaceBody, "LoseFlow.OutOfSpaceBody", 48, kInk);
    SceneObject* lives = Child(pages, "Lives");
    lives->GetComponent<RectTransform>()->StretchToParent();
    auto* livesStep = lives->AddComponent<shell::LoseFlowStepLives>();
    SceneObject* livesTitle = Child(lives, "Title");
    At(livesTitle, {0.5f, 1}, 0, -70, 700, 130);
    Translated(livesTitle, "LoseFlow.LivesTitle", 72, kInk)->settings.bold = true;
    Icon(lives, "Heart", SpriteShape::Heart, kRed, {0.5f, 0.5f}, 0, -10, 240);
    // A full core streak that giving up would lose, its bar burning as it stands.
    SceneObject* coreStreak = Child(pages, "CoreStreak");
    coreStreak->GetComponent<RectTransform>()->StretchToParent();
    auto* coreStreakStep = coreStreak->AddComponent<shell::LoseFlowStepCoreStreak>();
    // Only a raw pointer is passed on, and the shared pointer it came from ends with the
    // statement. The service must therefore be kept alive by its owner for as long as this page
    // uses it; it is null when none is bound.
    coreStreakStep->Construct(container.TryResolve<shell::CoreStreakService>().get());
    SceneObject* coreStreakTitle = Child(coreStreak, "Title");
    At(coreStreakTitle, {0.5f, 1}, 0, -80, 800, 160);
    Translated(coreStreakTitle, "CoreStreak.OutOfSpaceFull", 64, kInk)->settings.bold = true;
    // The bar's builder draws the bar and asks the callback to add the component that runs it.
    // Here that is the lose step's module; BuildLevelFailed passes the fail screen's module to the
    // same builder.
    content::BuildCoreStreakBar(
        coreStreak, -20, 640, 100, {0, 0},
        [](SceneObject& o) { return o.AddComponent<::shell::CoreStreakModuleLoseStep>(); },
        container.TryResolve<shell::CoreStreakService>().get())
        ->SetActive(true);
    // While the race's multiplier is above x1: the multiplier that giving up would lose.
    auto* raceStep = content::liveevents::BuildLeaderboardRaceLosePage(pages, 860, kInk);
    auto* journeyStep = content::liveevents::BuildStreakJourneyLosePage(pages, kInk);
    auto* questStep = content::liveevents::BuildStreakQuestLosePage(pages, kInk);
    // The handler gets the pages in this order, which is not the order they were built in: the
    // race page is built before the journey and quest pages but comes last, after the lives. A new
    // page has to be added to this list to reach the handler at all.
    steps->steps = {Handle<shell::LoseFlowStep>(spaceStep),   Handle<shell::LoseFlowStep>(coreStreakStep),
                    Handle<shell::LoseFlowStep>(journeyStep), Handle<shell::LoseFlowStep>(questStep),
                    Handle<shell::LoseFlowStep>(livesStep),   Handle<shell::LoseFlowStep>(raceStep)};
    screen->reviveScreenStepHandler = Handle<shell::LoseFlowStepHandler>(steps);

    const auto streak = container.TryResolve<shell::ICoreStreakService>();
    screen->continueButton = PayButton(panel, "Pay", 0, 620, *screen, service, streak);
    // With a rewarded video on offer: pay and watch side by side.
    SceneObject* twin = Child(panel, "Double");
    twin->GetComponent<RectTransform>()->StretchToParent();
    screen->doubleButtonContainer = twin->GetHandle();
    // 400 wide and centred at -205, this button spans -405 to -5 and leaves the right half of the
    // panel to the video button.
    screen->continueButtonDouble = PayButton(twin, "Pay", -205, 400, *screen, service, streak);
    RvVideoButtonLook watch;
    watch.placementId = "revive";
    watch.x = 205;
    // Has to match the y that PayButton uses, or the two buttons no longer stand level.
    watch.y = -330;
    screen->rvPlacementButton = Handle<shell::RvPlacementButton>(BuildRvVideoButton(twin, watch));
    twin->SetActive(false);

    // The panel's corner lies at 450, 550, and the button's outer corner at 465, 565, so it sticks
    // out by 15 units on both sides. The soft revive's close button does the same on its lower
    // panel, with y 340.
    Button* close = MakeButton(panel, "Close", kRed, 410, 510, 110, 110);
    Icon(close->gameObject(), "Cross", SpriteShape::Cross, kWhite, {0.5f, 0.5f}, 0, 0, 60);
    close->onClick.Subscribe([handle = Handle<shell::UIReviveScreen>(screen)] {
        if (auto* s = handle.Get()) s->OnCloseButtonPressed();
    });
    return {Handle<shell::UIReviveScreen>(screen), Handle<shell::LoseFlowStepHandler>(steps)};
}

// The light first offer of a loss (when the remote switch has it): the price, with a full core streak the base
// price crossed out beside it, and a way on to the revive screen.
Handle<shell::UISoftRevive> BuildSoftRevive(SceneObject* canvas, platform::di::DiContainer& container) {
    // Unlike the revive window, no click is subscribed in this function. UISoftRevive receives the
    // pay button's component and the close button as handles instead.
    SceneObject* layer = Overlay(canvas, "SoftRevive", 760);
    SceneObject* panel = layer->transform()->Find("Panel")->gameObject();
    auto* soft = layer->AddComponent<shell::UISoftRevive>();
    // The streak service is optional and may be null. The price further down depends on the revive
    // service, which is fetched with Resolve.
    soft->Construct(container.TryResolve<shell::ICoreStreakService>());
    SceneObject* title = Child(panel, "Title");
    At(title, {0.5f, 1}, 0, -110, 700, 130);
    Translated(title, "LoseFlow.OutOfSpace", 72, kInk)->settings.bold = true;
    Button* pay = MakeButton(panel, "Pay", kGreen, 0, -40, 620, 180);
    auto* payButton = pay->gameObject()->AddComponent<shell::UISoftReviveContinueButton>();
    payButton->button = Handle<Button>(pay);
    payButton->Construct(container.Resolve<shell::ReviveService>());
    SceneObject* caption = Child(pay->gameObject(), "Label");
    At(caption, {0.5f, 0.5f}, 0, 38, 600, 80);
    Translated(caption, "LoseFlow.PlayOn", 60, kWhite)->settings.bold = true;
    Coin(pay->gameObject(), "Coin", {0.5f, 0.5f}, -130, -40, 60);
    // The price stands in the middle of the lower line, with the coin on its left at -130 and the
    // base price on its right at 190. The base price is smaller and fainter, so the price to pay
    // stands out.
    payButton->priceText = TextAt(pay->gameObject(), "Price", {0.5f, 0.5f}, 0, -40, 200, 70, "", 52, kWhite);
    payButton->basePriceText =
        TextAt(pay->gameObject(), "BasePrice", {0.5f, 0.5f}, 190, -40, 160, 60, "", 40, Color{1, 1, 1, 0.6f});
    soft->continueButton = Handle<shell::UISoftReviveContinueButton>(payButton);
    Button* close = MakeButton(panel, "Close", kRed, 410, 340, 110, 110);
    Icon(close->gameObject(), "Cross", SpriteShape::Cross, kWhite, {0.5f, 0.5f}, 0, 0, 60);
    soft->closeButton = Handle<Button>(close);
    return Handle<shell::UISoftRevive>(soft);
}

// Takes the streak twice because two consumers want different types: the quick restart panel gets
// the shared interface, and the streak bar the plain service pointer. It also fills the end-screen
// fields of the same UILives that serves the top bar.
Handle<shell::UILevelFailed> BuildLevelFailed(SceneObject* canvas, shell::UILives& lives,
                                              std::shared_ptr<shell::ICoreStreakService> streak,
                                              ::shell::CoreStreakService* coreStreak) {
    SceneObject* layer = Overlay(canvas, "LevelFailed", 1100);
    SceneObject* panel = layer->transform()->Find("Panel")->gameObject();
    auto* failed = layer->AddComponent<shell::UILevelFailed>();
    // The failure screen is the panel, without the dimmed backdrop. The layer around it carries
    // UILevelFailed and is switched by BuildGameScreen.
    failed->FailureScreen = panel->GetHandle();
    SceneObject* title = Child(panel, "Title");
    At(title, {0.5f, 1}, 0, -110, 840, 130);
    Translated(title, "LevelFailed.Title", 88, kInk)->settings.bold = true;
    failed->EndLevelTxt = TextAt(panel, "Level", {0.5f, 1}, 0, -230, 600, 90, "", 60, kInk);

    // Over the restart: the lives, or while a win streak runs, the warning that it is at stake (each time the
    // screen shows, the quick restart panel picks one).
    SceneObject* quick = Child(panel, "QuickRestart");
    quick->GetComponent<RectTransform>()->StretchToParent();
    SceneObject* livesRow = Child(quick, "LivesScreen");
    livesRow->GetComponent<RectTransform>()->StretchToParent();
    Icon(livesRow, "Heart", SpriteShape::Heart, kRed, {0.5f, 0.5f}, -120, 90, 170);
    lives.LivesAmountEndScreen = TextAt(livesRow, "Lives", {0.5f, 0.5f}, -120, 90, 120, 100, "", 64, kWhite);
    lives.InfiniteSymbolEndScreen =
        Glyph(livesRow, "Infinite", content::icons::Infinite, kWhite, {0.5f, 0.5f}, -120, 90, 96)->GetHandle();
    // The sign lies on the same spot as the number on the heart, so it starts hidden and only the
    // number shows until UILives is told otherwise.
    lives.InfiniteSymbolEndScreen->SetActive(false);
    lives.TimeToNextEndScreen = TextAt(livesRow, "Timer", {0.5f, 0.5f}, 110, 90, 320, 100, "", 56, kInk);
    SceneObject* streakWarning = Child(quick, "CoreStreakScreen");
    At(streakWarning, {0.5f, 0.5f}, 0, 90, 780, 170);
    auto* quickRestart = quick->AddComponent<shell::QuickRestartScreen>();
    // Both plates are given the same shape and radius and differ in the sprite's name. The image
    // made below starts with a sprite of its own; the quick restart panel holds these two beside a
    // handle to that image.
    quickRestart->coreStreakBackgroundSprite = Sprite::Shape(SpriteShape::RoundedRect, "CoreStreakWarning");
    quickRestart->coreStreakBackgroundSprite.cornerRadius = 40;
    quickRestart->coreStreakFullBackgroundSprite = Sprite::Shape(SpriteShape::RoundedRect, "CoreStreakWarningFull");
    quickRestart->coreStreakFullBackgroundSprite.cornerRadius = 40;
    Image* warningPlate = Fill(streakWarning, kFlame, SpriteShape::RoundedRect, 40);
    warningPlate->raycastTarget = false;
    SceneObject* warningText = Child(streakWarning, "Label");
    warningText->GetComponent<RectTransform>()->StretchToParent();
    Text* warning = Translated(warningText, shell::QuickRestartScreen::OutOfSpaceKey, 52, kWhite);
    warning->settings.bold = true;
    ShrinkToFitOneLine(*warning);
    quickRestart->coreStreakBackgroundImage = Handle<Image>(warningPlate);
    // The panel is given the translator and not the text, so a different warning is a different
    // key and still follows a change of language.
    quickRestart->coreStreakTranslator = Handle<shell::Translator>(warningText->GetComponent<shell::Translator>());
    quickRestart->livesScreen = livesRow->GetHandle();
    quickRestart->coreStreakScreen = streakWarning->GetHandle();
    // The shared pointer is moved away here, so `streak` must not be used after this line; the bar
    // below relies on the separate `coreStreak` pointer.
    quickRestart->Construct(std::move(streak));
    streakWarning->SetActive(false);

    // The streak just lost, between the level and the lives; shown only when it had been full (never without a
    // running streak service).
    ::shell::CoreStreakModuleFailScreen* streakBar = nullptr;
    content::BuildCoreStreakBar(
        panel, 215, 640, 90, {0, 0},
        [&](SceneObject& o) {
            // The module is handed out through the captured variable, which works because the
            // builder runs the callback before it returns. `streakBar` is read right after that
            // call to fill the failed screen's field.
            streakBar = o.AddComponent<::shell::CoreStreakModuleFailScreen>();
            return streakBar;
        },
        coreStreak)
        ->SetActive(coreStreak != nullptr);
    failed->coreStreakModule = Handle<::shell::CoreStreakModuleFailScreen>(streakBar);

    // Restart and the wide refill button have the same place and size, so they are alternatives:
    // trying again needs a life, and the refill buys one. Showing both would leave the one created
    // later on top.
    Button* restart = MakeButton(panel, "Restart", kGreen, 0, -190, 620, 170);
    Caption(restart->gameObject(), "LevelFailed.TryAgain");
    failed->RestartButton = restart->gameObject()->GetHandle();
    restart->onClick.Subscribe([handle = Handle<shell::UILevelFailed>(failed)] {
        if (auto* s = handle.Get()) s->OnRestartClicked();
    });

    Button* refill = MakeButton(panel, "Refill", kGold, 0, -190, 620, 170);
    SceneObject* refillCaption = Child(refill->gameObject(), "Label");
    At(refillCaption, {0.5f, 0.5f}, -100, 0, 360, 120);
    Translated(refillCaption, "LevelFailed.Refill", 60, kInk)->settings.bold = true;
    Coin(refill->gameObject(), "Coin", {0.5f, 0.5f}, 120, 0, 70);
    // The price appears on two buttons, so the failed screen has two text fields for it: this one,
    // and HeartPrice2Text on the narrower button of the double layout.
    failed->HeartPriceText = TextAt(refill->gameObject(), "Price", {0.5f, 0.5f}, 220, 0, 180, 100, "", 52, kInk);
    failed->SingleButtonContainer = refill->gameObject()->GetHandle();
    refill->onClick.Subscribe([handle = Handle<shell::UILevelFailed>(failed)] {
        if (auto* s = handle.Get()) s->OnGetHeartBtnPressed();
    });

    // No lives and a video on offer: the refill for coins beside a life for a video.
    SceneObject* twin = Child(panel, "Double");
    twin->GetComponent<RectTransform>()->StretchToParent();
    Button* refillBeside = MakeButton(twin, "Refill", kGold, -205, -190, 400, 170);
    SceneObject* besideCaption = Child(refillBeside->gameObject(), "Label");
    At(besideCaption, {0.5f, 0.5f}, 0, 38, 380, 80);
    Translated(besideCaption, "LevelFailed.Refill", 46, kInk)->settings.bold = true;
    Coin(refillBeside->gameObject(), "Coin", {0.5f, 0.5f}, -60, -40, 56);
    failed->HeartPrice2Text = TextAt(refillBeside->gameObject(), "Price", {0.5f, 0.5f}, 40, -40, 160, 70, "", 48, kInk);
    // The same call as the wide refill button's, so the purchase does not depend on which layout
    // is showing.
    refillBeside->onClick.Subscribe([handle = Handle<shell::UILevelFailed>(failed)] {
        if (auto* s = handle.Get()) s->OnGetHeartBtnPressed();
    });
    RvVideoButtonLook life;
    life.placementId = "ExtraLife";
    life.captionKey = "Lives.LifeForVideo";
    life.x = 205;
    life.y = -190;
    // Set to the refill button's height so that the pair lines up; x and y mirror that button's
    // place at -205, -190.
    life.height = 170;
    failed->_rvPlacementButton = Handle<shell::RvPlacementButton>(BuildRvVideoButton(twin, life));
    failed->DoubleButtonContainer = twin->GetHandle();
    twin->SetActive(false);

    Button* home = MakeButton(panel, "Home", kBlue, 0, -400, 460, 140);
    Caption(home->gameObject(), "LevelFailed.Home", 56);
    home->onClick.Subscribe([handle = Handle<shell::UILevelFailed>(failed)] {
        if (auto* s = handle.Get()) s->GoToMainMenu();
    });
    return Handle<shell::UILevelFailed>(failed);
}

// Keeps each booster button on its anchor in the world (where the tutorial's pointing hand points), in place of
// the anchor's own plate and label.
class BoosterButtonPlacer : public Component {
public:
    // Each pair is a button and the world object it follows, both as handles, so either may be
    // destroyed while the placer runs. Filled once by PlaceOnAnchors.
    std::vector<std::pair<Handle<RectTransform>, Handle<SceneObject>>> buttons;

protected:
    // Runs late in the frame, after ordinary updates have moved the camera or the anchors. The
    // scaler's test compares width to height against 1080 by 1920 without a division: 1200 by 1600
    // gives 2304000 against 1728000 and is matched by height, while 1080 by 2340 gives 2073600
    // against 2527200 and is matched by width.
    void LateUpdate() override {
        // A screen wider than the portrait layout is matched by its height, so the whole layout stays in view.
        if (auto* scaler = gameObject()->GetComponent<CanvasScaler>())
            scaler->matchWidthOrHeight = render::Screen::width() * 1920 > render::Screen::height() * 1080 ? 1.0f : 0.0f;
        render::Camera* camera = render::Camera::Instance();
        auto* canvas = gameObject()->GetComponent<Canvas>();
        // The scale factor is a divisor below, so a frame in which it is not yet positive is
        // skipped. The buttons keep their last place and are tried again in the next frame.
        if (!camera || !canvas || canvas->scaleFactor() <= 0) return;
        for (auto& [button, anchor] : buttons) {
            RectTransform* rt = button.Get();
            SceneObject* world = anchor.Get();
            // A pair with a destroyed half is passed over and stays in the list, so the other
            // buttons go on being placed.
            if (!rt || !world) continue;
            const Vector3 screen = camera->WorldToScreenPoint(world->transform()->position());
            // Screen points count pixels from the lower left corner, so the button is anchored
            // there and the pixels are divided by the canvas scale. At a scale of 0.5 a point at
            // pixel 270 becomes 540 units. This holds as long as the "Boosters" parent covers the
            // whole canvas.
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetAnchoredPosition({screen.x / canvas->scaleFactor(), screen.y / canvas->scaleFactor()});
        }
    }
};

// The board's band starts under the top band: the top bar and the row under it (the level's hard banners, the core
// streak's multiplier and the settings gear of the settings canvas). Whatever the screen's size, the board's camera
// keeps its top share to the lowest edge of those, so none of them covers the board.
class TopBandEdge : public Component {
public:
    // BuildGameScreen adds the widgets of the game canvas after creating the component, and Start
    // adds the gear. Entries may be empty, and LateUpdate skips those.
    std::vector<Handle<RectTransform>> widgets;

protected:
    void Start() override {
        // Looked up at Start and not while the screen is being built, so the settings canvas may
        // be created later in the scene's setup. Without it the band is measured from the other
        // widgets alone.
        if (SceneObject* settings = SceneObject::Find("SettingsCanvas"))
            if (Transform* gear = settings->transform()->Find("SettingsButton"))
                widgets.emplace_back(gear->gameObject()->GetComponent<RectTransform>());
    }
    void LateUpdate() override {
        // The camera is looked up once it is there, not every frame: the look-up walks every component.
        if (!camera_.Get()) camera_ = Handle<::gameplay::BoardCamera>(::gameplay::BoardCamera::Instance());
        auto* camera = camera_.Get();
        const int height = render::Screen::height();
        if (!camera || height <= 0) return;
        // Starts at the top of the screen, so with no live widget the share is just the 0.01
        // margin. On a screen 1920 high at scale 1, a banner centred 230 below the top and 90 high
        // ends at 1645, which gives 275 / 1920 + 0.01, or about 0.153. The result is capped at 0.4
        // so that the board keeps most of the screen. Whether a widget is active is not tested
        // here.
        float lowest = static_cast<float>(height);
        for (const auto& widget : widgets)
            if (const RectTransform* rt = widget.Get()) lowest = std::min(lowest, rt->screenRect().yMin());
        // A sliver of margin under the lowest widget.
        const float share =
            std::clamp((static_cast<float>(height) - lowest) / static_cast<float>(height) + 0.01f, 0.0f, 0.4f);
        // Reframing is needed only when the band really moved; the small tolerance keeps rounding
        // noise from moving the camera each frame.
        if (std::fabs(share - camera->TopBar) < 1e-4f) return;
        camera->TopBar = share;
        // Frames the same board extents as before, so the new share is the one thing that changes.
        // TopBar has to be set first for this call to work with it.
        camera->Frame(camera->FrameMin, camera->FrameMax, render::Screen::width(), height);
    }

private:
    // Turns empty when the camera is destroyed, and LateUpdate then looks for a new one. While the
    // scene has no board camera the look-up does run every frame.
    Handle<::gameplay::BoardCamera> camera_;
};

void PlaceOnAnchors(SceneObject* canvas, const GameScreenRefs& refs) {
    auto* placer = canvas->AddComponent<BoosterButtonPlacer>();
    // The order has to match refs.boosters, which BuildGameScreen fills as shuffle, magnet,
    // cannon. A swap here would put a button on another booster's anchor.
    const char* names[] = {"Shuffle", "Magnet", "Cannon"};
    for (int i = 0; i < 3; ++i) {
        SceneObject* anchor = SceneObject::Find(std::string("BoosterAnchor_") + names[i]);
        // A missing anchor is no error: that button keeps the place in the bottom row that
        // BuildBooster gave it. The search happens once, so the anchors have to be in the scene
        // before the game screen is built.
        if (!anchor || !refs.boosters[i]) continue;
        for (const char* part : {"Plate", "Label"})
            if (Transform* t = anchor->transform()->Find(part)) t->gameObject()->SetActive(false);
        auto* rt = refs.boosters[i]->gameObject()->GetComponent<RectTransform>();
        placer->buttons.emplace_back(Handle<RectTransform>(rt), anchor->GetHandle());
    }
}

// The board's own game-screen stand-in gives its board-full hint to the full game screen and goes.
void TakeBoardFullHint(shell::UIHandler& screen) {
    for (::gameplay::BoardFullHintScreen* board : FindObjectsOfType<::gameplay::BoardFullHintScreen>(true)) {
        // The new UIHandler is itself a BoardFullHintScreen and turns up in this search, so it
        // must be left out or it would destroy itself.
        if (board == &screen) continue;
        screen.BoardFullPopup = board->BoardFullPopup;
        // Removed at once and not at the end of the frame, so the old component no longer exists
        // while the rest of the screen is built. Its popup has been taken over by then. Should
        // there be several, the last popup found is kept.
        Object::DestroyImmediate(board);
    }
}
} // namespace

void ShrinkToFitOneLine(Text& text) {
    text.settings.wordWrap = false;
    text.settings.autoSize = true;
    // The present size becomes the upper limit, so the text never grows to fill its box. Set the
    // font size before calling: 56 gives a range of 28 to 56, and a size set afterwards does not
    // move the limits.
    text.settings.fontSizeMax = text.settings.fontSize;
    text.settings.fontSizeMin = std::floor(text.settings.fontSize * 0.5f);
}

// Puts the whole interface under one canvas. Siblings draw in the order they are created, so the
// world pattern comes first, then the bar, the boosters and the banners, and the full-screen
// layers last. The dock, the board's hint screen and the booster anchors are looked up during the
// call and should already be in the scene.
GameScreenRefs BuildGameScreen() {
    GameScreenRefs refs;
    SceneObject* canvas = SceneObject::Create("GameCanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    refs.canvas = canvas->GetHandle();
    // The container is created before the rest of the interface, because the builders below ask it
    // for their services.
    auto& container = canvas->AddComponent<shell::GameplaySceneContainer>()->Container();
    // The session's core streak, as the project's container binds it (none in a scene without one).
    ::shell::CoreStreakService* coreStreak = container.TryResolve<shell::CoreStreakService>().get();

    // The board's world canvas, under the rest of the interface: the full core streak's pattern.
    SceneObject* world = Child(canvas, "WorldCanvas");
    world->GetComponent<RectTransform>()->StretchToParent();
    SceneObject* pattern = Child(world, "CoreStreakPattern");
    pattern->GetComponent<RectTransform>()->StretchToParent();
    auto* patternOverlay = pattern->AddComponent<::shell::CoreStreakPatternOverlay>();
    {
        // Built just to read its default colours, which the pattern carries at first. The overlay
        // gets handles to both images and the gameplay context.
        const Dravelin::Common::ZoningData defaults;
        Image* tint = Fill(pattern, defaults.CoreStreakPatternColor, SpriteShape::Rect);
        tint->raycastTarget = false;
        patternOverlay->coreStreakPatternColor = Handle<Image>(tint);
        SceneObject* glow = Child(pattern, "Gradient");
        auto* rt = glow->GetComponent<RectTransform>();
        // Anchored along the whole bottom edge with its pivot on that edge. A width delta of 0
        // then means as wide as the parent, and the strip rises 200 units from the bottom.
        rt->SetAnchors({0, 0}, {1, 0});
        rt->SetPivot({0.5f, 0});
        rt->SetAnchoredPosition({0, 0});
        rt->SetSizeDelta({0, 200});
        Image* gradient = Fill(glow, defaults.CoreStreakGradientColor, SpriteShape::Rect);
        gradient->raycastTarget = false;
        patternOverlay->coreStreakGradientColor = Handle<Image>(gradient);
    }
    patternOverlay->Construct(levels::LevelServices::Instance().GameplayContext);
    // Only the pattern is hidden. UIWorldCanvas sits on the parent, which stays active, and holds
    // the overlay's handle.
    pattern->SetActive(false);
    auto* worldCanvas = world->AddComponent<shell::UIWorldCanvas>();
    worldCanvas->coreStreakPatternOverlay = Handle<::shell::CoreStreakPatternOverlay>(patternOverlay);
    worldCanvas->Construct(container.TryResolve<shell::ICoreStreakService>());

    // Lives on the canvas itself, so it is not switched off with a single screen. One instance
    // serves both the top bar and the failed screen, and BuildTopBar and BuildLevelFailed each
    // fill in their half of its fields.
    auto* lives = canvas->AddComponent<shell::UILives>();
    auto* screen = canvas->AddComponent<shell::UIHandler>();
    screen->Construct(container.TryResolve<shell::ICoreStreakService>());
    TakeBoardFullHint(*screen);
    TopBar top = BuildTopBar(canvas, *lives);
    screen->LevelTxt = top.level;
    screen->TopPanel = canvas->transform()->Find("TopBar")->gameObject()->GetHandle();
    // The core streak's multiplier under the top bar's left end, while a full streak plays.
    SceneObject* streakIcon = Child(canvas, "CoreStreakIcon");
    At(streakIcon, {0.5f, 1}, -440, -225, 150, 90);
    Fill(streakIcon, kFlame, SpriteShape::RoundedRect, 40)->raycastTarget = false;
    // Switched off before the component is added, so the icon has its text and its streak service
    // before it is first enabled.
    streakIcon->SetActive(false);
    auto* icon = streakIcon->AddComponent<::shell::CoreStreakInGameIcon>();
    icon->multiplierText = TextAt(streakIcon, "Multiplier", {0.5f, 0.5f}, 0, 0, 140, 80, "x2", 54, kWhite);
    icon->multiplierText->settings.bold = true;
    icon->Construct(coreStreak);

    // The buttons are placed on the board's booster anchors (BoosterButtonPlacer), in the canvas's units.
    SceneObject* boosters = Child(canvas, "Boosters");
    boosters->GetComponent<RectTransform>()->StretchToParent();
    // The indices are fixed: 0 shuffle, 1 magnet, 2 cannon, the numbering BoosterAnchorPosition
    // uses too. PlaceOnAnchors goes by the same order.
    refs.boosters[0] = BuildBooster(boosters, PowerUpTypeEnum::Shuffle, "Shuffle", content::icons::Shuffle, -300);
    refs.boosters[1] = BuildBooster(boosters, PowerUpTypeEnum::Magnet, "Magnet", content::icons::Magnet, 0);
    refs.boosters[2] = BuildBooster(boosters, PowerUpTypeEnum::Cannon, "Cannon", content::icons::Cannon, 300);
    screen->PowerUps = boosters->GetHandle();
    screen->GamePlayScreen = canvas->GetHandle();

    // Two banners on the same spot, told apart by name, text and colour. The name also picks the
    // field that receives the handle; it is turned into a std::string for that test because
    // comparing two plain character pointers would compare addresses.
    for (const auto& [name, key, color] :
         {std::tuple{"HardBanner", "Level.Hard", kRed},
          std::tuple{"VeryHardBanner", "Level.VeryHard", Color{0.6f, 0.2f, 0.75f, 1}}}) {
        SceneObject* banner = Child(canvas, name);
        At(banner, {0.5f, 1}, 0, -230, 560, 90);
        Fill(banner, color, SpriteShape::RoundedRect, 45)->raycastTarget = false;
        SceneObject* label = Child(banner, "Label");
        label->GetComponent<RectTransform>()->StretchToParent();
        Translated(label, key, 48, kWhite)->settings.bold = true;
        (std::string(name) == "HardBanner" ? screen->HardLevelBanner : screen->VeryHardLevelBanner) =
            banner->GetHandle();
        banner->SetActive(false);
    }
    screen->CompleteScreen = BuildComplete(canvas, *screen, coreStreak)->GetHandle();
    // The soft revive's dimming, under the lose flow's screens.
    SceneObject* dark = Child(canvas, "DarkOverlay");
    dark->GetComponent<RectTransform>()->StretchToParent();
    // Fully transparent at first, so nothing is dimmed until the driver raises the alpha, with
    // 0.55 as its target. It takes no pointer hits and leaves the buttons below usable.
    Image* darkImage = Fill(dark, Color{0, 0, 0, 0}, SpriteShape::Rect);
    darkImage->raycastTarget = false;
    // Its driver is made inactive so that it wakes with its image set.
    SceneObject* driver = Child(canvas, "DarkOverlayDriver");
    driver->SetActive(false);
    auto* overlay = driver->AddComponent<shell::SoftReviveDarkSceneOverlay>();
    overlay->overlaySpriteRenderer = Handle<Image>(darkImage);
    overlay->targetAlpha = 0.55f;
    driver->SetActive(true);
    ReviveParts revive = BuildRevive(canvas, container);
    // The revive screen gets the same booster container as the main screen, so both act on one
    // object when they show or hide the boosters.
    revive.screen->PowerUps = boosters->GetHandle();
    Handle<shell::UISoftRevive> soft = BuildSoftRevive(canvas, container);
    refs.levelFailed = BuildLevelFailed(canvas, *lives, container.TryResolve<shell::ICoreStreakService>(), coreStreak);

    // Sits on the canvas and not on one of the lose screens, so it keeps running while all three
    // are hidden and can show them in turn.
    auto* flow = canvas->AddComponent<shell::LoseFlowUIHandler>();
    flow->ReviveScreen = revive.screen;
    flow->LevelFailedScreen = refs.levelFailed;
    flow->SoftReviveScreen = soft;
    // The screens are hidden only now, after they were built and connected while active. The soft
    // revive has its own Hide, while the others are switched off by their scene object.
    soft->Hide();
    revive.screen->gameObject()->SetActive(false);
    refs.levelFailed->gameObject()->SetActive(false);
    screen->CompleteScreen->SetActive(false);

    // Needs refs.boosters to be filled; an empty entry is skipped and that button would not follow
    // its anchor.
    PlaceOnAnchors(canvas, refs);
    auto* topBand = canvas->AddComponent<TopBandEdge>();
    // Found by the names given above, and a name that no longer matches is silently left out,
    // after which the board could slide under that widget. The icon and the banners are already
    // inactive here and are still collected.
    for (const char* widget : {"TopBar", "CoreStreakIcon", "HardBanner", "VeryHardBanner"})
        if (Transform* t = canvas->transform()->Find(widget))
            topBand->widgets.emplace_back(t->gameObject()->GetComponent<RectTransform>());
    refs.screen = Handle<shell::UIHandler>(screen);
    refs.loseFlow = Handle<shell::LoseFlowUIHandler>(flow);
    refs.revive = revive.screen;
    refs.lives = Handle<shell::UILives>(lives);
    return refs;
}

} // namespace content::gameplay
