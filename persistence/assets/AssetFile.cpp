/*
 * Reads asset text through the asset database; a failed read is logged with its path, not thrown,
 * and the empty result goes to the caller.
 */
#include "persistence/assets/AssetFile.h"

#include "platform/assets/Assets.h"

namespace persistence {

std::optional<std::string> ReadAssetText(const std::string& path) {
    std::string error;
    auto text = platform::Assets::ReadText(path, &error);
    if (!text)
        Kettlevane::Essentials::LoggerUtils::LogException(platform::IOException(error),
                                                          "Asset " + path + " cannot be read");
    return text;
}

} // namespace persistence
