/*
 * Completes a tutorial step when the borrowed button is tapped. OnMoved remembers the step that
 * took the element, and OnTapped checks that this step is still ongoing before ending it.
 */
#include "shell/tutorial/UITutorialTapTarget.h"

#include "platform/core/SceneObject.h"

namespace Kettlevane::UITutorial {

void UITutorialTapTarget::Start() {
    if (!button) button = platform::Handle<platform::ui::Button>(gameObject()->GetComponent<platform::ui::Button>());
    if (platform::ui::Button* b = button.Get()) {
        // Remembers the button actually subscribed to, so OnDestroy unsubscribes from that one
        // even if the public field is reassigned later.
        _bound = button;
        _clickToken = b->onClick.Subscribe([self = platform::Handle<UITutorialTapTarget>(this)] {
            if (UITutorialTapTarget* t = self.Get()) t->OnTapped();
        });
    }
}

void UITutorialTapTarget::OnDestroy() {
    if (platform::ui::Button* b = _bound.Get()) b->onClick.Unsubscribe(_clickToken);
}

void UITutorialTapTarget::OnMoved(UITutorialStep& step) {
    _step = platform::Handle<UITutorialStep>(&step);
}

void UITutorialTapTarget::OnTapped() {
    UITutorialStep* step = _step.Get();
    if (!step || !step->IsOngoing()) return;
    // Only while this step still holds it: a tap after the element went home belongs to nobody.
    const platform::Transform* foreground = step->tutorialForeground.Get();
    if (!foreground || !transform()->IsChildOf(foreground)) return;
    // Forgotten before completing, because CompleteStep sends this element home and a further tap
    // must not complete the step again.
    _step = {};
    step->CompleteStep();
}

} // namespace Kettlevane::UITutorial
