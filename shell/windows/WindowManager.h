// Opens windows by type, optionally with an identifier that selects a variant, under a root of a type or under a
// given parent. A window of the type already there is shown again; otherwise the builder gives a cached instance or
// makes one from its template. The manager tracks the windows it showed until they close.
#pragma once

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Event.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "shell/windows/Window.h"
#include "shell/windows/WindowBuilder.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kettlevane::Windows {

class WindowManager {
public:
    using Cancel = platform::CancellationToken;

    explicit WindowManager(std::shared_ptr<WindowBuilder> builder) : _windowBuilder(std::move(builder)) {}
    // Takes its handlers off the windows it still tracks.
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Raised whenever the manager shows and tracks a window.
    platform::Event<Window*> OnNewWindowOpened;

    // Every open completes within the call (templates load at once); null on failure, which is logged.
    platform::Component* OpenWindowAsync(const WindowType* windowType, UIRootType root,
                                         const std::string& identifier = {}, Cancel cancellation = {});
    template <typename T> T* OpenWindowAsync(UIRootType root = UIRootType::Local, Cancel cancellation = {});
    template <typename T>
    T* OpenWindowAsync(platform::SceneObject* parent, const std::string& identifier = {}, Cancel cancellation = {});

    // A window of exactly that type that is tracked, or that sits under a registered root while cached.
    Window* TryGetWindowByType(const WindowType* windowType) const;

    const std::vector<platform::Handle<Window>>& ActiveWindows() const { return _activeWindows; }
    WindowBuilder& Builder() { return *_windowBuilder; }

private:
    platform::Component* TryReuseExistingWindow(const WindowType& windowType);
    platform::Component* TryReuseExistingWindowForParent(const WindowType& windowType, platform::SceneObject* parent);
    platform::Component* ReuseByState(Window* window);
    void ReopenWindow(Window* window);
    void ShowAndTrackWindow(platform::Component* instance);
    static void ShowWindow(platform::Component* instance);
    void TrackWindow(Window* window);
    void OnWindowClosed(Window* window);
    platform::Component* OpenUnderParent(const WindowType& windowType, platform::SceneObject* parent,
                                         const std::string& identifier, Cancel cancellation);

    std::shared_ptr<WindowBuilder> _windowBuilder;
    std::vector<platform::Handle<Window>> _activeWindows;
    std::map<const Window*, platform::EventToken> _windowCloseHandlers;
};

template <typename T> T* WindowManager::OpenWindowAsync(UIRootType root, Cancel cancellation) {
    const WindowType& type = WindowType::Of<T>();
    if (platform::Component* reused = TryReuseExistingWindow(type)) return dynamic_cast<T*>(reused);
    platform::Component* instance = _windowBuilder->GetOrCreateWindowAsync(&type, root, {}, cancellation);
    T* typed = dynamic_cast<T*>(instance);
    if (typed) ShowAndTrackWindow(typed);
    return typed;
}

template <typename T>
T* WindowManager::OpenWindowAsync(platform::SceneObject* parent, const std::string& identifier, Cancel cancellation) {
    return dynamic_cast<T*>(OpenUnderParent(WindowType::Of<T>(), parent, identifier, cancellation));
}

class WindowExtensions {
public:
    // Opens T under the local root and completes when it has closed. Never fails: any error, cancellation included,
    // is reported and the task completes normally.
    template <typename T> static platform::Task<void> OpenAndWaitAsync(WindowManager& manager, WindowManager::Cancel c);
    // Completes when the window is closed (at once when it already is); cancelled when `cancellation` comes first.
    // Leaves no handler on the window either way.
    static platform::Task<void> WaitForWindowClosed(Window& window, WindowManager::Cancel cancellation = {});
};

template <typename T>
platform::Task<void> WindowExtensions::OpenAndWaitAsync(WindowManager& manager, WindowManager::Cancel cancellation) {
    try {
        if (T* window = manager.OpenWindowAsync<T>(UIRootType::Local, cancellation))
            co_await WaitForWindowClosed(*window, cancellation);
    } catch (...) {
        Kettlevane::Essentials::LoggerUtils::LogException(std::current_exception(), "");
    }
}

// Binds the registry, the builder and the manager for the whole process.
class WindowSystemInstaller {
public:
    std::shared_ptr<UIRegistry> uiRegistry;

    struct Bindings {
        std::shared_ptr<UIRegistry> registry;
        std::shared_ptr<WindowBuilder> builder;
        std::shared_ptr<WindowManager> manager;
    };
    Bindings InstallBindings() const;

    // The process's installed window system (null before installation).
    static WindowManager* Manager();
    static std::shared_ptr<WindowBuilder> Builder();
    static void Install(std::shared_ptr<UIRegistry> registry);
    static void Reset();
};

} // namespace Kettlevane::Windows
