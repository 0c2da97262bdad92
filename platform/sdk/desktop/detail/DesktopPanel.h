// What the desktop panels of the SDK stand-in are built from: a canvas above every game canvas, a dark overlay over
// the whole window that takes every pointer (nothing beneath can be tapped while a panel is up), a centred box,
// labels and buttons, all plain interface widgets so tests find them by path and tap them headless.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::sdk {

namespace panel {
inline const Color kOverlay{0.02f, 0.02f, 0.05f, 0.78f};
// What stands in for another app's screen (an advertisement, the store's purchase sheet) hides the game entirely.
inline const Color kOpaqueOverlay{0.03f, 0.03f, 0.06f, 1};
inline const Color kBox{0.95f, 0.95f, 0.97f, 1};
inline const Color kInk{0.12f, 0.13f, 0.18f, 1};
inline const Color kAccent{0.18f, 0.55f, 0.95f, 1};
inline const Color kQuiet{0.72f, 0.74f, 0.80f, 1};

// Drawn over every canvas of the game.
inline constexpr int kSortingOrder = 30000;

// A root canvas scaled from the portrait reference resolution, kept across scene loads, with a full-window
// "Overlay" that blocks input beneath.
SceneObject* CreateCanvas(const std::string& name, Color overlay = kOverlay);
// A centred "Panel" box of the given size in reference units.
SceneObject* CreateBox(SceneObject* canvas, float width, float height);
// A child hung from the parent's top edge: `top` below it, `height` tall, across its width less `inset` each side.
SceneObject* AddRow(SceneObject* parent, const std::string& name, float top, float height, float inset = 40);
// A label filling the object.
ui::Text* AddText(SceneObject* object, const std::string& text, float size, Color color, bool bold = false);
// A rounded button with a bold label, `width` wide, centred at `x` from the parent's centre and `bottom` above its
// bottom edge.
ui::Button* AddButton(SceneObject* parent, const std::string& name, const std::string& label, float x, float bottom,
                      float width, Color fill = kAccent, Color ink = Color::White());

// The life of a presenter, which its SDK owns: a panel that outlives it (the SDK torn down under an open panel)
// answers nobody instead of an SDK that is gone.
using Lifetime = std::shared_ptr<const int>;
inline Lifetime NewLifetime() {
    return std::make_shared<const int>(0);
}
std::function<void(bool)> WhileAlive(const Lifetime& lifetime, std::function<void(bool)> done);
} // namespace panel

// A panel's answer to whoever asked: given once, by a button, or as `fallback` when the panel goes away unanswered
// (a scene torn down under it, the game quitting). Answering destroys the panel.
class DesktopPanelAnswer : public Component {
public:
    void Expect(std::function<void(bool)> done, bool fallback) {
        done_ = std::move(done);
        fallback_ = fallback;
    }
    void Answer(bool value);
    bool answered() const { return !done_; }

protected:
    void OnDestroy() override;

private:
    std::function<void(bool)> done_;
    bool fallback_ = false;
};

} // namespace platform::sdk
