// An interface tutorial: its steps run one after the other. A second start while it runs is ignored; cancelling (or
// disabling the component) ends the current step with its layer hidden and its elements put back, and raises no
// finished event.
#pragma once

#include "foundation/delayed/EventWithDelay.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "shell/tutorial/UITutorialStep.h"

#include <memory>
#include <vector>

namespace Kettlevane::UITutorial {

class UITutorialSequence : public platform::Component {
public:
    // In order; an empty entry is skipped.
    std::vector<platform::Handle<UITutorialStep>> steps;
    Essentials::EventWithDelay<> onSequenceStarted;
    Essentials::EventWithDelay<> onSequenceFinished;

    // Runs the steps in order. Always completes normally: a cancellation ends it quietly, a failure is logged.
    platform::Task<void> StartSequence(platform::CancellationToken cancellation = {});
    void Cancel();
    bool IsRunning() const { return _isRunning; }

protected:
    void OnDisable() override;

private:
    static platform::Task<void> Run(platform::Handle<UITutorialSequence> self, platform::CancellationToken token);

    std::unique_ptr<platform::CancellationTokenSource> _cts;
    bool _isRunning = false;
};

} // namespace Kettlevane::UITutorial
