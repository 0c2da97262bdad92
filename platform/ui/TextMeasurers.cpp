/*
 * Estimates text size from code point counts alone and keeps the measurer the whole process
 * shares. Instance reads the slot on every call, so a Set takes effect at the next lookup.
 */
#include "platform/ui/TextMeasurers.h"

#include "platform/ui/detail/LayoutInputs.h"

#include "platform/ui/detail/Utf8.h"

#include <algorithm>

namespace platform::ui {

namespace {
std::shared_ptr<const ITextMeasurer>& Slot() {
    static std::shared_ptr<const ITextMeasurer> slot;
    return slot;
}
} // namespace

Vector2 FixedAdvanceTextMeasurer::Measure(const std::string& utf8, float size, bool bold) const {
    std::size_t widest = 0, current = 0, lines = 1;
    for (char32_t cp : utf8::Decode(utf8)) {
        if (cp == U'\n') {
            widest = std::max(widest, current);
            current = 0;
            ++lines;
        } else {
            ++current;
        }
    }
    // The last line has no newline after it, so it is counted here. "ab\ncde" at size 20 with the
    // defaults gives 3 * 20 * 0.5 = 30 wide and 2 * 25 = 50 high.
    widest = std::max(widest, current);
    float width = static_cast<float>(widest) * size * advance_ * (bold ? boldWidening_ : 1.0f);
    return {width, static_cast<float>(lines) * LineHeight(size)};
}

const ITextMeasurer& TextMeasurement::Instance() {
    static const FixedAdvanceTextMeasurer fallback;
    const auto& slot = Slot();
    return slot ? *slot : fallback;
}

void TextMeasurement::Set(std::shared_ptr<const ITextMeasurer> measurer) {
    Slot() = std::move(measurer);
    // Makes the next RebuildLayouts run a pass instead of keeping the settled layout.
    detail::LayoutInputs::NoteChange();
}

} // namespace platform::ui
