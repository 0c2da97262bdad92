// The in-game shop button: hidden while running out of coins is served by an offer pop-up that has an offer to show
// (the pop-up then takes the player's coins moment), shown otherwise. Checked when it is created and at every level
// start, revive, loss and win.
#pragma once

#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace offers {

class ShopButton : public platform::Component {
public:
    // What is shown or hidden (the component's own object when not set).
    platform::Handle<platform::SceneObject> buttonTarget;

    // Whether the rule hides the button now.
    static bool ShouldHide();
    void ApplyOocButtonFlow();
    void SetButtonActive(bool active);

protected:
    void Awake() override;
    // The first check waits for the target to be set.
    void Start() override { ApplyOocButtonFlow(); }
    void OnDestroy() override;

private:
    void OnStart(const Kettlevane::Essentials::GameEvents::Start&) { ApplyOocButtonFlow(); }
    void OnRevive(const Kettlevane::Essentials::GameEvents::Revive&) { ApplyOocButtonFlow(); }
    void OnFailed(const Kettlevane::Essentials::GameEvents::Failed&) { ApplyOocButtonFlow(); }
    void OnCompleted(const Kettlevane::Essentials::GameEvents::Completed&) { ApplyOocButtonFlow(); }
};

} // namespace offers
