// The text measurer the interface lays text out with. Headless runs use a fixed advance per code point scaled by
// the font size, so layouts are the same on every machine; the desktop sets the SDL_ttf measurer.
#pragma once

#include "platform/render/detail/DrawList.h"

#include <memory>

namespace platform::ui {

class FixedAdvanceTextMeasurer : public ITextMeasurer {
public:
    // Advance per code point and line height, as fractions of the font size; bold text is a little wider.
    explicit FixedAdvanceTextMeasurer(float advance = 0.5f, float lineHeight = 1.25f, float boldWidening = 1.1f)
        : advance_(advance), lineHeight_(lineHeight), boldWidening_(boldWidening) {}
    Vector2 Measure(const std::string& utf8, float size, bool bold) const override;
    float LineHeight(float size) const override { return size * lineHeight_; }

private:
    float advance_, lineHeight_, boldWidening_;
};

// The process-wide measurer (the fixed-advance one until another is set).
class TextMeasurement {
public:
    static const ITextMeasurer& Instance();
    // Null restores the fixed-advance measurer.
    static void Set(std::shared_ptr<const ITextMeasurer> measurer);
    static void Reset() { Set(nullptr); }
};

} // namespace platform::ui
