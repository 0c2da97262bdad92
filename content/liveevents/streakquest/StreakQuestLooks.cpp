/*
 * Builds the streak quest's interface in code: six window templates, a tile for the main menu and
 * a page for the lose screens. AddStreakQuestWindows registers the Build functions under template
 * paths and ties the window types to those same paths. A builder puts the window component on the
 * root, creates the objects below it and stores handles to them in the component's fields, leaving
 * changing texts empty for the window to fill. Later siblings are drawn over earlier ones, so the
 * order of creation matters. Animation tracks find their targets by object name, and the animator
 * controllers are built once and shared.
 */
#include "content/liveevents/streakquest/StreakQuestLooks.h"

#include "content/liveevents/LiveEventLooks.h"
#include "content/shell/UiParts.h"
#include "liveevents/core/LiveOpsDebug.h"
#include "liveevents/streakquest/LoseFlowStepStreakQuest.h"
#include "liveevents/streakquest/ui/UIStreakQuestWindows.h"
#include "persistence/claim/UiWidgetAdapters.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/windows/UIRegistry.h"
#include "shell/windows/WindowType.h"

namespace content::liveevents {

using namespace platform;
using namespace platform::ui;
using namespace ::liveevents;
using content::shell::AddImage;
using content::shell::AddLabel;
using content::shell::Box;

namespace {
using namespace palette;
const Color kDeepLava{0.55f, 0.12f, 0.08f, 1};
const Color kRock{0.36f, 0.33f, 0.38f, 1};
const Color kQuest{0.78f, 0.26f, 0.20f, 1};
const Color kBlue{0.30f, 0.55f, 0.95f, 1};
// Picked with i % 4, so a crowd larger than four repeats the colours in order. On the main path
// index 0 is the player, so the first opponent, index 1, starts with the second colour.
const Color kOpponentColors[4] = {
    {0.55f, 0.75f, 0.95f, 1}, {0.70f, 0.85f, 0.45f, 1}, {0.85f, 0.60f, 0.90f, 1}, {0.95f, 0.80f, 0.55f, 1}};
constexpr int kCharacters = 16; // the player and 15 opponents
constexpr int kWinOpponents = 16;
constexpr int kSearchOpponents = 15;

std::string T(const std::string& key) {
    return LiveEventText(key);
}

// A state of `length` seconds animating one property of the object itself.
render::AnimatorState State(const char* name, float length, render::AnimatedProperty property,
                            std::vector<render::AnimationKey> keys, bool loop = false) {
    return LiveEventAnimState(name, length, {{"", property, std::move(keys)}}, loop);
}
std::shared_ptr<const render::AnimatorController> Controller(const char* name,
                                                             std::vector<render::AnimatorState> states) {
    return LiveEventAnimController(name, std::move(states));
}
// Key times run from 0 to 1 in every table here, whatever the length of the state, so they are
// fractions of it: in the 0.6 second "Sink", the key at 0.3 falls at 0.18 seconds. Leaving out y
// and z keeps those axes at full scale.
const render::AnimationKey K(float t, float x, float y = 1, float z = 1) {
    return LiveEventKey(t, x, y, z);
}

// Platforms stand, bounce under a landing, sink into the lava once left behind and stay sunk.
std::shared_ptr<const render::AnimatorController> PlatformController() {
    using P = render::AnimatedProperty;
    // Made on the first call and shared by all platforms; the pointer is to const, so no platform
    // can alter it for the others. The poses have to meet: "Sink" ends at the 0.55 by 0.25 that
    // "HasSunk" holds, and "Bounce" ends at the full scale of "Idle". Change one end without the
    // other and the platform jumps when the state changes.
    static const auto c =
        Controller("StreakQuestPlatform",
                   {State("Idle", 0.1f, P::LocalScale, {K(0, 1, 1), K(1, 1, 1)}),
                    State("HasSunk", 0.1f, P::LocalScale, {K(0, 0.55f, 0.25f), K(1, 0.55f, 0.25f)}),
                    State("Sink", 0.6f, P::LocalScale, {K(0, 1, 1), K(0.3f, 1.05f, 0.9f), K(1, 0.55f, 0.25f)}),
                    State("Bounce", 0.3f, P::LocalScale, {K(0, 1, 1), K(0.4f, 1.06f, 0.85f), K(1, 1, 1)})});
    return c;
}
// Characters squash before a jump; a miss shrinks them into the lava.
std::shared_ptr<const render::AnimatorController> CharacterController() {
    using P = render::AnimatedProperty;
    // "Idle" is the one looping state. "Jump" comes back to full scale and so joins "Idle" without
    // a step, while "JumpLose" ends at 0.05 and leaves the character tiny: a character used again
    // after a miss needs another state played to regain its size.
    static const auto c = Controller(
        "StreakQuestCharacter",
        {State("Idle", 1.2f, P::LocalScale, {K(0, 1, 1), K(0.5f, 1.03f, 0.97f), K(1, 1, 1)}, true),
         State("Jump", 1.0f, P::LocalScale, {K(0, 1, 1), K(0.15f, 1.15f, 0.8f), K(0.35f, 0.9f, 1.15f), K(1, 1, 1)}),
         State("JumpLose", 1.4f, P::LocalScale,
               {K(0, 1, 1), K(0.15f, 1.15f, 0.8f), K(0.7f, 0.9f, 1.1f), K(1, 0.05f, 0.05f)})});
    return c;
}
std::shared_ptr<const render::AnimatorController> PrizeBoxController() {
    using P = render::AnimatedProperty;
    // "Open" swells to 1.35 and settles at 1.2 rather than 1, so an opened box ends larger than a
    // waiting one. It does not loop, unlike "Idle".
    static const auto c =
        Controller("StreakQuestPrizeBox",
                   {State("Idle", 1.6f, P::LocalScale, {K(0, 1, 1), K(0.5f, 1.05f, 1.05f), K(1, 1, 1)}, true),
                    State("Open", 0.6f, P::LocalScale, {K(0, 1, 1), K(0.5f, 1.35f, 1.35f), K(1, 1.2f, 1.2f)})});
    return c;
}

// Makes one figure for the path or the win window: a body, eyes and, for the player, a star and a
// caption. None of the filled shapes is a raycast target, so a crowd standing over the path takes
// no taps meant for what lies behind it. Callers fetch the UIStreakQuestOpponent from the returned
// object, so that component must stay on the figure's root.
SceneObject* Character(SceneObject* parent, const std::string& name, Color color, bool isPlayer, float x, float y) {
    SceneObject* o = Box(parent, name, {0.5f, 0.5f}, x, y, isPlayer ? 84 : 60, isPlayer ? 110 : 80);
    LiveEventFill(o, color, SpriteShape::RoundedRect, 30)->raycastTarget = false;
    LiveEventFill(Box(o, "Eyes", {0.5f, 1}, 0, isPlayer ? -34 : -24, isPlayer ? 46 : 32, 16), {0.1f, 0.1f, 0.12f, 1},
                  SpriteShape::RoundedRect, 8)
        ->raycastTarget = false;
    if (isPlayer) {
        LiveEventFill(Box(o, "Marker", {0.5f, 1}, 0, 40, 44, 44), kGold, SpriteShape::Star)->raycastTarget = false;
        AddLabel(Box(o, "You", {0.5f, 0}, 0, -30, 160, 40), "<b>" + T("SQ_You") + "</b>", 30, kGold);
    }
    // The player carries the same component as the opponents and differs by the flag, which lets
    // the main window keep all figures in a single list.
    auto* opponent = o->AddComponent<UIStreakQuestOpponent>();
    opponent->isPlayer = isPlayer;
    opponent->animator = Handle<render::Animator>(o->AddComponent<render::Animator>(CharacterController()));
    return o;
}

// The path climbs from the start at the bottom, zigzagging towards the end platform at the top.
Vector3 PlatformPlace(int i, int count) {
    // The climb is cut into count + 1 steps and the platforms take the first count of them, which
    // leaves the last step free below the end platform at 420. With 4 platforms a step is 200,
    // giving heights of -420, -220, -20 and 180; with 8 it is about 111 and the highest stands
    // near 269. Even indices go left to -220, odd ones right to 220.
    const float step = 1000.0f / static_cast<float>(count + 1);
    return {(i % 2 == 0 ? -1.0f : 1.0f) * 220.0f, -620.0f + step * static_cast<float>(i + 1), 0};
}

// Makes a milestone or the end platform, with the points that characters jump to as invisible
// child objects. As children they follow the platform wherever it is placed, and also shrink and
// sink with it, since the animator scales the platform's root.
UIStreakQuestPlatform* Platform(SceneObject* parent, const std::string& name, float x, float y, float width) {
    SceneObject* p = Box(parent, name, {0.5f, 0.5f}, x, y, width, 80);
    LiveEventFill(p, kRock, SpriteShape::RoundedRect, 36);
    LiveEventFill(Box(p, "Rim", {0.5f, 1}, 0, -8, width - 20, 16), {0.55f, 0.52f, 0.58f, 1}, SpriteShape::RoundedRect,
                  8)
        ->raycastTarget = false;
    auto* platform = p->AddComponent<UIStreakQuestPlatform>();
    platform->text = Handle<Text>(AddLabel(Box(p, "Number", {0.5f, 0.5f}, 0, -6, 120, 60), "", 40, kText));
    platform->playerPoint = Handle<Transform>(Box(p, "Stand", {0.5f, 0.5f}, 0, 90, 10, 10)->transform());
    // Adds four landing points for failed jumps, in the order left, left far, right, right far. At
    // a width of 300 the first of a side is 190 from the middle and 110 down; the "Far" one is 130
    // from the middle and 150 down, so it is lower but closer in. The offsets use the width, so
    // the wider end platform gets its points at 300 and 240.
    for (int side : {-1, 1}) {
        SceneObject* bad =
            Box(p, side < 0 ? "BadLeft" : "BadRight", {0.5f, 0.5f}, side * (width / 2 + 40.0f), -110, 10, 10);
        platform->badJumpPoints.emplace_back(bad->transform());
        SceneObject* bad2 =
            Box(p, side < 0 ? "BadLeftFar" : "BadRightFar", {0.5f, 0.5f}, side * (width / 2 - 20.0f), -150, 10, 10);
        platform->badJumpPoints.emplace_back(bad2->transform());
    }
    platform->anim = Handle<render::Animator>(p->AddComponent<render::Animator>(PlatformController()));
    return platform;
}

// Builds the path window from back to front: lava, content, the info and close buttons, the tap
// layer and the blocker. The order is also what decides which of them gets a touch, so a new
// button has to be created before the tap layer if that layer is meant to cover it.
void BuildMain(SceneObject& root) {
    root.AddComponent<Canvas>()->SetSortingOrder(14);
    content::shell::FitToScreen(&root);
    EnsureRectTransform(&root)->StretchToParent();
    auto* window = root.AddComponent<UIStreakQuestMainWindow>();
    SceneObject* lava = CreateUiObject("Lava", &root);
    lava->GetComponent<RectTransform>()->StretchToParent();
    LiveEventFill(lava, kDeepLava, SpriteShape::Rect);
    // A fixed 1080 by 1920 area whose centre is the origin of the path's coordinates. The opening
    // animation scales it by the name "Content", so the two names must agree. The lava is its
    // sibling and not its child, and therefore stays full size while the path grows in.
    SceneObject* content = Box(&root, "Content", {0.5f, 0.5f}, 0, 0, 1080, 1920);
    // The path opens as the other windows do, growing into place over the lava.
    content::shell::AddWindowOpenAnimation(
        root, {LiveEventScaleTrack(
                  "Content", {LiveEventKey(0, 0.9f, 0.9f), LiveEventKey(0.7f, 1.02f, 1.02f), LiveEventKey(1, 1)})});
    // Six faint patches of light from -700 to 700 in steps of 280, alternating between the left
    // and the right. They are created before the path and so lie behind it.
    for (int i = 0; i < 6; ++i)
        LiveEventFill(Box(content, "Glow" + std::to_string(i), {0.5f, 0.5f}, (i % 2 ? 260.0f : -300.0f),
                          -700 + 280.0f * i, 360, 140),
                      {kLava.r, kLava.g, kLava.b, 0.35f}, SpriteShape::Circle)
            ->raycastTarget = false;
    AddLabel(Box(content, "Title", {0.5f, 1}, 0, -110, 900, 110), "<b>" + T("SQ_Title") + "</b>", 72, kGold);
    // The counters: milestones shown out of the total, players left.
    SceneObject* streakPlate = Box(content, "Streak", {0.5f, 1}, -220, -230, 380, 90);
    LiveEventFill(streakPlate, {0, 0, 0, 0.45f}, SpriteShape::RoundedRect, 40);
    LiveEventFill(Box(streakPlate, "Icon", {0, 0.5f}, 50, 0, 56, 56), kGold, SpriteShape::Star)->raycastTarget = false;
    window->streakText = Handle<Text>(AddLabel(Box(streakPlate, "Text", {0.5f, 0.5f}, 30, 0, 260, 80), "", 50, kText));
    SceneObject* playersPlate = Box(content, "Players", {0.5f, 1}, 220, -230, 380, 90);
    LiveEventFill(playersPlate, {0, 0, 0, 0.45f}, SpriteShape::RoundedRect, 40);
    LiveEventFill(Box(playersPlate, "Icon", {0, 0.5f}, 50, 0, 50, 60), kBlue, SpriteShape::RoundedRect, 20)
        ->raycastTarget = false;
    window->remainingPlayersText =
        Handle<Text>(AddLabel(Box(playersPlate, "Text", {0.5f, 0.5f}, 30, 0, 260, 80), "", 50, kText));
    // The start ledge, the layouts of the path and the end platform with the prize box.
    SceneObject* start = Box(content, "Start", {0.5f, 0.5f}, 0, -760, 560, 90);
    LiveEventFill(start, kRock, SpriteShape::RoundedRect, 40);
    window->startPlatformPlayerPoint = Handle<Transform>(Box(start, "Stand", {0.5f, 0.5f}, 0, 95, 10, 10)->transform());
    // One complete path for each supported number of milestones, all hidden: the window has to
    // activate the one it wants. Another length needs only another number in this list as far as
    // the placing goes, since PlatformPlace fits any positive count into the same height.
    for (int count : {4, 5, 6, 8}) {
        SceneObject* layoutObject = Box(content, "Layout" + std::to_string(count), {0.5f, 0.5f}, 0, 0, 1080, 1920);
        auto* layout = layoutObject->AddComponent<UIStreakQuestLayout>();
        for (int i = 0; i < count; ++i) {
            const Vector3 at = PlatformPlace(i, count);
            layout->_platforms.emplace_back(Platform(layoutObject, "Platform" + std::to_string(i), at.x, at.y, 300));
        }
        layoutObject->SetActive(false);
        window->layouts.emplace_back(layout);
    }
    // The end platform, like the start ledge, belongs to the content and not to a layout, so it
    // stays on screen whichever layout is active.
    UIStreakQuestPlatform* end = Platform(content, "End", 0, 420, 520);
    window->endPlatform = Handle<UIStreakQuestPlatform>(end);
    SceneObject* box = Box(content, "PrizeBox", {0.5f, 0.5f}, 300, 540, 150, 110);
    LiveEventFill(box, kGold, SpriteShape::RoundedRect, 24);
    LiveEventFill(Box(box, "Lid", {0.5f, 1}, 0, 0, 190, 40), {0.85f, 0.55f, 0.10f, 1}, SpriteShape::RoundedRect, 14)
        ->raycastTarget = false;
    window->prizeBoxAnimator = Handle<render::Animator>(box->AddComponent<render::Animator>(PrizeBoxController()));
    SceneObject* pot = Box(content, "Pot", {0.5f, 0.5f}, 0, 610, 400, 70);
    LiveEventFill(pot, {0, 0, 0, 0.45f}, SpriteShape::RoundedRect, 34);
    pot->AddComponent<UIStreakQuestPrizePot>()->prizeText = Handle<Text>(AddLabel(pot, "", 46, kGold));
    window->activeableItems = {pot->GetHandle()};
    // The crowd around the player, at its place on the start ledge.
    SceneObject* crowd = Box(content, "Crowd", {0.5f, 0.5f}, 0, 0, 1080, 1920);
    SceneObject* playerObject = nullptr;
    // Opponents fill a grid of six columns from cell i + 1, so the first one takes cell 2 and
    // cells 0 and 1 stay empty. Opponent 1 lands in row 0, column 2, at x = -0.5 * 46 = -23 and y
    // = -640. Opponent 5 lands in row 1, column 0, at x = -115 + 20 = -95 and y = -604. The shift
    // of odd rows and the lift of odd columns break up the grid.
    for (int i = 0; i < kCharacters; ++i) {
        const bool isPlayer = i == 0;
        const int row = (i + 1) / 6;
        const int col = (i + 1) % 6;
        const float x = isPlayer ? 0 : (col - 2.5f) * 46.0f + (row % 2 ? 20.0f : 0.0f);
        const float y = isPlayer ? -610 : -640 + 36.0f * static_cast<float>(row) + (col % 2 ? 6.0f : 0.0f);
        SceneObject* c = Character(crowd, isPlayer ? "Player" : "Opponent" + std::to_string(i),
                                   isPlayer ? kText : kOpponentColors[i % 4], isPlayer, x, y);
        if (isPlayer) playerObject = c;
        // Index 0 is the player. Moving that object among its siblings below changes the drawing
        // order and not this list.
        window->characters.emplace_back(c->GetComponent<UIStreakQuestOpponent>());
    }
    // The player is drawn in front of the crowd.
    playerObject->transform()->SetAsLastSibling();
    window->player = Handle<UIStreakQuestOpponent>(playerObject->GetComponent<UIStreakQuestOpponent>());
    SceneObject* info = Box(&root, "Info", {0, 1}, 90, -110, 110, 110);
    LiveEventFill(info, kBlue, SpriteShape::Circle);
    AddLabel(info, "<b>i</b>", 70, kText);
    window->infoButtons = {Handle<Button>(content::shell::AddPressableButton(info))};
    SceneObject* close = Box(&root, "Close", {1, 1}, -90, -110, 110, 110);
    LiveEventFill(close, {0.90f, 0.28f, 0.30f, 1}, SpriteShape::RoundedRect, 36);
    LiveEventFill(Box(close, "X", {0.5f, 0.5f}, 0, 0, 60, 60), kText, SpriteShape::Cross)->raycastTarget = false;
    // This assignment replaces the list, and the tap layer's button is appended to it further
    // down. The two steps must keep their order, or the tap layer would be dropped from the
    // buttons that close the window.
    window->_closeButtons = {Handle<Button>(content::shell::AddPressableButton(close))};
    // The whole screen takes the tap once the path has been shown.
    SceneObject* tap = CreateUiObject("TapToContinue", &root);
    tap->GetComponent<RectTransform>()->StretchToParent();
    // Fully transparent, but still a raycast target: it gives the button a surface as large as the
    // screen. While it is active it also lies over the info and close buttons, as it was created
    // after them.
    LiveEventFill(tap, {0, 0, 0, 0}, SpriteShape::Rect);
    AddLabel(Box(tap, "Text", {0.5f, 0}, 0, 110, 900, 100), T("SQ_TapToContinue"), 52, kText);
    window->_closeButtons.emplace_back(tap->AddComponent<Button>());
    tap->SetActive(false);
    window->tapToContinue = tap->GetHandle();
    // Created last so that, once activated, it lies over everything else in the window and takes
    // the touches. It has no button, so a touch on it does nothing. It starts hidden, otherwise
    // the window could not be used.
    SceneObject* blocker = CreateUiObject("Blocker", &root);
    blocker->GetComponent<RectTransform>()->StretchToParent();
    LiveEventFill(blocker, {0, 0, 0, 0}, SpriteShape::Rect);
    blocker->SetActive(false);
    window->blocker = blocker->GetHandle();
}

// A plate with a clock and one text, whose component is told by the flag which of the two timers
// to show. The prompt's join part passes false; the prompt's cooldown part and the lost window
// pass true.
SceneObject* TimerPlate(SceneObject* parent, float y, bool cooldown) {
    SceneObject* plate = Box(parent, "Timer", {0.5f, 0.5f}, 0, y, 420, 90);
    LiveEventFill(plate, {0, 0, 0, 0.45f}, SpriteShape::RoundedRect, 40);
    LiveEventFill(Box(plate, "Clock", {0, 0.5f}, 50, 0, 56, 56), kGold, SpriteShape::Ring)->raycastTarget = false;
    auto* timer = plate->AddComponent<UIStreakQuestTimer>();
    timer->showCooldownTimer = cooldown;
    timer->texts = {Handle<Text>(AddLabel(Box(plate, "Text", {0.5f, 0.5f}, 30, 0, 320, 80), "", 46, kText))};
    return plate;
}

// Builds the invitation with two alternative lower halves in the same rectangle: the join button
// with its timer, and the notice about the next try. The cooldown half starts hidden because both
// would otherwise be drawn on top of each other; the window holds a handle to each half to switch
// them.
void BuildPrompt(SceneObject& root) {
    SceneObject* panel = nullptr;
    auto* window = LiveEventWindow<UIStreakQuestPromptWindow>(root, T("SQ_Title"), 900, 1100, &panel);
    SceneObject* box = Box(panel, "PrizeBox", {0.5f, 1}, 0, -300, 200, 150);
    LiveEventFill(box, kGold, SpriteShape::RoundedRect, 28);
    SceneObject* pot = Box(panel, "Pot", {0.5f, 1}, 0, -430, 420, 80);
    pot->AddComponent<UIStreakQuestPrizePot>()->prizeText = Handle<Text>(AddLabel(pot, "", 60, kGold));
    window->beatLevelText =
        Handle<Text>(AddLabel(Box(panel, "BeatLevels", {0.5f, 0.5f}, 0, 0, 780, 200), "", 50, kText));
    SceneObject* join = Box(panel, "JoinContent", {0.5f, 0}, 0, 210, 900, 420);
    window->joinButton = Handle<Button>(LiveEventWideButton(join, "Join", T("Join"), kGreen, 95));
    TimerPlate(join, 110, false);
    window->joinContent = join->GetHandle();
    SceneObject* cooldown = Box(panel, "CooldownContent", {0.5f, 0}, 0, 210, 900, 420);
    AddLabel(Box(cooldown, "Text", {0.5f, 0.5f}, 0, 60, 780, 100), T("SQ_NextTry"), 46, kText);
    TimerPlate(cooldown, -40, true);
    cooldown->SetActive(false);
    window->cooldownContent = cooldown->GetHandle();
}

void BuildInfo(SceneObject& root) {
    SceneObject* panel = nullptr;
    auto* window = LiveEventWindow<UIStreakQuestInfoWindow>(root, T("SQ_InfoTitle"), 900, 1100, &panel, 16);
    const std::pair<Color, SpriteShape> icons[] = {
        {kGold, SpriteShape::Star}, {kBlue, SpriteShape::RoundedRect}, {kGold, SpriteShape::Circle}};
    // Pointers to the window's own fields, in the order of the icons above, so that the loop can
    // fill a different field for each row. The two arrays and the loop's limit of 3 must change
    // together. The rows are 230 apart: -290, -520 and -750.
    Handle<Text>* texts[] = {&window->beatLevelText, &window->opponentsText, &window->shareText};
    for (int i = 0; i < 3; ++i) {
        SceneObject* row = Box(panel, "Rule" + std::to_string(i), {0.5f, 1}, 0, -290 - 230.0f * i, 800, 200);
        LiveEventFill(row, {0, 0, 0, 0.3f}, SpriteShape::RoundedRect, 40);
        LiveEventFill(Box(row, "Icon", {0, 0.5f}, 90, 0, 100, 100), icons[i].first, icons[i].second, 24)
            ->raycastTarget = false;
        *texts[i] = Handle<Text>(AddLabel(Box(row, "Text", {0.5f, 0.5f}, 70, 0, 580, 180), "", 42, kText));
    }
    // A template's own handles are redirected to each copy, a closure's are not: the button closes as a close button.
    window->_closeButtons.emplace_back(LiveEventWideButton(panel, "Ok", T("Continue"), kGreen, 90));
}

// The controller of the player search. "Open" is the default state and grows the whole panel;
// "Ready" scales the sign alone. Tracks address objects by path from the window's root, so
// "Panel/Ready" depends on the name and the parent that BuildFindPlayers gives the sign.
std::shared_ptr<const render::AnimatorController> SearchController() {
    using P = render::AnimatedProperty;
    static const auto c = [] {
        auto controller = std::make_shared<render::AnimatorController>();
        controller->name = "StreakQuestSearch";
        render::AnimatorControllerLayer layer;
        render::AnimatorState open;
        open.name = "Open";
        open.length = 0.25f;
        open.tracks.push_back({"Panel", P::LocalScale, {K(0, 0.8f, 0.8f), K(0.7f, 1.04f, 1.04f), K(1, 1, 1)}});
        render::AnimatorState ready;
        ready.name = "Ready";
        ready.length = 0.4f;
        ready.tracks.push_back({"Panel/Ready", P::LocalScale, {K(0, 0.3f, 0.3f), K(0.7f, 1.15f, 1.15f), K(1, 1, 1)}});
        layer.states = {open, ready};
        layer.defaultState = "Open";
        controller->layers.push_back(std::move(layer));
        return std::shared_ptr<const render::AnimatorController>(controller);
    }();
    return c;
}

void BuildFindPlayers(SceneObject& root) {
    SceneObject* panel = nullptr;
    auto* window = LiveEventWindow<UIStreakQuestFindPlayersWindow>(root, T("SQ_SearchTitle"), 900, 1000, &panel);
    // Puts in the controller that also knows "Ready", in place of what the window helper set up. A
    // window without an animator is left as it is.
    if (auto* a = window->animator.Get()) a->SetController(SearchController());
    SceneObject* crowd = Box(panel, "Opponents", {0.5f, 0.5f}, 0, 60, 800, 380);
    // Fifteen figures in three rows of five. The integer division i / 5 has to happen before the
    // cast to give a whole row: for i = 7 the column is 2 and the row 1, which is x = 0, y = 0.
    // All start hidden, to be shown one after another or together by the window, which keeps them
    // in this order.
    for (int i = 0; i < kSearchOpponents; ++i) {
        const float x = -300.0f + 150.0f * static_cast<float>(i % 5);
        const float y = 120.0f - 120.0f * static_cast<float>(i / 5);
        SceneObject* o = Box(crowd, "Opponent" + std::to_string(i), {0.5f, 0.5f}, x, y, 90, 100);
        LiveEventFill(o, kOpponentColors[i % 4], SpriteShape::RoundedRect, 34);
        LiveEventFill(Box(o, "Eyes", {0.5f, 1}, 0, -30, 50, 16), {0.1f, 0.1f, 0.12f, 1}, SpriteShape::RoundedRect, 8);
        o->SetActive(false);
        window->opponents.emplace_back(o);
    }
    SceneObject* count = Box(panel, "Count", {0.5f, 0}, 0, 250, 600, 110);
    LiveEventFill(count, {0, 0, 0, 0.4f}, SpriteShape::RoundedRect, 50);
    window->countText = Handle<Text>(AddLabel(count, "", 64, kText));
    SceneObject* ready = Box(panel, "Ready", {0.5f, 0}, 0, 100, 520, 120);
    LiveEventFill(ready, kGreen, SpriteShape::RoundedRect, 50);
    AddLabel(ready, "<b>" + T("Ready") + "</b>", 64, kText);
    ready->SetActive(false);
    window->readyContent = ready->GetHandle();
}

// Builds the window for a lost streak. Its two notices, with and without a waiting time, share one
// rectangle and are both left active here, so the window has to choose between them when it opens.
void BuildLost(SceneObject& root) {
    SceneObject* panel = nullptr;
    auto* window = LiveEventWindow<UIStreakQuestLostWindow>(root, T("SQ_LostTitle"), 860, 980, &panel);
    AddLabel(Box(panel, "Reached", {0.5f, 1}, 0, -240, 760, 80), T("SQ_StreakReached"), 46, kText);
    SceneObject* plate = Box(panel, "Streak", {0.5f, 1}, 0, -370, 220, 150);
    LiveEventFill(plate, kLava, SpriteShape::RoundedRect, 60);
    window->streakReachedText = Handle<Text>(AddLabel(plate, "", 90, kText));
    SceneObject* hasCooldown = Box(panel, "Cooldown", {0.5f, 0.5f}, 0, -110, 800, 220);
    AddLabel(Box(hasCooldown, "Text", {0.5f, 1}, 0, -40, 780, 80), T("SQ_NextTry"), 44, kText);
    TimerPlate(hasCooldown, -40, true);
    window->hasCooldownTransform = hasCooldown->GetHandle();
    SceneObject* noCooldown = Box(panel, "NoCooldown", {0.5f, 0.5f}, 0, -110, 800, 220);
    AddLabel(noCooldown, T("SQ_TryAgain"), 46, kText);
    window->noCooldownTransform = noCooldown->GetHandle();
    // Appended rather than assigned, so that a close button the window helper may have put in the
    // list is kept.
    window->_closeButtons.emplace_back(LiveEventWideButton(panel, "Ok", T("Continue"), kGreen, 90));
}

// Makes one reward cell inside the given grid and returns the icon that describes it. The amount
// is left empty and is written through the text adapter. The icon's transform is that of the coin
// picture, not of the whole cell, so whatever uses it as a position gets the coin's.
std::shared_ptr<persistence::UIRewardIcon> CoinCell(SceneObject& grid) {
    SceneObject* cell = CreateUiObject("Coins", &grid);
    cell->GetComponent<RectTransform>()->SetSizeDelta({260, 200});
    Image* image = LiveEventFill(Box(cell, "Icon", {0.5f, 1}, 0, -60, 110, 110), kGold, SpriteShape::Circle);
    Text* amount = AddLabel(Box(cell, "Amount", {0.5f, 0}, 0, 30, 260, 70), "", 60, kText);
    amount->settings.bold = true;
    auto icon = std::make_shared<persistence::UIRewardIcon>();
    icon->amounts.push_back(std::make_shared<persistence::UiTextAmount>(amount));
    icon->transform = Handle<Transform>(image->gameObject()->transform());
    return icon;
}

void BuildWin(SceneObject& root) {
    SceneObject* panel = nullptr;
    auto* window = LiveEventWindow<UIStreakQuestWinWindow>(root, T("SQ_WinTitle"), 900, 1200, &panel, 18);
    SceneObject* crowd = Box(panel, "Winners", {0.5f, 1}, 0, -310, 800, 200);
    // Clears the handle in the component only. The Animator that Character added stays on the
    // object.
    Character(crowd, "You", kText, true, 0, -10)->GetComponent<UIStreakQuestOpponent>()->animator = {};
    // Winners stand in pairs on both sides of the player, each pair 40 further out. Indices 0 and
    // 1 give x = -80 and 80, index 2 gives -120, and index 15 gives 360, still inside the 800 wide
    // crowd. Each one is moved to the back, so the outer figures stand behind the inner ones and
    // the player, created first, ends up in front of all.
    for (int i = 0; i < kWinOpponents; ++i) {
        const int side = i % 2 ? 1 : -1;
        const int n = i / 2;
        SceneObject* o = Box(crowd, "Opponent" + std::to_string(i), {0.5f, 0.5f},
                             side * (80.0f + 40.0f * static_cast<float>(n)), n % 2 ? 14.0f : -14.0f, 50, 66);
        LiveEventFill(o, kOpponentColors[i % 4], SpriteShape::RoundedRect, 24);
        o->transform()->SetAsFirstSibling();
        o->SetActive(false);
        window->opponents.emplace_back(o);
    }
    window->winnersText = Handle<Text>(AddLabel(Box(panel, "Sharing", {0.5f, 1}, 0, -470, 800, 80), "", 46, kText));
    SceneObject* rewards = Box(panel, "Rewards", {0.5f, 0.5f}, 0, -40, 760, 260);
    LiveEventFill(rewards, {0, 0, 0, 0.3f}, SpriteShape::RoundedRect, 40);
    SceneObject* grid = Box(rewards, "Grid", {0.5f, 0.5f}, 0, 0, 700, 220);
    auto* layout = grid->AddComponent<HorizontalLayoutGroup>();
    layout->childAlignment = TextAnchor::MiddleCenter;
    SceneObject* claimHolder = Box(panel, "ClaimHolder", {0.5f, 0}, 0, 90, 520, 150);
    Button* claim = LiveEventWideButton(claimHolder, "Claim", T("Claim"), kGreen, 0);
    // Half the height of the 150 high holder. The button is made with an offset of 0 and then
    // moved, so this line has to follow its creation.
    claim->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 75});
    window->rewardsParent = Handle<Transform>(rewards->transform());
    window->claimButtonParent = Handle<Transform>(claimHolder->transform());
    window->grid = grid->GetHandle();
    // A plain function that gets its grid as an argument. It captures no object of this template,
    // so a copy of the window fills its own grid.
    window->makeIcon = &CoinCell;
    window->claimButton = Handle<Button>(claim);
    // Looked up at each call and not while the template is built, since the project container may
    // not exist by then. The result is null without a container or a registered distributor, and
    // the caller has to allow for that.
    window->distributor = []() -> std::shared_ptr<persistence::Distributor> {
        if (di::DiContainer* project = ::shell::GameplaySceneContainer::ProjectContainer)
            return project->TryResolve<persistence::Distributor>();
        return nullptr;
    };
}

