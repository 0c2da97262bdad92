// Base of the screens' panels: activated and deactivated by switching its own object, with designer-bound events
// for initialisation, activation and deactivation. Derived panels may keep a cancellation source for their work.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/events/SceneEvent.h"
#include "platform/core/Component.h"
#include "platform/tasks/Cancellation.h"

#include <memory>

namespace Kettlevane::Essentials {

class UIPanel : public platform::Component {
public:
    SceneEvent<> OnPanelInitialized;
    SceneEvent<> OnActivate;
    SceneEvent<> OnDeactivate;

    bool IsPanelActive() const;
    virtual void Initialize();
    virtual void Cleanup();
    void Stop();
    virtual void SetEnable(bool enable);
    virtual void Activate();
    virtual void Deactivate();

protected:
    std::unique_ptr<platform::CancellationTokenSource> _cts;
};

} // namespace Kettlevane::Essentials
