// Translations of keys for the foundation's text helpers.
#pragma once

#include "foundation/Essentials.h"

#include <optional>
#include <string>

namespace Kettlevane::Essentials {

class ILocalizationBridge {
public:
    virtual ~ILocalizationBridge() = default;
    // The text of `key` in `languageCode` (none: the current language); "" for a key the tables lack.
    virtual std::string GetTranslation(const std::string& key, const std::optional<std::string>& languageCode,
                                       bool logError) = 0;
};

} // namespace Kettlevane::Essentials
