// JSON form of date-times and time spans in records: ISO 8601 "o" text that keeps the kind ("Z" for UTC), and the
// "c" text of a span. Include this header where a record has such a field.
#pragma once

#include "platform/json/Convert.h"
#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"

namespace platform {

inline json::Json ToJson(const DateTime& value) {
    return value.ToString("o");
}

inline bool FromJson(const json::Json& j, DateTime& out, json::ReadContext& context) {
    if (!j.is_string()) {
        context.Problem("expected a date-time text");
        return false;
    }
    DateTime parsed;
    if (!DateTime::TryParse(j.get_ref<const std::string&>(), parsed, DateTimeStyles::RoundtripKind)) {
        context.Problem("unreadable date-time");
        return false;
    }
    out = parsed;
    return true;
}

inline json::Json ToJson(const TimeSpan& value) {
    return value.ToString("c");
}

inline bool FromJson(const json::Json& j, TimeSpan& out, json::ReadContext& context) {
    TimeSpan parsed;
    if (!j.is_string() || !TimeSpan::TryParse(j.get_ref<const std::string&>(), parsed)) {
        context.Problem("expected a time-span text");
        return false;
    }
    out = parsed;
    return true;
}

} // namespace platform
