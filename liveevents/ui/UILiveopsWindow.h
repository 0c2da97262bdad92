// The base of every live-event window: opened only through its event's manager (under the event's root), it
// listens to the manager while it exists, plays its "Open" state when opened, and runs its on-closed chain once
// when it has closed. A scene unload drops the chain before the manager closes the window.
#pragma once

#include "liveevents/core/LiveOpsManager.h"
#include "platform/core/Handle.h"
#include "shell/windows/Window.h"

namespace platform::render {
class Animator;
}

namespace liveevents {

class UILiveopsWindow : public Kettlevane::Windows::Window, public ILiveOpsWindow, public ILiveOpsListener {
public:
    platform::Handle<platform::render::Animator> animator;

    void OpenByManager(LiveOpsManager* manager) override;
    void OnSceneUnloaded(platform::Scene scene) final;
    void OnBecomeAvailable() override {}
    virtual void OnPlayerWentOffline();
    void OnBecomeFaulty() override {}
    void OnStatusChanged(LiveOpsStatus) override {}
    void OnTicked(platform::DateTime) override {}
    void OnManagerDestroyed() override { _manager = nullptr; }

    void AppendOnClosedHandler(std::function<void()> action);
    void SetOnClosedHandler(std::function<void()> action);
    void NullifyOnClosedHandler() { _onClosedHandler.clear(); }
    void InvokeOnClosedHandler();

    LiveOpsManager* Manager() const { return _manager; }
    bool IsAlive() const { return _manager && _manager->IsAlive(); }
    static int OpenHash();

protected:
    // Only a manager of the window's own type is taken (the events' windows narrow it).
    virtual bool AcceptsManager(LiveOpsManager* manager) const { return manager != nullptr; }
    void OnWindowDestroyed() override;

    LiveOpsManager* _manager = nullptr;

private:
    std::vector<std::function<void()>> _onClosedHandler;
    bool _closedWrapperSubscribed = false;
    platform::EventToken _closedToken = 0;
};

template <typename TManager> class UILiveopsWindowOf : public UILiveopsWindow {
public:
    TManager* TypedManager() const { return dynamic_cast<TManager*>(_manager); }

protected:
    bool AcceptsManager(LiveOpsManager* manager) const override { return dynamic_cast<TManager*>(manager); }
};

} // namespace liveevents
