// Bends the visible characters of a text along a curve (arched titles): each character is raised by the curve's
// height at its centre, times curveScale, and turned to the curve's slope there. The toolkit draws characters
// upright, so the turn is computed (CharacterWarp::angle) but only the lift shows.
#pragma once

#include "foundation/Essentials.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/AnimationCurve.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <vector>

namespace Kettlevane::Essentials {

struct CharacterWarp {
    float lift = 0;  // text units up
    float angle = 0; // degrees, counter-clockwise, 0..360
};

class TextWarpEffect : public platform::Component {
public:
    platform::AnimationCurve vertexCurve{
        {platform::Keyframe(0, 0), platform::Keyframe(0.5f, 1), platform::Keyframe(1, 0)}};
    float curveScale = 10;

    // The warp of a character whose pivot (bottom centre) is at pivotX, on a text starting at minX and `span` wide.
    CharacterWarp WarpAt(float pivotX, float minX, float span) const;
    void ApplyWarp(std::vector<platform::ui::TextCharacter>& characters) const;
    // 32-bit hash of the curve and its scale; a change makes the text refresh.
    std::uint32_t SettingsHash() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ClampWrapModes();
    platform::Handle<platform::ui::Text> _textComponent;
    std::uint32_t _warpSettingsHash = 0;
};

} // namespace Kettlevane::Essentials
