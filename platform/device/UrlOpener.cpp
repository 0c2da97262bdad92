/*
 * Decides whether a link may be opened and sorts it into the headless opener's opened or refused
 * list. OpenURL asks IsAllowedUrl, which refuses blanks and control characters, then picks the
 * https or mailto check by prefix; both rely on the same host check. The checks keep no state, and
 * a URL matching neither prefix is refused.
 */
#include "platform/device/detail/UrlOpener.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::device {

namespace {

// Only text is folded, so prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A registrable host name: two labels at least, each of letters, digits and inner hyphens, the last of letters;
// neither a numeric address nor a local or look-alike (encoded) name.
bool IsRegistrableHost(std::string_view hostText) {
    const std::string host = Lower(hostText);
    if (host.empty() || host.size() > 253 || host.find('.') == std::string::npos) return false;
    // The leading dot makes these match whole labels: "printer.local" is refused, "mylocal.com" is
    // not. A bare "localhost" already failed for having no dot.
    for (std::string_view local : {".localhost", ".local", ".internal", ".lan", ".home", ".arpa", ".invalid"})
        if (EndsWith(host, local)) return false;
    std::size_t start = 0;
    std::string_view last;
    // The bound is inclusive so that a trailing dot is seen: "example.com." leaves start equal to
    // the size, giving an empty label, which is refused.
    while (start <= host.size()) {
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = std::string_view(host).substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        if (label.starts_with("xn--")) return false;
        for (char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
        last = label;
        start = dot + 1;
    }
    if (last.size() < 2) return false;
    for (char c : last)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsHttpsUrl(std::string_view rest) {
    const std::size_t end = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos) return false;
    if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        // An empty port, as in "example.com:", is refused as well.
        if (authority.substr(colon + 1) != "443") return false;
        authority = authority.substr(0, colon);
    }
    return IsRegistrableHost(authority);
}

// mailto:local@host[?subject=...&body=...], one address, only the subject and body members.
bool IsMailtoUrl(std::string_view rest) {
    const std::size_t query = std::min(rest.find('?'), rest.size());
    const std::string_view address = rest.substr(0, query);
    const std::size_t at = address.find('@');
    // The position is tested before at + 1 is used; a second '@' or a list separator after it
    // would mean more than one address.
    if (at == 0 || at == std::string_view::npos || address.find_first_of(",;%@", at + 1) != std::string_view::npos)
        return false;
    if (address.substr(0, at).find_first_of(",;%?&=") != std::string_view::npos) return false;
    if (!IsRegistrableHost(address.substr(at + 1))) return false;
    std::string_view members = query < rest.size() ? rest.substr(query + 1) : std::string_view();
    while (!members.empty()) {
        const std::size_t amp = std::min(members.find('&'), members.size());
        // The name ends at '=' or at the member's end, whichever comes first. In
        // "subject=Hi&body=Text" '=' is at 7 and '&' at 10, giving "subject"; a member without '='
        // is all name.
        const std::string name = Lower(members.substr(0, std::min(members.find('='), amp)));
        if (name != "subject" && name != "body") return false;
        members = amp < members.size() ? members.substr(amp + 1) : std::string_view();
    }
    return true;
}

} // namespace

bool IsAllowedUrl(std::string_view url) {
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    if (StartsWithIgnoringCase(url, "https://")) return IsHttpsUrl(url.substr(8));
    if (StartsWithIgnoringCase(url, "mailto:")) return IsMailtoUrl(url.substr(7));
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
