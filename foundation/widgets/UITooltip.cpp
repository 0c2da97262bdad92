/*
 * Runs a tooltip's open and close cycle as coroutines under one cancellation source. Open shows
 * the panel and starts a wait for a tap, which leads into the static Close; the member Close
 * cancels that wait and starts the same closing step directly. The coroutines hold the component
 * by handle, since they may outlast it.
 */
#include "foundation/widgets/UITooltip.h"

#include "foundation/logging/LoggerUtils.h"
#include "foundation/utils/CoreUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Kettlevane::Essentials {

void UITooltip::OnEnable() {
    ShowPanel(false);
    _isOpened = false;
    _isClosing = false;
}

void UITooltip::OnDisable() {
    _isOpened = false;
    _isClosing = false;
}

void UITooltip::ShowPanel(bool shown) const {
    if (auto* panel = parentObj.Get()) panel->gameObject()->SetActive(shown);
}

// Replaces the source without cancelling the old one, so callers run Cancel first; otherwise an
// earlier wait could no longer be cancelled.
platform::CancellationToken UITooltip::FreshToken() {
    _cts = std::make_unique<platform::CancellationTokenSource>();
    return _cts->Token();
}

void UITooltip::Initialize() {
    _isActive = true;
    ShowPanel(false);
    Cancel();
    (void)FreshToken();
}

void UITooltip::Cancel() {
    if (!_cts) return;
    _cts->Cancel();
    _cts->Dispose();
    _cts.reset();
}

void UITooltip::Open() {
    if (_isOpened || !_isActive) return;
    // Set before the event, so a handler that calls Open again returns at the guard.
    _isOpened = true;
    onOpened.Invoke();
    Cancel();
    ShowPanel(true);
    if (auto* panel = parentObj.Get()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    OpenWaitForTapToClose(platform::Handle<UITooltip>(this), FreshToken()).Forget();
}

void UITooltip::Close() {
    if (_isClosing || !_isOpened) return;
    Cancel();
    Close(platform::Handle<UITooltip>(this), FreshToken()).Forget();
}

platform::Task<void> UITooltip::OpenWaitForTapToClose(platform::Handle<UITooltip> self,
                                                      platform::CancellationToken ctoken) {
    try {
        co_await CoreUtils::WaitForTapAsync(ctoken);
        // Passing the same token on lets one Cancel stop either the tap wait or the closing delay.
        co_await Close(self, ctoken);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "TooltipUI::Error during OpenWaitForTapToClose");
    }
}

platform::Task<void> UITooltip::Close(platform::Handle<UITooltip> self, platform::CancellationToken ctoken) {
    try {
        UITooltip* tooltip = self.Get();
        if (!tooltip || tooltip->_isClosing || !tooltip->_isOpened) co_return;
        tooltip->_isClosing = true;
        tooltip->onClosed.Invoke();
        co_await CoreUtils::Seconds(0.1f, ctoken);
        // The component may have been destroyed during the delay, so the pointer is fetched again
        // before use.
        tooltip = self.Get();
        if (!tooltip) co_return;
        tooltip->_isOpened = false;
        tooltip->_isClosing = false;
        tooltip->ShowPanel(false);
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        LoggerUtils::LogException(std::current_exception(), "TooltipUI::Error during Close");
    }
}

} // namespace Kettlevane::Essentials
