// Rebuilds the layout of its rectangle at the end of the frame in which it was enabled, so that content filled in
// by the screen's own enabling code is laid out before the frame is drawn.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"

namespace Kettlevane::Essentials {

class LayoutGroupAutoUpdate : public platform::Component {
public:
    void UpdateLayout();
    bool IsPending() const { return _pending; }

protected:
    void Awake() override;
    void OnEnable() override { _pending = true; }
    void OnDisable() override { _pending = false; }
    void LateUpdate() override;

private:
    platform::Handle<platform::ui::RectTransform> _rectTransform;
    bool _pending = false; // the end-of-frame rebuild is still to run
};

} // namespace Kettlevane::Essentials
