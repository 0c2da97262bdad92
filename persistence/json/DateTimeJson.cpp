/*
 * Converts date-times to and from the text kept in JSON. Writing appends a trimmed fraction and a
 * suffix chosen by kind to the whole seconds; reading parses with RoundtripKind, so the kind comes
 * back from that suffix. Failed reads are reported to the context and leave the target unchanged.
 */
#include "persistence/json/DateTimeJson.h"

#include "platform/text/Clock.h"

#include <cstdlib>

namespace platform {

namespace {

std::string Fraction(std::int64_t ticks) {
    std::int64_t rest = ticks % TimeSpan::TicksPerSecond;
    if (rest == 0) return {};
    std::string digits = std::to_string(rest);
    // The zeros in front carry the place value: 500000 ticks, a twentieth of a second, become
    // "0500000" and end up as ".05".
    digits.insert(0, 7 - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return "." + digits;
}

std::string Offset(const DateTime& value) {
    // Looked up for the value's own instant, since a local offset can change over the year.
    const std::int64_t minutes = Clock::LocalOffset(value.ToUniversalTime().Ticks()).Ticks() / TimeSpan::TicksPerMinute;
    // The sign is split off first so that -210 minutes give 3 and 30, written "-03:30".
    const std::int64_t magnitude = std::llabs(minutes);
    std::string hh = std::to_string(magnitude / 60), mm = std::to_string(magnitude % 60);
    if (hh.size() < 2) hh.insert(0, "0");
    if (mm.size() < 2) mm.insert(0, "0");
    return std::string(minutes < 0 ? "-" : "+") + hh + ":" + mm;
}

} // namespace

std::string ToSaveText(const DateTime& value) {
    std::string text = value.ToString("yyyy-MM-dd'T'HH:mm:ss") + Fraction(value.Ticks());
    if (value.Kind() == DateTimeKind::Utc) return text + "Z";
    if (value.Kind() == DateTimeKind::Local) return text + Offset(value);
    return text;
}

bool FromJson(const json::Json& j, DateTime& out, json::ReadContext& context) {
    if (!j.is_string()) {
        context.Problem("expected a date-time text");
        return false;
    }
    DateTime parsed;
    if (!DateTime::TryParse(j.get_ref<const std::string&>(), parsed, DateTimeStyles::RoundtripKind)) {
        context.Problem("not a date-time");
        return false;
    }
    out = parsed;
    return true;
}

json::Json ToJson(const DateTime& value) {
    return json::Json(ToSaveText(value));
}

} // namespace platform
