// A panel that opens on request, stays until the next tap anywhere on the screen and then closes 0.1 s (scaled)
// later, with designer-bound delayed events on opening and on the start of closing. Opening needs the tooltip to
// be active (Initialize or Activation(true)). A close cancelled mid-way leaves it closing until it is re-enabled.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/delayed/EventWithDelay.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace Kettlevane::Essentials {

class UITooltip : public platform::Component {
public:
    platform::Handle<platform::ui::RectTransform> parentObj;
    EventWithDelay<> onOpened;
    EventWithDelay<> onClosed;

    platform::ui::RectTransform* ParentObj() const { return parentObj.Get(); }
    void Initialize();
    void Activation(bool active) { _isActive = active; }
    void Open();
    void Close();
    void Cancel();

    bool IsOpened() const { return _isOpened; }
    bool IsClosing() const { return _isClosing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Cancel(); }

private:
    static platform::Task<void> OpenWaitForTapToClose(platform::Handle<UITooltip> self,
                                                      platform::CancellationToken ctoken);
    static platform::Task<void> Close(platform::Handle<UITooltip> self, platform::CancellationToken ctoken);
    void ShowPanel(bool shown) const;
    platform::CancellationToken FreshToken();

    bool _isOpened = false;
    bool _isClosing = false;
    bool _isActive = false;
    std::unique_ptr<platform::CancellationTokenSource> _cts;
};

} // namespace Kettlevane::Essentials
