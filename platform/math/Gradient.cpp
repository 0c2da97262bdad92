/*
 * Evaluates a gradient whose colour and alpha run on two independent key lists. SetKeys sorts both
 * by time, which Sample's forward scan depends on, and Evaluate samples each list and joins the
 * results, so the alpha inside a colour key is ignored.
 */
#include "platform/math/detail/Gradient.h"

#include <algorithm>

namespace platform {

namespace {
// The keys' value at t: the next key's value when fixed, else a blend of the keys either side.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        if (mode == GradientMode::Fixed) return get(keys[i]);
        float span = keys[i].time - keys[i - 1].time;
        float blend = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
        // With keys at 0.2 and 0.6, t = 0.3 gives a blend of 0.25.
        return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * blend;
    }
    return get(keys.back());
}
} // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // A stable sort keeps keys of equal time in the caller's order, so such a pair forms a hard
    // step from the first to the second.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
    Color rgb = Sample(colorKeys_, t, mode, Color::White(), [](const GradientColorKey& k) { return k.color; });
    float alpha = Sample(alphaKeys_, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

} // namespace platform
