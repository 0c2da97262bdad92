/*
 * Assembles the live events' tiles, window frames, reward cells and lose pages from plain shapes
 * and labels, and hands back the pieces that an event still has to fill or bind.
 * AddLiveEventWindows lets the events put their windows in the registry and calls the streak
 * events' widget-builder hooks. BuildLiveEventsRow then runs the builders listed at that moment,
 * so a builder added later gets no tile in a row that already exists. That list is shared state,
 * kept for the life of the program.
 */
#include "content/liveevents/LiveEventLooks.h"

#include "offers/purchase/PurchaseWindows.h"

#include "content/gameplay/GameScreenLayout.h"
#include "content/liveevents/leaderboardrace/LeaderboardRaceLooks.h"
#include "content/liveevents/streakjourney/StreakJourneyLooks.h"
#include "content/liveevents/streakquest/StreakQuestLooks.h"
#include "content/shell/UiParts.h"
#include "offers/purchase/PurchaseWindows.h"
#include "persistence/claim/UiWidgetAdapters.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/screen/GameplaySceneContainer.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/windows/UIRegistry.h"
#include "shell/windows/Window.h"

namespace content::liveevents {

using namespace platform;
using namespace platform::ui;

namespace {
const Color kPanel{0.18f, 0.20f, 0.28f, 1};
using namespace palette;
const Color kRed{0.90f, 0.28f, 0.30f, 1};
const Color kShade{0, 0, 0, 0.55f};

using content::shell::AddLabel;
using content::shell::Box;

// Lets reward code that only knows sprite names drive an image painted from shapes. The image is
// held by handle and tested on each call, so setting a sprite once the image is gone does nothing.
class ShapeRewardImage : public persistence::IRewardImage {
public:
    explicit ShapeRewardImage(Image* image) : _image(image) {}
    void SetSprite(const std::string& sprite) override {
        if (Image* i = _image.Get()) content::liveevents::PaintLiveEventRewardIcon(*i, sprite);
    }

private:
    Handle<Image> _image;
};

} // namespace

render::AnimationTrack LiveEventScaleTrack(std::string path, std::vector<render::AnimationKey> keys) {
    return {std::move(path), render::AnimatedProperty::LocalScale, std::move(keys)};
}

// Holds the flag steady by giving it the same value at both keys: for `active` false, x is 0 at
// time 0 and 0 at time 1, so there is nothing to blend between them.
render::AnimationTrack LiveEventActiveTrack(std::string path, bool active) {
    const float on = active ? 1.0f : 0.0f;
    return {std::move(path), render::AnimatedProperty::Active, {LiveEventKey(0, on), LiveEventKey(1, on)}};
}

render::AnimatorState LiveEventAnimState(const char* name, float length, std::vector<render::AnimationTrack> tracks,
                                         bool loop) {
    render::AnimatorState state;
    state.name = name;
    state.length = length;
    state.loop = loop;
    state.tracks = std::move(tracks);
    return state;
}

// Needs at least one state, because the default state's name is read from the front of the list.
std::shared_ptr<const render::AnimatorController> LiveEventAnimController(const char* name,
                                                                          std::vector<render::AnimatorState> states) {
    auto c = std::make_shared<render::AnimatorController>();
    c->name = name;
    render::AnimatorControllerLayer layer;
    layer.states = std::move(states);
    // Read from the layer, not from `states`, which has just been moved from.
    layer.defaultState = layer.states.front().name;
    c->layers.push_back(std::move(layer));
    return c;
}

// The radius is written after the image is added and for every shape, so leaving out `corner` sets
// it to 0 whatever AddImage chose.
Image* LiveEventFill(SceneObject* o, Color c, SpriteShape shape, float corner) {
    Image* img = content::shell::AddImage(o, c, shape);
    img->sprite.cornerRadius = corner;
    return img;
}

// Only the look and the press behaviour are set up here; the caller attaches the click action to
// the returned button.
Button* LiveEventWideButton(SceneObject* parent, const std::string& name, const std::string& text, Color color,
                            float y) {
    SceneObject* o = Box(parent, name, {0.5f, 0}, 0, y, 520, 150);
    LiveEventFill(o, color, SpriteShape::RoundedRect, 50);
    AddLabel(o, "<b>" + text + "</b>", 56, kText);
    return content::shell::AddPressableButton(o);
}

void AddLiveEventEntry(Kettlevane::Windows::UIRegistry& registry, const std::string& typeName, const std::string& path,
                       const std::string& identifier) {
    auto entry = std::make_shared<Kettlevane::Windows::UIEntry>();
    entry->typeName = typeName;
    entry->identifier = identifier;
    entry->defaultPath = path;
    registry.AddEntry(entry);
}

// Builds the tile's objects first and wires them into the widget last. `add` has to return a
// widget, since its fields are written straight away. The widget is not yet bound to an event on
// return: the caller still constructs it with its manager, as BuildLeaderboardRaceWidget does.
LiveEventWidgetParts
BuildLiveEventWidget(SceneObject* row, const std::string& name, const std::string& title, Color color,
                     const std::function<::liveevents::UILiveOpsWidgetButton*(SceneObject&)>& add) {
    LiveEventWidgetParts parts;
    parts.tile = Box(row, name, {0.5f, 0.5f}, 0, 0, 300, 220);
    LiveEventFill(parts.tile, color, SpriteShape::RoundedRect, 36);
    // A long event name shrinks on its one line rather than wrapping onto the icon.
    content::gameplay::ShrinkToFitOneLine(
        *AddLabel(Box(parts.tile, "Title", {0.5f, 1}, 0, -34, 280, 50), "<b>" + title + "</b>", 34, kText));
    // This object also becomes the widget's unlocked content, so artwork an event parents under
    // `icon` is switched together with it.
    parts.icon = Box(parts.tile, "Icon", {0.5f, 0.5f}, 0, 6, 90, 90);
    LiveEventFill(parts.icon, kPanel, SpriteShape::Circle);
    SceneObject* statusPlate = Box(parts.tile, "Status", {0.5f, 0}, 0, 36, 260, 54);
    LiveEventFill(statusPlate, kShade, SpriteShape::RoundedRect, 26);
    parts.status = AddLabel(statusPlate, "", 32, kText);
    SceneObject* locked = Box(parts.tile, "Locked", {0.5f, 0.5f}, 0, 6, 300, 110);
    LiveEventFill(Box(locked, "Lock", {0.5f, 0.5f}, 0, 0, 70, 70), kShade, SpriteShape::RoundedRect, 16);
    // The cover and the badge both start hidden, so a fresh tile looks unlocked and without news
    // until something switches them on.
    locked->SetActive(false);
    SceneObject* badge = Box(parts.tile, "Badge", {1, 1}, -22, -22, 44, 44);
    LiveEventFill(badge, kRed, SpriteShape::Circle);
    badge->SetActive(false);
    auto* notification = parts.tile->AddComponent<::liveevents::UILiveOpsNotification>();
    notification->notifItem = badge->GetHandle();
    auto* button = parts.tile->AddComponent<Button>();

    // Runs once the tile already carries its button and notification, so the new component joins a
    // complete object.
    parts.widget = add(*parts.tile);
    parts.widget->texts = {Handle<Text>(parts.status)};
    parts.widget->buttons = {Handle<Button>(button)};
    parts.widget->notification = Handle<::liveevents::UILiveOpsNotification>(notification);
    parts.widget->lockedContent = locked->GetHandle();
    parts.widget->unlockedContent = parts.icon->GetHandle();
    return parts;
}

// Puts the canvas, the background, the panel and the animator on the window's root but no window
// component. LiveEventWindow adds that afterwards and copies the close button and animator into
// it; code calling this directly has to do the same.
LiveEventWindowFrame BuildLiveEventWindowFrame(SceneObject& root, const std::string& title, float width, float height,
                                               int sortingOrder) {
    // The event's root is no canvas: the window is a screen of its own, laid out on the portrait reference and
    // fitted to the screen's height where the screen is wider than that.
    root.AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    content::shell::FitToScreen(&root);
    EnsureRectTransform(&root)->StretchToParent();
    SceneObject* dim = CreateUiObject("Dim", &root);
    dim->GetComponent<RectTransform>()->StretchToParent();
    LiveEventFill(dim, {0, 0, 0, 0.6f}, SpriteShape::Rect);
    LiveEventWindowFrame frame;
    frame.panel = Box(&root, "Panel", {0.5f, 0.5f}, 0, 0, width, height);
    LiveEventFill(frame.panel, kPanel, SpriteShape::RoundedRect, 48);
    // The title box is 200 units narrower than the panel, which leaves 100 on each side and keeps
    // a long title away from the close button's corner. A 900 wide panel gets a 700 wide title.
    AddLabel(Box(frame.panel, "Title", {0.5f, 1}, 0, -90, width - 200, 110), "<b>" + title + "</b>", 66,
             {0.98f, 0.75f, 0.18f, 1});
    SceneObject* close = Box(frame.panel, "Close", {1, 1}, -60, -60, 100, 100);
    LiveEventFill(close, kRed, SpriteShape::RoundedRect, 36);
    // The cross takes no pointer hits of its own, so a press on it lands on the red button image
    // behind it.
    LiveEventFill(Box(close, "X", {0.5f, 0.5f}, 0, 0, 60, 60), kText, SpriteShape::Cross)->raycastTarget = false;
    frame.close = content::shell::AddPressableButton(close);
    frame.animator = Handle<render::Animator>(content::shell::AddWindowOpenAnimation(root));
    return frame;
}

// The look of a reward's sprite: the offers' icon of the reward it names (coins, lives, the boosters), a gift for a
// bundle and a plain silver disc for a sprite of no known reward.
void PaintLiveEventRewardIcon(Image& image, const std::string& sprite) {
    using persistence::RewardType;
    // Each name is a prefix, so numbered or suffixed variants share one look: "icon_coins_3" is
    // drawn as coins. No entry is a prefix of another, so their order does not change the result.
    // The reward type here only selects which icon is drawn.
    static const std::pair<const char*, RewardType> kinds[] = {
        {"icon_coins", RewardType::Coins},
        {"icon_infinite_lives", RewardType::InfiniteLives},
        {"icon_booster_shuffle", RewardType::Shuffle},
        {"icon_booster_magnet", RewardType::Magnet},
        {"icon_booster_cannon", RewardType::Cannon},
        {"Reward/Multiple", RewardType::BattlePass},
    };
    for (const auto& [prefix, type] : kinds)
        if (sprite.rfind(prefix, 0) == 0) {
            ::offers::ShowRewardIcon(image, type);
            return;
        }
    // An image can be painted more than once, so the fallback resets the shape and colour and also
    // blanks the text of a "Glyph" child if there is one. Otherwise the plain disc would still
    // carry the previous reward's symbol.
    image.sprite.shape = SpriteShape::Circle;
    image.color = kSilver;
    if (Transform* glyph = image.transform()->Find("Glyph"))
        if (auto* text = glyph->gameObject()->GetComponent<Text>()) text->SetText("");
}

// One reward: its icon over its amount, `size` wide.
std::shared_ptr<persistence::UIRewardIcon> BuildLiveEventRewardCell(SceneObject& parent, float size,
                                                                    Color amountColor) {
    SceneObject* cell = CreateUiObject("Reward", &parent);
    // All measures scale with `size`. For 100 the cell is 100 by 115, the icon is 62 square and
    // set 40 below the top edge, and the amount box is 100 by 36, set 20 above the bottom edge,
    // with text of size 26.
    cell->GetComponent<RectTransform>()->SetSizeDelta({size, size * 1.15f});
    // Gives a parent layout group the same width as the size set above, so the cell is equally
    // wide whether or not the group controls widths.
    cell->AddComponent<LayoutElement>()->preferredWidth_ = size;
    Image* image = LiveEventFill(Box(cell, "Icon", {0.5f, 1}, 0, -size * 0.4f, size * 0.62f, size * 0.62f), kGold,
                                 SpriteShape::Circle);
    image->raycastTarget = false;
    Text* amount =
        AddLabel(Box(cell, "Amount", {0.5f, 0}, 0, size * 0.2f, size, size * 0.36f), "", size * 0.26f, amountColor);
    amount->settings.bold = true;
    // The claim code works through this adapter object: a gold disc and an empty amount stand in
    // the cell until it sets a sprite and a number.
    auto icon = std::make_shared<persistence::UIRewardIcon>();
    icon->icons.push_back(std::make_shared<ShapeRewardImage>(image));
    icon->amounts.push_back(std::make_shared<persistence::UiTextAmount>(amount));
    // The icon image's transform, not the cell's, so a position taken from it is the middle of the
    // picture and not of picture and amount together.
    icon->transform = Handle<Transform>(image->gameObject()->transform());
    return icon;
}

std::string LiveEventText(const std::string& key) {
    return ::shell::UILocalizationHelper::GetLocalizedText(key);
}

// The title is translated once, while the page is built, and keeps that language afterwards. The
// progress label starts empty and is filled through the returned pointer.
LiveEventLosePage BuildLiveEventLosePage(SceneObject* pages, const std::string& name, const std::string& titleKey,
                                         Color plateColor, Color textColor) {
    LiveEventLosePage parts;
    parts.page = CreateUiObject(name, pages);
    parts.page->GetComponent<RectTransform>()->StretchToParent();
    AddLabel(Box(parts.page, "Title", {0.5f, 1}, 0, -80, 800, 160), "<b>" + LiveEventText(titleKey) + "</b>", 60,
             textColor);
    SceneObject* plate = Box(parts.page, "Progress", {0.5f, 0.5f}, 0, -40, 360, 150);
    LiveEventFill(plate, plateColor, SpriteShape::RoundedRect, 60);
    parts.progress = AddLabel(plate, "", 80, kText);
    parts.page->SetActive(false);
    return parts;
}

// Looks the container up on every call and caches nothing, so an early null does not stick.
// Callers have to handle null.
std::shared_ptr<persistence::Distributor> LiveEventDistributor() {
    if (di::DiContainer* project = ::shell::GameplaySceneContainer::ProjectContainer)
        return project->TryResolve<persistence::Distributor>();
    return nullptr;
}

// Returns the list itself, so builders appended through the reference persist. Being a local
// static, it is created on first use and does not depend on the start-up order of other source
// files. Duplicates are not filtered: a builder listed twice is run twice.
std::vector<LiveEventWidgetBuilder>& LiveEventWidgetBuilders() {
    static std::vector<LiveEventWidgetBuilder> builders{BuildLeaderboardRaceWidget};
    return builders;
}

SceneObject* BuildLiveEventsRow(SceneObject* canvas, float y) {
    SceneObject* holder = Box(canvas, "LiveEvents", {0.5f, 0.5f}, 0, y, 1000, 230);
    auto* row = holder->AddComponent<::liveevents::UILiveOpsWidgetRow>();
    SceneObject* content = CreateUiObject("Widgets", holder);
    content->GetComponent<RectTransform>()->StretchToParent();
    auto* layout = content->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 30;
    layout->childAlignment = TextAnchor::MiddleCenter;
    // Tiles keep their size and sit side by side in the middle.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    // The row component sits on the holder, which stays active, and only this child is hidden when
    // no widget is shown. Hiding the holder instead would switch off the component along with its
    // tiles.
    row->content = content->GetHandle();
    // An empty builder is skipped, and a builder may return null to stay out of the row, as the
    // leaderboard race does when the session has no race.
    for (const auto& build : LiveEventWidgetBuilders())
        if (auto* widget = build ? build(*content) : nullptr) row->widgets.emplace_back(widget);
    // Hidden until one of its widgets is shown: a menu without a running event has no empty row.
    content->SetActive(row->AnyWidgetShown());
    return holder;
}

void AddLiveEventWindows(Kettlevane::Windows::UIRegistry& registry) {
    // Each event registers its window templates and entries here, and its widget builder.
    AddLeaderboardRaceWindows(registry);
    // The streak events add a widget builder besides their windows. The leaderboard race needs no
    // such call, because its builder is in the list from the start.
    AddStreakQuestWindows(registry);
    AddStreakQuestWidgetBuilder();
    AddStreakJourneyWindows(registry);
    AddStreakJourneyWidgetBuilder();
}

} // namespace content::liveevents
