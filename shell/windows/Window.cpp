/*
 * Carries a window from Show through Opening and Opened to Closing and Closed, and tells three
 * audiences on the way: the window's own events, the process-wide WindowsEvents and the
 * IWindowChild components in its tree. The base Show and Close finish within the call, so the
 * in-between states are visible only to hooks and handlers that run inside them. IWindowChild
 * objects list themselves in one shared live list, from which a window picks those below it
 * whenever its canvas is switched. Closing ends either in destroying the scene object or in
 * switching the canvas off for reuse.
 */
#include "shell/windows/Window.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Kettlevane::Windows {

using Kettlevane::Essentials::DelegateExtentions;
using Kettlevane::Essentials::LoggerUtils;

const char* ToString(WindowState state) {
    switch (state) {
    case WindowState::Opened:
        return "Opened";
    case WindowState::Closed:
        return "Closed";
    case WindowState::Opening:
        return "Opening";
    case WindowState::Closing:
        return "Closing";
    }
    return "Unknown";
}

platform::Event<Window*>& WindowsEvents::OnWindowOpened() {
    // Built on the first call, so code that subscribes during static initialisation still finds a
    // constructed event.
    static platform::Event<Window*> event;
    return event;
}
platform::Event<Window*>& WindowsEvents::OnWindowClosed() {
    static platform::Event<Window*> event;
    return event;
}
void WindowsEvents::NotifyWindowOpened(Window* window) {
    DelegateExtentions::InvokeSafe(OnWindowOpened(), window);
}
void WindowsEvents::NotifyWindowClosed(Window* window) {
    DelegateExtentions::InvokeSafe(OnWindowClosed(), window);
}

platform::ui::Canvas* Window::Canvas() {
    if (!_canvas) _canvas = gameObject()->GetComponent<platform::ui::Canvas>();
    return _canvas.Get();
}

void Window::Awake() {
    OnAwake();
}
void Window::OnDestroy() {
    OnWindowDestroyed();
}

void Window::OnAwake() {
    for (auto& button : _closeButtons) {
        if (!button) continue;
        // Captured as a handle, not as a raw pointer: if the button outlives the window, a click
        // finds null and does nothing.
        platform::Handle<Window> self(this);
        // Through the virtual slot, so a subclass's Close is the one that runs.
        button->onClick.Subscribe([self] {
            if (Window* w = self.Get()) w->Close();
        });
    }
}

void Window::OnWindowDestroyed() {
    // The state starts as Closed and EndCloseProcess sets it before destroying, so a window never
    // shown, or destroyed by its own Close, raises nothing here. One destroyed while open raises
    // its own Closed event alone.
    if (state_ == WindowState::Closed) return;
    state_ = WindowState::Closed;
    DelegateExtentions::InvokeSafe(Closed);
}

void Window::Show() {
    StartShowProcess();
}

void Window::StartShowProcess() {
    Enable();
    DelegateExtentions::InvokeSafe(Opening);
    state_ = WindowState::Opening;
    EndShowProcess();
}

void Window::EndShowProcess() {
    DelegateExtentions::InvokeSafe(Opened);
    state_ = WindowState::Opened;
    WindowsEvents::NotifyWindowOpened(this);
}

void Window::Close() {
    // Stops a second Close, including one made by a handler while the first is still running.
    if (state_ == WindowState::Closed || state_ == WindowState::Closing) return;
    StartCloseProcess();
    EndCloseProcess();
}

void Window::StartCloseProcess() {
    // Set before the hook and the event, so that a Close called from either ends at the guard in
    // Close.
    state_ = WindowState::Closing;
    BeforeClosing();
    DelegateExtentions::InvokeSafe(Closing);
}

void Window::EndCloseProcess() {
    DelegateExtentions::InvokeSafe(Closed);
    state_ = WindowState::Closed;
    // Comes after the state change, so observers read Closed, but before Cleanup and the destroy
    // or disable step, so they are not handed a window already torn down here.
    WindowsEvents::NotifyWindowClosed(this);
    Cleanup();
    if (_destroyOnClose)
        DestroyWindow();
    else
        Disable();
}

void Window::DestroyWindow() {
    if (platform::SceneObject* o = gameObject(); o && !o->IsDestroyed()) platform::Object::Destroy(o);
}

