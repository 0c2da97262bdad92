// Typed reads of the members of a downloaded document. Member names match exactly or, failing that, ignoring case;
// a missing or null member keeps the caller's default; a member of the wrong kind throws DocumentError, which the
// document readers catch to reject the whole document.
#pragma once

#include "platform/json/Json.h"
#include "platform/text/DateTime.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace liveops {

class DocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace document {

using platform::json::Json;

// The member, or nothing when absent or null.
const Json* Member(const Json& object, std::string_view name);
void RequireObject(const Json& value, std::string_view what);
const Json& RequireArray(const Json& value, std::string_view what);

void Read(const Json& object, std::string_view name, std::string& out);
void Read(const Json& object, std::string_view name, bool& out);
void Read(const Json& object, std::string_view name, std::int32_t& out);
void Read(const Json& object, std::string_view name, std::vector<std::string>& out);
void Read(const Json& object, std::string_view name, std::vector<std::int32_t>& out);
// ISO 8601 text.
void Read(const Json& object, std::string_view name, std::optional<platform::DateTime>& out);
// "hh:mm:ss" text.
void ReadTimeOfDay(const Json& object, std::string_view name, platform::TimeSpan& out);
// A member name (ignoring case) or its number; `names[i]` is the member of value i.
std::int32_t ReadEnum(const Json& value, const std::vector<std::string_view>& names, std::string_view what);

std::string Text(const Json& value, std::string_view what);
std::int32_t Int32(const Json& value, std::string_view what);

} // namespace document
} // namespace liveops
