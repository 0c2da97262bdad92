// JSON form of date-times in save records: ISO 8601 text with the fraction of a second only when it is not zero
// and the kind kept ("Z" for UTC, the offset for local, nothing for unspecified). Found by argument-dependent
// lookup, so these live beside DateTime.
#pragma once

#include "platform/json/Convert.h"
#include "platform/text/DateTime.h"

#include <string>

namespace platform {

std::string ToSaveText(const DateTime& value);
bool FromJson(const json::Json& j, DateTime& out, json::ReadContext& context);
json::Json ToJson(const DateTime& value);

} // namespace platform
