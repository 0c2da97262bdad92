// A colour ramp from colour keys and alpha keys over [0, 1] (trail tints, progress colours).
#pragma once

#include "platform/math/Color.h"

#include <vector>

namespace platform {

struct GradientColorKey {
    Color color;
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};
// Blend interpolates between keys; Fixed holds each key's value up to the key's time.
enum class GradientMode { Blend = 0, Fixed = 1 };

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
        SetKeys(std::move(colorKeys), std::move(alphaKeys));
    }
    // Keys are sorted by time; no colour keys means white, no alpha keys means opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    // `time` is clamped to [0, 1].
    Color Evaluate(float time) const;

    GradientMode mode = GradientMode::Blend;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

} // namespace platform
