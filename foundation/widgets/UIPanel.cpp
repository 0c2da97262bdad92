/*
 * Activate and Deactivate call SetEnable only when the object's own active flag would change,
 * while SetEnable itself fires its event on each call.
 */
#include "foundation/widgets/UIPanel.h"

#include "platform/core/SceneObject.h"

namespace Kettlevane::Essentials {

bool UIPanel::IsPanelActive() const {
    return gameObject()->activeSelf();
}

// OnDeactivate fires before OnPanelInitialized, even when the panel was already off.
void UIPanel::Initialize() {
    SetEnable(false);
    OnPanelInitialized.Invoke();
}

void UIPanel::Cleanup() {
    Stop();
}

void UIPanel::Stop() {
    if (!_cts) return;
    _cts->Cancel();
    _cts->Dispose();
    _cts.reset();
}

void UIPanel::SetEnable(bool enable) {
    gameObject()->SetActive(enable);
    if (enable)
        OnActivate.Invoke();
    else
        OnDeactivate.Invoke();
}

void UIPanel::Activate() {
    if (!IsPanelActive()) SetEnable(true);
}

void UIPanel::Deactivate() {
    if (IsPanelActive()) SetEnable(false);
}

} // namespace Kettlevane::Essentials
