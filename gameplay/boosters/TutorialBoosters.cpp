/*
 * Switches two groups of hint objects on and off in answer to bus events. Start shows the first
 * group; a fired booster hides it and, in a magnet tutorial, brings in the second; the first
 * played box hides both and sets _tutorialDone, after which both handlers return at once. With
 * FirstTimeTuto set, Start and ShowSecondPhase leave the objects as they are.
 */
#include "gameplay/boosters/TutorialBoosters.h"

#include "foundation/messaging/MessageBusStatic.h"
#include "platform/core/SceneObject.h"

namespace gameplay {

using Kettlevane::Essentials::MessageBusStatic;
namespace ge = Kettlevane::Essentials::GameEvents;

void TutorialBoosters::Awake() {
    auto& bus = MessageBusStatic::Bus();
    bus.Bind<ge::PowerUpActivated>(this, &TutorialBoosters::OnPowerUpActivated);
    bus.Bind<ge::BoxActivated>(this, &TutorialBoosters::OnBoxActivated);
}

// Each Bind in Awake has its UnBind here, so the bus keeps no handler of a destroyed component.
void TutorialBoosters::OnDestroy() {
    auto& bus = MessageBusStatic::Bus();
    bus.UnBind<ge::PowerUpActivated>(this, &TutorialBoosters::OnPowerUpActivated);
    bus.UnBind<ge::BoxActivated>(this, &TutorialBoosters::OnBoxActivated);
}

void TutorialBoosters::Start() {
    if (FirstTimeTuto) return;
    SetShown(FirstPhaseObjects, true);
    SetShown(SecondPhaseObjects, false);
}

void TutorialBoosters::SetShown(const std::vector<platform::Handle<platform::SceneObject>>& objects, bool shown) {
    for (const auto& h : objects)
        if (platform::SceneObject* o = h.Get()) o->SetActive(shown);
}

void TutorialBoosters::ShowSecondPhase() {
    if (FirstTimeTuto) return;
    SetShown(FirstPhaseObjects, false);
    SetShown(SecondPhaseObjects, true);
}

void TutorialBoosters::OnPowerUpActivated(const ge::PowerUpActivated&) {
    // Any booster ends the first phase; the type is not compared. Once the tutorial is done nothing comes back.
    if (_tutorialDone) return;
    SetShown(FirstPhaseObjects, false);
    // PowerUpType is this tutorial's own setting, so a magnet tutorial moves on whichever booster
    // was fired.
    if (PowerUpType == Dravelin::Common::PowerUpTypeEnum::Magnet) ShowSecondPhase();
}

void TutorialBoosters::OnBoxActivated(const ge::BoxActivated&) {
    if (_tutorialDone) return;
    _tutorialDone = true;
    SetShown(FirstPhaseObjects, false);
    SetShown(SecondPhaseObjects, false);
}

} // namespace gameplay
