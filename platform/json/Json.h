// JSON values and no-throw parsing. Every document of the game goes through TryParse, so bad text from a file,
// the network or the settings store gives an error text and never an exception.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform::json {

// Objects keep their members in insertion order, so a document read and written again keeps its member order.
using Json = nlohmann::ordered_json;

// Deepest nesting of arrays and objects accepted; deeper text is refused before parsing (deep values would
// exhaust the stack when copied or written).
inline constexpr int MaxDepth = 512;

// The parsed value, or nothing with `error` (when given) set to the reader's message. Never throws.
std::optional<Json> TryParse(std::string_view text, std::string* error = nullptr);

// Compact text: no indentation, no line breaks. Invalid UTF-8 in strings is replaced, never thrown.
std::string WriteCompact(const Json& value);

// Indented text (2 spaces by default), for files people read.
std::string WriteIndented(const Json& value, int indent = 2);

// "object", "array", "string", "integer", "number", "boolean" or "null", for reports.
const char* KindName(const Json& value);

} // namespace platform::json
