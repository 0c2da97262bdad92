// Where the hint watcher points for one booster: its type and the pointing hand shown as the hint. The shell's
// booster button is such a target; until it exists the scene places a stand-in where the buttons go.
#pragma once

#include "foundation/kinds/PowerUpTypeEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace platform {
class SceneObject;
}

namespace gameplay {

class BoosterHintTarget : public platform::Component {
public:
    Dravelin::Common::PowerUpTypeEnum PowerUpType = Dravelin::Common::PowerUpTypeEnum::Shuffle;
    platform::Handle<platform::SceneObject> PointingHand;
};

} // namespace gameplay
