// The URL the app was launched with (--deeplink=<url>) and links that arrive while it runs.
#pragma once

#include "platform/core/Event.h"

#include <string>

namespace platform::device {

class DeepLinks {
public:
    // Takes the last --deeplink=<url> of the command line; empty when there is none.
    static std::string LaunchUrlFromArgs(int argc, const char* const* argv);

    explicit DeepLinks(std::string launchUrl = {}) : absoluteURL_(std::move(launchUrl)) {}
    // The most recent link: the launch URL until another one arrives.
    const std::string& AbsoluteURL() const { return absoluteURL_; }
    // A link delivered while running (test hook and desktop entry point): stored, then raised.
    void Activate(const std::string& url);

    Event<const std::string&> DeepLinkActivated;

private:
    std::string absoluteURL_;
};

} // namespace platform::device