void Window::Enable() {
    platform::ui::Canvas* canvas = Canvas();
    // Without a canvas nothing is shown or hidden, and the window children are not told either.
    if (!canvas) return;
    canvas->SetEnabled(true);
    ResolveChildren(true);
}

void Window::Disable() {
    platform::ui::Canvas* canvas = Canvas();
    if (!canvas) return;
    canvas->SetEnabled(false);
    ResolveChildren(false);
}

namespace {
// Never freed: components may be destroyed after static destruction began.
std::vector<IWindowChild*>& LiveChildren() {
    static auto* live = new std::vector<IWindowChild*>();
    return *live;
}

// Where a component stands in a depth-first walk from `root` (sibling indices down from the root, then the
// component's place on its object): ordering by it gives the order GetComponentsInChildren lists them in.
std::vector<std::size_t> TreePosition(const platform::Transform* root, const platform::Component* c) {
    std::vector<std::size_t> position;
    const platform::SceneObject* o = c->gameObject();
    const auto& components = o->components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == c) position.push_back(i);
    // Ends only on meeting `root`, so `root` must be the component's own transform or an ancestor;
    // ChildrenUnder checks that first. Component 1 on the first child of the root's third child
    // pushes 1, 0, 2, reversed to 2, 0, 1.
    for (const platform::Transform* t = o->transform(); t != root; t = t->parent()) {
        const auto& siblings = t->parent()->children();
        position.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
    }
    std::reverse(position.begin(), position.end());
    return position;
}

// The window children on `root` and below (inactive ones too), in depth-first order.
std::vector<IWindowChild*> ChildrenUnder(platform::SceneObject* root) {
    std::vector<std::pair<std::vector<std::size_t>, IWindowChild*>> found;
    for (IWindowChild* child : IWindowChild::Live()) {
        auto* c = dynamic_cast<platform::Component*>(child);
        // The live list also holds children not yet attached to an object, so that is tested
        // before the transform is used.
        if (!c || !c->gameObject() || !c->transform()->IsChildOf(root->transform())) continue;
        found.emplace_back(TreePosition(root->transform(), c), child);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<IWindowChild*> children;
    children.reserve(found.size());
    for (auto& entry : found)
        children.push_back(entry.second);
    return children;
}
} // namespace

IWindowChild::IWindowChild() : index_(LiveChildren().size()) {
    LiveChildren().push_back(this);
}

// A copy takes a slot of its own. With a copied index_, two objects would claim one slot and
// destroying either would unlist the wrong one.
IWindowChild::IWindowChild(const IWindowChild&) : IWindowChild() {}

IWindowChild::~IWindowChild() {
    auto& live = LiveChildren();
    // The last entry moves into the freed slot and learns its new index, so removal needs no
    // search: of four entries, removing index 1 puts entry 3 there. This is why the list keeps no
    // order.
    live[index_] = live.back();
    live[index_]->index_ = index_;
    live.pop_back();
}

const std::vector<IWindowChild*>& IWindowChild::Live() {
    return LiveChildren();
}

void Window::ResolveChildren(bool enabled) {
    // Gathered before the first callback, so a child created by a callback cannot disturb the
    // loop; it is not told in this pass.
    const std::vector<IWindowChild*> children = ChildrenUnder(gameObject());
    for (IWindowChild* child : children) {
        // Caught per child, so one that throws is logged under the window's name and the rest are
        // still told.
        try {
            if (enabled)
                child->OnParentWindowEnabled();
            else
                child->OnParentWindowDisabled();
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(),
                                      gameObject()->name() + "-ResolveChildren:" + (enabled ? "True" : "False"));
        }
    }
}

void Window::CloseButtonsState(bool interactable) {
    for (auto& button : _closeButtons)
        if (button) button->SetInteractable(interactable);
}

int WindowOpenAnimation::OpenHash() {
    static const int hash = platform::render::Animator::StringToHash("Open");
    return hash;
}

void WindowOpenAnimation::OnParentWindowEnabled() {
    if (!animator) return;
    // Hiding the window switched the animator off, so it is switched on again before Play.
    animator->SetEnabled(true);
    animator->Play(OpenHash(), 0, 0.0f);
}

void WindowOpenAnimation::OnParentWindowDisabled() {
    if (animator) animator->SetEnabled(false);
}

} // namespace Kettlevane::Windows
