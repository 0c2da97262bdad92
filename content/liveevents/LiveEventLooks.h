// The shared look of the live events, built once for every event to reuse: the main-menu widget tile (a title, an
// icon slot, a status line, a badge dot and a locked cover) and the event window frame (its own canvas, a dimmed
// background, a panel, a close button and an "Open" animation); and the main menu's row that holds the widgets,
// shown only while one of them is.
#pragma once

#include "liveevents/ui/UILiveOpsElement.h"
#include "persistence/claim/UIClaimReward.h"
#include "platform/math/Color.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Image.h"
#include "shell/windows/WindowType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace platform

namespace Kettlevane::Windows {
class UIRegistry;
}

namespace content::liveevents {

// The colours every event's windows share.
namespace palette {
inline constexpr platform::Color kText{0.95f, 0.95f, 0.97f, 1};
inline constexpr platform::Color kGold{0.98f, 0.75f, 0.18f, 1};
inline constexpr platform::Color kSilver{0.78f, 0.80f, 0.86f, 1};
inline constexpr platform::Color kGreen{0.30f, 0.75f, 0.40f, 1};
inline constexpr platform::Color kLava{0.93f, 0.36f, 0.16f, 1};
} // namespace palette

// The text of a localisation key in the player's language.
std::string LiveEventText(const std::string& key);

// A streak event's page of the revive and quit screens, hidden until its step shows it: the warning of `titleKey`
// in `textColor` (the screen's own ink) over a plate of `plateColor` with the progress at stake.
struct LiveEventLosePage {
    platform::SceneObject* page = nullptr;
    platform::ui::Text* progress = nullptr;
};
LiveEventLosePage BuildLiveEventLosePage(platform::SceneObject* pages, const std::string& name,
                                         const std::string& titleKey, platform::Color plateColor,
                                         platform::Color textColor);

// A tile in the widget row; `add` puts the event's widget component on the tile's object (given its manager by the
// caller once the fields are set). The tile's status label, badge and locked cover are wired into the widget.
struct LiveEventWidgetParts {
    platform::SceneObject* tile = nullptr;
    ::liveevents::UILiveOpsWidgetButton* widget = nullptr;
    platform::SceneObject* icon = nullptr;
    platform::ui::Text* status = nullptr;
};
LiveEventWidgetParts
BuildLiveEventWidget(platform::SceneObject* row, const std::string& name, const std::string& title,
                     platform::Color color,
                     const std::function<::liveevents::UILiveOpsWidgetButton*(platform::SceneObject&)>& add);

// The frame of an event window on the window template's root; the window component goes on `root` afterwards and
// takes the close button and the animator.
struct LiveEventWindowFrame {
    platform::SceneObject* panel = nullptr;
    platform::ui::Button* close = nullptr;
    platform::Handle<platform::render::Animator> animator;
};
LiveEventWindowFrame BuildLiveEventWindowFrame(platform::SceneObject& root, const std::string& title, float width,
                                               float height, int sortingOrder = 14);

// The pieces the events' looks share: a filled shape, a wide button with its label (`y` from the parent's bottom),
// an event window on the shared frame (the window component takes the frame's close button and animator), and a
// window's registry entry.
platform::ui::Image* LiveEventFill(platform::SceneObject* o, platform::Color c, platform::ui::SpriteShape shape,
                                   float corner = 0);
platform::ui::Button* LiveEventWideButton(platform::SceneObject* parent, const std::string& name,
                                          const std::string& text, platform::Color color, float y);
template <typename TWindow> TWindow* LiveEventWindow(platform::SceneObject& root, const std::string& title, float w,
                                                     float h, platform::SceneObject** panel, int order = 14) {
    LiveEventWindowFrame frame = BuildLiveEventWindowFrame(root, title, w, h, order);
    auto* window = root.AddComponent<TWindow>();
    window->_closeButtons = {platform::Handle<platform::ui::Button>(frame.close)};
    window->animator = frame.animator;
    *panel = frame.panel;
    return window;
}
void AddLiveEventEntry(Kettlevane::Windows::UIRegistry& registry, const std::string& typeName, const std::string& path,
                       const std::string& identifier);
template <typename TWindow> void AddLiveEventEntry(Kettlevane::Windows::UIRegistry& registry, const std::string& path,
                                                   const std::string& identifier = {}) {
    AddLiveEventEntry(registry, Kettlevane::Windows::WindowType::Of<TWindow>().name, path, identifier);
}

// One reward of an event window: its icon (painted by the reward's sprite name) over its amount, `size` wide.
std::shared_ptr<persistence::UIRewardIcon> BuildLiveEventRewardCell(platform::SceneObject& parent, float size,
                                                                    platform::Color amountColor);
// Draws a reward's sprite name on an image: coins gold discs, lives a red heart, boosters in their colours.
void PaintLiveEventRewardIcon(platform::ui::Image& image, const std::string& sprite);
// The flights that carry claimed rewards to their counters (none before the project's services are up).
std::shared_ptr<persistence::Distributor> LiveEventDistributor();

// The main menu's row of event widgets, `y` from the screen's centre; each event's widget builder adds its tile.
using LiveEventWidgetBuilder = std::function<::liveevents::UILiveOpsWidgetButton*(platform::SceneObject& row)>;
std::vector<LiveEventWidgetBuilder>& LiveEventWidgetBuilders();
platform::SceneObject* BuildLiveEventsRow(platform::SceneObject* canvas, float y);

// The events' procedural animations: a key of a track (x, y and z of a scale; x of an active flag), a track on the
// animator's object (empty path) or a descendant, a state of `length` seconds, and a one-layer controller whose
// default state is the first.
inline platform::render::AnimationKey LiveEventKey(float time, float x, float y = 1, float z = 1) {
    return {time, {x, y, z, 0}};
}
platform::render::AnimationTrack LiveEventScaleTrack(std::string path,
                                                     std::vector<platform::render::AnimationKey> keys);
platform::render::AnimationTrack LiveEventActiveTrack(std::string path, bool active);
platform::render::AnimatorState LiveEventAnimState(const char* name, float length,
                                                   std::vector<platform::render::AnimationTrack> tracks,
                                                   bool loop = false);
std::shared_ptr<const platform::render::AnimatorController>
LiveEventAnimController(const char* name, std::vector<platform::render::AnimatorState> states);

// The events' window templates and registry entries (each event adds its own).
void AddLiveEventWindows(Kettlevane::Windows::UIRegistry& registry);

} // namespace content::liveevents
