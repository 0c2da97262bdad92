/*
 * Builds, in code, the object trees of the streak journey's windows: prompt, info, lost, win, the
 * stage with its path, and the card game, plus the event's tile and its lose-flow page.
 * AddStreakJourneyWindows registers each window's builder as a template under a path, then lists
 * the window types under those same paths. A builder lays objects out, hides what should appear
 * later and hands the parts to the window component as handles. Animator tracks and tutorial
 * callbacks find parts by object name, so a renamed Box must be renamed there too. Windows are
 * copies of a template, so whatever must point at one particular window is set up in a
 * buildTutorial callback that receives that window.
 */
#include "content/liveevents/streakjourney/StreakJourneyLooks.h"

#include "content/liveevents/LiveEventLooks.h"
#include "content/shell/UiParts.h"
#include "liveevents/core/LiveOpsDebug.h"
#include "liveevents/streakjourney/LoseFlowStepStreakJourney.h"
#include "liveevents/streakjourney/ui/UIStreakJourneyWindows.h"
#include "platform/core/Find.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/windows/UIRegistry.h"
#include "shell/windows/WindowType.h"

#include <cmath>

namespace content::liveevents {

using namespace platform;
using namespace platform::ui;
using namespace ::liveevents;
using content::shell::AddImage;
using content::shell::AddLabel;
using content::shell::Box;

namespace {
using namespace palette;
const Color kStone{0.42f, 0.45f, 0.55f, 1};
const Color kBack{0.26f, 0.33f, 0.62f, 1};
// The colours, shapes and names are parallel arrays indexed by the number of a CardSymbol (the
// builders cast the index with static_cast<CardSymbol>(s)). Change their order only together with
// each other and with that enum, or a card would show one symbol and count as another.
const Color kSymbolColors[3] = {{0.98f, 0.75f, 0.18f, 1}, {0.55f, 0.75f, 0.95f, 1}, {0.70f, 0.55f, 0.45f, 1}};
const SpriteShape kSymbolShapes[3] = {SpriteShape::Star, SpriteShape::Heart, SpriteShape::Circle};
const char* kSymbolNames[3] = {"Best", "Medium", "Worst"};

// One id object is created on first use and shared by the cards that carry it and by the tutorial
// step that looks for it, so both sides hold the same pointer as well as the same name.
std::shared_ptr<const Kettlevane::Essentials::UniqueSO> CardTutorialTarget() {
    static const auto id = std::make_shared<const Kettlevane::Essentials::UniqueSO>("SJ_MinigameTutorialCard");
    return id;
}

// The stage tutorial's highlight: the path on show and its gate.
std::shared_ptr<const Kettlevane::Essentials::UniqueSO> StageTutorialTarget() {
    static const auto id = std::make_shared<const Kettlevane::Essentials::UniqueSO>("SJ_StageTutorialPath");
    return id;
}

// Used on the three path layouts, the gate and the figure. They all carry one id, so the step's
// single rule covers the whole scene.
void MarkStageTutorialTarget(SceneObject* object) {
    object->AddComponent<Kettlevane::UITutorial::UITutorialTarget>()->uid = StageTutorialTarget();
}

std::string T(const std::string& key) {
    return LiveEventText(key);
}

// The stage badges all lie on the same spot and start hidden, so just one should be active at a
// time. Index i in window->stages holds the badge labelled i + 1: stages[0] reads "Stage 1".
void BuildPrompt(SceneObject& root) {
    SceneObject* panel = nullptr;
    auto* window = LiveEventWindow<UIStreakJourneyPromptWindow>(root, T("SJ_Title"), 900, 1100, &panel);
    for (int i = 0; i < kStreakJourneyMaxStages; ++i) {
        SceneObject* stage = Box(panel, "Stage" + std::to_string(i + 1), {0.5f, 1}, 0, -300, 300, 160);
        LiveEventFill(stage, kLava, SpriteShape::RoundedRect, 40);
        AddLabel(stage, "<b>Stage " + std::to_string(i + 1) + "</b>", 60, kText);
        stage->SetActive(false);
        // Appended in loop order, which is what ties an index in the list to its stage.
        window->stages.emplace_back(stage);
    }
    SceneObject* desc = Box(panel, "Desc", {0.5f, 0.5f}, 0, 0, 780, 360);
    window->descText = Handle<Text>(AddLabel(desc, "", 48, kText));
    window->joinButton = Handle<Button>(LiveEventWideButton(panel, "Join", T("SJ_Join"), kGreen, 150));
}

// Nothing here changes after building, so the window component needs no handles to its parts.
void BuildInfo(SceneObject& root) {
    SceneObject* panel = nullptr;
    LiveEventWindow<UIStreakJourneyInfoWindow>(root, T("SJ_Title"), 900, 1000, &panel, 16);
    AddLabel(Box(panel, "Body", {0.5f, 0.5f}, 0, 0, 780, 640), T("SJ_InfoBody"), 46, kText);
}

// The stage label is created empty and its handle stored, so its text can be set on each window;
// the body text is fixed at build time.
void BuildLost(SceneObject& root) {
    SceneObject* panel = nullptr;
    auto* window = LiveEventWindow<UIStreakJourneyLostWindow>(root, T("SJ_LostTitle"), 860, 860, &panel);
    window->stageText = Handle<Text>(AddLabel(Box(panel, "Stage", {0.5f, 1}, 0, -260, 700, 120), "", 64, kGold));
    AddLabel(Box(panel, "Body", {0.5f, 0.5f}, 0, -20, 760, 240), T("SJ_LostBody"), 46, kText);
    // A closure's handle would keep pointing at the template: the button closes as a close button of each copy.
    window->_closeButtons.emplace_back(LiveEventWideButton(panel, "Ok", T("SJ_Continue"), kGreen, 120));
}

// Has an icon for each card symbol on one spot, all hidden, and an empty row for the reward cells.
// The cells are not part of the template: makeIcon builds them in a live window.
void BuildWin(SceneObject& root) {
    SceneObject* panel = nullptr;
    auto* window = LiveEventWindow<UIStreakJourneyWinWindow>(root, T("SJ_WinTitle"), 900, 1000, &panel, 18);
    for (int s = 0; s < 3; ++s) {
        SceneObject* icon = Box(panel, std::string("Symbol") + kSymbolNames[s], {0.5f, 1}, 0, -320, 220, 220);
        LiveEventFill(icon, kSymbolColors[s], kSymbolShapes[s]);
        icon->SetActive(false);
        // Each icon is stored with its symbol, so it can be picked by symbol and not by its
        // position in the list.
        window->winSymbols.push_back({static_cast<CardSymbol>(s), icon->GetHandle()});
    }
    // The reward's icons, flown to their counters by Claim.
    SceneObject* rewards = Box(panel, "Rewards", {0.5f, 0.5f}, 0, -100, 800, 260);
    SceneObject* grid = Box(rewards, "Grid", {0.5f, 0.5f}, 0, 0, 800, 260);
    auto* layout = grid->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 30;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // The layout group only places the reward cells: with control and forced expansion off, a cell
    // keeps the size it was built with, and a few cells stay together in the middle instead of
    // spreading over the 800 units.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    Button* claim = LiveEventWideButton(panel, "Claim", T("SJ_Claim"), kGreen, 120);
    window->rewardsPanel.parent = rewards->GetHandle();
    window->rewardsPanel.grid = grid->GetHandle();
    window->rewardsPanel.claimButtonParent = Handle<Transform>(claim->gameObject()->transform());
    window->rewardsPanel.claimButton = Handle<Button>(claim);
    // Captures nothing, so every copy of the window can use the same function without reaching
    // back into the template.
    window->makeIcon = [](SceneObject& g) { return BuildLiveEventRewardCell(g, 200, kText); };
    window->distributor = &LiveEventDistributor;
}

// The path's animations. Platforms: gold once the figure has reached them (it pops in on arrival), pressed down as
// the figure jumps off and settled a little lower once left behind.
std::shared_ptr<const render::AnimatorController> PlatformController() {
    // Active_Idle is the one state that hides the Gold child; Jump leaves it as it is. Jump ends
    // at scale 0.92 and Inactive_Idle holds 0.92, so a platform left behind does not snap when it
    // goes from one to the other. In the same way Gold ends at 1, where Gold_Idle stays. Keep
    // these end values equal when tuning.
    static const auto c = LiveEventAnimController(
        "StreakJourneyPlatform",
        {LiveEventAnimState(
             "Active_Idle", 0.1f,
             {LiveEventScaleTrack("", {LiveEventKey(0, 1), LiveEventKey(1, 1)}), LiveEventActiveTrack("Gold", false)}),
         LiveEventAnimState("Inactive_Idle", 0.1f,
                            {LiveEventScaleTrack("", {LiveEventKey(0, 0.92f, 0.92f), LiveEventKey(1, 0.92f, 0.92f)}),
                             LiveEventScaleTrack("Gold", {LiveEventKey(0, 1), LiveEventKey(1, 1)}),
                             LiveEventActiveTrack("Gold", true)}),
         LiveEventAnimState("Jump", 0.35f,
                            {LiveEventScaleTrack("", {LiveEventKey(0, 1), LiveEventKey(0.4f, 1.08f, 0.8f),
                                                      LiveEventKey(1, 0.92f, 0.92f)})}),
         LiveEventAnimState("Gold", 0.45f,
                            {LiveEventActiveTrack("Gold", true),
                             LiveEventScaleTrack("Gold", {LiveEventKey(0, 0.2f, 0.2f), LiveEventKey(0.6f, 1.12f, 1.12f),
                                                          LiveEventKey(1, 1)}),
                             LiveEventScaleTrack("", {LiveEventKey(0, 1.06f, 0.86f), LiveEventKey(1, 1)})}),
         LiveEventAnimState("Gold_Idle", 0.1f,
                            {LiveEventScaleTrack("", {LiveEventKey(0, 1), LiveEventKey(1, 1)}),
                             LiveEventScaleTrack("Gold", {LiveEventKey(0, 1), LiveEventKey(1, 1)}),
                             LiveEventActiveTrack("Gold", true)})});
    return c;
}
// The figure breathes while it stands, crouches before a jump and stretches in the air, lands with a squash and
// shrinks into the gate.
std::shared_ptr<const render::AnimatorController> FigureController() {
    // Jump and Arrive end at scale 1, where Idle begins, so the figure returns to standing without
    // a visible step. ArriveGate ends at 0 in both directions: the object stays active but has no
    // size until another state sets its scale again.
    static const auto c = LiveEventAnimController(
        "StreakJourneyFigure",
        {LiveEventAnimState(
             "Idle", 1.6f,
             {LiveEventScaleTrack("", {LiveEventKey(0, 1), LiveEventKey(0.5f, 1.03f, 0.97f), LiveEventKey(1, 1)})},
             true),
         LiveEventAnimState("Jump", 1.25f,
                            {LiveEventScaleTrack("", {LiveEventKey(0, 1), LiveEventKey(0.16f, 1.18f, 0.78f),
                                                      LiveEventKey(0.3f, 0.88f, 1.16f),
                                                      LiveEventKey(0.7f, 0.95f, 1.06f), LiveEventKey(1, 1)})}),
         LiveEventAnimState("Arrive", 0.3f,
                            {LiveEventScaleTrack("", {LiveEventKey(0, 1.2f, 0.8f), LiveEventKey(0.6f, 0.96f, 1.04f),
                                                      LiveEventKey(1, 1)})}),
         LiveEventAnimState(
             "ArriveGate", 0.4f,
             {LiveEventScaleTrack("", {LiveEventKey(0, 1.1f, 0.9f), LiveEventKey(0.3f, 1), LiveEventKey(1, 0, 0)})})});
    return c;
}
// The gate lights up as it opens and flares as the view zooms into it.
std::shared_ptr<const render::AnimatorController> GateController() {
    // The helper's result is copied into a controller that can still be changed, a trigger is
    // added, and the finished controller is handed out as const. The static runs this once, so the
    // parameter and the transition are not added again for later gates. Both Open and Transition
    // switch the glow on, so the flare shows even if the gate was still in Closed.
    static const auto c = [] {
        auto controller = std::make_shared<render::AnimatorController>(*LiveEventAnimController(
            "StreakJourneyGate",
            {LiveEventAnimState("Closed", 0.1f,
                                {LiveEventScaleTrack("", {LiveEventKey(0, 1), LiveEventKey(1, 1)}),
                                 LiveEventActiveTrack("MiniGameArea/Glow", false)}),
             LiveEventAnimState(
                 "Open", 0.5f,
                 {LiveEventActiveTrack("MiniGameArea/Glow", true),
                  LiveEventScaleTrack("MiniGameArea/Glow", {LiveEventKey(0, 0.2f, 0.2f), LiveEventKey(0.7f, 1.1f, 1.1f),
                                                            LiveEventKey(1, 1)}),
                  LiveEventScaleTrack("", {LiveEventKey(0, 1), LiveEventKey(0.5f, 1.08f, 1.08f), LiveEventKey(1, 1)})}),
             LiveEventAnimState(
                 "Transition", 0.75f,
                 {LiveEventActiveTrack("MiniGameArea/Glow", true),
                  LiveEventScaleTrack("MiniGameArea/Glow",
                                      {LiveEventKey(0, 1), LiveEventKey(0.5f, 1.2f, 1.2f), LiveEventKey(1, 1)})})}));
        controller->parameters.push_back({"Transition", render::AnimatorControllerParameterType::Trigger});
        // The transition starts from any state as soon as the trigger is set. The state and the
        // trigger share the name "Transition": the first string picks the target state, the one in
        // the condition names the parameter.
        controller->layers.front().anyStateTransitions.push_back(
            {"Transition", {{render::AnimatorConditionMode::If, "Transition"}}});
        return std::shared_ptr<const render::AnimatorController>(controller);
    }();
    return c;
}
// The stage's title cheers each win, more for the last one.
std::shared_ptr<const render::AnimatorController> StageController() {
    // The tracks address "Content/Title" from the object that holds the animator, so this
    // controller only works on the stage window's root. All states drive the same title, which
    // ends each cheer back at scale 1.
    static const auto c = LiveEventAnimController(
        "StreakJourneyStage",
        {LiveEventAnimState("Idle", 0.1f,
                            {LiveEventScaleTrack("Content/Title", {LiveEventKey(0, 1), LiveEventKey(1, 1)})}),
         LiveEventAnimState("OneWin", 0.5f,
                            {LiveEventScaleTrack("Content/Title", {LiveEventKey(0, 1), LiveEventKey(0.4f, 1.12f, 1.12f),
                                                                   LiveEventKey(1, 1)})}),
         LiveEventAnimState(
             "FinalWin", 0.8f,
             {LiveEventScaleTrack("Content/Title", {LiveEventKey(0, 1), LiveEventKey(0.3f, 1.22f, 1.22f),
                                                    LiveEventKey(0.6f, 0.96f, 0.96f), LiveEventKey(1, 1)})})});
    return c;
}
// A card turns over: its back narrows to nothing, then the face widens from nothing (the others at the match a
// little slower).
std::shared_ptr<const render::AnimatorController> CardBackController() {
    // Pressed takes the width from 1 to 0 and keeps the height at 1, which looks like a card
    // turning on its upright axis. Its length is the card's own FlipDuration, the same constant as
    // the face's Activate, so both halves of the turn stay in step with the card's code if the
    // constant changes.
    static const auto c = LiveEventAnimController(
        "StreakJourneyCardBack",
        {LiveEventAnimState("Idle", 0.1f, {LiveEventScaleTrack("", {LiveEventKey(0, 1), LiveEventKey(1, 1)})}),
         LiveEventAnimState("Pressed", UIStreakJourneyMiniGameCard::FlipDuration,
                            {LiveEventScaleTrack("", {LiveEventKey(0, 1), LiveEventKey(1, 0, 1)})})});
    return c;
}
// The face's half of the turn: it starts with width 0 and full height, just where the back's
// Pressed state ends. Activate swells a little past full size before settling, while
// ActivateFlipAll widens straight to 1.
std::shared_ptr<const render::AnimatorController> CardFaceController() {
    static const auto c = LiveEventAnimController(
        "StreakJourneyCardFace",
        {LiveEventAnimState("Idle", 0.1f, {LiveEventScaleTrack("", {LiveEventKey(0, 1), LiveEventKey(1, 1)})}),
         LiveEventAnimState(
             "Activate", UIStreakJourneyMiniGameCard::FlipDuration,
             {LiveEventScaleTrack("", {LiveEventKey(0, 0, 1), LiveEventKey(0.7f, 1.08f, 1.04f), LiveEventKey(1, 1)})}),
         LiveEventAnimState("ActivateFlipAll", 0.25f,
                            {LiveEventScaleTrack("", {LiveEventKey(0, 0, 1), LiveEventKey(1, 1)})})});
    return c;
}

// The path's animators keep their state when the tutorial lifts a part in front of its dimmed layer (moving an
// object re-enables it).
Handle<render::Animator> AddPathAnimator(SceneObject* object, std::shared_ptr<const render::AnimatorController> c) {
    auto* animator = object->AddComponent<render::Animator>(std::move(c));
    animator->keepAnimatorStateOnDisable = true;
    return Handle<render::Animator>(animator);
}

// The path climbs from the bottom in a zigzag towards the gate at the top.
Vector3 PlatformPlace(int i, int count) {
    // Spreads the platforms evenly over 1100 units, so whatever the count, the first stands at y
    // -700 and the last at 400, just below the gate at 620. With 4 platforms the step is 1100 / 3,
    // about 367; with 6 it is 220, giving -700, -480, -260, -40, 180 and 400. The max keeps a
    // count of 1 from dividing by zero.
    const float step = 1100.0f / static_cast<float>(std::max(1, count - 1));
    // The start platform is centred; after it odd ones go to x 200 and even ones to -200. Platform
    // 3 of 6 stands at (200, -40).
    return {(i % 2 == 0 ? -1.0f : 1.0f) * (i == 0 ? 0.0f : 200.0f), -700.0f + step * static_cast<float>(i), 0};
}

// Creation order is drawing order among siblings: sky, content, the buttons, then the tutorial
// layer, and the blocker last so that it lies over all the rest. Insert new parts with that in
// mind.
void BuildStage(SceneObject& root) {
    // One below the card game's 15, so the game that grows out of the gate is drawn over the
    // stage.
    root.AddComponent<Canvas>()->SetSortingOrder(14);
    content::shell::FitToScreen(&root);
    EnsureRectTransform(&root)->StretchToParent();
    auto* window = root.AddComponent<UIStreakJourneyStageWindow>();
    SceneObject* sky = CreateUiObject("Sky", &root);
    sky->GetComponent<RectTransform>()->StretchToParent();
    LiveEventFill(sky, {0.12f, 0.10f, 0.16f, 1}, SpriteShape::Rect);
    SceneObject* content = Box(&root, "Content", {0.5f, 0.5f}, 0, 0, 1080, 1920);
    window->content = Handle<Transform>(content->transform());
    AddLabel(Box(content, "Title", {0.5f, 1}, 0, -110, 900, 120), "<b>" + T("SJ_Title") + "</b>", 72, kGold);
    // The animator sits on the root and not on the title, because the controller's tracks start at
    // "Content/Title".
    window->stageAnimator = AddPathAnimator(&root, StageController());
    // The stage opens as the other windows do, its path growing into place over the sky.
    content::shell::AddWindowOpenAnimation(
        root, {LiveEventScaleTrack(
                  "Content", {LiveEventKey(0, 0.9f, 0.9f), LiveEventKey(0.7f, 1.02f, 1.02f), LiveEventKey(1, 1)})});
    // One complete path is built for each supported length, and all of them start inactive. The
    // gate and the figure are created once, outside this loop, and serve whichever path is shown.
    // A new length needs an entry here.
    for (int count : {4, 5, 6}) {
        SceneObject* layoutObject = Box(content, "Layout" + std::to_string(count), {0.5f, 0.5f}, 0, 0, 1080, 1920);
        auto* layout = layoutObject->AddComponent<UIStreakJourneyLayout>();
        for (int i = 0; i < count; ++i) {
            const Vector3 at = PlatformPlace(i, count);
            SceneObject* p = Box(layoutObject, "Platform" + std::to_string(i), {0.5f, 0.5f}, at.x, at.y, 260, 90);
            LiveEventFill(p, kStone, SpriteShape::RoundedRect, 40);
            // The controller's tracks look for a child called "Gold". It covers the stone exactly
            // and starts hidden; its raycast is off, so it does not catch taps.
            SceneObject* gold = Box(p, "Gold", {0.5f, 0.5f}, 0, 0, 260, 90);
            LiveEventFill(gold, kGold, SpriteShape::RoundedRect, 40)->raycastTarget = false;
            gold->SetActive(false);
            auto* platformComponent = p->AddComponent<UIStreakJourneyPlatform>();
            platformComponent->anim = AddPathAnimator(p, PlatformController());
            platformComponent->texts = {
                Handle<Text>(AddLabel(Box(p, "Number", {0.5f, 0.5f}, 0, 0, 200, 80), "", 50, kText))};
            // The rim's notch on the side the platform faces: up at first, towards the next stand once passed.
            SceneObject* facing = Box(p, "Facing", {0.5f, 0.5f}, 0, 45, 34, 34);
            LiveEventFill(facing, kText, SpriteShape::Circle)->raycastTarget = false;
            platformComponent->facingMark = Handle<Transform>(facing->transform());
            // The platform measures 260 by 90, so 45 is its half height, the same as the mark's
            // starting offset, and 118 stays 12 units inside its half width of 130.
            platformComponent->facingReach = {118, 45};
            // Where the figure stands. The figure is 150 high, so one centred 120 above the
            // platform's middle has its feet at 120 - 75 = 45, right on the platform's upper edge.
            SceneObject* stand = Box(p, "Stand", {0.5f, 0.5f}, 0, 120, 10, 10);
            platformComponent->playerPoint = Handle<Transform>(stand->transform());
            // Appended from the bottom up, so the index in the list is the platform's place on the
            // path, with 0 as the start.
            layout->_platforms.emplace_back(platformComponent);
        }
        MarkStageTutorialTarget(layoutObject);
        layoutObject->SetActive(false);
        window->layouts.emplace_back(layout);
    }
    SceneObject* gateObject = Box(content, "Gate", {0.5f, 0.5f}, 0, 620, 340, 360);
    LiveEventFill(gateObject, kLava, SpriteShape::RoundedRect, 120);
    // "MiniGameArea" and its child "Glow" form the path that the gate's tracks use; the area is
    // also handed to the gate as miniGameContent.
    SceneObject* area = Box(gateObject, "MiniGameArea", {0.5f, 0.5f}, 0, 0, 200, 240);
    LiveEventFill(area, {0.08f, 0.06f, 0.1f, 1}, SpriteShape::RoundedRect, 80);
    SceneObject* glow = Box(area, "Glow", {0.5f, 0.5f}, 0, 0, 170, 210);
    LiveEventFill(glow, {1.0f, 0.86f, 0.45f, 0.85f}, SpriteShape::RoundedRect, 70)->raycastTarget = false;
    glow->SetActive(false);
    auto* gate = gateObject->AddComponent<UIStreakJourneyGate>();
    gate->animtor = AddPathAnimator(gateObject, GateController());
    gate->miniGameContent = Handle<Transform>(area->transform());
    window->gate = Handle<UIStreakJourneyGate>(gate);
    MarkStageTutorialTarget(gateObject);
    // Created after the layouts and the gate, so the figure is drawn in front of them, and
    // directly under Content, so it can pass from platform to platform and into the gate without
    // changing its parent.
    SceneObject* figure = Box(content, "Figure", {0.5f, 0.5f}, 0, 0, 110, 150);
    LiveEventFill(figure, {0.95f, 0.95f, 0.97f, 1}, SpriteShape::RoundedRect, 50);
    LiveEventFill(Box(figure, "Face", {0.5f, 1}, 0, -40, 60, 60), kLava, SpriteShape::Circle)->raycastTarget = false;
    auto* figureComponent = figure->AddComponent<UIStreakJourneyPlayer>();
    figureComponent->animator = AddPathAnimator(figure, FigureController());
    window->player = Handle<UIStreakJourneyPlayer>(figureComponent);
    MarkStageTutorialTarget(figure);
    SceneObject* info = Box(&root, "Info", {0, 1}, 90, -110, 110, 110);
    LiveEventFill(info, kBack, SpriteShape::Circle);
    AddLabel(info, "<b>i</b>", 70, kText);
    window->infoButtons = {Handle<Button>(content::shell::AddPressableButton(info))};
    SceneObject* close = Box(&root, "Close", {1, 1}, -90, -110, 110, 110);
    LiveEventFill(close, {0.90f, 0.28f, 0.30f, 1}, SpriteShape::RoundedRect, 36);
    LiveEventFill(Box(close, "X", {0.5f, 0.5f}, 0, 0, 60, 60), kText, SpriteShape::Cross)->raycastTarget = false;
    // This assigns the whole list, so it has to come before the tap area is appended below; the
    // other way round the tap area would be dropped from it.
    window->_closeButtons = {Handle<Button>(content::shell::AddPressableButton(close))};
    SceneObject* tap = Box(&root, "TapToContinue", {0.5f, 0}, 0, 160, 900, 100);
    AddLabel(tap, T("SJ_Continue"), 52, kText);
    // The tap area counts as a close button as well, so it closes the window just as the cross
    // does. It stays hidden until something activates it through tapToContinue.
    window->_closeButtons.emplace_back(tap->AddComponent<Button>());
    tap->SetActive(false);
    window->tapToContinue = tap->GetHandle();
    // The first visit's tutorial: the path and its gate in front of a dimmed layer, how many wins in a row the
    // stage asks for, and a button to go on.
    SceneObject* tutorial = CreateUiObject("Tutorial", &root);
    tutorial->GetComponent<RectTransform>()->StretchToParent();
    SceneObject* group = CreateUiObject("Continue", tutorial);
    group->GetComponent<RectTransform>()->StretchToParent();
    LiveEventFill(group, {0, 0, 0, 0.7f}, SpriteShape::Rect);
    // The highlighted parts are lifted into Foreground. It is created after the dimming fill and
    // before the bubble, so they show brightly above the dimmed layer but never cover the text.
    CreateUiObject("Foreground", group)->GetComponent<RectTransform>()->StretchToParent();
    // Below the start platform; a tap anywhere goes on (the layer is the continue button).
    SceneObject* bubble = Box(group, "Bubble", {0.5f, 0}, 0, 115, 980, 200);
    // With its raycast off the bubble lets a tap through to the layer behind it, which holds the
    // button.
    LiveEventFill(bubble, kBack, SpriteShape::RoundedRect, 50)->raycastTarget = false;
    Text* tutorialText = AddLabel(Box(bubble, "Text", {0.5f, 1}, 0, -70, 920, 120), "", 40, kText);
    // The helper is put on the label's own object, which is why the callback below looks for it at
    // "Bubble/Text/Label".
    tutorialText->gameObject()->AddComponent<UIStreakJourneyLocalizationHelper>()->text = Handle<Text>(tutorialText);
    AddLabel(Box(bubble, "Hint", {0.5f, 0}, 0, 32, 920, 50), T("SJ_Continue"), 34, kGold);
    group->AddComponent<Button>();
    group->SetActive(false);
    // Adds the tutorial's step and sequence to one live window and captures nothing: every part is
    // looked up by name under w, so the handles point into that copy and not into the template.
    // Run it once for a window, since each run adds another step and sequence.
    window->buildTutorial = [](UIStreakJourneyStageWindow& w) {
        Transform* tutorialObject = w.transform()->Find("Tutorial");
        Transform* groupObject = tutorialObject ? tutorialObject->Find("Continue") : nullptr;
        Transform* ok = groupObject;
        Transform* label = groupObject ? groupObject->Find("Bubble/Text/Label") : nullptr;
        // If a part is not found, nothing is added and w.tutorials stays as it was, so the window
        // simply has no tutorial.
        if (!ok || !label) return;
        auto* step = tutorialObject->gameObject()->AddComponent<Kettlevane::UITutorial::UITutorialStep>();
        step->targetRules = {StageTutorialTarget()};
        step->tutorialGroup = Handle<Transform>(groupObject);
        step->tutorialForeground = Handle<Transform>(groupObject->Find("Foreground"));
        // The button's closure keeps a handle and checks it on each tap, because it may outlive
        // the step; a plain pointer could then dangle.
        Handle<Kettlevane::UITutorial::UITutorialStep> stepHandle(step);
        if (auto* button = ok->gameObject()->GetComponent<Button>()) {
            step->tapToContinueBtn = Handle<Button>(button);
            button->onClick.Subscribe([stepHandle] {
                if (auto* s = stepHandle.Get()) s->CompleteStep();
            });
        }
        // The text is filled as the step shows, from the journey the window is bound to.
        Handle<UIStreakJourneyLocalizationHelper> helper(
            label->gameObject()->GetComponent<UIStreakJourneyLocalizationHelper>());
        Handle<UIStreakJourneyStageWindow> windowHandle(&w);
        // The listener also works through handles and does nothing if the label or the window is
        // gone. Construct has to come first, as it gives the helper the journey whose numbers the
        // text is made from.
        step->onStepStarted.event->AddListener([helper, windowHandle] {
            UIStreakJourneyLocalizationHelper* h = helper.Get();
            UIStreakJourneyStageWindow* owner = windowHandle.Get();
            if (!h || !owner) return;
            h->Construct(owner->TypedManager());
            h->TutorialBeatLevels();
        });
        // A sequence of a single step; the window reaches it through w.tutorials.
        auto* sequence = tutorialObject->gameObject()->AddComponent<Kettlevane::UITutorial::UITutorialSequence>();
        sequence->steps = {stepHandle};
        w.tutorials = Handle<Kettlevane::UITutorial::UITutorialSequence>(sequence);
    };
    // Fully transparent but still a raycast target, unlike the decorative fills. While active it
    // lies over the whole window and swallows taps; it starts inactive so that the window can be
    // used.
    SceneObject* blocker = CreateUiObject("Blocker", &root);
    blocker->GetComponent<RectTransform>()->StretchToParent();
    LiveEventFill(blocker, {0, 0, 0, 0}, SpriteShape::Rect);
    blocker->SetActive(false);
    window->blocker = blocker->GetHandle();
}

// Lays out twelve cards, each with a back and all three possible faces, above one progress row for
// each symbol. No symbol is dealt here: the faces are all hidden, and which one a card shows is
// decided on the live window.
void BuildMiniGame(SceneObject& root) {
    root.AddComponent<Canvas>()->SetSortingOrder(15);
    content::shell::FitToScreen(&root);
    EnsureRectTransform(&root)->StretchToParent();
    auto* window = root.AddComponent<UIStreakJourneyMiniGameWindow>();
    SceneObject* content = Box(&root, "Content", {0.5f, 0.5f}, 0, 0, 1080, 1920);
    const Color kTable{0.10f, 0.08f, 0.14f, 1};
    LiveEventFill(content, kTable, SpriteShape::Rect);
    // The card game grows out of the stage's gate by itself (its content is tweened): its opening spreads the
    // table's colour over the whole screen, around the reference shape, and brings its title in. The backdrop is
    // the content's first child, so it stays under the cards wherever the content moves.
    LiveEventFill(Box(content, "Backdrop", {0.5f, 0.5f}, 0, 0, 3 * 1080, 3 * 1920), kTable, SpriteShape::Rect);
    // The tracks name "Content/Backdrop" and "Content/Title", so the opening fades and scales
    // those two and leaves the content's own transform to the tween that moves it.
    content::shell::AddWindowOpenAnimation(
        root, {{"Content/Backdrop", render::AnimatedProperty::ColorAlpha, {LiveEventKey(0, 0), LiveEventKey(1, 1)}},
               LiveEventScaleTrack("Content/Title", {LiveEventKey(0, 0.6f, 0.6f), LiveEventKey(0.7f, 1.08f, 1.08f),
                                                     LiveEventKey(1, 1)})});
    window->content = Handle<Transform>(content->transform());
    AddLabel(Box(content, "Title", {0.5f, 1}, 0, -150, 900, 120), "<b>" + T("SJ_MinigameTitle") + "</b>", 64, kGold);
    // Four columns and three rows, filled from the top left. The column is i % 4 and the row i / 4
    // in whole numbers: card 7 gets column 3 and row 1, so x = -345 + 230 * 3 = 345 and y = 420 -
    // 290 = 130.
    for (int i = 0; i < 12; ++i) {
        const float x = -345.0f + 230.0f * static_cast<float>(i % 4);
        const float y = 420.0f - 290.0f * static_cast<float>(i / 4);
        SceneObject* cardObject = Box(content, "Card" + std::to_string(i), {0.5f, 0.5f}, x, y, 200, 260);
        // Created first, so it lies under the back and the faces and only a rim of 15 units shows
        // around the card. At 230 by 290 it is exactly as large as the grid's spacing, so the rims
        // of neighbours touch but do not overlap.
        SceneObject* highlight = Box(cardObject, "Highlight", {0.5f, 0.5f}, 0, 0, 230, 290);
        LiveEventFill(highlight, kGold, SpriteShape::RoundedRect, 40)->raycastTarget = false;
        SceneObject* back = Box(cardObject, "Back", {0.5f, 0.5f}, 0, 0, 200, 260);
        LiveEventFill(back, kBack, SpriteShape::RoundedRect, 30);
        LiveEventFill(Box(back, "Mark", {0.5f, 0.5f}, 0, 0, 80, 80), {1, 1, 1, 0.35f}, SpriteShape::Ring)
            ->raycastTarget = false;
        auto* card = cardObject->AddComponent<UIStreakJourneyMiniGameCard>();
        // Every card carries a face for each symbol, stored with that symbol, so any card can be
        // given any symbol without building new objects. The faces take no raycasts; taps are
        // meant for the back.
        for (int s = 0; s < 3; ++s) {
            SceneObject* face = Box(cardObject, std::string("Face") + kSymbolNames[s], {0.5f, 0.5f}, 0, 0, 200, 260);
            LiveEventFill(face, {0.95f, 0.93f, 0.88f, 1}, SpriteShape::RoundedRect, 30)->raycastTarget = false;
            LiveEventFill(Box(face, "Symbol", {0.5f, 0.5f}, 0, 0, 130, 130), kSymbolColors[s], kSymbolShapes[s])
                ->raycastTarget = false;
            face->SetActive(false);
            card->types.push_back(
                {static_cast<CardSymbol>(s), face->GetHandle(),
                 Handle<render::Animator>(face->AddComponent<render::Animator>(CardFaceController()))});
        }
        // All twelve cards get the same id, so the id alone does not single out the tutorial's
        // card; UIStreakJourneyTutorialTargetCard::TargetIndex does, as TapFirstFaceDownCard also
        // shows.
        auto* target = cardObject->AddComponent<UIStreakJourneyTutorialTargetCard>();
        target->uid = CardTutorialTarget();
        target->foregroundType = Kettlevane::UITutorial::ForegroundType::Move;
        card->tutorialTargetCard = Handle<UIStreakJourneyTutorialTargetCard>(target);
        card->back = back->GetHandle();
        card->buttonAnimator = Handle<render::Animator>(back->AddComponent<render::Animator>(CardBackController()));
        card->highlight = highlight->GetHandle();
        // The button is on the back and not on the card object, so it is the back that has to be
        // tapped.
        card->button = Handle<Button>(back->AddComponent<Button>());
        highlight->SetActive(false);
        window->cards.emplace_back(card);
    }
    // Lights in each row, one entry per symbol in the order of the symbol arrays.
    const int pips[3] = {3, 3, 3};
    for (int s = 0; s < 3; ++s) {
        // The rows stand 430, 310 and 190 units above the bottom edge: 120 apart and 100 high,
        // which leaves gaps of 20.
        SceneObject* row =
            Box(content, std::string("Progress") + kSymbolNames[s], {0.5f, 0}, 0, 430 - 120.0f * s, 900, 100);
        LiveEventFill(row, {0, 0, 0, 0.35f}, SpriteShape::RoundedRect, 40);
        LiveEventFill(Box(row, "Icon", {0, 0.5f}, 70, 0, 80, 80), kSymbolColors[s], kSymbolShapes[s]);
        auto* progress = row->AddComponent<UIStreakJourneyMiniGameProgress>();
        progress->symbol = static_cast<CardSymbol>(s);
        for (int p = 0; p < pips[s]; ++p) {
            // The dim circle always shows; its lit twin "On" starts hidden on top of it. The pips
            // lie at x -140, -30 and 80, and actives lists them from left to right, so lighting
            // the first n entries fills the row from the left.
            SceneObject* pipBack = Box(row, "Pip" + std::to_string(p), {0.5f, 0.5f}, -140 + 110.0f * p, 0, 70, 70);
            LiveEventFill(pipBack, {1, 1, 1, 0.2f}, SpriteShape::Circle);
            SceneObject* pip = Box(pipBack, "On", {0.5f, 0.5f}, 0, 0, 70, 70);
            LiveEventFill(pip, kSymbolColors[s], SpriteShape::Circle);
            pip->SetActive(false);
            progress->actives.emplace_back(pip);
        }
        progress->rewardText = Handle<Text>(AddLabel(Box(row, "Reward", {1, 0.5f}, -120, 0, 200, 80), "", 52, kText));
        window->progresses.emplace_back(progress);
    }
    // The first game's tutorial: a dimmed layer with its text, card 7 brought in front of it.
    SceneObject* tutorial = CreateUiObject("Tutorial", content);
    tutorial->GetComponent<RectTransform>()->StretchToParent();
    SceneObject* group = CreateUiObject("Group", tutorial);
    group->GetComponent<RectTransform>()->StretchToParent();
    LiveEventFill(group, {0, 0, 0, 0.65f}, SpriteShape::Rect);
    AddLabel(Box(group, "Text", {0.5f, 0}, 0, 600, 900, 160), "<b>" + T("SJ_MinigameTutorial") + "</b>", 56, kText);
    // The last child of the group, so a card moved into it is above both the dimmed layer and the
    // text and can still be tapped, while the layer covers the other cards.
    CreateUiObject("Foreground", group)->GetComponent<RectTransform>()->StretchToParent();
    group->SetActive(false);
    // Works on the window it is given, like the stage's callback, and gives up without changes if
    // the group is not found. The dimmed layer has no button here and the step gets no
    // tapToContinueBtn: the player is meant to tap the card itself.
    window->buildTutorial = [](UIStreakJourneyMiniGameWindow& w) {
        Transform* tutorialObject = w.transform()->Find("Content/Tutorial");
        Transform* groupObject = tutorialObject ? tutorialObject->Find("Group") : nullptr;
        if (!groupObject) return;
        auto* step = tutorialObject->gameObject()->AddComponent<Kettlevane::UITutorial::UITutorialStep>();
        step->targetRules = {CardTutorialTarget()};
        step->tutorialGroup = Handle<Transform>(groupObject);
        step->tutorialForeground = Handle<Transform>(groupObject->Find("Foreground"));
        auto* sequence = tutorialObject->gameObject()->AddComponent<Kettlevane::UITutorial::UITutorialSequence>();
        sequence->steps = {Handle<Kettlevane::UITutorial::UITutorialStep>(step)};
        w.tutorials = Handle<Kettlevane::UITutorial::UITutorialSequence>(sequence);
    };
    SceneObject* blocker = CreateUiObject("Blocker", &root);
    blocker->GetComponent<RectTransform>()->StretchToParent();
    LiveEventFill(blocker, {0, 0, 0, 0}, SpriteShape::Rect);
    blocker->SetActive(false);
    window->blocker = blocker->GetHandle();
}

} // namespace

// The paths in the table and in the entries below must match letter by letter, as they are what
// links a window type to its builder.
void AddStreakJourneyWindows(Kettlevane::Windows::UIRegistry& registry) {
    const std::pair<const char*, void (*)(SceneObject&)> templates[] = {
        {"StreakJourney/Prompt", BuildPrompt}, {"StreakJourney/Info", BuildInfo},
        {"StreakJourney/Lost", BuildLost},     {"StreakJourney/Win", BuildWin},
        {"StreakJourney/Stage", BuildStage},   {"StreakJourney/Minigame", BuildMiniGame}};
    for (const auto& [path, build] : templates)
        Templates::RegisterIfMissing(path, build);
    AddLiveEventEntry<UIStreakJourneyPromptWindow>(registry, "StreakJourney/Prompt");
    AddLiveEventEntry<UIStreakJourneyInfoWindow>(registry, "StreakJourney/Info");
    AddLiveEventEntry<UIStreakJourneyLostWindow>(registry, "StreakJourney/Lost");
    AddLiveEventEntry<UIStreakJourneyWinWindow>(registry, "StreakJourney/Win");
    // Every stage has its own window ids, but they all share one stage template and one card game
    // template. What differs between stages is therefore set on the live window and not here.
    for (int stage = 0; stage < kStreakJourneyMaxStages; ++stage) {
        AddLiveEventEntry<UIStreakJourneyStageWindow>(registry, "StreakJourney/Stage",
                                                      StreakJourneyManager::StageWindowId(stage));
        AddLiveEventEntry<UIStreakJourneyMiniGameWindow>(registry, "StreakJourney/Minigame",
                                                         StreakJourneyManager::MiniGameWindowId(stage));
    }
}

namespace {
// The journey's tile, bound to the running journey when there is one.
struct StreakJourneyWidgetBuilder {
    // The manager is looked up anew on each call, so a tile built later sees the journey that is
    // running then. Without one the tile is still built and returned, only not bound.
    UILiveOpsWidgetButton* operator()(SceneObject& row) const {
        LiveOpsManager* manager = LiveOpsManagerNamed(StreakJourneyManager::EVENT_ID)();
        auto parts = BuildLiveEventWidget(&row, "StreakJourneyWidget", T("SJ_Title"), kLava, [](SceneObject& tile) {
            return tile.AddComponent<UIStreakJourneyWidgetButton>();
        });
        LiveEventFill(Box(parts.icon, "Flame", {0.5f, 0.5f}, 0, 0, 60, 60), kGold, SpriteShape::Star)->raycastTarget =
            false;
        if (manager) parts.widget->Construct(manager);
        return parts.widget;
    }
};
} // namespace

// Can be called repeatedly: target<> gives a non-null pointer only when the stored callable has
// exactly this type, so a builder already in the shared list is recognised and not added twice.
// That is why the builder is a named struct and not a lambda.
void AddStreakJourneyWidgetBuilder() {
    auto& builders = LiveEventWidgetBuilders();
    for (const auto& builder : builders)
        if (builder.target<StreakJourneyWidgetBuilder>()) return;
    builders.push_back(StreakJourneyWidgetBuilder{});
}

LoseFlowStepStreakJourney* BuildStreakJourneyLosePage(SceneObject* pages, Color textColor) {
    // The warning is passed as its text key, whereas the windows above pass text already looked up
    // with T.
    const LiveEventLosePage parts = BuildLiveEventLosePage(pages, "StreakJourney", "SJ_LoseWarning", kLava, textColor);
    auto* step = parts.page->AddComponent<LoseFlowStepStreakJourney>();
    // The cast gives null both when there is no manager and when it is of another type; Construct
    // is called in either case.
    step->Construct(dynamic_cast<const StreakJourneyManager*>(LiveOpsManagerNamed(StreakJourneyManager::EVENT_ID)()));
    step->progress = Handle<Text>(parts.progress);
    return step;
}

// Taps one card through the UI as a player would, and returns what that tap returned. It returns
// false if no window has a card to tap. With cards 0 and 1 already flipped it taps card 2; it
// never goes on to another card after a tap that failed.
bool TapFirstFaceDownCard() {
    for (auto* window : platform::FindObjectsOfType<UIStreakJourneyMiniGameWindow>()) {
        // Windows still opening or closing are passed over, and so is a game that is already
        // finishing.
        if (window->State() != Kettlevane::Windows::WindowState::Opened || window->IsFinishing()) continue;
        const auto* sequence = window->tutorials.Get();
        // Without a tutorial sequence the handle gives null, which counts as not running, so any
        // unflipped card will do.
        const bool tutorial = sequence && sequence->IsRunning();
        for (const auto& handle : window->cards) {
            UIStreakJourneyMiniGameCard* card = handle.Get();
            if (!card || card->HasFlipped() || !card->back.Get()) continue;
            // While the tutorial runs the dimmed layer covers the other cards, so only its target
            // card is worth tapping. If that one has been flipped, the window offers nothing and
            // the search moves on.
            if (tutorial && card->Index() != UIStreakJourneyTutorialTargetCard::TargetIndex) continue;
            std::string path;
            // Walks from the back up to the root, putting each name in front, so the result reads
            // from the root down, such as root/Content/Card2/Back. The real parents are followed
            // because the tutorial can move a card into its Foreground, where a fixed path would
            // miss it.
            for (Transform* t = card->back.Get()->transform(); t; t = t->parent())
                path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
            return platform::ui::UiQuery::Tap(path);
        }
    }
    return false;
}

} // namespace content::liveevents
