// Plays a named animation state each time its object is enabled (from the state's start on the first layer when
// resetToStart is set).
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Animator.h"

#include <string>

namespace Kettlevane::Essentials {

class OnEnableAnimator : public platform::Component {
public:
    std::string showStateName = "Show";
    bool resetToStart = true;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    platform::Handle<platform::render::Animator> _animator;
};

} // namespace Kettlevane::Essentials
