// The base of every pop-up window: its open/closed state, four notifications, its close buttons and the canvas that
// makes it visible. A window is shown and hidden by switching its canvas; its scene object stays active. A closed
// window stays alive for reuse or is destroyed, as its registry entry says (the builder copies the flag in).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace render {
class Animator;
}
namespace ui {
class Button;
class Canvas;
} // namespace ui
} // namespace platform

namespace Kettlevane::Windows {

enum class WindowState : std::int32_t { Opened = 0, Closed = 1, Opening = 2, Closing = 3 };
const char* ToString(WindowState state);

class Window;

// Process-wide hooks for observers of every window.
class WindowsEvents {
public:
    static platform::Event<Window*>& OnWindowOpened();
    static platform::Event<Window*>& OnWindowClosed();
    static void NotifyWindowOpened(Window* window);
    static void NotifyWindowClosed(Window* window);
};

// Components inside a window that want to know when it becomes visible or hidden.
// Every live one is listed, so that a window finds its own without searching every component below it.
class IWindowChild {
public:
    IWindowChild();
    IWindowChild(const IWindowChild&);
    IWindowChild& operator=(const IWindowChild&) { return *this; }
    virtual ~IWindowChild();
    virtual void OnParentWindowEnabled() = 0;
    virtual void OnParentWindowDisabled() = 0;
    // The live window children (those not yet attached to an object included), in no particular order.
    static const std::vector<IWindowChild*>& Live();

private:
    std::size_t index_ = 0;
};

class Window : public platform::Component {
public:
    // Buttons that close the window; empty entries are skipped.
    std::vector<platform::Handle<platform::ui::Button>> _closeButtons;

    platform::Event<> Opening;
    platform::Event<> Opened;
    platform::Event<> Closing;
    platform::Event<> Closed;

    WindowState State() const { return state_; }
    // The canvas on the window's own object, looked up on first use; null when there is none.
    platform::ui::Canvas* Canvas();

    virtual void Show();
    virtual void Close();
    // Makes every close button interactable or not (screens switch them off while a purchase or request runs).
    virtual void CloseButtonsState(bool interactable);

    void SetDestroyOnClose(bool value) { _destroyOnClose = value; }
    bool GetDestroyOnClose() const { return _destroyOnClose; }

protected:
    virtual void OnAwake();
    virtual void OnWindowDestroyed();
    virtual void StartShowProcess();
    virtual void EndShowProcess();
    virtual void BeforeClosing() {}
    virtual void Cleanup() {}
    virtual void DestroyWindow();

    void Enable();
    void Disable();
    // Tells every IWindowChild on the window's object and below (inactive ones too) that it is shown or hidden.
    void ResolveChildren(bool enabled);
    void StartCloseProcess();
    void EndCloseProcess();
    void SetState(WindowState state) { state_ = state; }

    void Awake() final;
    void OnDestroy() final;

private:
    bool _destroyOnClose = false;
    platform::Handle<platform::ui::Canvas> _canvas;
    WindowState state_ = WindowState::Closed;
};

// Plays the animator's "Open" state whenever its window is shown; switches the animator off when it is hidden.
class WindowOpenAnimation : public platform::Component, public IWindowChild {
public:
    platform::Handle<platform::render::Animator> animator;
    void OnParentWindowEnabled() override;
    void OnParentWindowDisabled() override;

private:
    static int OpenHash();
};

} // namespace Kettlevane::Windows
