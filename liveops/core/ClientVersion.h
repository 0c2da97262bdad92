// The client's own version, sent with every offers request and in the configuration analytics.
#pragma once

namespace liveops {

inline constexpr const char* ClientVersion = "3.4.1";

} // namespace liveops
