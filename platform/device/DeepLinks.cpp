/*
 * Takes a launch link from the command line and announces activated links to listeners.
 */
#include "platform/device/detail/DeepLinks.h"

#include <string_view>

namespace platform::device {

std::string DeepLinks::LaunchUrlFromArgs(int argc, const char* const* argv) {
    constexpr std::string_view option = "--deeplink=";
    std::string url;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        std::string_view arg = argv[i];
        // No break here: the last such option wins.
        if (arg.substr(0, option.size()) == option) url = std::string(arg.substr(option.size()));
    }
    return url;
}

void DeepLinks::Activate(const std::string& url) {
    // Stored before the event is raised, so a handler reading the stored URL sees the new one.
    absoluteURL_ = url;
    DeepLinkActivated.Raise(url);
}

} // namespace platform::device
