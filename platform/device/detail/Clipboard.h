// The system clipboard. Headless and in tests it lives in memory; SdlClipboard uses the window system's.
#pragma once

#include <string>

namespace platform::device {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
};

class InMemoryClipboard final : public IClipboard {
public:
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetText() const override { return text_; }

private:
    std::string text_;
};

// Needs SDL's video subsystem; falls back to nothing (empty text) when SDL reports an error.
class SdlClipboard final : public IClipboard {
public:
    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

} // namespace platform::device
