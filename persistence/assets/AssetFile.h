// Reading the designer data of assets/ (through the asset database, by relative path) into records. A missing or
// bad file is reported with its name (and the fields that kept their defaults) and never throws.
#pragma once

#include "foundation/logging/LoggerUtils.h"
#include "platform/core/Exceptions.h"
#include "platform/json/Record.h"

#include <optional>
#include <string>

namespace persistence {

// The text of an asset ("items/Coins.json"), or nothing (reported) when it cannot be read.
std::optional<std::string> ReadAssetText(const std::string& path);

// Fills `out` from the JSON file at `path`; false (reported) when the file is missing or not a record. Members
// of the wrong type keep their defaults and are reported with the file's name.
template <typename T> bool LoadAsset(const std::string& path, T& out) {
    auto text = ReadAssetText(path);
    if (!text) return false;
    platform::json::ReadReport report = platform::json::ReadText(*text, out);
    if (!report.Clean()) {
        Kettlevane::Essentials::LoggerUtils::LogException(platform::FormatException(report.Summary()),
                                                          "Asset " + path + " has bad data");
    }
    return report.Usable();
}

} // namespace persistence
