// Flies an interface element from a point of the board to an element of the interface: it appears where the world
// object is seen, waits DelayBeforeGo, moves to the target's centre over half a second and is destroyed there.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace shell {

class UIGoToObjective : public platform::Component {
public:
    static constexpr float FlightSeconds = 0.5f;
    float DelayBeforeGo = 0.5f;
    // The board object the flight starts from; this object itself when empty.
    platform::Handle<platform::Transform> WorldOrigin;

    void GoToUI(platform::ui::RectTransform* endUIElement);
    bool Flying() const { return flying_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    platform::Tween tween_;
    bool flying_ = false;
    float waited_ = 0;
    platform::Vector3 start_{}, end_{};
};

} // namespace shell
