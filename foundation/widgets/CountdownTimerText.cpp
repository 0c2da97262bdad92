/*
 * Counts down to a stored UTC target, working out the remainder from the clock at each refresh
 * instead of subtracting ticks. Setting a target on an active component starts the loop; otherwise
 * OnEnable starts it later. Expiry is detected in Refresh, which drops the target, and the loop
 * ends when it next finds none.
 */
#include "foundation/widgets/CountdownTimerText.h"

#include "foundation/localization/LocalizationExtention.h"
#include "foundation/utils/CoreUtils.h"
#include "foundation/utils/DateTimeUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SceneObject.h"

namespace Kettlevane::Essentials {

platform::ui::Text* CountdownTimerText::Text() {
    if (!_text.Alive()) _text = platform::Handle<platform::ui::Text>(gameObject()->GetComponent<platform::ui::Text>());
    return _text.Get();
}

void CountdownTimerText::SetTargetTime(platform::DateTime targetTimeUtc) {
    _targetTime = targetTimeUtc;
    if (isActiveAndEnabled()) StartLoop();
}

void CountdownTimerText::SetDuration(platform::TimeSpan duration) {
    // Fixed to a moment at once, so time spent disabled counts too.
    SetTargetTime(platform::DateTime::UtcNow() + duration);
}

void CountdownTimerText::OnEnable() {
    if (_targetTime) StartLoop();
}

void CountdownTimerText::OnApplicationPause(bool paused) {
    // The loop waits in scaled time while the target follows the clock, so the text may be stale
    // on return: with 90 seconds left and 60 spent away, this shows 30 immediately.
    if (!paused && _targetTime) Refresh();
}

void CountdownTimerText::OnApplicationFocus(bool focused) {
    if (focused && _targetTime) Refresh();
}

void CountdownTimerText::StartLoop() {
    // Ends any earlier loop, so two never refresh the same text. The new source is linked to the
    // destroy token, so destruction stops the loop as well.
    CancelLoop();
    _cancellation = platform::CancellationTokenSource::CreateLinkedTokenSource({DestroyCancellationToken()});
    TickLoop(platform::Handle<CountdownTimerText>(this), _cancellation->Token()).Forget();
}

void CountdownTimerText::CancelLoop() {
    if (!_cancellation) return;
    _cancellation->Cancel();
    _cancellation->Dispose();
    _cancellation.reset();
}

platform::Task<void> CountdownTimerText::TickLoop(platform::Handle<CountdownTimerText> self,
                                                  platform::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        // Looked up on each pass, since the component may be gone after the wait.
        CountdownTimerText* timer = self.Get();
        if (!timer || !timer->_targetTime) co_return;
        timer->Refresh();
        try {
            co_await CoreUtils::Seconds(1.0f, token);
        } catch (const platform::OperationCanceledException&) {
            co_return;
        }
    }
}

void CountdownTimerText::Refresh() {
    platform::ui::Text* text = _targetTime ? Text() : nullptr;
    // Without a text component expiry isn't handled either: the target stays and OnExpired isn't
    // raised.
    if (!text) return;
    platform::TimeSpan remaining = *_targetTime - platform::DateTime::UtcNow();
    if (remaining.TotalSeconds() <= 0) {
        text->SetText(ExpiryText());
        // Dropped before the event, so a handler may set a new target; resetting afterwards would
        // erase it.
        _targetTime.reset();
        OnExpired.Raise();
        return;
    }
    text->SetText(DateTimeUtils::FormatTimeSpan(remaining));
}

std::string CountdownTimerText::ExpiryText() const {
    if (expiredLocalizationKey.empty()) return LocalizationExtention::Ready();
    return LocalizationExtention::GetTranslation(expiredLocalizationKey, {}, false);
}

// Ends the countdown without raising OnExpired.
void CountdownTimerText::Clear() {
    _targetTime.reset();
    CancelLoop();
    if (auto* text = Text()) text->SetText("");
}

} // namespace Kettlevane::Essentials
