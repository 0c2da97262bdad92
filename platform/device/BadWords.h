// The bad-word filter as the game's player services use it: one list of words under the assets root.
#pragma once

#include "platform/device/detail/BadWordFilter.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::device {

// A filter loaded from the list at `assetPath` (relative to the assets root). When the file cannot be read the filter
// stays not ready (nothing counts as bad) and `error` says why.
std::shared_ptr<BadWordFilter> LoadBadWordFilter(std::string_view assetPath, std::string* error = nullptr);

} // namespace platform::device
