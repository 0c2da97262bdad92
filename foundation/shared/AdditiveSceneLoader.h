// A scene component that loads its scenes additively when created, or switches to one scene alone after a delay.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace Kettlevane::Essentials {

class AdditiveSceneLoader : public platform::Component {
public:
    // Scene paths (or names) as registered with the scene manager.
    std::vector<std::string> ScenesToLoad;
    bool DisableAutomaticSwitch = false;
    bool UseSceneSwitch = false;
    float Delay = 0.33f;
    std::string SingleScene;

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Kettlevane::Essentials
