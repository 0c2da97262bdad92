/*
 * Converts colours between RGB and HSV and reads them from hex text. Both HSV directions split the
 * hue circle into six sectors, and the public hue is the sector position divided by 6.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cstring>

namespace platform {

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    // Greys have no hue, so 0 is reported and the divisions by d are skipped.
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    if (mx == c.r)
        h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2.0f;
    else
        h = (c.r - c.g) / d + 4.0f;
    // Pure blue has d = 1 and takes the last branch: 0 / 1 + 4 = 4, so h = 0.667.
    h /= 6.0f;
}

Color Color::HSVToRGB(float h, float s, float v, float alpha) {
    // Repeat can return exactly 1, making h 6; the % 6 then selects sector 0, the same red as hue
    // 0.
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    int i = static_cast<int>(h) % 6;
    float f = h - static_cast<float>(static_cast<int>(h));
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0:
        return {v, t, p, alpha};
    case 1:
        return {q, v, p, alpha};
    case 2:
        return {p, v, t, alpha};
    case 3:
        return {p, q, v, alpha};
    case 4:
        return {t, p, v, alpha};
    default:
        return {v, p, q, alpha};
    }
}

bool Color::TryParseHtmlString(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    // Six-digit text leaves the fourth byte at 255, so it parses as opaque.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n; i += 2) {
        int value = 0;
        for (size_t j = 0; j < 2; ++j) {
            char ch = text[i + j];
            int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        bytes[i / 2] = static_cast<std::uint8_t>(value);
    }
    out = Color32{bytes[0], bytes[1], bytes[2], bytes[3]}.ToColor();
    return true;
}

} // namespace platform
