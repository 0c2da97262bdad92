#include "platform/device/detail/UrlOpener.h"

#include <cctype>

namespace platform::device {

namespace {
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool IsAllowedUrl(std::string_view url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    if (StartsWithIgnoringCase(url, "https://")) {
        std::string_view rest = url.substr(8);
        size_t hostEnd = rest.find_first_of("/?#");
        return hostEnd != 0 && !rest.empty();
    }
    if (StartsWithIgnoringCase(url, "mailto:")) return url.size() > 7;
    return false;
}

bool RecordingUrlOpener::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        refused.push_back(url);
        return false;
    }
    opened.push_back(url);
    return true;
}

} // namespace platform::device
