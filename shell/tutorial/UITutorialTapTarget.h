// A target that stays live in the foreground: a tap on its button while a step holds it there completes that step.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "shell/tutorial/UITutorialStep.h"
#include "shell/tutorial/UITutorialTarget.h"

namespace Kettlevane::UITutorial {

class UITutorialTapTarget : public UITutorialTarget {
public:
    UITutorialTapTarget() { foregroundType = ForegroundType::Move; }

    // The button whose tap completes the step; the object's own button when not set.
    platform::Handle<platform::ui::Button> button;

    void OnMoved(UITutorialStep& step) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTapped();

    platform::Handle<UITutorialStep> _step;
    platform::Handle<platform::ui::Button> _bound;
    platform::EventToken _clickToken{};
};

} // namespace Kettlevane::UITutorial
