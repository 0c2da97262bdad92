/*
 * Keeps event labels and menu buttons in step with their manager. An element joins the manager's
 * listeners once, from Awake or Construct, whichever first finds a manager set; after that, status
 * changes and ticks drive the texts. The menu button also listens for the manager's refresh
 * request. Its full redraw sets the unlocked state, then the badge, then the text, and that order
 * matters because the text depends on the claimable flag set by the badge step.
 */
#include "liveevents/ui/UILiveOpsElement.h"

#include "foundation/localization/LocalizationExtention.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace liveevents {

using Kettlevane::Essentials::LocalizationExtention;

UILiveOpsElement::~UILiveOpsElement() {
    // Derived parts are already gone here, so an override could not run; the widget button
    // therefore drops its refresh token in its own destructor.
    UILiveOpsElement::Unsubscribe();
}

void UILiveOpsElement::Construct(LiveOpsManager* manager) {
    if (_manager == manager) return;
    // Must come before the pointer changes, since Unsubscribe leaves the listeners of whichever
    // manager _manager names. A null manager simply leaves the element unbound.
    Unsubscribe();
    _manager = manager;
    Subscribe();
}

void UILiveOpsElement::Subscribe() {
    if (!_manager || _subscribed || _destroyed) return;
    _manager->SubscribeListener(this);
    _subscribed = true;
}

void UILiveOpsElement::Unsubscribe() {
    if (!_manager || !_subscribed) return;
    _manager->UnsubscribeListener(this);
    _subscribed = false;
}

void UILiveOpsElement::OnDestroy() {
    Unsubscribe();
    // Blocks any later Subscribe, so a Construct call arriving after teardown cannot put a dead
    // element back among the listeners.
    _destroyed = true;
}

void UILiveOpRemainingTimer::OnParentWindowEnabled() {
    _isVisible = true;
    RefreshText();
}

void UILiveOpRemainingTimer::RefreshText() {
    if (!IsAlive()) return;
    SetTexts(_manager->Status() == LiveOpsStatus::Expired ? LocalizationExtention::Finished()
                                                          : _manager->GetRemainingTimeStr());
}

void UILiveOpRemainingTimer::UpdateText() {
    if (!IsAlive() || !_isVisible) return;
    // Only these two states are redrawn on a tick. The Expired text is fixed, and OnStatusChanged
    // has already written it.
    const LiveOpsStatus status = _manager->Status();
    if (status == LiveOpsStatus::Waiting || status == LiveOpsStatus::Joined) RefreshText();
}

void UILiveOpRemainingTimer::SetTexts(const std::string& text) {
    for (auto& label : texts)
        if (label) label->SetText(text);
}

void UILiveOpsNotification::Activate(bool active) {
    if (auto* item = notifItem.Get()) item->SetActive(active);
    (active ? onClaimbalbe : onNotClaimbalbe).Raise();
}

void UILiveOpsWidgetButton::Subscribe() {
    // The base call does not report whether it joined, so the flag is compared before and after.
    // Without this, a second call would overwrite _refreshToken and the first refresh subscription
    // could no longer be removed.
    const bool wasSubscribed = _subscribed;
    UILiveOpsElement::Subscribe();
    if (!_subscribed || wasSubscribed) return;
    _refreshToken = _manager->OnRefreshWidget.Subscribe([handle = platform::Handle<UILiveOpsWidgetButton>(this)] {
        if (auto* widget = handle.Get()) widget->RefreshAll();
    });
    // Built in code after the component was added: the clicks and the first look are set at once, so a widget of
    // an event that is not alive never shows for a frame.
    SetOnClicks();
    RefreshVisibility();
}

void UILiveOpsWidgetButton::Unsubscribe() {
    // Goes before the base call, which clears _subscribed and would make this condition fail.
    if (_manager && _subscribed) _manager->OnRefreshWidget.Unsubscribe(_refreshToken);
    UILiveOpsElement::Unsubscribe();
}

void UILiveOpsWidgetButton::StartInternal() {
    SetOnClicks();
    RefreshVisibility();
}

void UILiveOpsWidgetButton::OnBecomeFaulty() {
    _isFaulty = true;
    Disable();
}

void UILiveOpsWidgetButton::OnStatusChanged(LiveOpsStatus status) {
    if (status == LiveOpsStatus::None) {
        Disable();
        return;
    }
    // A hidden widget may have become eligible to show. One already active skips this and gets
    // only the badge and text updates below.
    if (!gameObject()->activeInHierarchy() || !gameObject()->activeSelf()) RefreshVisibility();
    RefreshNotification();
    RefreshText();
}

