// The one process-wide component that watches the application's life: it tells when the application comes back to
// the foreground and whether it has begun to quit. Made by a static set-up before the first scene.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Kettlevane::Essentials {

class ExecutionCallbackObserver : public platform::Component {
public:
    // Defined with the static set-up, so that every user links it in.
    static bool IsQuitting;
    // Raised handler by handler (through InvokeSafe) when the application resumes.
    static platform::Event<> OnAppResumed;

    static void ResetState() { IsQuitting = false; }
    // The static set-up: a surviving "ExecutionCallbackObserver" object with this component; quitting cleared.
    static void CreateObserver();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

} // namespace Kettlevane::Essentials
