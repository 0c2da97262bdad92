#include "persistence/assets/AssetFile.h"

namespace persistence {

std::optional<std::string> ReadAssetText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Kettlevane::Essentials::LoggerUtils::LogException(platform::IOException("Asset " + path + " cannot be read"));
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace persistence
