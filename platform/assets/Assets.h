// The game's read-only data (levels, items, remote-configuration defaults, tables) under one root folder, read by
// relative path. Paths are checked: absolute paths and ".." are refused, so data can never name a file outside the
// root. Texts are read once and cached; errors name the file.
#pragma once

#include "platform/json/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Assets {
public:
    // The root: SetRoot's value, else $TESSALOOP_ASSETS, else the source tree's assets folder.
    static const std::string& Root();
    static void SetRoot(std::string root);
    static void Reset();

    static bool IsValidPath(std::string_view relativePath);
    static bool Exists(std::string_view relativePath);
    // The file's text, or nothing with `error` saying which file and why.
    static std::optional<std::string> ReadText(std::string_view relativePath, std::string* error = nullptr);
    // Parsed JSON, or nothing with `error` naming the file and the parse problem.
    static std::optional<json::Json> ReadJson(std::string_view relativePath, std::string* error = nullptr);
    // Relative paths of the regular files directly in `folder` ending in `extension` (".json"), sorted.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension = {});
    // The absolute path of a valid relative path (for libraries that open files themselves).
    static std::optional<std::string> FullPath(std::string_view relativePath);
};

} // namespace platform
