// The in-level hints of a booster tutorial: a first phase shown when the level starts and, for the magnet, a second
// phase once a booster is fired; all hints go for good when the first box of the level is played.
#pragma once

#include "foundation/kinds/PowerUpTypeEnum.h"
#include "foundation/messaging/GameEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace platform {
class SceneObject;
}

namespace gameplay {

class TutorialBoosters : public platform::Component {
public:
    bool FirstTimeTuto = false;
    Dravelin::Common::PowerUpTypeEnum PowerUpType = Dravelin::Common::PowerUpTypeEnum::Shuffle;
    std::vector<platform::Handle<platform::SceneObject>> FirstPhaseObjects;
    std::vector<platform::Handle<platform::SceneObject>> SecondPhaseObjects;

    void ShowSecondPhase();
    bool TutorialDone() const { return _tutorialDone; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPowerUpActivated(const Kettlevane::Essentials::GameEvents::PowerUpActivated&);
    void OnBoxActivated(const Kettlevane::Essentials::GameEvents::BoxActivated&);
    static void SetShown(const std::vector<platform::Handle<platform::SceneObject>>& objects, bool shown);

    bool _tutorialDone = false;
};

} // namespace gameplay