void UILiveOpsWidgetButton::OnTicked(platform::DateTime) {
    if (IsAlive()) UpdateText();
}

void UILiveOpsWidgetButton::RefreshVisibility() {
    if (IsAlive() && _manager->IsWidgetVisible())
        Enable();
    else
        Disable();
}

void UILiveOpsWidgetButton::Enable() {
    gameObject()->SetActive(true);
    RefreshAll();
}

void UILiveOpsWidgetButton::Disable() {
    gameObject()->SetActive(false);
}

void UILiveOpsWidgetButton::RefreshAll() {
    if (_destroyed) return;
    RefreshUnlockedState();
    RefreshNotification();
    RefreshText();
}

void UILiveOpsWidgetButton::RefreshUnlockedState() {
    if (!IsAlive()) return;
    const bool unlocked = _manager->IsUnlocked();
    if (auto* locked = lockedContent.Get()) locked->SetActive(!unlocked);
    if (auto* open = unlockedContent.Get()) open->SetActive(unlocked);
}

void UILiveOpsWidgetButton::RefreshText() {
    if (!IsAlive()) return;
    if (!_manager->IsUnlocked()) {
        SetLockedText();
        return;
    }
    // Checked ahead of the status, so a Joined event with something to claim shows the claim text
    // instead of its remaining time.
    if (_isClaimable) {
        SetTexts(LocalizationExtention::Claim());
        return;
    }
    switch (_manager->Status()) {
    case LiveOpsStatus::Waiting:
        SetTexts(LocalizationExtention::Join());
        break;
    case LiveOpsStatus::Joined:
        SetTexts(_manager->GetRemainingTimeStr());
        break;
    case LiveOpsStatus::Expired:
        SetTexts(LocalizationExtention::Claim());
        break;
    case LiveOpsStatus::None:
        break;
    }
}

void UILiveOpsWidgetButton::UpdateText() {
    if (_isClaimable) {
        // Ticks keep coming while the claim is open; the flag limits the label write to the first
        // one after SetNotification.
        if (_hasTextSetToClaim) return;
        _hasTextSetToClaim = true;
        SetTexts(LocalizationExtention::Claim());
        return;
    }
    if (_manager && _manager->Status() == LiveOpsStatus::Joined) SetTexts(_manager->GetRemainingTimeStr());
}

void UILiveOpsWidgetButton::SetNotification(bool isClaimable) {
    _isClaimable = isClaimable;
    // Cleared even if the claimable state is unchanged, so the next tick writes the claim text
    // again if it is still due.
    _hasTextSetToClaim = false;
    if (auto* badge = notification.Get()) badge->Activate(isClaimable);
}

void UILiveOpsWidgetButton::SetLockedText() {
    // With LevelToUnlock at 12, the label reads as the localized short level word, a space and 12.
    SetTexts(platform::Format("{0} {1}", LocalizationExtention::LevelShort(), _manager ? _manager->LevelToUnlock : 0));
}

void UILiveOpsWidgetButton::SetTexts(const std::string& text) {
    for (auto& label : texts)
        if (label) label->SetText(text);
}

void UILiveOpsWidgetButton::SetOnClicks() {
    // Reached from both Subscribe and Start, so the flag prevents double handlers. An empty list
    // leaves it unset, which lets Start try again once the buttons have been filled in.
    if (_clicksSet || buttons.empty()) return;
    _clicksSet = true;
    for (auto& button : buttons)
        if (auto* b = button.Get())
            b->onClick.Subscribe([handle = platform::Handle<UILiveOpsWidgetButton>(this)] {
                if (auto* widget = handle.Get()) widget->OnClicked();
            });
}

void UILiveOpsWidgetButton::OnClicked() {
    if (IsAlive()) _manager->OnWidgetClicked();
}

// Tests activeSelf because it ignores hidden parents: widgets placed under the hidden content
// still count and can bring the row back, whereas activeInHierarchy would keep it hidden.
bool UILiveOpsWidgetRow::AnyWidgetShown() const {
    for (const auto& widget : widgets)
        if (const auto* w = widget.Get(); w && w->gameObject()->activeSelf() && w->IsAlive()) return true;
    return false;
}

void UILiveOpsWidgetRow::LateUpdate() {
    auto* row = content.Get();
    if (!row) return;
    const bool shown = AnyWidgetShown();
    if (row->activeSelf() != shown) row->SetActive(shown);
}

} // namespace liveevents
