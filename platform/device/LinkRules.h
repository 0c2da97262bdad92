// Which links the game hands to the system: an https URL whose host is a registrable name (letters, digits and
// hyphens in dot-separated labels ending in a letters-only top-level label; no user part, no port but 443, no
// address, no loopback, private or local name, no look-alike encoded label), or a mailto link to one address whose
// only members are subject and body. No blank or control character anywhere.
#pragma once

#include <string_view>

namespace platform::device {

bool IsAllowedUrl(std::string_view url);

} // namespace platform::device
