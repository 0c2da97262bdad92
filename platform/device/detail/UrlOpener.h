// Opens web and mail links. Only https and mailto URLs are passed on; anything else is refused and kept for tests.
#pragma once

#include "platform/device/LinkRules.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::device {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // False when the URL is refused or could not be handed on.
    virtual bool OpenURL(const std::string& url) = 0;
};

// Headless: records what would have been opened.
class RecordingUrlOpener final : public IUrlOpener {
public:
    bool OpenURL(const std::string& url) override;
    std::vector<std::string> opened;
    std::vector<std::string> refused;
};

class SdlUrlOpener final : public IUrlOpener {
public:
    bool OpenURL(const std::string& url) override;
    std::vector<std::string> refused;
};

} // namespace platform::device
