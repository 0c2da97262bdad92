// Shrink-and-grow feedback while a pointer holds a widget: ExtendedButtonScaler follows an ExtendedButton,
// OnPointerScaler an OnPointer. Pressing tweens the transforms to `scale`; releasing or leaving tweens them back to
// scale 1 (not to their scale before the press). Subscribed while enabled.
#pragma once

#include "foundation/Essentials.h"
#include "foundation/widgets/ExtendedButton.h"
#include "foundation/widgets/OnPointer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace Kettlevane::Essentials {

// The tweens of one scaler, tagged with a group made at the first press.
class ScaleFeedback {
public:
    void Down(const std::vector<platform::Handle<platform::Transform>>& transforms, platform::Vector3 scale,
              float duration);
    void Up(const std::vector<platform::Handle<platform::Transform>>& transforms, float duration);
    void Kill() const;
    bool HasGroup() const { return _tweenGroup.has_value(); }

private:
    void Tween(const std::vector<platform::Handle<platform::Transform>>& transforms, platform::Vector3 to,
               float duration) const;
    std::optional<std::string> _tweenGroup;
};

class ExtendedButtonScaler : public platform::Component {
public:
    platform::Handle<ExtendedButton> enhancedButton;
    platform::Vector3 scale{0.9f, 0.9f, 0.9f};
    float duration = 0.2f;
    std::vector<platform::Handle<platform::Transform>> transforms;

    void OnDown();
    void OnUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleFeedback _feedback;
    platform::EventToken _down{}, _up{}, _exit{};
};

class OnPointerScaler : public platform::Component {
public:
    platform::Vector3 scale{0.9f, 0.9f, 0.9f};
    float duration = 0.2f;
    platform::Handle<OnPointer> onPointer;
    std::vector<platform::Handle<platform::Transform>> transforms;

    void OnDown();
    void OnUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleFeedback _feedback;
    platform::EventToken _down{}, _up{}, _exit{};
};

} // namespace Kettlevane::Essentials
