// One step of an interface tutorial: after its delay it shows its tutorial layer, brings the targets it names in
// front of that layer, and waits until its continue button is tapped or game code completes it. However it ends,
// the layer is hidden and every moved element is back under its former parent at its former position.
#pragma once

#include "foundation/delayed/EventWithDelay.h"
#include "foundation/pooling/UniqueSO.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"
#include "shell/tutorial/UITutorialTarget.h"

#include <memory>
#include <vector>

namespace Kettlevane::UITutorial {

class UITutorialStep : public platform::Component {
public:
    using ForegroundType = UITutorial::ForegroundType;

    // An element moved into the foreground and where it came from.
    struct MovedItem {
        platform::Handle<platform::Transform> Item;
        platform::Handle<platform::Transform> Parent;
        int SiblingIndex = 0;
        // An interface element's own placement in its parent, put back exactly.
        bool HasRect = false;
        platform::Vector2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
    };

    // Identifiers of the targets to bring forward; may be empty.
    std::vector<std::shared_ptr<const Essentials::UniqueSO>> targetRules;
    // Seconds of scaled time before the step shows.
    float delay = 0;
    // The step's layer, hidden while the step is not running, and the parent that receives the targets.
    platform::Handle<platform::Transform> tutorialGroup;
    platform::Handle<platform::Transform> tutorialForeground;
    // Completes the step when tapped (optional).
    platform::Handle<platform::ui::Button> tapToContinueBtn;
    Essentials::EventWithDelay<> onStepStarted;
    Essentials::EventWithDelay<> onStepFinished;

    // Runs the step to its completion; a cancellation ends it with OperationCanceledException.
    platform::Task<void> StartStep(platform::CancellationToken cancellation = {});
    // Ends the running step (its button, or game code such as a tapped target).
    void CompleteStep();
    void SetGroupActive(bool active);

    bool IsOngoing() const { return _isOngoing; }
    const std::vector<platform::Handle<platform::Transform>>& ForegroundDuplicated() const {
        return _foregroundDuplicated;
    }
    const std::vector<MovedItem>& ForegroundMoved() const { return _foregroundMoved; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static platform::Task<void> Run(platform::Handle<UITutorialStep> self, platform::CancellationToken cancellation);
    void PutTargetsToForeground();
    void ClearForeground();

    std::vector<platform::Handle<platform::Transform>> _foregroundDuplicated;
    std::vector<MovedItem> _foregroundMoved;
    bool _isOngoing = false;
    platform::EventToken _clickToken{};
};

} // namespace Kettlevane::UITutorial
