// The leaderboard race's window templates: the prompt, the information window, the main window with the board, the
// milestone bar and the multiplier row, the rewards window and the milestone progress window; the board's and the
// progress window's tiles; the multiplier row the win panel shows, and the tokens that fly into the widget.
//
// Sections: helpers (T, Row, the tooltip, a vertical scroll); the board tile; the prompt and the information window;
// the multiplier row and the milestone bar; the place section; the main window; the rewards and milestone windows;
// the registration of the templates.
#include "content/liveevents/LiveEventLooks.h"
#include "content/liveevents/leaderboardrace/LeaderboardRaceLooks.h"
#include "content/shell/UiParts.h"
#include "liveevents/core/LiveOpsOrchestrator.h"
#include "liveevents/leaderboardrace/ui/UILeaderboardRaceWindows.h"
#include "liveevents/ui/UILiveOpsTokenBurster.h"
#include "persistence/claim/UiWidgetAdapters.h"
#include "persistence/flights/BurstItem.h"
#include "persistence/flights/ScreenPlacement.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Templates.h"
#include "platform/di/DiContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/profile/UserProfileWindows.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/windows/UIRegistry.h"
#include "shell/windows/WindowType.h"

#include <string>

namespace content::liveevents {

using namespace platform;
using namespace platform::ui;
using namespace ::liveevents;
using content::shell::AddImage;
using content::shell::AddLabel;
using content::shell::Box;

namespace {
using namespace palette;
// These colours add to the ones the code takes from elsewhere, such as kText, kGold, kSilver and
// kGreen. kInk has two roles: dark text on the medals and on the player's orange row, and the dark
// plate behind tooltips, the progress track and the milestone bar's reward icon. A change made for
// one role shows in the other.
const Color kInk{0.14f, 0.15f, 0.22f, 1};
const Color kBronze{0.80f, 0.52f, 0.30f, 1};
const Color kOrange{0.93f, 0.55f, 0.16f, 1};
const Color kRow{0.26f, 0.28f, 0.38f, 1};
const Color kPlayerRow{0.98f, 0.62f, 0.12f, 1};
const Color kBlue{0.26f, 0.45f, 0.85f, 1};
// Translucent black, so it darkens whatever lies under it instead of bringing in a colour of its
// own.
const Color kShade{0, 0, 0, 0.35f};

// The names under which the shared pieces are registered and later looked up. The board tile and
// milestone tile are registered in AddLeaderboardRaceWindows, the two token pieces in
// RegisterTokenTemplates.
constexpr const char* kTileTemplate = "LeaderboardRace/BoardTile";
constexpr const char* kMilestoneTileTemplate = "LeaderboardRace/MilestoneTile";
constexpr const char* kTokenTemplate = "LeaderboardRace/Token";
constexpr const char* kTokenTextTemplate = "LeaderboardRace/TokenText";
// Used twice in BuildRewards: as the names of the badge's child objects and as the window's
// placeSprites list. The order matters as well, since entry i is painted with entry i of the
// colour array there: three medal places, then every other place.
const char* const kPlaceSprites[] = {"Place1", "Place2", "Place3", "PlaceOther"};
// The board's list and its scroll content are sized from this width too, so the rows and their
// frame change together.
constexpr float kTileWidth = 880, kTileHeight = 112;

std::string T(const std::string& key) {
    return LiveEventText(key);
}

Text* Label(SceneObject* parent, const std::string& name, Vector2 anchor, float x, float y, float w, float h,
            const std::string& text, float size, Color color, TextAnchor align = TextAnchor::MiddleCenter) {
    // AddLabel is given no alignment, so it is set afterwards; callers that pass none get centred
    // text.
    Text* label = AddLabel(Box(parent, name, anchor, x, y, w, h), text, size, color);
    label->SetAlignment(align);
    return label;
}

SceneObject* Row(SceneObject* parent, const std::string& name, float x, float y, float w, float h, float spacing) {
    SceneObject* row = Box(parent, name, {0.5f, 0.5f}, x, y, w, h);
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // Children keep the size they were built with and are packed around the middle with only
    // `spacing` between them. With control or forced expansion on, the group would resize or
    // spread the reward cells and multiplier plates.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    return row;
}

// The reward icons of a place on a tooltip plate, above (`top`) or below the tile.
UILeaderboardRaceTooltip* BuildTooltip(SceneObject* tile, const std::string& name, bool top) {
    // The horizontal anchor puts the tooltip over the reward badge: 0.72 of the 880-wide tile is
    // about 634 from the left, and the badge is anchored 240 from the right edge, at 640. Moving
    // the badge means moving this anchor too.
    SceneObject* holder = Box(tile, name, {0.72f, top ? 1.0f : 0.0f}, 0, top ? 80 : -80, 420, 150);
    SceneObject* plate = Box(holder, "Plate", {0.5f, 0.5f}, 0, 0, 420, 150);
    // Above the rows that follow it in the list.
    plate->AddComponent<Canvas>()->SetSortingOrder(30);
    LiveEventFill(plate, kInk, SpriteShape::RoundedRect, 30);
    SceneObject* content = Row(plate, "Rewards", 0, 0, 400, 140, 10);
    // Only the plate is hidden. The tooltip component lives on the holder, which stays active, and
    // reaches the plate through `panel`.
    plate->SetActive(false);
    auto* component = holder->AddComponent<UILeaderboardRaceTooltip>();
    component->panel = Handle<RectTransform>(plate->GetComponent<RectTransform>());
    component->rewardsContent = content->GetHandle();
    // Icons are made on demand: the callback builds one reward cell of size 120 inside the
    // container it is given, so the template itself holds no rewards.
    component->makeIcon = [](SceneObject& c) { return BuildLiveEventRewardCell(c, 120, kText); };
    return component;
}

// A coloured disc with its number built in, half as tall as the disc. It starts hidden because a
// board tile stacks three of them on the same spot, where at most one can sensibly show.
SceneObject* Medal(SceneObject* parent, const std::string& name, Color color, const std::string& number, float x,
                   float size) {
    SceneObject* medal = Box(parent, name, {0, 0.5f}, x, 0, size, size);
    LiveEventFill(medal, color, SpriteShape::Circle);
    AddLabel(medal, "<b>" + number + "</b>", size * 0.5f, kInk);
    medal->SetActive(false);
    return medal;
}

// A vertical scroll view over `list`: a masked viewport and its content, `width` wide, laid out from the top (or
// from the bottom, `bottomUp`) and as tall as its rows.
std::pair<ScrollRect*, SceneObject*> VerticalScroll(SceneObject* list, float width, bool bottomUp, int padding) {
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    SceneObject* viewport = CreateUiObject("Viewport", list);
    // The viewport fills the list, and its RectMask2D clips the rows to that area. Anything
    // parented to the list itself, like the board's pinned row, is outside this mask.
    viewport->GetComponent<RectTransform>()->StretchToParent();
    viewport->AddComponent<RectMask2D>();
    SceneObject* content = CreateUiObject("Content", viewport);
    auto* contentRect = content->GetComponent<RectTransform>();
    // Anchor and pivot share one edge, so the content grows away from it: with y = 1 it hangs from
    // the top and extends downward, with y = 0 it stands on the bottom and extends upward. The
    // same edge is where the list rests before any scrolling.
    const Vector2 edge{0.5f, bottomUp ? 0.0f : 1.0f};
    contentRect->SetAnchors(edge, edge);
    contentRect->SetPivot(edge);
    // The height of 0 is only a start; the ContentSizeFitter below replaces it with the preferred
    // height of the rows.
    contentRect->SetSizeDelta({width, 0});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    // The group sets each row's height from its preferred height, which is why both tile templates
    // carry a LayoutElement. A row without a preferred height would collapse.
    group->childControlHeight = true;
    // Reversing the arrangement puts the first child at the bottom, so callers can add rows in
    // natural order in both directions.
    group->reverseArrangement = bottomUp;
    group->padding.top = group->padding.bottom = padding;
    // Ten board rows, for example, come to 10 × 112 + 2 × 10 = 1140 before any spacing, and the
    // scroll range follows from that height.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetViewport(viewport->GetComponent<RectTransform>());
    scroll->SetContent(contentRect);
    return {scroll, content};
}

// A row of the board: place, avatar, name, reward badge and points.
void BuildBoardTile(SceneObject& root) {
    // The height is given twice for two uses: the LayoutElement serves rows inside the scrolled
    // list, while the plain size serves the pinned copy in BuildMain, which no layout group
    // arranges.
    EnsureRectTransform(&root)->SetSizeDelta({kTileWidth, kTileHeight});
    root.AddComponent<LayoutElement>()->preferredHeight_ = kTileHeight;
    auto* tile = root.AddComponent<UILeaderboardRaceBoardTile>();
    // The plate is 12 lower than the tile, 100 against 112, and that difference is the visible gap
    // between neighbouring rows.
    SceneObject* background = Box(&root, "Background", {0.5f, 0.5f}, 0, 0, kTileWidth, kTileHeight - 12);
    // Decorative images give up raycasts throughout these templates, so they don't catch pointer
    // input meant for a button or the scroll area behind them.
    LiveEventFill(background, kRow, SpriteShape::RoundedRect, 30)->raycastTarget = false;
    // The tile holds two versions of its plate, number and points background in the same places,
    // one for ordinary rows and one for the player's own. This builder hides neither; the tile
    // component gets handles to both and is what tells them apart.
    SceneObject* playerBackground = Box(&root, "PlayerBackground", {0.5f, 0.5f}, 0, 0, kTileWidth, kTileHeight - 12);
    LiveEventFill(playerBackground, kPlayerRow, SpriteShape::RoundedRect, 30)->raycastTarget = false;
    tile->backgroundObject = background->GetHandle();
    tile->playerBackgroundObject = playerBackground->GetHandle();
    tile->firstPlaceObject = Medal(&root, "First", kGold, "1", 70, 76)->GetHandle();
    tile->secondPlaceObject = Medal(&root, "Second", kSilver, "2", 70, 76)->GetHandle();
    tile->thirdPlaceObject = Medal(&root, "Third", kBronze, "3", 70, 76)->GetHandle();
    // Both numbers occupy the medals' spot. They differ only in colour: light text for the dark
    // ordinary row, dark ink for the orange player row.
    Text* number = Label(&root, "Number", {0, 0.5f}, 70, 0, 110, 80, "", 44, kText);
    Text* playerNumber = Label(&root, "PlayerNumber", {0, 0.5f}, 70, 0, 110, 80, "", 44, kInk);
    number->settings.bold = playerNumber->settings.bold = true;
    tile->numberObject = number->gameObject()->GetHandle();
    tile->playerNumberObject = playerNumber->gameObject()->GetHandle();
    tile->positionNumberText = Handle<Text>(number);
    tile->playerPositionNumberText = Handle<Text>(playerNumber);
    SceneObject* avatar = Box(&root, "Avatar", {0, 0.5f}, 180, 0, 80, 80);
    LiveEventFill(avatar, kShade, SpriteShape::Circle)->raycastTarget = false;
    // The picture has two layers that start fully transparent, a round plate and a symbol over it.
    // UIAvatarPicture receives both images, so nothing but the shaded circle shows until they are
    // given a look.
    SceneObject* picture = CreateUiObject("Picture", avatar);
    picture->GetComponent<RectTransform>()->StretchToParent();
    Image* plate = LiveEventFill(picture, {0, 0, 0, 0}, SpriteShape::Circle);
    plate->raycastTarget = false;
    SceneObject* symbolObject = CreateUiObject("Symbol", picture);
    auto* symbolRect = symbolObject->GetComponent<RectTransform>();
    // The symbol is inset by 22% on each side, leaving the middle 56%: about 45 of the avatar's
    // 80. With a zero size delta the anchors alone decide its size, so it scales with the avatar.
    symbolRect->SetAnchors({0.22f, 0.22f}, {0.78f, 0.78f});
    symbolRect->SetSizeDelta({0, 0});
    Image* symbol = LiveEventFill(symbolObject, {0, 0, 0, 0}, SpriteShape::Rect);
    symbol->raycastTarget = false;
    auto* avatarPicture = picture->AddComponent<::shell::UIAvatarPicture>();
    avatarPicture->plate = Handle<Image>(plate);
    avatarPicture->symbol = Handle<Image>(symbol);
    tile->userIcon = Handle<::shell::UIAvatarPicture>(avatarPicture);
    Text* name = Label(&root, "Name", {0, 0.5f}, 440, 0, 480, 80, "", 42, kText, TextAnchor::MiddleLeft);
    // A name is shown literally: with rich text on, a name containing something like <b> would be
    // read as markup and change how the row looks.
    name->richText = false;
    // Without wrapping and with an ellipsis, a long name stays on one line and is cut at its box
    // instead of running into the reward badge and points.
    name->settings.wordWrap = false;
    name->settings.overflow = TextOverflowMode::Ellipsis;
    tile->nameText = Handle<Text>(name);
    SceneObject* points = Box(&root, "Points", {1, 0.5f}, -100, 0, 170, 76);
    LiveEventFill(points, kShade, SpriteShape::RoundedRect, 38)->raycastTarget = false;
    SceneObject* playerPoints = Box(&root, "PlayerPoints", {1, 0.5f}, -100, 0, 170, 76);
    LiveEventFill(playerPoints, {0, 0, 0, 0.22f}, SpriteShape::RoundedRect, 38)->raycastTarget = false;
    tile->pointsBackgroundObject = points->GetHandle();
    tile->playerPointsBackgroundObject = playerPoints->GetHandle();
    Text* pointsText = Label(&root, "PointsText", {1, 0.5f}, -100, 0, 170, 76, "", 42, kText);
    pointsText->settings.bold = true;
    tile->pointsText = Handle<Text>(pointsText);
    // The reward badge of a paying place: a gift in the place's colour; a tap shows the place's rewards.
    SceneObject* reward = Box(&root, "Reward", {1, 0.5f}, -240, 0, 84, 84);
    // The fill is invisible but keeps its raycasts, unlike the gift parts drawn on it, so the
    // whole 84 × 84 circle answers the tap.
    LiveEventFill(reward, {0, 0, 0, 0}, SpriteShape::Circle);
    tile->rewardButton = Handle<Button>(content::shell::AddPressableButton(reward));
    tile->rewardObject = reward->GetHandle();
    // Each entry pairs a handle field of the tile with a gift colour. The loop writes through the
    // pointer, so adding a gift means adding a field and one line here.
    const std::pair<Handle<SceneObject>*, Color> gifts[] = {{&tile->firstPlaceRewardObject, kGold},
                                                            {&tile->secondPlaceRewardObject, kSilver},
                                                            {&tile->thirdPlaceRewardObject, kBronze},
                                                            {&tile->otherPlaceRewardObject, kGreen}};
    int index = 0;
    for (const auto& [field, color] : gifts) {
        // All gifts share one position inside the badge, so the tile has to leave only the fitting
        // one visible. The index is raised before use, which gives the names Gift1 to Gift4.
        SceneObject* gift = Box(reward, "Gift" + std::to_string(++index), {0.5f, 0.5f}, 0, -6, 64, 52);
        LiveEventFill(gift, color, SpriteShape::RoundedRect, 10)->raycastTarget = false;
        LiveEventFill(Box(gift, "Ribbon", {0.5f, 0.5f}, 0, 0, 12, 52), {1, 1, 1, 0.8f}, SpriteShape::Rect)
            ->raycastTarget = false;
        LiveEventFill(Box(gift, "Lid", {0.5f, 1}, 0, 4, 72, 16), color, SpriteShape::RoundedRect, 6)->raycastTarget =
            false;
        LiveEventFill(Box(gift, "Bow", {0.5f, 1}, 0, 18, 30, 20), {1, 1, 1, 0.8f}, SpriteShape::Circle)->raycastTarget =
            false;
        *field = gift->GetHandle();
    }
    // Both directions are built for every row, and the tile is given the two to choose from. They
    // come last, after everything else in the row.
    tile->topTooltip = Handle<UILeaderboardRaceTooltip>(BuildTooltip(&root, "TopTooltip", true));
    tile->bottomTooltip = Handle<UILeaderboardRaceTooltip>(BuildTooltip(&root, "BottomTooltip", false));
}

void BuildPrompt(SceneObject& root) {
    SceneObject* panel = nullptr;
    // LiveEventWindow returns the window component and hands back the panel through the last
    // pointer; all further content goes on that panel, so this call has to come first. The texts
    // are looked up while the builder runs.
    auto* window = LiveEventWindow<UILeaderboardRacePromptWindow>(root, T("LR_Title"), 900, 1100, &panel);
    SceneObject* trophy = Box(panel, "Trophy", {0.5f, 1}, 0, -330, 240, 240);
    LiveEventFill(trophy, kGold, SpriteShape::Star)->raycastTarget = false;
    AddLabel(Box(panel, "Body", {0.5f, 0.5f}, 0, -40, 780, 260), T("LR_PromptBody"), 50, kText);
    window->playButtons = {Handle<Button>(LiveEventWideButton(panel, "Play", T("LR_Play"), kGreen, 130))};
}

void BuildInfo(SceneObject& root) {
    SceneObject* panel = nullptr;
    // The returned component is not kept, because this window needs no fields filled beyond what
    // LiveEventWindow sets up.
    LiveEventWindow<UILeaderboardRaceInfoWindow>(root, T("LR_Title"), 900, 1000, &panel, 16);
    AddLabel(Box(panel, "Body", {0.5f, 0.5f}, 0, 60, 780, 520), T("LR_Rules"), 48, kText);
    SceneObject* row = Row(panel, "Multipliers", 0, -300, 800, 110, 16);
    // These labels are fixed text and do not follow the event's data, unlike the tiles of
    // BuildMultiplierRow, whose texts start empty. If the multipliers change, this list has to be
    // edited as well. The five plates take 5 × 130 + 4 × 16 = 714 of the row's 800.
    for (const char* m : {"x1", "x2", "x5", "x10", "x20"}) {
        SceneObject* tile = CreateUiObject(m, row);
        tile->GetComponent<RectTransform>()->SetSizeDelta({130, 100});
        LiveEventFill(tile, kOrange, SpriteShape::RoundedRect, 28)->raycastTarget = false;
        AddLabel(tile, std::string("<b>") + m + "</b>", 44, kText);
    }
}

// The row of multiplier tiles, the current one lit; `count` tiles of `size`.
UILeaderboardRaceMultiplierSection* BuildMultiplierRow(SceneObject* parent, const std::string& name, float y,
                                                       float width, float size) {
    // The number of tiles is fixed here and both users of the row, the main window and the win
    // panel, get the same five.
    constexpr int count = 5;
    SceneObject* holder = Box(parent, name, {0.5f, 0.5f}, 0, y, width, size);
    auto* section = holder->AddComponent<UILeaderboardRaceMultiplierSection>();
    // Tiles sit 1.35 sizes apart unless the row is too narrow, in which case they share its width.
    // For size 90 the step is 121.5, as both 880 / 5 = 176 and 800 / 5 = 160 are larger; only a
    // row narrower than 607.5 would be squeezed.
    const float step = std::min(size * 1.35f, width / count);
    for (int i = 0; i < count; ++i) {
        // Centres the row on the holder: with a step of 121.5 the five tiles stand at -243,
        // -121.5, 0, 121.5 and 243. Each is 14 narrower than the step, which leaves the gap.
        const float x = (static_cast<float>(i) - (count - 1) / 2.0f) * step;
        SceneObject* tileObject =
            Box(holder, "Multiplier" + std::to_string(i + 1), {0.5f, 0.5f}, x, 0, step - 14, size);
        LiveEventFill(tileObject, kRow, SpriteShape::RoundedRect, 26)->raycastTarget = false;
        // The lit plate covers the dark one exactly and starts hidden; the tile component switches
        // it through activeTransform. The label is added after it, so the number is drawn over
        // either plate.
        SceneObject* lit = Box(tileObject, "On", {0.5f, 0.5f}, 0, 0, step - 14, size);
        LiveEventFill(lit, kOrange, SpriteShape::RoundedRect, 26)->raycastTarget = false;
        lit->SetActive(false);
        auto* tile = tileObject->AddComponent<UILeaderboardRaceMultiplierTile>();
        tile->activeTransform = lit->GetHandle();
        tile->texts = {Handle<Text>(AddLabel(tileObject, "", size * 0.42f, kText))};
        tile->texts[0]->settings.bold = true;
        // Tiles are stored from left to right, so an index in this list matches the position on
        // screen.
        section->multiplierTiles.emplace_back(tile);
    }
    return section;
}

// The milestone bar: the stage, the next reward, the fill with the tokens toward it; a tap opens every milestone.
UILeaderboardRaceMilestoneProgress* BuildMilestoneBar(SceneObject* parent, float y) {
    SceneObject* holder = Box(parent, "MilestoneBar", {0.5f, 0.5f}, 0, y, 880, 170);
    LiveEventFill(holder, kShade, SpriteShape::RoundedRect, 40);
    auto* bar = holder->AddComponent<UILeaderboardRaceMilestoneProgress>();
    // The button sits on the holder, whose own image still takes raycasts, while the images on top
    // give them up. A tap on the track or the reward therefore still counts as a tap on the bar.
    bar->button = Handle<Button>(holder->AddComponent<Button>());
    bar->globalProgressText =
        Handle<Text>(Label(holder, "Stage", {0, 1}, 510, -44, 600, 56, "", 40, kGold, TextAnchor::MiddleLeft));
    SceneObject* track = Box(holder, "Track", {0, 0}, 510, 56, 600, 56);
    LiveEventFill(track, kInk, SpriteShape::RoundedRect, 28)->raycastTarget = false;
    Image* fill = LiveEventFill(Box(track, "Fill", {0.5f, 0.5f}, 0, 0, 600, 56), kGreen, SpriteShape::RoundedRect, 28);
    fill->raycastTarget = false;
    // The fill has the full size of the track and is cut horizontally by its fill amount. Progress
    // is shown by changing that amount, not the width, so the image keeps its 600 × 56 rectangle.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // Despite its name this field holds the filled image; there is no slider component in the bar.
    bar->progressSlider = Handle<Image>(fill);
    // Added after the fill, so the progress text stays readable over it.
    bar->milestoneProgressText = Handle<Text>(AddLabel(track, "", 38, kText));
    bar->milestoneProgressText->settings.bold = true;
    SceneObject* reward = Box(holder, "Reward", {0, 0.5f}, 100, 0, 150, 150);
    LiveEventFill(reward, kInk, SpriteShape::Circle)->raycastTarget = false;
    Image* icon = LiveEventFill(Box(reward, "Icon", {0.5f, 0.5f}, 0, 12, 90, 90), kGold, SpriteShape::Circle);
    icon->raycastTarget = false;
    bar->rewardIcon = Handle<Image>(icon);
    // The gold circle is just the starting look. The bar is given this painting function to turn
    // the same image into the icon of the current reward.
    bar->paintIcon = &PaintLiveEventRewardIcon;
    Text* amount = Label(reward, "Amount", {0.5f, 0}, 0, 22, 150, 50, "", 36, kText);
    amount->settings.bold = true;
    bar->rewardAmountText = Handle<Text>(amount);
    return bar;
}

// The end of the run: the place's medal and number.
UILeaderboardRaceScreenSection* BuildPlaceSection(SceneObject* parent, const std::string& name) {
    SceneObject* holder = Box(parent, name, {0.5f, 0.5f}, 0, 0, 880, 200);
    auto* section = holder->AddComponent<UILeaderboardRaceScreenSection>();
    // Three medals for the podium and a blue one for any other place. All lie on the same spot and
    // start hidden, so the section has to turn on the one that fits the rank.
    const std::pair<Handle<SceneObject>*, Color> medals[] = {{&section->firstRewardGO, kGold},
                                                             {&section->secondRewardGO, kSilver},
                                                             {&section->thirdRewardGO, kBronze},
                                                             {&section->defaultRewardGO, kBlue}};
    int index = 0;
    for (const auto& [field, color] : medals) {
        SceneObject* medal = Box(holder, "Medal" + std::to_string(++index), {0.5f, 0.5f}, -200, 0, 170, 170);
        LiveEventFill(medal, color, SpriteShape::Circle)->raycastTarget = false;
        medal->SetActive(false);
        *field = medal->GetHandle();
    }
    // The rank text shares the medals' position and is created after them, so it is drawn on top
    // of whichever one is shown.
    Text* rank = Label(holder, "Rank", {0.5f, 0.5f}, -200, 0, 170, 120, "", 72, kInk);
    rank->settings.bold = true;
    section->rankText = Handle<Text>(rank);
    return section;
}

void BuildMain(SceneObject& root) {
    SceneObject* panel = nullptr;
    // Shared by the panel and the multiplier row's position below, so both have to use the same
    // value.
    constexpr float height = 1780;
    auto* window = LiveEventWindow<UILeaderboardRaceMainWindow>(root, T("LR_Title"), 1000, height, &panel);
    SceneObject* info = Box(panel, "Info", {0, 1}, 70, -70, 100, 100);
    LiveEventFill(info, kBlue, SpriteShape::Circle);
    AddLabel(info, "<b>i</b>", 64, kText);
    window->infoButtons = {Handle<Button>(content::shell::AddPressableButton(info))};
    SceneObject* timerPlate = Box(panel, "Timer", {0.5f, 1}, 0, -185, 360, 64);
    LiveEventFill(timerPlate, kShade, SpriteShape::RoundedRect, 32);
    auto* timer = timerPlate->AddComponent<UILeaderboardRaceTimer>();
    timer->texts = {Handle<Text>(AddLabel(timerPlate, "", 38, kText))};
    window->timer = Handle<UILeaderboardRaceTimer>(timer);

    // During the run: the milestone bar; after it: the place.
    SceneObject* regular = Box(panel, "Regular", {0.5f, 1}, 0, -325, 900, 180);
    window->regularSection = regular->GetHandle();
    window->milestoneProgressSection = Handle<UILeaderboardRaceMilestoneProgress>(BuildMilestoneBar(regular, 0));
    SceneObject* rankSection = Box(panel, "Rank", {0.5f, 1}, 0, -325, 900, 200);
    Label(rankSection, "Title", {0.5f, 0.5f}, 110, 0, 560, 100, "<b>" + T("LR_EndedTitle") + "</b>", 60, kGold);
    // Win and Lose are built alike and lie on top of each other within Rank; the window holds a
    // handle to each so that it can show the one that applies.
    window->winSection = Handle<UILeaderboardRaceScreenSection>(BuildPlaceSection(rankSection, "Win"));
    window->loseSection = Handle<UILeaderboardRaceScreenSection>(BuildPlaceSection(rankSection, "Lose"));
    rankSection->SetActive(false);
    window->rankSection = rankSection->GetHandle();
    // The row is anchored to the panel's middle, so the offset is converted from the top: 1780 / 2
    // - 490 = 400 above the centre, which is 490 below the top edge.
    window->multiplierSection =
        Handle<UILeaderboardRaceMultiplierSection>(BuildMultiplierRow(panel, "Multipliers", height / 2 - 490, 880, 90));

    // The board: a scrolled list of every player, the player's row pinned over its bottom edge while out of view.
    constexpr float boardTop = 560, boardBottom = 330;
    SceneObject* list = CreateUiObject("Board", panel);
    auto* listRect = list->GetComponent<RectTransform>();
    // The list stretches with the panel's height but has a fixed width of 900. The offsets set
    // below decide the final rectangle: 450 to either side of the centre, 560 from the top and 330
    // from the bottom.
    listRect->SetAnchors({0.5f, 0}, {0.5f, 1});
    listRect->SetSizeDelta({kTileWidth + 20, 0});
    listRect->SetOffsetMax({(kTileWidth + 20) / 2, -boardTop});
    listRect->SetOffsetMin({-(kTileWidth + 20) / 2, boardBottom});
    LiveEventFill(list, {0, 0, 0, 0.2f}, SpriteShape::RoundedRect, 30);
    auto [scroll, content] = VerticalScroll(list, kTileWidth, false, 10);
    // The pinned row is a normal board tile, so the tile template must be registered before this
    // builder runs. Its parent is the list and not the scrolled content: it neither moves with the
    // rows nor takes part in their layout, and it is drawn over the viewport created before it.
    SceneObject* pinnedObject = platform::Instantiate(kTileTemplate, list->transform());
    pinnedObject->SetName("PinnedPlayer");
    auto* pinnedRect = pinnedObject->GetComponent<RectTransform>();
    // Anchor and pivot at the bottom centre make the tile rest exactly on the board's lower edge
    // at offset zero.
    pinnedRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    pinnedRect->SetPivot({0.5f, 0});
    pinnedRect->SetAnchoredPosition({0, 0});
    // Hidden from the start; the leaderboard section gets the handle below and decides when the
    // player's own row needs the pinned copy.
    pinnedObject->SetActive(false);
    auto* board = list->AddComponent<UILeaderboardRaceLeaderboardSection>();
    board->contentParent = Handle<Transform>(content->transform());
    // Ordinary rows and profile rows use one template, so the tile has to handle both looks
    // itself.
    board->tileTemplate = board->profileTileTemplate = kTileTemplate;
    board->scroll = Handle<ScrollRect>(scroll);
    board->pinnedPlayerTile =
        Handle<UILeaderboardRaceBoardTile>(pinnedObject->GetComponent<UILeaderboardRaceBoardTile>());
    window->leaderboardSection = Handle<UILeaderboardRaceLeaderboardSection>(board);

    // Below the board: the rules line while the run goes on; Claim or Continue once it is over.
    auto bottomLine = [&](const std::string& name, const std::string& text, float y, float h) {
        Text* line = Label(panel, name, {0.5f, 0}, 0, y, 900, h, text, 40, kText);
        line->gameObject()->SetActive(false);
        return line->gameObject()->GetHandle();
    };
    window->infoText = bottomLine("InfoText", T("LR_Rules"), 170, 260);
    // The claim and continue lines share one position, and so do the two buttons after them. Only
    // one pair can be visible at a time, which is why everything down here starts inactive.
    window->claimText = bottomLine("ClaimText", "<b>" + T("LR_ClaimText") + "</b>", 260, 90);
    window->continueText = bottomLine("ContinueText", "<b>" + T("LR_ContinueText") + "</b>", 260, 90);
    Button* claim = LiveEventWideButton(panel, "Claim", T("LR_Claim"), kGreen, 100);
    claim->gameObject()->SetActive(false);
    window->claimButton = {Handle<Button>(claim)};
    // The section is the button's own object, so hiding the section hides the button; there is no
    // separate container.
    window->claimRewardsSection = claim->gameObject()->GetHandle();
    Button* next = LiveEventWideButton(panel, "Continue", T("LR_Continue"), kBlue, 100);
    next->gameObject()->SetActive(false);
    window->continueButton = {Handle<Button>(next)};
    window->continueSection = next->gameObject()->GetHandle();
}

// A claim panel: its title, the reward grid and its Claim button.
UILeaderboardRaceRewardsWindow::ClaimPanel BuildClaimPanel(SceneObject* panel, const std::string& name, float gridY) {
    UILeaderboardRaceRewardsWindow::ClaimPanel claim;
    SceneObject* holder = Box(panel, name, {0.5f, 0.5f}, 0, 0, 900, 1200);
    SceneObject* grid = Row(holder, "Grid", 0, gridY, 860, 260, 24);
    SceneObject* buttonHolder = Box(holder, "ClaimHolder", {0.5f, 0}, 0, 120, 520, 150);
    // The button is made by the helper that places buttons on window panels, then moved to the
    // middle of its small holder. The holder is also handed out as claimButtonParent, so the
    // button's place can be addressed apart from the button.
    Button* button = LiveEventWideButton(buttonHolder, "Claim", T("LR_Claim"), kGreen, 0);
    button->gameObject()->GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    button->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    // Both claim panels cover the same area of the window and start hidden, so that they can be
    // shown one at a time.
    holder->SetActive(false);
    claim.parent = holder->GetHandle();
    claim.grid = grid->GetHandle();
    claim.claimButtonParent = Handle<Transform>(buttonHolder->transform());
    claim.claimButton = Handle<Button>(button);
    return claim;
}

void BuildRewards(SceneObject& root) {
    SceneObject* panel = nullptr;
    auto* window = LiveEventWindow<UILeaderboardRaceRewardsWindow>(root, T("LR_RewardsTitle"), 900, 1200, &panel, 18);
    // The window's close controls are taken away: the list is emptied and the Close object, if the
    // panel has one, is hidden. That leaves the Claim buttons as the way on, so the rewards can't
    // be skipped by closing. This has to follow LiveEventWindow, which sets those controls up.
    window->_closeButtons.clear();
    if (Transform* close = panel->transform()->Find("Close")) close->gameObject()->SetActive(false);
    // The tournament grid sits lower, at -140 against 40, to leave room for the place badge above
    // it.
    window->tournamentPanel = BuildClaimPanel(panel, "Tournament", -140);
    window->generalPanel = BuildClaimPanel(panel, "General", 40);
    SceneObject* tournament = window->tournamentPanel.parent.Get();
    SceneObject* badge = Box(tournament, "Badge", {0.5f, 1}, 0, -330, 240, 240);
    // Matched by index with kPlaceSprites; the two arrays and the loop bound of 4 have to grow
    // together.
    const Color colors[] = {kGold, kSilver, kBronze, kBlue};
    for (int i = 0; i < 4; ++i) {
        SceneObject* sprite = Box(badge, kPlaceSprites[i], {0.5f, 0.5f}, 0, 0, 240, 240);
        LiveEventFill(sprite, colors[i], SpriteShape::Circle)->raycastTarget = false;
        LiveEventFill(Box(sprite, "Star", {0.5f, 0.5f}, 0, 0, 150, 150), {1, 1, 1, 0.35f}, SpriteShape::Star)
            ->raycastTarget = false;
        // The four discs overlap, so each starts hidden and only the one for the reached place
        // should be turned on. The place text is added after the loop to lie above them.
        sprite->SetActive(false);
    }
    Text* place = AddLabel(Box(badge, "Place", {0.5f, 0.5f}, 0, 0, 240, 120), "", 64, kInk);
    place->settings.bold = true;
    window->tournamentPlaceText = Handle<Text>(place);
    window->rewardImage = badge->GetHandle();
    // The window gets the same names that the badge's children were given above, so a place's
    // entry in the list names the object to show.
    window->placeSprites.assign(std::begin(kPlaceSprites), std::end(kPlaceSprites));
    window->makeIcon = [](SceneObject& grid) { return BuildLiveEventRewardCell(grid, 150, kText); };
    window->distributor = &LiveEventDistributor;
}

// A milestone of the progress window: its number, its rewards, its state and the connector to the next one.
void BuildMilestoneTile(SceneObject& root) {
    constexpr float h = 190;
    EnsureRectTransform(&root)->SetSizeDelta({820, h});
    root.AddComponent<LayoutElement>()->preferredHeight_ = h;
    auto* tile = root.AddComponent<UILeaderboardRaceMilestoneTile>();
    // Anchored to the tile's top edge and shifted upward, because the list runs from the bottom up
    // and the next milestone is the row above. It is created first, so the plate and the state
    // circles are drawn over it.
    SceneObject* connector = Box(&root, "Connector", {0, 1}, 90, 30, 16, 80);
    LiveEventFill(connector, kGold, SpriteShape::Rect)->raycastTarget = false;
    tile->progressBars = {connector->GetHandle()};
    SceneObject* plate = Box(&root, "Plate", {0.5f, 0.5f}, 60, 0, 680, h - 24);
    LiveEventFill(plate, kRow, SpriteShape::RoundedRect, 34)->raycastTarget = false;
    SceneObject* rewards = Row(plate, "Rewards", 20, 0, 600, h - 30, 14);
    tile->rewardLayout = rewards->GetHandle();
    // The group is on the plate, so fading it fades the plate and its rewards together while the
    // state circle beside it keeps its full strength.
    tile->rewardCanvasGroup = Handle<CanvasGroup>(plate->AddComponent<CanvasGroup>());
    tile->makeIcon = [](SceneObject& layout) { return BuildLiveEventRewardCell(layout, 140, kText); };
    // The three states share one circle position and start hidden. The names serve as object names
    // and also decide, in the loop, which state gets a star.
    const std::tuple<Handle<SceneObject>*, const char*, Color> states[] = {
        {&tile->lockedState, "Locked", kRow},
        {&tile->currentState, "Current", kOrange},
        {&tile->completedState, "Completed", kGreen}};
    for (const auto& [field, name, color] : states) {
        SceneObject* state = Box(&root, name, {0, 0.5f}, 90, 0, 130, 130);
        LiveEventFill(state, color, SpriteShape::Circle)->raycastTarget = false;
        // A finished milestone shows a star in place of its number, so milestoneTexts receives two
        // labels, for Locked and Current. The name is a C string; wrapping it in std::string makes
        // this compare the characters and not the pointers.
        if (std::string(name) == "Completed")
            LiveEventFill(Box(state, "Check", {0.5f, 0.5f}, 0, 0, 70, 70), kText, SpriteShape::Star)->raycastTarget =
                false;
        else
            tile->milestoneTexts.emplace_back(AddLabel(state, "", 58, kText));
        state->SetActive(false);
        *field = state->GetHandle();
    }
}

void BuildMilestones(SceneObject& root) {
    SceneObject* panel = nullptr;
    auto* window =
        LiveEventWindow<UILeaderboardRaceMilestoneProgressWindow>(root, T("LR_MilestonesTitle"), 960, 1500, &panel, 16);
    SceneObject* list = CreateUiObject("List", panel);
    auto* listRect = list->GetComponent<RectTransform>();
    listRect->StretchToParent();
    // Leaves 190 at the top for the title, 50 at the bottom and 40 at each side. In a panel of 960
    // × 1500 that is a list of 880 × 1260, wide enough for the 820-wide tiles.
    listRect->SetOffsetMax({-40, -190});
    listRect->SetOffsetMin({40, 50});
    // The first milestone at the bottom, the way up the list.
    auto [scroll, content] = VerticalScroll(list, 820, true, 20);
    window->milestoneTileParent = Handle<Transform>(content->transform());
    window->tileTemplate = kMilestoneTileTemplate;
    window->scroll = Handle<ScrollRect>(scroll);
}

// The "+N" of the tokens' burst on its own label.
class TokenCountText : public persistence::BurstItemText {
public:
    Handle<Text> label;

protected:
    // The label is read once, when the object wakes, and wrapped as the amount text that the burst
    // writes to; it must be assigned by then.
    void Awake() override { texts = {std::make_shared<persistence::UiTextAmount>(label.Get())}; }
};

void RegisterTokenTemplates() {
    // Registration is skipped when the name is already known, so this function can run again for
    // every widget that gets a burster.
    Templates::RegisterIfMissing(kTokenTemplate, [](SceneObject& root) {
        EnsureRectTransform(&root)->SetSizeDelta({64, 64});
        LiveEventFill(&root, kOrange, SpriteShape::Circle)->raycastTarget = false;
        LiveEventFill(Box(&root, "Star", {0.5f, 0.5f}, 0, 0, 40, 40), kGold, SpriteShape::Star)->raycastTarget = false;
        // Both token templates carry a component for their part in the burst and a
        // FollowTransformOnScreen for their placement; the burster looks up the first kind on the
        // template itself, so it must stay on the root object.
        root.AddComponent<persistence::BurstItem>();
        root.AddComponent<persistence::FollowTransformOnScreen>();
    });
    Templates::RegisterIfMissing(kTokenTextTemplate, [](SceneObject& root) {
        EnsureRectTransform(&root)->SetSizeDelta({300, 110});
        Text* label = AddLabel(&root, "", 76, kOrange);
        label->settings.bold = true;
        root.AddComponent<TokenCountText>()->label = Handle<Text>(label);
        root.AddComponent<persistence::FollowTransformOnScreen>();
    });
}
} // namespace

void AddLeaderboardRaceWindows(Kettlevane::Windows::UIRegistry& registry) {
    // The tiles are registered ahead of the windows because BuildMain instantiates the board tile
    // while it is being built.
    Templates::RegisterIfMissing(kTileTemplate, BuildBoardTile);
    Templates::RegisterIfMissing(kMilestoneTileTemplate, BuildMilestoneTile);
    // The paths here must match those in the registry entries below word for word, as the path is
    // what links a window type to its template.
    const std::pair<const char*, void (*)(SceneObject&)> templates[] = {
        {"LeaderboardRace/Prompt", BuildPrompt},
        {"LeaderboardRace/Info", BuildInfo},
        {"LeaderboardRace/Main", BuildMain},
        {"LeaderboardRace/Rewards", BuildRewards},
        {"LeaderboardRace/Milestones", BuildMilestones}};
    for (const auto& [path, build] : templates)
        Templates::RegisterIfMissing(path, build);
    AddLiveEventEntry<UILeaderboardRacePromptWindow>(registry, "LeaderboardRace/Prompt");
    AddLiveEventEntry<UILeaderboardRaceInfoWindow>(registry, "LeaderboardRace/Info");
    AddLiveEventEntry<UILeaderboardRaceMainWindow>(registry, "LeaderboardRace/Main");
    AddLiveEventEntry<UILeaderboardRaceRewardsWindow>(registry, "LeaderboardRace/Rewards");
    AddLiveEventEntry<UILeaderboardRaceMilestoneProgressWindow>(registry, "LeaderboardRace/Milestones");
}

void AddLeaderboardRaceTokenBurster(UILiveOpsWidgetButton& widget) {
    RegisterTokenTemplates();
    // The tokens fly over the whole canvas the widget sits on, from the middle of the screen into the widget.
    Transform* canvas = widget.transform();
    // Starts at the widget itself and climbs to the nearest object with a Canvas. If there is
    // none, the walk ends at the topmost parent, which then serves as the layer's parent.
    while (canvas->parent() && !canvas->gameObject()->GetComponent<Canvas>())
        canvas = canvas->parent();
    // Each call adds a new layer and a new burster component, so this should run once per widget.
    SceneObject* layer = CreateUiObject("RaceTokens", canvas->gameObject());
    layer->GetComponent<RectTransform>()->StretchToParent();
    // A small marker 300 above the centre of the canvas; the tokens and their count text both
    // start from it.
    SceneObject* spawn = Box(layer, "Spawn", {0.5f, 0.5f}, 0, 300, 10, 10);
    auto* burster = widget.gameObject()->AddComponent<UILiveOpsTokenBurster>();
    burster->content = Handle<Transform>(layer->transform());
    burster->spawnPoints = {Handle<Transform>(spawn->transform())};
    burster->textSpawnPoint = Handle<Transform>(spawn->transform());
    // If a template can't be obtained, its field keeps its default value and the rest of the
    // burster is still set up.
    if (SceneObject* token = Templates::Get(kTokenTemplate))
        burster->itemTemplate = Handle<persistence::BurstItem>(token->GetComponent<persistence::BurstItem>());
    if (SceneObject* text = Templates::Get(kTokenTextTemplate))
        burster->textTemplate = Handle<persistence::BurstItemText>(text->GetComponent<persistence::BurstItemText>());
    burster->radius = 90;
    burster->burstIntervals = 0.06f;
    burster->delayBeforeMove = 0.2f;
    // The widget gets the handle last, once the burster is fully configured.
    widget.tokenBurster = Handle<UILiveOpsTokenBurster>(burster);
}

std::shared_ptr<::shell::IWinRaceSection> BuildLeaderboardRaceWinRow(SceneObject* parent, float y) {
    SceneObject* row = Box(parent, "LeaderboardRace", {0.5f, 0.5f}, 0, y, 860, 190);
    LiveEventFill(row, {0.18f, 0.20f, 0.28f, 0.92f}, SpriteShape::RoundedRect, 40);
    Label(row, "Title", {0.5f, 1}, 0, -36, 800, 56, "<b>" + T("LR_Title") + "</b>", 40, kGold);
    auto* section = BuildMultiplierRow(row, "Multipliers", -28, 800, 90);
    // The row starts hidden, and the section returned below holds its handle and controls when it
    // appears on the win panel.
    row->SetActive(false);
    return std::make_shared<LeaderboardRaceWinSection>(
        row->GetHandle(), Handle<UILeaderboardRaceMultiplierSection>(section), [] {
            auto* orchestrator = LiveOpsOrchestrator::Instance();
            return orchestrator ? dynamic_cast<LeaderboardRaceManager*>(
                                      orchestrator->FindManager(LeaderboardRaceManager::EVENT_ID))
                                : nullptr;
        });
}

} // namespace content::liveevents
