/*
 * Builds the row of offer badges on the home screen and wires it to the offer classes that drive
 * it. One static table of badge art feeds both the list of icon names and the widget entries, so
 * the two agree in content and order. Each entry carries a factory that takes a parent and returns
 * a finished widget, which lets the widget manager create badges without knowing their art. The
 * row is assembled under an inactive root that is switched on last.
 */
#include "content/offers/HomeScreenOffers.h"

#include "content/shell/Icons.h"

#include "content/gameplay/GameScreenLayout.h"
#include "content/shell/ShellWidgets.h"
#include "content/shell/UiParts.h"
#include "foundation/widgets/CountdownTimerText.h"
#include "offers/integration/Rewards.h"
#include "platform/core/SceneObject.h"
#include "platform/di/DiContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "shell/screen/GameScreen.h"
#include "shell/screen/GameplaySceneContainer.h"

namespace content::offerui {

using content::shell::AddImage;
using content::shell::AddLabel;
using content::shell::AddRounded;
using content::shell::Box;
using platform::Color;
using platform::Handle;
using platform::SceneObject;
using platform::ui::SpriteShape;

namespace {

// A widget: its badge on top, the countdown's pill under it.
constexpr float kWidgetSize = 140;
constexpr float kBadgeSize = 104;
// Centre-to-centre distance, not the gap: the layout gets 172 - 140 = 32 as its spacing. The pill
// is 20 wider than the widget, which leaves 12 between neighbouring pills.
constexpr float kWidgetSpacing = 172;

struct BadgeArt {
    const char* icon;
    Color color;
    const char* glyph;
};

// Filled on the first call and kept until the program ends, so references to it stay valid.
const std::vector<BadgeArt>& Arts() {
    static const std::vector<BadgeArt> arts{
        {"badge_starter", {0.98f, 0.55f, 0.20f, 1}, icons::Star},
        {"badge_coins", {0.98f, 0.75f, 0.18f, 1}, icons::Coin},
        {"badge_boosters", {0.22f, 0.50f, 0.92f, 1}, icons::Bolt},
        {"badge_wheel", {0.58f, 0.30f, 0.85f, 1}, icons::Wheel},
        {"badge_journey", {0.25f, 0.72f, 0.38f, 1}, icons::Flag},
        {"badge_gift", {0.90f, 0.28f, 0.30f, 1}, icons::Gift},
    };
    return arts;
}

offers::OfferWidget* BuildWidget(SceneObject* parent, const BadgeArt& art) {
    SceneObject* root =
        Box(parent, std::string("OfferWidget_") + art.icon, {0.5f, 0.5f}, 0, 0, kWidgetSize, kWidgetSize);
    // The whole widget takes the tap.
    AddImage(root, {0, 0, 0, 0});
    SceneObject* badge = Box(root, "Badge", {0.5f, 1}, 0, -kBadgeSize / 2, kBadgeSize, kBadgeSize);
    // Badge and pill images ignore raycasts, leaving the tap to the transparent image on the root,
    // where the button sits.
    AddRounded(badge, art.color, 30)->raycastTarget = false;
    icons::AddIcon(Box(badge, "Symbol", {0.5f, 0.5f}, 0, 0, 62, 62), art.glyph, 58, content::shell::kText);
    SceneObject* pill = Box(root, "Countdown", {0.5f, 0}, 0, 20, kWidgetSize + 20, 40);
    AddRounded(pill, content::shell::kPanel, 18)->raycastTarget = false;
    SceneObject* timerObject = Box(pill, "Timer", {0.5f, 0.5f}, 0, 0, kWidgetSize + 12, 40);
    platform::ui::Text* label = AddLabel(timerObject, "", 28, content::shell::kText);
    // A long window ("3955d 13h") stays on one line.
    content::gameplay::ShrinkToFitOneLine(*label);
    // The countdown writes into the label of its own object.
    auto* timer = label->gameObject()->AddComponent<Kettlevane::Essentials::CountdownTimerText>();
    root->AddComponent<::shell::UIButtonClick>();
    auto* button = root->AddComponent<platform::ui::Button>();
    auto* widget = root->AddComponent<offers::OfferWidget>();
    widget->button = Handle<platform::ui::Button>(button);
    widget->countdown = Handle<Kettlevane::Essentials::CountdownTimerText>(timer);
    // The pill shows only with the countdown.
    widget->container = root->GetHandle();
    widget->countdownContainer = pill->GetHandle();
    pill->SetActive(false);
    return widget;
}

// Null both when no project container is set and when T does not resolve, so callers have to allow
// for it.
template <typename T> std::shared_ptr<T> Service() {
    platform::di::DiContainer* container = ::shell::GameplaySceneContainer::ProjectContainer;
    return container ? container->TryResolve<T>() : nullptr;
}

} // namespace

const std::vector<std::string>& OfferBadgeIcons() {
    static const std::vector<std::string> icons = [] {
        std::vector<std::string> names;
        for (const auto& art : Arts())
            names.emplace_back(art.icon);
        return names;
    }();
    return icons;
}

// Each factory captures its own copy of the art, and every call of it builds a new widget.
std::vector<offers::OfferWidgetEntry> OfferWidgetEntries() {
    std::vector<offers::OfferWidgetEntry> entries;
    for (const auto& art : Arts())
        entries.push_back({art.icon, [art](SceneObject* parent) { return BuildWidget(parent, art); }});
    return entries;
}

// `homeScreen` must already carry a RectTransform, as it is stretched to its parent first.
offers::OfferWidgetManager* BuildHomeScreenOffers(SceneObject* homeScreen) {
    homeScreen->GetComponent<platform::ui::RectTransform>()->StretchToParent();
    // Above the tab bar, under the play button.
    SceneObject* root = Box(homeScreen, "HomeScreenOffers", {0.5f, 0}, 0, 272, 1000, kWidgetSize);
    // Stays inactive until the container, entries, services and manager handle are set, so code
    // that runs on activation finds them in place.
    root->SetActive(false);
    // Six widgets fill the width exactly: 5 * 172 + 140 = 1000. A seventh table row would need
    // 1172.
    SceneObject* row = Box(root, "Row", {0.5f, 0.5f}, 0, 0, 1000, kWidgetSize);
    auto* layout = row->AddComponent<platform::ui::HorizontalLayoutGroup>();
    layout->spacing = kWidgetSpacing - kWidgetSize;
    layout->childAlignment = platform::ui::TextAnchor::MiddleCenter;
    // The layout only positions the widgets; they keep the size BuildWidget gave them.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    auto* manager = root->AddComponent<offers::OfferWidgetManager>();
    manager->widgetContainer = row->GetHandle();
    manager->widgetEntries = OfferWidgetEntries();
    auto policy = Service<offers::INoAdsVisibilityPolicy>();
    if (!policy) policy = std::make_shared<offers::NoAdsVisibilityPolicy>();
    // The policy has a default to fall back on, while the mapper is passed on even when it is
    // null.
    manager->Construct(policy, Service<offers::DadoriRoraRewardMapper>());
    auto* homepage = root->AddComponent<offers::DadoriRoraHomepageUI>();
    homepage->_widgetManager = Handle<offers::OfferWidgetManager>(manager);
    root->SetActive(true);
    return manager;
}

} // namespace content::offerui
