/*
 * Gives spellings such as " Coins " and "coins" the same entry name.
 */
#include "liveops/storage/IBlackboard.h"

#include "platform/text/Strings.h"

namespace liveops {

std::string IBlackboard::NormalizeKey(std::string_view key) {
    return platform::Strings::ToLower(platform::Strings::Trim(key));
}

} // namespace liveops
