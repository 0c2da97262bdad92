/*
 * While enabled, a callback on the text component passes the characters to ApplyWarp before they
 * are rendered, and WarpAt works out the lift of each visible one from the curve. Update compares
 * a hash of the settings with the stored one and, when they differ, sets the curve's wrap modes
 * again.
 */
#include "foundation/widgets/TextWarpEffect.h"

#include "platform/core/SceneObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace Kettlevane::Essentials {

namespace {
std::uint32_t Hash(float value) {
    // 0.0 and -0.0 compare equal but differ in their bits, so both are hashed as 0.0.
    return std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value);
}
void Fold(std::uint32_t& h, std::uint32_t value) {
    // Multiplying before the xor makes the order of the values count, not just the set of them.
    h = (h * 397u) ^ value;
}
} // namespace

std::uint32_t TextWarpEffect::SettingsHash() const {
    std::uint32_t h = (Hash(curveScale) * 397u) ^ static_cast<std::uint32_t>(vertexCurve.length());
    for (const platform::Keyframe& key : vertexCurve.keys()) {
        for (float v : {key.time, key.value, key.inTangent, key.outTangent, key.inWeight, key.outWeight})
            Fold(h, Hash(v));
        Fold(h, static_cast<std::uint32_t>(key.weightedMode));
    }
    return h;
}

CharacterWarp TextWarpEffect::WarpAt(float pivotX, float minX, float span) const {
    // x0 is the pivot's place along the text, 0 at the left end and 1 at the right; x1 lies a hair
    // further on, so that the two heights give the slope. span must not be 0, which ApplyWarp
    // ensures with its minimum of 0.0001.
    float x0 = (pivotX - minX) / span, x1 = x0 + 0.0001f;
    float y0 = vertexCurve.Evaluate(x0) * curveScale, y1 = vertexCurve.Evaluate(x1) * curveScale;
    float tx = x1 * span + minX - pivotX, ty = y1 - y0;
    float length = std::sqrt(tx * tx + ty * ty);
    if (length > 0.00001f) {
        tx /= length;
        ty /= length;
    } else {
        tx = ty = 0;
    }
    // Rounding can push tx just beyond 1, where acos would return NaN.
    float angle = std::acos(std::clamp(tx, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    // acos alone cannot tell rising from falling. A slope of 1 gives 45 when rising and 360 - 45 =
    // 315 when falling; a level curve gives 360.
    if (ty <= 0) angle = 360.0f - angle;
    return {y0, angle};
}

void TextWarpEffect::ApplyWarp(std::vector<platform::ui::TextCharacter>& characters) const {
    auto* text = _textComponent.Get();
    if (characters.empty() || !text) return;
    platform::ui::Rect bounds = text->textBounds();
    float minX = bounds.x, span = std::max(bounds.width, 0.0001f);
    for (auto& ch : characters) {
        if (!ch.visible) continue;
        CharacterWarp warp = WarpAt(ch.position.x + ch.width * 0.5f, minX, span);
        ch.position.y -= warp.lift; // character positions run downward
    }
}

void TextWarpEffect::ClampWrapModes() {
    vertexCurve.preWrapMode = platform::WrapMode::Once;
    vertexCurve.postWrapMode = platform::WrapMode::Once;
}

void TextWarpEffect::OnEnable() {
    _textComponent = platform::Handle<platform::ui::Text>(gameObject()->GetComponent<platform::ui::Text>());
    ClampWrapModes();
    _warpSettingsHash = SettingsHash();
    if (auto* text = _textComponent.Get())
        text->onPreRender = [self = platform::Handle<TextWarpEffect>(this)](auto& characters) {
            if (auto* effect = self.Get()) effect->ApplyWarp(characters);
        };
}

void TextWarpEffect::OnDisable() {
    if (auto* text = _textComponent.Get()) text->onPreRender = nullptr;
}

void TextWarpEffect::Update() {
    std::uint32_t hash = SettingsHash();
    if (hash == _warpSettingsHash) return;
    ClampWrapModes();
    _warpSettingsHash = hash;
}

} // namespace Kettlevane::Essentials
