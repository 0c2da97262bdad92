// A text showing the time left until a UTC target, refreshed about once a second of scaled time. At the target it
// shows the expiry text (a translated key, or the Ready text), forgets the target and raises OnExpired once.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"
#include "platform/ui/Text.h"

#include <memory>
#include <optional>
#include <string>

namespace Kettlevane::Essentials {

class CountdownTimerText : public platform::Component {
public:
    std::string expiredLocalizationKey; // empty: the Ready text
    platform::Event<> OnExpired;

    void SetTargetTime(platform::DateTime targetTimeUtc);
    void SetDuration(platform::TimeSpan duration);
    void Clear();
    void Refresh();
    platform::ui::Text* Text();

    bool HasTarget() const { return _targetTime.has_value(); }
    bool IsLoopRunning() const { return _cancellation && !_cancellation->IsCancellationRequested(); }

protected:
    void OnEnable() override;
    void OnDestroy() override { CancelLoop(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    static platform::Task<void> TickLoop(platform::Handle<CountdownTimerText> self, platform::CancellationToken token);
    void StartLoop();
    void CancelLoop();
    std::string ExpiryText() const;

    platform::Handle<platform::ui::Text> _text;
    std::optional<platform::DateTime> _targetTime;
    std::unique_ptr<platform::CancellationTokenSource> _cancellation;
};

} // namespace Kettlevane::Essentials
