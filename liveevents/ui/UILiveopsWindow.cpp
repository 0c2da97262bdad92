/*
 * Ties a window's life to its event manager and to a list of on-closed handlers. OpenByManager
 * registers the window as a listener and hooks the Closed event, which later drains the handlers;
 * OnWindowDestroyed undoes both.
 */
#include "liveevents/ui/UILiveopsWindow.h"

#include "foundation/logging/DelegateExtentions.h"
#include "platform/render/Animator.h"

namespace liveevents {

using Kettlevane::Essentials::LoggerUtils;

int UILiveopsWindow::OpenHash() {
    static const int hash = platform::render::Animator::StringToHash("Open");
    return hash;
}

void UILiveopsWindow::OpenByManager(LiveOpsManager* manager) {
    // The first accepted manager is kept, so opening again does not subscribe the window twice.
    // The flag below does the same for Closed, where a second subscription would add another call.
    if (!_manager && AcceptsManager(manager)) {
        _manager = manager;
        _manager->SubscribeListener(this);
    }
    if (!_closedWrapperSubscribed) {
        _closedToken = Closed.Subscribe([handle = platform::Handle<UILiveopsWindow>(this)] {
            if (auto* window = handle.Get()) window->InvokeOnClosedHandler();
        });
        _closedWrapperSubscribed = true;
    }
    if (auto* a = animator.Get()) a->Play(OpenHash(), 0, 0.0f);
}

void UILiveopsWindow::OnPlayerWentOffline() {
    if (State() != Kettlevane::Windows::WindowState::Closed) Close();
}

void UILiveopsWindow::AppendOnClosedHandler(std::function<void()> action) {
    if (action) _onClosedHandler.push_back(std::move(action));
}

void UILiveopsWindow::SetOnClosedHandler(std::function<void()> action) {
    // An empty action leaves the present handlers in place; clearing them takes
    // NullifyOnClosedHandler.
    if (!action) return;
    _onClosedHandler.clear();
    _onClosedHandler.push_back(std::move(action));
}

// Each handler runs at most once per opening; one that throws is reported and the others still run.
void UILiveopsWindow::InvokeOnClosedHandler() {
    if (_onClosedHandler.empty()) return;
    // The list is moved out before the calls, so a handler that appends another fills the list for
    // the next closing and does not disturb this loop.
    const auto chain = std::move(_onClosedHandler);
    _onClosedHandler.clear();
    for (const auto& handler : chain) {
        try {
            handler();
        } catch (...) {
            LoggerUtils::LogException(std::current_exception(),
                                      Kettlevane::Essentials::DelegateExtentions::ReportContext("OnClosedHandler"));
        }
    }
}

void UILiveopsWindow::OnSceneUnloaded(platform::Scene) {
    _onClosedHandler.clear();
}

void UILiveopsWindow::OnWindowDestroyed() {
    _onClosedHandler.clear();
    // The pointer is already null if OnManagerDestroyed came first, and then there is nothing to
    // unsubscribe from.
    if (_manager) _manager->UnsubscribeListener(this);
    _manager = nullptr;
    if (_closedWrapperSubscribed) Closed.Unsubscribe(_closedToken);
    _closedWrapperSubscribed = false;
    Window::OnWindowDestroyed();
}

} // namespace liveevents