// A named type rather than a lambda, because AddStreakQuestWidgetBuilder recognises its own entry
// by this type through std::function::target.
struct StreakQuestWidgetBuilder {
    UILiveOpsWidgetButton* operator()(SceneObject& row) const {
        LiveOpsManager* manager = LiveOpsManagerNamed(StreakQuestManager::EVENT_ID)();
        auto parts = BuildLiveEventWidget(&row, "StreakQuestWidget", T("SQ_Title"), kQuest, [](SceneObject& tile) {
            return tile.AddComponent<UIStreakQuestWidgetButton>();
        });
        LiveEventFill(Box(parts.icon, "Box", {0.5f, 0.5f}, 0, -4, 56, 44), kGold, SpriteShape::RoundedRect, 10)
            ->raycastTarget = false;
        // Without a manager the tile is still built and returned, just not bound to an event.
        if (manager) parts.widget->Construct(manager);
        return parts.widget;
    }
};
} // namespace

// Registers the templates before the entries that refer to them. The path is the only link between
// the two, so a path changed in the table must be changed in the matching entry below.
// RegisterIfMissing keeps a template that is already there under the same path.
void AddStreakQuestWindows(Kettlevane::Windows::UIRegistry& registry) {
    const std::pair<const char*, void (*)(SceneObject&)> templates[] = {
        {"StreakQuest/Main", BuildMain},          {"StreakQuest/Prompt", BuildPrompt}, {"StreakQuest/Info", BuildInfo},
        {"StreakQuest/Search", BuildFindPlayers}, {"StreakQuest/Lost", BuildLost},     {"StreakQuest/Win", BuildWin}};
    for (const auto& [path, build] : templates)
        Templates::RegisterIfMissing(path, build);
    AddLiveEventEntry<UIStreakQuestMainWindow>(registry, "StreakQuest/Main");
    AddLiveEventEntry<UIStreakQuestPromptWindow>(registry, "StreakQuest/Prompt");
    AddLiveEventEntry<UIStreakQuestInfoWindow>(registry, "StreakQuest/Info");
    AddLiveEventEntry<UIStreakQuestFindPlayersWindow>(registry, "StreakQuest/Search");
    AddLiveEventEntry<UIStreakQuestLostWindow>(registry, "StreakQuest/Lost");
    AddLiveEventEntry<UIStreakQuestWinWindow>(registry, "StreakQuest/Win");
}

