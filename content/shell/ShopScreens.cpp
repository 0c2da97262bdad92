/*
 * Builds the shop's interface in code. Builders for reward cells, item cards and section headers
 * are registered as templates, and the panel's controller is given their ids, so registration
 * comes first. The gameplay variant adds a canvas with the shop button and one pop-up per booster,
 * stacked in the order they are created. Controllers and pop-ups are put on an inactive holder,
 * filled through handles and then activated, so that they wake complete.
 */
#include "content/shell/ShopScreens.h"

#include "content/shell/Icons.h"

#include "content/shell/ShellWidgets.h"

#include "offers/integration/Rewards.h"
#include "offers/integration/TessaloopDadoriRoraBridge.h"
#include "offers/purchase/PurchaseWindows.h"
#include "offers/shop/BoosterPopup.h"
#include "offers/shop/ShopButton.h"
#include "offers/shop/ShopScreen.h"
#include "platform/core/Templates.h"
#include "platform/di/DiContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "shell/boosters/UIPowerUpButton.h"
#include "shell/localization/UILocalizationHelper.h"
#include "shell/rewarded/RvStateTracker.h"
#include "shell/screen/GameScreen.h"
#include "shell/screen/GameplaySceneContainer.h"

namespace content::shell {

using namespace platform;
using namespace platform::ui;
using ::shell::UILocalizationHelper;

namespace {

const Color kCardFree{0.16f, 0.26f, 0.24f, 1};
const Color kMuted{0.62f, 0.64f, 0.72f, 1};

// Shared by the cards, the headers and the scrolling content, so the items fill the column
// exactly. The x offsets in the builders below are chosen for this width.
constexpr float kItemWidth = 960;

// The label starts empty; its text is filled in later through the handle the caller stores. `x`
// and `y` place the centre of the box relative to the anchor.
Text* Label(SceneObject* parent, const std::string& name, Vector2 anchor, float x, float y, float w, float h,
            float size, Color color, bool bold = false) {
    Text* t = AddLabel(Box(parent, name, anchor, x, y, w, h), "", size, color);
    t->settings.bold = bold;
    return t;
}

// Gives the height twice on purpose: the size delta sizes the card itself, while the preferred
// height is what the list's vertical group reads, since that group controls its children's
// heights. A change to one must be made to both, which is why they share the parameter.
void Card(SceneObject& root, float height, Color color) {
    EnsureRectTransform(&root)->SetSizeDelta({kItemWidth, height});
    root.AddComponent<LayoutElement>()->preferredHeight_ = height;
    AddRounded(&root, color, 40)->raycastTarget = false;
}

// Makes an empty row that knows its cell template and spacing; no cells are created here. The row
// hangs from the middle of the parent's left edge, with `x` at its centre.
Handle<offers::PurchaseRewardRow> Rewards(SceneObject* parent, float x, float y, float width) {
    SceneObject* row = Box(parent, "Rewards", {0, 0.5f}, x, y, width, 150);
    auto* rewards = row->AddComponent<offers::PurchaseRewardRow>();
    rewards->cellTemplate = ShopTemplates::RewardCell;
    rewards->cellSpacing = 150;
    return Handle<offers::PurchaseRewardRow>(rewards);
}

// Hands the label back through `caption`, which must not be null, because the two kinds of card
// use it differently: a store item binds it as its price, the video item writes a fixed text into
// it.
Button* BuyButton(SceneObject* parent, Color color, Text** caption) {
    SceneObject* o = Box(parent, "Buy", {1, 0.5f}, -170, -30, 280, 120);
    AddRounded(o, color, 32);
    *caption = AddLabel(o, "", 50, kText);
    (*caption)->settings.bold = true;
    o->AddComponent<::shell::UIButtonClick>();
    return o->AddComponent<Button>();
}

// The circle and the empty amount are placeholders that the cell component reaches through its two
// handles. The icon sits above the middle and the amount on the bottom edge, so they share the 150
// of height.
void BuildRewardCell(SceneObject& root) {
    EnsureRectTransform(&root)->SetSizeDelta({140, 150});
    auto* cell = root.AddComponent<offers::PurchaseRewardCell>();
    Image* icon = AddImage(Box(&root, "Icon", {0.5f, 0.5f}, 0, 22, 90, 90), kAccent, SpriteShape::Circle);
    icon->raycastTarget = false;
    cell->icon = Handle<Image>(icon);
    Text* amount = Label(&root, "Amount", {0.5f, 0}, 0, 22, 150, 50, 38, kText, true);
    cell->amount = Handle<Text>(amount);
}

// A row of reward cells centred in a box of its own, `x` from the card's left.
offers::TlRewardContainerEntry Container(SceneObject* card, const std::string& name, float x, float width) {
    SceneObject* box = Box(card, name, {0, 0.5f}, x, -40, width, 150);
    auto* row = box->AddComponent<HorizontalLayoutGroup>();
    // Cells are 140 wide, so two with their gap take 290, the width of a bundle's middle
    // container, and three take 440, within the merged container's 450.
    row->spacing = 10;
    row->childAlignment = TextAnchor::MiddleCenter;
    // The group places the cells but neither resizes nor stretches them, so they keep the size
    // their template gives them.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    return {Handle<Transform>(box->transform()), ShopTemplates::RewardCell};
}

// Builds both kinds of store card. The bundle differs in its component and its reward containers,
// and in where the badge and the percentage sit; the rest is set through the base pointer `item`,
// so a field added after the branch reaches both kinds. The badge, the no-ads mark, the old price
// and the percentage start inactive and stay reachable through their handles.
void BuildStoreItem(SceneObject& root, float height, bool bundle) {
    Card(root, height, kPanel);
    offers::TlShopIAPItem* item = nullptr;
    if (bundle) {
        // The first reward on the left, those between in the middle, the last on the right; two rewards share the
        // middle and right as one.
        auto* bundleItem = root.AddComponent<offers::TlShopBundleItemUI>();
        // The boxes are placed by their centres: the primary runs from 25 to 175, the secondary
        // from 185 to 475 and the tertiary from 485 to 635. The merged one, 450 wide around 410,
        // runs from 185 to 635, exactly the span of the last two. Moving one of these means moving
        // the merged box as well.
        bundleItem->primaryContainer = Container(&root, "Primary", 100, 150);
        bundleItem->secondaryContainer = Container(&root, "Secondary", 330, 290);
        bundleItem->tertiaryContainer = Container(&root, "Tertiary", 560, 150);
        bundleItem->mergedContainer = Container(&root, "Merged", 410, 450);
        item = bundleItem;
    } else {
        item = root.AddComponent<offers::TlShopIAPItem>();
        // The row is 600 wide around 330, so it runs from 30 to 630 and stops short of the buy
        // button, whose left edge is at 960 - 170 - 140 = 650.
        item->rewards = Rewards(&root, 330, -30, 600);
    }
    item->titleText = Handle<Text>(Label(&root, "Title", {0, 1}, 300, -55, 560, 80, 48, kText, true));
    item->titleText->SetAlignment(TextAnchor::MiddleLeft);
    Text* caption = nullptr;
    item->purchaseButton = Handle<Button>(BuyButton(&root, kGreen, &caption));
    item->priceText = Handle<Text>(caption);
    // The "Best value" badge across the top right corner (left of a bundle's discount sticker).
    SceneObject* badge = Box(&root, "Badge", {1, 1}, bundle ? -330.0f : -170.0f, -10, 280, 64);
    AddRounded(badge, kRed, 30)->raycastTarget = false;
    item->badge = badge->GetHandle();
    item->badgeText = Handle<Text>(AddLabel(badge, "", 36, kText));
    item->badgeText->settings.bold = true;
    badge->SetActive(false);
    SceneObject* noAds = Box(&root, "NoAds", {0, 0}, 110, 40, 170, 50);
    AddRounded(noAds, kAccentBlue, 24)->raycastTarget = false;
    AddLabel(noAds, UILocalizationHelper::GetLocalizedText("Shop.NoAds"), 30, kText);
    item->noAdsDisplay = noAds->GetHandle();
    noAds->SetActive(false);
    // The struck "was" price above the buy button; the percentage between the rewards and the button, or on a
    // bundle, whose rewards reach the button, as a sticker on the card's top right corner.
    auto* discount = root.AddComponent<offers::TLDiscount>();
    SceneObject* anchor = Box(&root, "AnchorPrice", {1, 0.5f}, -170, 55, 280, 50);
    Text* anchorText = AddLabel(anchor, "", 36, kMuted);
    // The bar is a child of the price's box, so it is shown and hidden together with the price it
    // strikes out.
    Image* strike = AddImage(Box(anchor, "Strike", {0.5f, 0.5f}, 0, 0, 200, 5), kRed);
    strike->raycastTarget = false;
    discount->anchorPriceRoot = anchor->GetHandle();
    discount->anchorPriceText = Handle<Text>(anchorText);
    anchor->SetActive(false);
    // On a bundle the sticker reaches from 100 inside the card's right edge to 20 beyond it. The
    // bundle's badge covers 470 to 190 inside that edge and clears it; the single card's badge,
    // from 310 to 30, would run into it.
    SceneObject* percent = bundle ? Box(&root, "DiscountBadge", {1, 1}, -40, -30, 120, 120)
                                  : Box(&root, "DiscountBadge", {0, 0.5f}, 570, -20, 120, 120);
    AddImage(percent, kRed, SpriteShape::Circle)->raycastTarget = false;
    discount->discountBadgeRoot = percent->GetHandle();
    discount->discountText = Handle<Text>(AddLabel(percent, "", 38, kText));
    discount->discountText->settings.bold = true;
    percent->SetActive(false);
    item->discount = Handle<offers::TLDiscount>(discount);
}

// Follows the measurements of the single card, so both line up in one list, but binds no price:
// the button's caption is set here once. The countdown, the daily cap and the cover start
// inactive, to be switched through the item's handles.
void BuildVideoItem(SceneObject& root) {
    Card(root, 300, kCardFree);
    auto* item = root.AddComponent<offers::TlShopRVItemUI>();
    item->titleText = Handle<Text>(Label(&root, "Title", {0, 1}, 300, -55, 560, 80, 48, kText, true));
    item->titleText->SetAlignment(TextAnchor::MiddleLeft);
    item->rewards = Rewards(&root, 330, -30, 600);
    SceneObject* container = Box(&root, "ButtonContainer", {1, 0.5f}, 0, 0, 0, 0);
    item->buttonContainer = container->GetHandle();
    Text* caption = nullptr;
    Button* watch = BuyButton(&root, kAccentBlue, &caption);
    caption->SetText(UILocalizationHelper::GetLocalizedText("Shop.Free"));
    item->purchaseButton = Handle<Button>(watch);
    // The countdown over the button while the cooldown runs.
    SceneObject* cooldown = Box(watch->gameObject(), "Cooldown", {0.5f, 0.5f}, 0, 0, 280, 120);
    AddRounded(cooldown, kPanel, 32)->raycastTarget = false;
    item->cooldownText = Handle<Text>(AddLabel(cooldown, "", 46, kAccent));
    item->cooldownParent = cooldown->GetHandle();
    cooldown->SetActive(false);
    SceneObject* cap = Box(&root, "DailyCap", {1, 0.5f}, -170, 75, 200, 50);
    item->dailyCapText = Handle<Text>(AddLabel(cap, "", 36, kText));
    item->dailyCapParent = cap->GetHandle();
    cap->SetActive(false);
    // Greys the item out while no video can be watched.
    SceneObject* cover = CreateUiObject("Cover", &root);
    cover->GetComponent<RectTransform>()->StretchToParent();
    AddRounded(cover, {0.05f, 0.05f, 0.08f, 0.55f}, 40)->raycastTarget = false;
    item->cover = cover->GetHandle();
    cover->SetActive(false);
}

void BuildHeader(SceneObject& root) {
    EnsureRectTransform(&root)->SetSizeDelta({kItemWidth, 110});
    root.AddComponent<LayoutElement>()->preferredHeight_ = 110;
    auto* header = root.AddComponent<offers::TlShopHeaderUI>();
    Text* title = AddLabel(&root, "", 60, kAccent);
    title->settings.bold = true;
    header->titleText = Handle<Text>(title);
}

// The pop-up of one booster, hidden until its button finds the stock empty: the booster, the pack it sells, the
// price in coins on the buy button and a close cross.
void BuildBoosterPopup(SceneObject* parent, ::Dravelin::Common::PowerUpTypeEnum type, const char* name,
                       const char* glyph) {
    SceneObject* holder = CreateUiObject(std::string("BoosterPopup") + name, parent);
    holder->GetComponent<RectTransform>()->StretchToParent();
    // Switched off before the component is added and on again at the end, so the pop-up wakes with
    // its type, texts and buttons already set.
    holder->SetActive(false);
    auto* popup = holder->AddComponent<offers::UIBoosterPopup>();
    popup->PowerUpType = type;
    // The window is a child of the holder, not the holder itself, so it can be hidden while the
    // component above it stays active. The backdrop is built under it too and goes with it.
    SceneObject* root = CreateUiObject("Popup", holder);
    root->GetComponent<RectTransform>()->StretchToParent();
    popup->Popup = root->GetHandle();
    SceneObject* panel = DimmedPanel(root, 860, 980);
    AddLabel(Box(panel, "Title", {0.5f, 1}, 0, -110, 760, 110),
             "<b>" + UILocalizationHelper::GetLocalizedText("Booster.PopupTitle") + "</b>", 64, kAccent);
    SceneObject* icon = Box(panel, "Booster", {0.5f, 0.5f}, 0, 90, 260, 260);
    AddImage(icon, kAccentBlue, SpriteShape::Circle)->raycastTarget = false;
    icons::AddIcon(Box(icon, "Glyph", {0.5f, 0.5f}, 0, 0, 140, 140), glyph, 130, kText);
    SceneObject* amount = Box(icon, "Amount", {1, 0}, -20, 20, 120, 90);
    AddRounded(amount, kRed, 40)->raycastTarget = false;
    popup->AmountTxt = Handle<Text>(AddLabel(amount, "", 52, kText));
    popup->AmountTxt->settings.bold = true;
    popup->AmountTxt2 = Handle<Text>(Label(panel, "Get", {0.5f, 0.5f}, 0, -110, 700, 80, 52, kText, true));
    // Built without a caption, to make room for a coin and a price side by side: the coin covers
    // -160 to -80 from the button's centre, and the price box starts at -80 and ends at 180.
    Button* buy = MenuButton(panel, "Buy", "", kGreen, {0.5f, 0}, 0, 140, 520, 150);
    icons::AddCoin(Box(buy->gameObject(), "Coin", {0.5f, 0.5f}, -120, 0, 80, 80), 80);
    popup->PriceTxt = Handle<Text>(Label(buy->gameObject(), "Price", {0.5f, 0.5f}, 50, 0, 260, 110, 60, kText, true));
    popup->PurchaseButton = Handle<Button>(buy);
    Button* close = MenuButton(panel, "Close", "", kRed, {1, 1}, -60, -60, 100, 100);
    AddImage(Box(close->gameObject(), "X", {0.5f, 0.5f}, 0, 0, 60, 60), kText, SpriteShape::Cross)->raycastTarget =
        false;
    popup->CloseButton = Handle<Button>(close);
    holder->SetActive(true);
}

// Returns null both when no project container is set and when the container has no such service,
// so the panel can still be built; whoever receives the result must allow for null.
template <typename T> std::shared_ptr<T> Service() {
    platform::di::DiContainer* container = ::shell::GameplaySceneContainer::ProjectContainer;
    return container ? container->TryResolve<T>() : nullptr;
}

} // namespace

// Runs again for each panel built, so it registers just the ids that are missing. The builders run
// later, when a template is needed, not here.
void RegisterShopTemplates() {
    Templates::RegisterIfMissing(ShopTemplates::RewardCell, [](SceneObject& root) { BuildRewardCell(root); });
    Templates::RegisterIfMissing(ShopTemplates::Single, [](SceneObject& root) { BuildStoreItem(root, 300, false); });
    Templates::RegisterIfMissing(ShopTemplates::Bundle, [](SceneObject& root) { BuildStoreItem(root, 340, true); });
    Templates::RegisterIfMissing(ShopTemplates::Video, [](SceneObject& root) { BuildVideoItem(root); });
    Templates::RegisterIfMissing(ShopTemplates::Header, [](SceneObject& root) { BuildHeader(root); });
}

// Builds the panel, its list and controller, then the UIShop that opens and closes it. The UIShop
// sits on a sibling of the panel, so hiding the panel does not switch it off. With `inGame` the
// panel reaches the bottom of the parent and gets a close button; otherwise it leaves 220 free
// below and has none.
offers::UIShop* BuildShopPanel(SceneObject* parent, bool inGame, float topInset) {
    RegisterShopTemplates();
    SceneObject* panel = CreateUiObject("ShopPanel", parent);
    auto* rt = panel->GetComponent<RectTransform>();
    rt->StretchToParent();
    // Offsets count upwards, so the top edge moves down by a negative value: an inset of 180
    // starts the panel 180 below the parent's top.
    rt->SetOffsetMax({0, -topInset});
    rt->SetOffsetMin({0, inGame ? 0.0f : 220.0f});
    AddImage(panel, kBackground); // takes the taps meant for what lies beneath
    SceneObject* title = Box(panel, "Title", {0.5f, 1}, 0, -70, 700, 110);
    AddLabel(title, "<b>" + UILocalizationHelper::GetLocalizedText("Shop.Title") + "</b>", 72, kAccent);

    SceneObject* list = CreateUiObject("List", panel);
    auto* listRt = list->GetComponent<RectTransform>();
    listRt->StretchToParent();
    // The title, 110 high around 70, ends 125 below the panel's top, and the list starts at 140.
    // At the bottom, the in-game close button reaches up to 110 + 70 = 180, and the list stops at
    // 200.
    listRt->SetOffsetMax({0, -140});
    listRt->SetOffsetMin({0, inGame ? 200.0f : 20.0f});
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    SceneObject* viewport = CreateUiObject("Viewport", list);
    viewport->GetComponent<RectTransform>()->StretchToParent();
    // Clips the cards to the list's area, so that scrolled items do not draw over the title or the
    // close button.
    viewport->AddComponent<RectMask2D>();
    SceneObject* content = CreateUiObject("Content", viewport);
    auto* contentRt = content->GetComponent<RectTransform>();
    // Anchor and pivot are both at the top centre, so the content grows downwards and the list
    // starts at its first item, however many follow.
    contentRt->SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRt->SetPivot({0.5f, 1});
    contentRt->SetSizeDelta({kItemWidth, 0});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->spacing = 24;
    // Items take their preferred heights and are not stretched to fill spare room. A header and
    // two single cards, for example, come to 10 + 110 + 24 + 300 + 24 + 300 + 40 = 808.
    group->childForceExpandHeight = false;
    group->childControlHeight = true;
    group->padding.top = 10;
    group->padding.bottom = 40;
    // Replaces the zero height set above with the sum the group works out, which is what the
    // scroll view has to scroll through.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetViewport(viewport->GetComponent<RectTransform>());
    scroll->SetContent(contentRt);

    // The out-of-coins shop's way to every offer, moved to the end of the content while a filter is set.
    SceneObject* more = CreateUiObject("MoreOffers", content);
    EnsureRectTransform(more)->SetSizeDelta({kItemWidth, 150});
    more->AddComponent<LayoutElement>()->preferredHeight_ = 150;
    SceneObject* moreButton = Box(more, "Button", {0.5f, 0.5f}, 0, 0, 600, 130);
    AddRounded(moreButton, kAccentBlue, 36);
    AddLabel(moreButton, UILocalizationHelper::GetLocalizedText("Shop.MoreOffers"), 52, kText);
    // Gets no handler here; it is handed to the controller together with its container.
    auto* moreClick = moreButton->AddComponent<Button>();
    more->SetActive(false);

    // The controller wakes with its fields set.
    SceneObject* controllerHolder = CreateUiObject("ShopController", panel);
    controllerHolder->SetActive(false);
    auto* controller = controllerHolder->AddComponent<offers::TlShopController>();
    controller->shopContent = Handle<Transform>(content->transform());
    controller->moreOffersButton = Handle<Button>(moreClick);
    controller->moreOffersContainer = more->GetHandle();
    controller->defaultLayout = {"", ShopTemplates::Header, ShopTemplates::Single};
    // "Free" is the one section given a layout of its own, with video cards in place of single
    // ones.
    controller->sectionLayouts = {{"Free", ShopTemplates::Header, ShopTemplates::Video}};
    // The ids on the right must be among those registered by RegisterShopTemplates.
    controller->itemTemplateOverrides = {
        {"single", ShopTemplates::Single}, {"bundle", ShopTemplates::Bundle}, {"video", ShopTemplates::Video}};
    // Comes before activation, so the services, any of which may be null, are in place when the
    // controller wakes.
    controller->Construct(Service<::shell::RvStateTracker>(), Service<offers::INoAdsVisibilityPolicy>(),
                          Service<offers::DadoriRoraRewardMapper>());
    controllerHolder->SetActive(true);

    SceneObject* shopHolder = CreateUiObject("Shop", parent);
    // Inactive until the panel and the controller are assigned, for the same reason as the
    // controller's holder, which is already active by now.
    shopHolder->SetActive(false);
    auto* shop = shopHolder->AddComponent<offers::UIShop>();
    shop->ShopContainer = panel->GetHandle();
    shop->_shopController = Handle<offers::TlShopController>(controller);
    if (inGame) {
        SceneObject* close = Box(panel, "Close", {0.5f, 0}, 0, 110, 420, 140);
        AddRounded(close, kRed, 36);
        AddLabel(close, UILocalizationHelper::GetLocalizedText("Shop.Close"), 56, kText);
        close->AddComponent<::shell::UIButtonClick>();
        // The handler keeps a handle rather than the pointer: if the shop has been destroyed by
        // the time of the click, Get() gives null and the click does nothing.
        close->AddComponent<Button>()->onClick.Subscribe([handle = Handle<offers::UIShop>(shop)] {
            if (auto* s = handle.Get()) s->CloseShop();
        });
    }
    shopHolder->SetActive(true);
    return shop;
}

// Creates its own canvas and fills it from back to front: the shop button, the booster pop-ups,
// then the shop panel. Changing that order changes what covers what.
offers::UIShop* BuildGameplayShop() {
    SceneObject* canvas = SceneObject::Create("ShopCanvas");
    canvas->AddComponent<Canvas>()->SetSortingOrder(25);
    FitToScreen(canvas);
    // The coin icon of the top bar takes the tap, a "+" on its lower right: the level's title in the middle of the
    // bar and the coin amount beside the icon stay clear of it. The bar is centred: placed from the centre, the button
    // stays on the icon on a wide screen too.
    SceneObject* button = Box(canvas, "ShopButton", {0.5f, 1}, 95 - 540, -90, 130, 130);
    // Fully transparent: it draws nothing, but gives the button an area that takes touches. Its
    // centre is 95 - 540 = -445 from the middle, which is 95 in from the left end of a bar
    // reaching 540 each way.
    AddImage(button, {0, 0, 0, 0});
    SceneObject* plus = Box(button, "Plus", {0.5f, 0.5f}, 34, -30, 56, 56);
    AddImage(plus, kGreen, SpriteShape::Circle)->raycastTarget = false;
    icons::AddIcon(Box(plus, "Icon", {0.5f, 0.5f}, 0, 0, 36, 36), icons::Plus, 36, kText);
    button->AddComponent<::shell::UIButtonClick>();
    // Under the shop, which the pop-ups open when coins are missing, and over the shop button.
    using ::Dravelin::Common::PowerUpTypeEnum;
    BuildBoosterPopup(canvas, PowerUpTypeEnum::Shuffle, "Shuffle", icons::Shuffle);
    BuildBoosterPopup(canvas, PowerUpTypeEnum::Magnet, "Magnet", icons::Magnet);
    BuildBoosterPopup(canvas, PowerUpTypeEnum::Cannon, "Cannon", icons::Cannon);
    ::shell::UIPowerUpButton::OpenBoosterPopup = &offers::UIBoosterPopup::OpenFor;
    // The inset of 180 keeps the panel below the shop button, whose lower edge is 90 + 65 = 155
    // from the top.
    offers::UIShop* shop = BuildShopPanel(canvas, true, 180);
    // The button component is added this late because its handler needs a handle to the shop,
    // which has to be built first.
    button->AddComponent<Button>()->onClick.Subscribe([handle = Handle<offers::UIShop>(shop)] {
        if (auto* s = handle.Get()) s->OpenShopWithInGameButton();
    });
    // Hidden while an out-of-coins offer pop-up serves that moment.
    canvas->AddComponent<offers::ShopButton>()->buttonTarget = button->GetHandle();
    return shop;
}

} // namespace content::shell
