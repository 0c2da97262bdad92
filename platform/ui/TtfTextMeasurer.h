// Measures text with SDL_ttf and the DejaVu Sans fonts, the way the desktop backend draws it. Fonts are opened per
// whole pixel size and kept.
#pragma once

#include "platform/render/DrawList.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class TtfTextMeasurer : public ITextMeasurer {
public:
    // Looks for DejaVuSans.ttf and DejaVuSans-Bold.ttf in the given folders, then (unless told not to) in the
    // system's font folder. Null with a message in `error` when a font is missing or SDL_ttf cannot start.
    static std::unique_ptr<TtfTextMeasurer> Create(const std::vector<std::string>& folders, std::string* error,
                                                   bool searchSystemFolder = true);
    // The system folder the fonts come from.
    static const char* SystemFontFolder();
    ~TtfTextMeasurer() override;

    Vector2 Measure(const std::string& utf8, float size, bool bold) const override;
    float LineHeight(float size) const override;

    const std::string& regularPath() const { return regular_; }
    const std::string& boldPath() const { return bold_; }

private:
    TtfTextMeasurer(std::string regular, std::string bold) : regular_(std::move(regular)), bold_(std::move(bold)) {}
    void* Font(int pixelSize, bool bold) const;

    std::string regular_, bold_;
    mutable std::map<std::pair<int, bool>, void*> fonts_;
};

} // namespace platform::ui
