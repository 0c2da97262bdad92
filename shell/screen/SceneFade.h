// The veil over a scene as it comes in: a full-screen image that starts opaque and clears over `Duration` seconds of
// unscaled time, then switches its object off. It takes no taps, so the scene under it plays from its first frame
// and a change of scene costs no time.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace shell {

class SceneFade : public platform::Component {
public:
    static constexpr float Duration = 0.3f;
    platform::Handle<platform::ui::Image> veil;

    // The veil's opacity now (0 once it has cleared or without a veil).
    float Alpha() const;

protected:
    void Start() override;
};

} // namespace shell
