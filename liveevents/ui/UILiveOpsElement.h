// The scene components bound to one live event, each a listener of the event's manager: the common base, the
// remaining-time label of an event window, the claim badge, the main-menu widget and the row that holds the
// widgets. The events' own pieces derive from these; UILiveOpsElementOf gives them their manager's type.
#pragma once

#include "liveevents/core/LiveOpsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "shell/windows/Window.h"

#include <string>
#include <vector>

namespace platform::ui {
class Button;
class Text;
} // namespace platform::ui

namespace liveevents {

class UILiveOpsTokenBurster;

class UILiveOpsElement : public platform::Component, public ILiveOpsListener {
public:
    // An element torn down without its destroy step (a world cleared at exit) still leaves its manager's listeners.
    ~UILiveOpsElement() override;
    // Given by the content that builds the element (after it was added): it joins the manager's listeners then.
    void Construct(LiveOpsManager* manager);
    LiveOpsManager* Manager() const { return _manager; }
    bool IsFaulty() const { return _isFaulty; }
    bool IsAlive() const { return _manager && _manager->IsAlive() && !_isFaulty && !_destroyed; }

    void OnBecomeAvailable() override {}
    void OnBecomeFaulty() override { _isFaulty = true; }
    void OnStatusChanged(LiveOpsStatus) override {}
    void OnTicked(platform::DateTime) override {}
    virtual void OnPlayerWentOffline() {}
    void OnManagerDestroyed() override {
        _manager = nullptr;
        _subscribed = false;
    }

protected:
    virtual void Subscribe();
    virtual void Unsubscribe();
    virtual void StartInternal() {}

    void Awake() override { Subscribe(); }
    void Start() override { StartInternal(); }
    void OnDestroy() override;

    LiveOpsManager* _manager = nullptr;
    bool _isFaulty = false;
    bool _subscribed = false;
    bool _destroyed = false;
};

template <typename TManager> class UILiveOpsElementOf : public UILiveOpsElement {
public:
    TManager* TypedManager() const { return dynamic_cast<TManager*>(_manager); }
};

// The time left of the event's window, shown while its window is.
class UILiveOpRemainingTimer : public UILiveOpsElement, public Kettlevane::Windows::IWindowChild {
public:
    std::vector<platform::Handle<platform::ui::Text>> texts;
    bool IsVisible() const { return _isVisible; }

    void OnParentWindowEnabled() override;
    void OnParentWindowDisabled() override { _isVisible = false; }
    void OnStatusChanged(LiveOpsStatus) override { RefreshText(); }
    void OnTicked(platform::DateTime) override { UpdateText(); }
    virtual void RefreshText();
    virtual void UpdateText();
    void SetTexts(const std::string& text);

private:
    bool _isVisible = false;
};

// The badge shown while something can be claimed.
class UILiveOpsNotification : public platform::Component {
public:
    platform::Handle<platform::SceneObject> notifItem;
    platform::Event<> onClaimbalbe;
    platform::Event<> onNotClaimbalbe;
    void Activate(bool active);
};

// The event's button in the main menu: shown while the event is alive and its widget visible, locked before the
// unlock level, with the status text, the time left and a claim badge.
class UILiveOpsWidgetButton : public UILiveOpsElement {
public:
    ~UILiveOpsWidgetButton() override {
        if (_manager && _subscribed) _manager->OnRefreshWidget.Unsubscribe(_refreshToken);
    }
    platform::Handle<platform::SceneObject> lockedContent;
    platform::Handle<platform::SceneObject> unlockedContent;
    std::vector<platform::Handle<platform::ui::Text>> texts;
    std::vector<platform::Handle<platform::ui::Button>> buttons;
    platform::Handle<UILiveOpsNotification> notification;
    platform::Handle<UILiveOpsTokenBurster> tokenBurster;

    void RefreshVisibility();
    void RefreshAll();
    void SetNotification(bool isClaimable);
    void SetLockedText();
    void SetTexts(const std::string& text);
    void SetOnClicks();
    bool IsClaimable() const { return _isClaimable; }

    void OnBecomeAvailable() override { RefreshVisibility(); }
    void OnPlayerWentOffline() override { Disable(); }
    void OnBecomeFaulty() override;
    void OnStatusChanged(LiveOpsStatus status) override;
    void OnTicked(platform::DateTime) override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void StartInternal() override;
    virtual void Enable();
    virtual void Disable();
    virtual void RefreshUnlockedState();
    virtual void RefreshText();
    virtual void RefreshNotification() { SetNotification(false); }
    virtual void UpdateText();
    virtual void OnClicked();

private:
    bool _isClaimable = false;
    bool _hasTextSetToClaim = false;
    bool _clicksSet = false;
    platform::EventToken _refreshToken = 0;
};

// The main menu's row of event widgets: its content is shown only while one of its widgets is, so a menu without a
// running event has no empty row.
class UILiveOpsWidgetRow : public platform::Component {
public:
    platform::Handle<platform::SceneObject> content;
    std::vector<platform::Handle<UILiveOpsWidgetButton>> widgets;
    bool AnyWidgetShown() const;

protected:
    void LateUpdate() override;
};

} // namespace liveevents