// May be called repeatedly: a builder of the same type already in the list ends the call. The
// insert position is limited by the size of the list, so an empty list gets the builder at index 0
// and any other list gets it at index 1, right after the first one.
void AddStreakQuestWidgetBuilder() {
    auto& builders = LiveEventWidgetBuilders();
    for (const auto& builder : builders)
        if (builder.target<StreakQuestWidgetBuilder>()) return;
    // Between the race's tile and the journey's, in the order of the events' table.
    builders.insert(builders.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(builders.size())),
                    StreakQuestWidgetBuilder{});
}

LoseFlowStepStreakQuest* BuildStreakQuestLosePage(SceneObject* pages, Color textColor) {
    const LiveEventLosePage parts = BuildLiveEventLosePage(pages, "StreakQuest", "SQ_LoseWarning", kQuest, textColor);
    auto* step = parts.page->AddComponent<LoseFlowStepStreakQuest>();
    // The cast yields null both when there is no manager and when the manager is of another type,
    // so the step is constructed with null in either case and the page still appears. The progress
    // text is handed over after Construct, which therefore cannot write to it yet.
    step->Construct(dynamic_cast<const StreakQuestManager*>(LiveOpsManagerNamed(StreakQuestManager::EVENT_ID)()));
    step->progress = Handle<Text>(parts.progress);
    return step;
}

} // namespace content::liveevents
