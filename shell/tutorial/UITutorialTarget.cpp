/*
 * Keeps each target in the shared registry only while it is enabled, which is where UITutorialStep
 * looks for matches.
 */
#include "shell/tutorial/UITutorialTarget.h"

#include "foundation/pooling/FindableService.h"

namespace Kettlevane::UITutorial {

void UITutorialTarget::Register() {
    Essentials::FindableService<UITutorialTarget>::Register(this);
}

void UITutorialTarget::Unregister() {
    Essentials::FindableService<UITutorialTarget>::Unregister(this);
}

bool UITutorialTarget::IsTarget(const Essentials::UniqueSO* rule) const {
    // A target without an identifier never matches, not even a null rule.
    return uid && rule && Essentials::UniqueSO::Same(uid.get(), rule);
}

// Both hooks do nothing by default; UITutorialTapTarget overrides OnMoved.
void UITutorialTarget::OnDuplicated(UITutorialStep&, UITutorialTarget&) {}

void UITutorialTarget::OnMoved(UITutorialStep&) {}

void UITutorialTarget::OnEnable() {
    Register();
}

void UITutorialTarget::OnDisable() {
    Unregister();
}

} // namespace Kettlevane::UITutorial
