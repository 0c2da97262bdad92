/*
 * Turns a request to open a window into a shown, tracked instance. An open first looks for a
 * window it can reuse and goes to the builder when there is none; a new or reopened window is
 * shown, moved to the front, tracked and then announced. Tracking keeps a handle and a close
 * subscription per window, and the window's Closed event undoes both. The rest lets a task wait
 * for a close and holds the one set of bindings the process shares, empty until it is installed.
 */
#include "shell/windows/WindowManager.h"

#include "foundation/logging/DelegateExtentions.h"
#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/tasks/TaskCompletionSource.h"

#include <algorithm>

namespace Kettlevane::Windows {

using Kettlevane::Essentials::DelegateExtentions;
using Kettlevane::Essentials::LoggerUtils;
using platform::Component;
using platform::Log;
using platform::SceneObject;

namespace {
void MoveToFront(Component* c) {
    c->transform()->SetAsLastSibling();
}
} // namespace

// The close handlers capture this, so one left on a window that outlives the manager would call
// into a destroyed object.
WindowManager::~WindowManager() {
    for (const auto& h : _activeWindows)
        if (Window* w = h.Peek())
            if (auto it = _windowCloseHandlers.find(w); it != _windowCloseHandlers.end())
                w->Closed.Unsubscribe(it->second);
}

Component* WindowManager::OpenWindowAsync(const WindowType* windowType, UIRootType root, const std::string& identifier,
                                          Cancel cancellation) {
    if (!windowType) {
        Log::Error("[WindowManager] windowType parameter is null");
        return nullptr;
    }
    if (!windowType->isComponent) {
        Log::Error("[WindowManager] Type " + windowType->name + " must derive from the scene component base");
        return nullptr;
    }
    // Reuse looks by type alone, so a request that names a variant skips it and leaves the choice
    // to the builder.
    if (windowType->isWindow && identifier.empty())
        if (Component* reused = TryReuseExistingWindow(*windowType)) return reused;
    Component* instance = _windowBuilder->GetOrCreateWindowAsync(windowType, root, identifier, cancellation);
    if (instance) ShowAndTrackWindow(instance);
    return instance;
}

Component* WindowManager::OpenUnderParent(const WindowType& windowType, SceneObject* parent,
                                          const std::string& identifier, Cancel cancellation) {
    if (!parent) {
        // The exception is logged, not thrown: callers see a null result.
        LoggerUtils::LogException(
            platform::ArgumentNullException("[WindowManager] OpenWindowAsync called with null parent"));
        return nullptr;
    }
    if (Component* reused = TryReuseExistingWindowForParent(windowType, parent)) return reused;
    Component* instance = _windowBuilder->GetOrCreateWindowAsync(&windowType, parent, identifier, cancellation);
    if (instance) ShowAndTrackWindow(instance);
    return instance;
}

// Null tells the caller to go on to the builder. A window that is open or opening just comes to
// the front, without a second event, while a closed one goes through the full reopening.
Component* WindowManager::ReuseByState(Window* window) {
    switch (window->State()) {
    case WindowState::Opened:
    case WindowState::Opening:
        MoveToFront(window);
        return window;
    case WindowState::Closed:
        ReopenWindow(window);
        return window;
    // A window on its way out cannot be handed back as an open one.
    case WindowState::Closing:
        return nullptr;
    }
    return nullptr;
}

Component* WindowManager::TryReuseExistingWindow(const WindowType& windowType) {
    if (!windowType.isWindow) return nullptr;
    Window* window = TryGetWindowByType(&windowType);
    return window ? ReuseByState(window) : nullptr;
}

Component* WindowManager::TryReuseExistingWindowForParent(const WindowType& windowType, SceneObject* parent) {
    if (!parent) return nullptr;
    Component* cached = nullptr;
    if (!_windowBuilder->TryGetCachedInstance(&windowType, parent, {}, cached)) return nullptr;
    auto* window = dynamic_cast<Window*>(cached);
    // A cached component that is not a Window has no state to decide by: it is activated and
    // brought forward, but neither tracked nor announced.
    if (!window) {
        cached->gameObject()->SetActive(true);
        MoveToFront(cached);
        return cached;
    }
    return ReuseByState(window);
}

Window* WindowManager::TryGetWindowByType(const WindowType* windowType) const {
    if (!windowType) return nullptr;
    // Tracked windows come first. A closed window has left this list, so a cached one can be found
    // only by the walk over the roots below.
    for (const auto& h : _activeWindows)
        if (Window* w = h.Get(); w && windowType->IsExactly(w)) return w;
    if (!_windowBuilder->IsWindowCached(windowType, {})) return nullptr;
    for (const auto& [type, roots] : _windowBuilder->Roots())
        for (const auto& root : roots) {
            UIRoot* r = root.Get();
            if (!r) continue;
            for (Window* w : r->gameObject()->GetComponentsInChildren<Window>(true))
                if (!w->IsDestroyed() && windowType->IsExactly(w)) return w;
        }
    return nullptr;
}

// Closing removed the window from tracking, so it is tracked again here. The event comes last, so
// listeners meet a window that is already shown and tracked.
void WindowManager::ReopenWindow(Window* window) {
    window->Show();
    MoveToFront(window);
    TrackWindow(window);
    DelegateExtentions::InvokeSafe(OnNewWindowOpened, window);
}

void WindowManager::ShowAndTrackWindow(Component* instance) {
    ShowWindow(instance);
    if (auto* window = dynamic_cast<Window*>(instance)) {
        TrackWindow(window);
        DelegateExtentions::InvokeSafe(OnNewWindowOpened, window);
    }
}

void WindowManager::ShowWindow(Component* instance) {
    if (auto* window = dynamic_cast<Window*>(instance))
        window->Show();
    else
        instance->gameObject()->SetActive(true);
    MoveToFront(instance);
}

// May be called again for a window already tracked. A second subscription would overwrite the
// stored token, and the first handler could then no longer be taken off.
void WindowManager::TrackWindow(Window* window) {
    if (std::none_of(_activeWindows.begin(), _activeWindows.end(), [&](const auto& h) { return h.Peek() == window; }))
        _activeWindows.emplace_back(window);
    if (_windowCloseHandlers.count(window)) return;
    _windowCloseHandlers[window] = window->Closed.Subscribe([this, window] { OnWindowClosed(window); });
}

void WindowManager::OnWindowClosed(Window* window) {
    // Also drops handles whose window is gone, so the list does not fill up with dead entries.
    _activeWindows.erase(std::remove_if(_activeWindows.begin(), _activeWindows.end(),
                                        [&](const auto& h) { return !h.Peek() || h.Peek() == window; }),
                         _activeWindows.end());
    if (auto it = _windowCloseHandlers.find(window); it != _windowCloseHandlers.end()) {
        window->Closed.Unsubscribe(it->second);
        _windowCloseHandlers.erase(it);
    }
    // A window destroyed on close must leave the cache too, or a later open could be given that
    // instance.
    if (window->GetDestroyOnClose()) _windowBuilder->ClearCacheEntry(window);
}

platform::Task<void> WindowExtensions::WaitForWindowClosed(Window& window, WindowManager::Cancel cancellation) {
    if (window.State() == WindowState::Closed) return {};
    platform::TaskCompletionSource<void> done;
    // Shared by the close and the cancel callback, so whichever runs first detaches both. The
    // window is held by a handle because it may be gone by the time of a cancellation.
    struct Wait {
        platform::Handle<Window> window;
        platform::EventToken token = 0;
        platform::CancellationTokenRegistration registration;
        void Release() {
            if (Window* w = window.Peek()) w->Closed.Unsubscribe(token);
            registration.Dispose();
        }
    };
    auto wait = std::make_shared<Wait>();
    wait->window = platform::Handle<Window>(&window);
    wait->token = window.Closed.Subscribe([wait, done]() mutable {
        wait->Release();
        done.TrySetResult();
    });
    wait->registration = cancellation.Register([wait, done]() mutable {
        wait->Release();
        done.TrySetCanceled();
    });
    return done.Task();
}

namespace {
WindowSystemInstaller::Bindings& Installed() {
    static WindowSystemInstaller::Bindings bindings;
    return bindings;
}
} // namespace

WindowSystemInstaller::Bindings WindowSystemInstaller::InstallBindings() const {
    // Logged without stopping: the builder and the manager are still made, around a null registry.
    if (!uiRegistry) Log::Error("[WindowSystemInstaller] The UIRegistry is not assigned: assign it in the editor.");
    Bindings b;
    b.registry = uiRegistry;
    b.builder = std::make_shared<WindowBuilder>(uiRegistry);
    b.manager = std::make_shared<WindowManager>(b.builder);
    return b;
}

// The pointer is borrowed: Install and Reset drop the reference that the bindings hold on the
// manager.
WindowManager* WindowSystemInstaller::Manager() {
    return Installed().manager.get();
}
std::shared_ptr<WindowBuilder> WindowSystemInstaller::Builder() {
    return Installed().builder;
}
void WindowSystemInstaller::Install(std::shared_ptr<UIRegistry> registry) {
    WindowSystemInstaller installer;
    installer.uiRegistry = std::move(registry);
    // Replaces the earlier set. The old manager keeps its own reference to the old builder, so the
    // builder lives at least as long as that manager.
    Installed() = installer.InstallBindings();
}
void WindowSystemInstaller::Reset() {
    Installed() = {};
}

} // namespace Kettlevane::Windows
