/*
 * Builds the offer popups from UI primitives and enters them in the window registry under a class
 * name, an identifier and a template path. AddOfferWindows registers one builder per path. When a
 * builder runs on a root, it adds the popup component, has Frame make the canvas and panel, fills
 * the panel through the shared helpers and stores handles to the pieces in the popup's fields.
 * Prices, rewards and the visible face of a button are not decided here: the components work on
 * the pieces through those handles. Looks differ in header and accent colour alone and are picked
 * by identifier.
 */
#include "content/offers/OfferWindows.h"

#include "content/shell/Icons.h"

#include "content/shell/UiParts.h"

#include "foundation/widgets/CountdownTimerText.h"
#include "offers/shop/ShopScreen.h"
#include "offers/ui/OfferPopupWindow.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/screen/GameScreen.h"
#include "shell/windows/WindowManager.h"

#include <map>
#include <tuple>

namespace content::offerui {

using namespace platform;
using namespace platform::ui;
using content::shell::AddImage;
using content::shell::AddLabel;
using content::shell::Box;
using ::offers::OfferPurchaseButton;
using ::offers::TlRewardContainerEntry;

namespace {

const Color kPanel{0.18f, 0.20f, 0.28f, 1};
const Color kCell{0.12f, 0.13f, 0.19f, 1};
const Color kText{0.95f, 0.95f, 0.97f, 1};
const Color kMuted{0.62f, 0.64f, 0.72f, 1};
const Color kGreen{0.25f, 0.72f, 0.38f, 1};
const Color kRed{0.90f, 0.28f, 0.30f, 1};
const Color kGold{0.98f, 0.75f, 0.18f, 1};
const Color kBlue{0.22f, 0.50f, 0.92f, 1};
const Color kPurple{0.55f, 0.32f, 0.85f, 1};
const Color kOrange{1.0f, 0.50f, 0.15f, 1};
const Color kTeal{0.15f, 0.62f, 0.62f, 1};

// Offer windows sit above the scenes' panels and the shop, below the purchase's result windows (40), so a success
// window shows over a multi-step offer that stays open.
constexpr int kOfferWindowOrder = 38;

// The header's colour of each look.
struct Look {
    Color header;
    // Used in a different place by each popup: the strip under the single offer's button, the "Buy
    // all" caption of the set and the progress text of the multi-step offer.
    Color accent;
};

// Keyed by offer identifier. The empty key must stay, because LookOf falls back to it with at(),
// which throws on an absent key. The map is made on the first call and lives until the program
// ends, so references to its looks stay valid.
const std::map<std::string, Look>& Looks() {
    static const std::map<std::string, Look> looks = {
        {"", {kBlue, kGold}},
        {"offer_starter", {kPurple, kGold}},
        {"offer_coins_video", {kTeal, kGold}},
        {"offer_boosters", {kOrange, kBlue}},
        {"offer_duo", {kRed, kGold}},
        {"offer_trio", {kOrange, kGold}},
        {"offer_journey", {kTeal, kGold}},
    };
    return looks;
}

// The lookup happens at the moment of the call and gives plain text, so a caption set from it
// during a build holds the language of that build.
std::string Tr(const std::string& key) {
    return ::shell::UILocalizationHelper::GetLocalizedText(key);
}

// Leaves raycastTarget as AddImage set it, so surfaces such as the dim, the panel and the button
// plates use this one and not Deco.
Image* Fill(SceneObject* o, Color c, SpriteShape shape = SpriteShape::Rect, float radius = 0) {
    Image* image = AddImage(o, c, shape);
    image->sprite.cornerRadius = radius;
    return image;
}

// For pictures that only decorate: with raycastTarget off they don't catch a tap meant for the
// button or panel they lie on.
Image* Deco(SceneObject* o, Color c, SpriteShape shape = SpriteShape::Rect, float radius = 0) {
    Image* image = Fill(o, c, shape, radius);
    image->raycastTarget = false;
    return image;
}

Text* Bold(SceneObject* o, const std::string& text, float size, Color color) {
    Text* label = AddLabel(o, text, size, color);
    label->settings.bold = true;
    return label;
}

// x and y count from the parent's centre. The group neither resizes nor spreads its children, it
// only sets them side by side around the middle, so whatever goes into a row has to bring its own
// size, as BuildRewardItem and Step do.
SceneObject* Row(SceneObject* parent, const std::string& name, float x, float y, float w, float h, float spacing) {
    SceneObject* row = Box(parent, name, {0.5f, 0.5f}, x, y, w, h);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = spacing;
    group->childAlignment = TextAnchor::MiddleCenter;
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    return row;
}

void BuildRewardItem(SceneObject& root, float width, float height, float iconSize, float textSize) {
    EnsureRectTransform(&root)->SetSizeDelta({width, height});
    Deco(&root, kCell, SpriteShape::RoundedRect, 32);
    auto* item = root.AddComponent<::offers::TLRewardItemUI>();
    item->_icon = Handle<Image>(
        Deco(Box(&root, "Icon", {0.5f, 0.5f}, 0, height * 0.12f, iconSize, iconSize), kGold, SpriteShape::Circle));
    item->_amountText =
        Handle<Text>(Bold(Box(&root, "Amount", {0.5f, 0}, 0, height * 0.16f, width, 64), "", textSize, kText));
}

// The dimmed screen, the panel, its coloured header with the title and the close button.
SceneObject* Frame(SceneObject& root, ::offers::OfferPopupWindow& window, float width, float height, const Look& look) {
    // The popup component has to exist before this runs, since the title and close button are
    // written straight into it. Callers go on building inside the returned panel, not in the root.
    root.AddComponent<Canvas>()->SetSortingOrder(kOfferWindowOrder);
    EnsureRectTransform(&root)->StretchToParent();
    // Made before the panel, so it is drawn behind it, and stretched over the whole root to darken
    // everything around the window.
    SceneObject* dim = CreateUiObject("Dim", &root);
    dim->GetComponent<RectTransform>()->StretchToParent();
    Fill(dim, {0, 0, 0, 0.6f});
    SceneObject* panel = Box(&root, "Panel", {0.5f, 0.5f}, 0, 0, width, height);
    Fill(panel, kPanel, SpriteShape::RoundedRect, 48);
    // The offset of 95 is half the header's height of 190, which sets its top edge on the panel's;
    // change the two together.
    SceneObject* header = Box(panel, "Header", {0.5f, 1}, 0, -95, width, 190);
    Deco(header, look.header, SpriteShape::RoundedRect, 48);
    // Being 260 narrower than the panel keeps a long title off the close button in the right
    // corner: a 920 panel leaves 660 for the text.
    window.titleText = Handle<Text>(Bold(Box(header, "Title", {0.5f, 0.5f}, 0, 0, width - 260, 150), "", 72, kText));
    SceneObject* close = Box(panel, "Close", {1, 1}, -70, -70, 110, 110);
    Fill(close, kRed, SpriteShape::Circle);
    Deco(Box(close, "Cross", {0.5f, 0.5f}, 0, 0, 60, 60), kText, SpriteShape::Cross);
    close->AddComponent<::shell::UIButtonClick>();
    window._closeButtons = {Handle<Button>(content::shell::AddPressableButton(close))};
    content::shell::AddWindowOpenAnimation(root);
    return panel;
}

// One button with three interchangeable faces (store price, coin price, video icon) and a cover,
// each of the full button size and stacked in the same place. OfferPurchaseButton gets a handle to
// each, so any new face needs its own handle and a place in the loop that hides them.
OfferPurchaseButton* BuyButton(SceneObject* parent, const std::string& name, Vector2 anchor, float x, float y, float w,
                               float h, float textSize) {
    SceneObject* o = Box(parent, name, anchor, x, y, w, h);
    Fill(o, kGreen, SpriteShape::RoundedRect, 36);
    o->AddComponent<::shell::UIButtonClick>();
    auto* button = o->AddComponent<OfferPurchaseButton>();
    button->button = Handle<Button>(content::shell::AddPressableButton(o));
    SceneObject* iap = Box(o, "Iap", {0.5f, 0.5f}, 0, 0, w, h);
    button->iapLayout = iap->GetHandle();
    button->priceText = Handle<Text>(Bold(iap, "", textSize, kText));
    SceneObject* coins = Box(o, "Coins", {0.5f, 0.5f}, 0, 0, w, h);
    button->virtualCurrencyLayout = coins->GetHandle();
    // Coin and amount are placed in proportion to the button. At 560 by 170 the coin is 85 across
    // and 123.2 left of the centre, and the amount's box is 336 wide and centred 67.2 to the
    // right.
    icons::AddCoin(Box(coins, "Coin", {0.5f, 0.5f}, -w * 0.22f, 0, h * 0.5f, h * 0.5f), h * 0.5f);
    button->virtualCurrencyText =
        Handle<Text>(Bold(Box(coins, "Amount", {0.5f, 0.5f}, w * 0.12f, 0, w * 0.6f, h), "", textSize, kText));
    SceneObject* video = Box(o, "Video", {0.5f, 0.5f}, 0, 0, w, h);
    icons::AddIcon(video, icons::Video, h * 0.5f, kText);
    button->rewardedVideoLayout = video->GetHandle();
    // Over the button while the store starts: real-money prices wait for it.
    SceneObject* loading = CreateUiObject("Loading", o);
    // Created after the three faces so that it draws over whichever of them is on.
    loading->GetComponent<RectTransform>()->StretchToParent();
    Deco(loading, {0.08f, 0.08f, 0.12f, 0.75f}, SpriteShape::RoundedRect, 36);
    // The dots land at -50, 0 and 50 around the cover's centre.
    for (int i = 0; i < 3; ++i)
        Deco(Box(loading, "Dot" + std::to_string(i), {0.5f, 0.5f}, -50.0f + 50.0f * static_cast<float>(i), 0, 26, 26),
             kMuted, SpriteShape::Circle);
    button->loadingCover = loading->GetHandle();
    // Each layout starts hidden, so a fresh button shows just its green plate until the component
    // turns a layout on.
    for (SceneObject* layout : {iap, coins, video, loading})
        layout->SetActive(false);
    return button;
}

// The struck "was" price at `anchorY` above the bottom and the round discount badge at the panel's top left corner.
::offers::TLDiscount* Discount(SceneObject* host, SceneObject* panel, float anchorX, float anchorY, Vector2 badgeAt,
                               float badgeSize) {
    // The component goes on the host while the price and badge are made under the panel; the two
    // may be the same object, as in a slot's card, or different ones, as with the root and its
    // panel.
    auto* discount = host->AddComponent<::offers::TLDiscount>();
    SceneObject* anchor = Box(panel, "AnchorPrice", {0.5f, 0}, anchorX, anchorY, 360, 60);
    discount->anchorPriceText = Handle<Text>(AddLabel(anchor, "", 42, kMuted));
    // The strike has a fixed width of 240, whatever the length of the price in the 360 wide box.
    Deco(Box(anchor, "Strike", {0.5f, 0.5f}, 0, 0, 240, 6), kRed);
    discount->anchorPriceRoot = anchor->GetHandle();
    anchor->SetActive(false);
    // badgeAt counts from the panel's top left corner, so a negative y moves the badge down. Its
    // text scales with it: a badge of 170 gets size 47.6, one of 100 gets 28.
    SceneObject* badge = Box(panel, "DiscountBadge", {0, 1}, badgeAt.x, badgeAt.y, badgeSize, badgeSize);
    Deco(badge, kRed, SpriteShape::Circle);
    discount->discountText = Handle<Text>(Bold(badge, "", badgeSize * 0.28f, kText));
    discount->discountBadgeRoot = badge->GetHandle();
    badge->SetActive(false);
    return discount;
}

::offers::TLPromoBadge* PromoBadge(SceneObject* panel, Vector2 anchor, float x, float y) {
    // The component sits on the very object it is given as badgeRoot, so it goes inactive along
    // with the badge. Showing it is up to code that holds the handle.
    SceneObject* o = Box(panel, "PromoBadge", anchor, x, y, 200, 80);
    Deco(o, kGold, SpriteShape::RoundedRect, 40);
    auto* badge = o->AddComponent<::offers::TLPromoBadge>();
    badge->badgeRoot = o->GetHandle();
    badge->badgeText = Handle<Text>(Bold(o, "", 44, kPanel));
    // {0} marks the place of the number, so 50 would read "+50%".
    badge->format = "+{0}%";
    o->SetActive(false);
    return badge;
}

::offers::OfferCountdownTimer* Countdown(SceneObject* panel, float y) {
    // The pill is both the component's home and its container, and starts hidden; the label sits
    // on a child of its own, so hiding the pill takes the label with it.
    SceneObject* o = Box(panel, "Countdown", {0.5f, 1}, 0, y, 420, 80);
    Deco(o, kCell, SpriteShape::RoundedRect, 40);
    SceneObject* timer = Box(o, "Timer", {0.5f, 0.5f}, 0, 0, 400, 80);
    Text* label = Bold(timer, "", 46, kGold);
    auto* countdown = o->AddComponent<::offers::OfferCountdownTimer>();
    countdown->timerLabel = Handle<Text>(label);
    countdown->container = o->GetHandle();
    o->SetActive(false);
    return countdown;
}

// The template is kept as a path and not as an object, so that path must be registered by the time
// cells are made for the row. AddOfferWindows registers the three that are used here.
TlRewardContainerEntry Container(SceneObject* row, const char* itemTemplate) {
    return TlRewardContainerEntry{Handle<Transform>(row->transform()), itemTemplate};
}

// The component comes first because Frame writes into it. The rest of the layout is measured from
// the panel's edges and centre, so a change of the 920 by 1320 size shifts the parts against each
// other.
void BuildSingle(SceneObject& root, const Look& look) {
    auto* window = root.AddComponent<::offers::SingleOfferPopup>();
    SceneObject* panel = Frame(root, *window, 920, 1320, look);
    window->countdown = Handle<::offers::OfferCountdownTimer>(Countdown(panel, -245));
    // First reward large at the top, the last along the bottom, every other between.
    SceneObject* lead = Row(panel, "Lead", 0, 180, 860, 330, 24);
    // Middle spans -420 to 180 and Last 190 to 410, so the two rows stand side by side with a gap
    // of 10. Widening one means moving the other.
    SceneObject* middle = Row(panel, "Middle", -120, -150, 600, 230, 24);
    SceneObject* last = Row(panel, "Last", 300, -150, 220, 230, 24);
    // The order carries meaning: the large row must stay first and the single-cell row last, or
    // rewards land in rows whose size and template don't suit them.
    window->containers = {Container(lead, OfferTemplates::RewardItemLarge),
                          Container(middle, OfferTemplates::RewardItem), Container(last, OfferTemplates::RewardItem)};
    window->purchaseButton = Handle<OfferPurchaseButton>(BuyButton(panel, "Buy", {0.5f, 0}, 0, 140, 560, 170, 64));
    // The component goes on the root, the price 345 above the panel's bottom, which is over the
    // buy button.
    window->discount = Handle<::offers::TLDiscount>(Discount(&root, panel, 0, 345, {110, -300}, 170));
    window->promoBadge = Handle<::offers::TLPromoBadge>(PromoBadge(panel, {1, 1}, -130, -290));
    Deco(Box(panel, "Accent", {0.5f, 0}, 0, 24, 300, 10), look.accent, SpriteShape::RoundedRect, 5);
}

::offers::MultiOfferSlot* Slot(SceneObject* panel, int index, float y) {
    // y counts down from the panel's top edge, and the index only serves to name the card.
    SceneObject* card = Box(panel, "Slot" + std::to_string(index), {0.5f, 1}, 0, y, 940, 300);
    Deco(card, kCell, SpriteShape::RoundedRect, 36);
    auto* slot = card->AddComponent<::offers::MultiOfferSlot>();
    Text* title = Bold(Box(card, "Title", {0, 1}, 220, -45, 400, 70), "", 44, kText);
    title->SetAlignment(TextAnchor::MiddleLeft);
    slot->titleText = Handle<Text>(title);
    // Two rewards per row: the first two lead, up to four more follow.
    SceneObject* rewards = Row(card, "Rewards", -300, -30, 240, 170, 10);
    SceneObject* more = Row(card, "More", -55, -30, 240, 170, 10);
    SceneObject* extra = Row(card, "Extra", 190, -30, 240, 170, 10);
    slot->majorContainer = Container(rewards, OfferTemplates::RewardItemSmall);
    slot->subContainers = {Container(more, OfferTemplates::RewardItemSmall),
                           Container(extra, OfferTemplates::RewardItemSmall)};
    // Has to match the width of the rows above: two in the major row and two in each of the two
    // others make six rewards per slot.
    slot->rewardsPerContainer = 2;
    slot->purchaseButton = Handle<OfferPurchaseButton>(BuyButton(card, "Buy", {1, 0.5f}, -150, -30, 260, 130, 48));
    // The card is host and panel at once. The badge is anchored at the left, so 880 on a card 940
    // wide puts it near the right corner; the price at 320 stands over the buy button, whose
    // centre is also 320 right of the middle.
    slot->discount = Handle<::offers::TLDiscount>(Discount(card, card, 320, 235, {880, -40}, 100));
    // Added last so that it dims everything on the card, the buy button included. It starts
    // hidden, behind the handle given to the slot.
    SceneObject* bought = CreateUiObject("Purchased", card);
    bought->GetComponent<RectTransform>()->StretchToParent();
    Deco(bought, {0.05f, 0.05f, 0.08f, 0.6f}, SpriteShape::RoundedRect, 36);
    icons::AddIcon(Box(bought, "Check", {0.5f, 0.5f}, 0, 0, 120, 120), icons::Check, 100, kGreen);
    slot->purchasedOverlay = bought->GetHandle();
    bought->SetActive(false);
    return slot;
}

// The same layout serves the default look, the set of two and the set of three, with the colours
// as the only difference.
void BuildMulti(SceneObject& root, const Look& look) {
    auto* window = root.AddComponent<::offers::MultiOfferPopup>();
    SceneObject* panel = Frame(root, *window, 1000, 1560, look);
    window->countdown = Handle<::offers::OfferCountdownTimer>(Countdown(panel, -245));
    // Three cards are made whatever the number of offers, at -450, -770 and -1090. A step of 320
    // for cards 300 high leaves 20 between them, and the index in slots follows the order from top
    // to bottom.
    for (int i = 0; i < 3; ++i)
        window->slots.emplace_back(Slot(panel, i, -450.0f - 320.0f * static_cast<float>(i)));
    SceneObject* buyAll = Box(panel, "BuyAll", {0.5f, 0}, 0, 130, 1000, 200);
    Bold(Box(buyAll, "Caption", {0.5f, 0.5f}, -220, 0, 380, 120), Tr("Offer.BuyAll"), 56, look.accent);
    // Caption and button share this container, so hiding it removes both at once.
    window->buyAllContainer = buyAll->GetHandle();
    window->buyAllButton = Handle<OfferPurchaseButton>(BuyButton(buyAll, "Buy", {0.5f, 0.5f}, 180, 0, 380, 150, 56));
    // The price and badge hang on the panel, since the badge belongs in the window's corner and
    // not in the "Buy all" row.
    window->buyAllDiscount = Handle<::offers::TLDiscount>(Discount(buyAll, panel, 180, 310, {110, -110}, 160));
    window->promoBadge = Handle<::offers::TLPromoBadge>(PromoBadge(panel, {1, 1}, -130, -290));
}

::offers::NpoStepSlot* Step(SceneObject* row, int index) {
    // The three states are full-size layers over each other, and NpoStepSlot gets a handle to
    // each. All are left on here, so the choice between them is the slot's to make.
    SceneObject* o = CreateUiObject("Step" + std::to_string(index), row);
    EnsureRectTransform(o)->SetSizeDelta({160, 200});
    auto* step = o->AddComponent<::offers::NpoStepSlot>();
    SceneObject* locked = CreateUiObject("Locked", o);
    locked->GetComponent<RectTransform>()->StretchToParent();
    Deco(locked, {0.25f, 0.26f, 0.32f, 1}, SpriteShape::RoundedRect, 30);
    SceneObject* current = CreateUiObject("Current", o);
    current->GetComponent<RectTransform>()->StretchToParent();
    Deco(current, kGold, SpriteShape::RoundedRect, 30);
    // Inset by 8 on every side, it covers the gold down to a frame 8 wide: 144 by 184 inside 160
    // by 200. Its radius is smaller to follow the frame's curve.
    SceneObject* inner = CreateUiObject("Inner", current);
    auto* innerRt = inner->GetComponent<RectTransform>();
    innerRt->StretchToParent();
    innerRt->SetOffsetMin({8, 8});
    innerRt->SetOffsetMax({-8, -8});
    Deco(inner, kCell, SpriteShape::RoundedRect, 24);
    SceneObject* completed = CreateUiObject("Completed", o);
    completed->GetComponent<RectTransform>()->StretchToParent();
    Deco(completed, kGreen, SpriteShape::RoundedRect, 30);
    // A child of the step and not of a state, made after the three layers, so the reward is seen
    // in each state.
    SceneObject* preview = Box(o, "Preview", {0.5f, 0.5f}, 0, 0, 140, 180);
    auto* item = preview->AddComponent<::offers::TLRewardItemUI>();
    item->_icon = Handle<Image>(Deco(Box(preview, "Icon", {0.5f, 0.5f}, 0, 20, 80, 80), kGold, SpriteShape::Circle));
    item->_amountText = Handle<Text>(Bold(Box(preview, "Amount", {0.5f, 0}, 0, 25, 150, 50), "", 36, kText));
    // Check and lock are children of their state's layer and so come and go with it.
    icons::AddIcon(Box(completed, "Check", {1, 1}, -22, -22, 50, 50), icons::Check, 40, kText);
    icons::AddIcon(Box(locked, "Lock", {1, 1}, -22, -22, 44, 44), icons::Lock, 38, kMuted);
    step->lockedVisual = locked->GetHandle();
    step->currentVisual = current->GetHandle();
    step->completedVisual = completed->GetHandle();
    step->rewardPreview = Handle<::offers::TLRewardItemUI>(item);
    return step;
}

void BuildNpo(SceneObject& root, const Look& look) {
    auto* window = root.AddComponent<::offers::NpoOfferPopup>();
    SceneObject* panel = Frame(root, *window, 920, 1320, look);
    window->countdown = Handle<::offers::OfferCountdownTimer>(Countdown(panel, -245));
    window->progressText = Handle<Text>(Bold(Box(panel, "Progress", {0.5f, 1}, 0, -290, 600, 80), "", 52, look.accent));
    // Five steps of 160 and four gaps of 16 take 864 of the row's 880; a sixth step needs smaller
    // cells or a wider row.
    SceneObject* steps = Row(panel, "Steps", 0, 150, 880, 200, 16);
    for (int i = 0; i < 5; ++i)
        window->stepSlots.emplace_back(Step(steps, i));
    SceneObject* rewards = Row(panel, "Rewards", 0, -120, 860, 300, 24);
    window->rewardsContainer = Handle<Transform>(rewards->transform());
    // Unlike the other popups, this one has a single row of rewards, so the row and the cell
    // template are two plain fields in place of a container entry.
    window->rewardItemTemplate = OfferTemplates::RewardItemLarge;
    window->purchaseButton = Handle<OfferPurchaseButton>(BuyButton(panel, "Buy", {0.5f, 0}, 0, 140, 560, 170, 64));
    window->discount = Handle<::offers::TLDiscount>(Discount(&root, panel, 0, 345, {110, -300}, 170));
    window->promoBadge = Handle<::offers::TLPromoBadge>(PromoBadge(panel, {1, 1}, -130, -290));
}

// "UI/SingleOfferPopup" with "offer_starter" gives "UI/SingleOfferPopup_offer_starter"; an empty
// identifier gives the base path unchanged, which is the default window.
std::string PathOf(const char* base, const std::string& identifier) {
    return identifier.empty() ? base : std::string(base) + "_" + identifier;
}

// An identifier without a look of its own gets the default colours. The reference points into the
// static map, so it may be kept.
const Look& LookOf(const std::string& identifier) {
    auto it = Looks().find(identifier);
    return it != Looks().end() ? it->second : Looks().at("");
}

} // namespace

// The first name must equal a window type listed in AddOfferWindows, letter for letter, or the
// pair is passed over without a sign. A new identifier also needs an entry in Looks, or its window
// looks like the default.
const std::vector<std::pair<std::string, std::string>>& OfferWindowVariants() {
    static const std::vector<std::pair<std::string, std::string>> variants = {
        {"SingleOfferPopup", "offer_starter"},  {"SingleOfferPopup", "offer_coins_video"},
        {"SingleOfferPopup", "offer_boosters"}, {"MultiOfferPopup", "offer_duo"},
        {"MultiOfferPopup", "offer_trio"},      {"NpoOfferPopup", "offer_journey"},
    };
    return variants;
}

// Ends up with nine windows: the single offer in four versions, the set in three and the
// multi-step offer in two. Templates already registered under a path are kept, while the registry
// entries are added on every call.
void AddOfferWindows(Kettlevane::Windows::UIRegistry& registry) {
    Templates::RegisterIfMissing(OfferTemplates::RewardItem,
                                 [](SceneObject& root) { BuildRewardItem(root, 200, 220, 110, 46); });
    Templates::RegisterIfMissing(OfferTemplates::RewardItemSmall,
                                 [](SceneObject& root) { BuildRewardItem(root, 110, 150, 64, 34); });
    Templates::RegisterIfMissing(OfferTemplates::RewardItemLarge,
                                 [](SceneObject& root) { BuildRewardItem(root, 280, 300, 170, 60); });
    using Builder = void (*)(SceneObject&, const Look&);
    const std::vector<std::tuple<std::string, const char*, Builder>> windows = {
        {"SingleOfferPopup", OfferTemplates::Single, &BuildSingle},
        {"MultiOfferPopup", OfferTemplates::Multi, &BuildMulti},
        {"NpoOfferPopup", OfferTemplates::Npo, &BuildNpo},
    };
    for (const auto& [type, base, build] : windows) {
        // The empty identifier comes first, so each type has its default window even when it has
        // no variants.
        std::vector<std::string> identifiers = {""};
        for (const auto& [variantType, identifier] : OfferWindowVariants())
            if (variantType == type) identifiers.push_back(identifier);
        for (const std::string& identifier : identifiers) {
            const std::string path = PathOf(base, identifier);
            // The builder runs after this loop has moved on, so it holds copies of the function
            // pointer and the identifier. The look is found when it runs. The spelled-out capture
            // of build is needed because C++17 can't capture a structured binding by name.
            Templates::RegisterIfMissing(
                path, [build = build, identifier](SceneObject& root) { build(root, LookOf(identifier)); });
            auto entry = std::make_shared<Kettlevane::Windows::UIEntry>();
            entry->typeName = type;
            entry->identifier = identifier;
            // The same path as the registration above; the entry leads to the template only while
            // the two agree.
            entry->defaultPath = path;
            registry.AddEntry(entry);
        }
    }
}

// Returns the canvas, not the window root inside it, so the caller controls the whole layer
// through one object.
SceneObject* BuildGameplayOfferRoot() {
    SceneObject* canvas = SceneObject::Create("OfferWindowsCanvas");
    // Above the game screen, the revive and the in-game shop (25); below the scene's Local windows (30), where a
    // purchase's result windows open, and the purchase overlay.
    canvas->AddComponent<Canvas>()->SetSortingOrder(28);
    content::shell::FitToScreen(canvas);
    SceneObject* windows = CreateUiObject("Windows", canvas);
    windows->GetComponent<RectTransform>()->StretchToParent();
    auto* root = windows->AddComponent<Kettlevane::Windows::UIRoot>();
    root->RootType = Kettlevane::Windows::UIRootType::EgpOffer;
    root->Construct(Kettlevane::Windows::WindowSystemInstaller::Builder());
    return canvas;
}

} // namespace content::offerui
