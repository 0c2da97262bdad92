/*
 * Does the non-template part of reading and writing values: finding record members, checking
 * numbers and wording mismatches. The readers return false after reporting through the context and
 * leave the caller's output untouched, so a bad value keeps what was there before. Problems carry
 * the path that the context holds at that moment.
 */
#include "platform/json/Convert.h"

#include "platform/text/Strings.h"

#include <algorithm>

namespace platform::json {
namespace {} // namespace

const Json* FieldReader::Find(std::string_view name) const {
    // The value must already be an object, as get_ref throws on another kind; ReadValue checks
    // this first. The exact pass runs over all members before the relaxed one, so "id" beats an
    // earlier "ID".
    const auto& members = object_.get_ref<const Json::object_t&>();
    for (const auto& member : members) {
        if (member.first == name) return &member.second;
    }
    if (!context_.Options().CaseInsensitiveNames) return nullptr;
    for (const auto& member : members) {
        if (Strings::Equals(member.first, name, StringComparison::OrdinalIgnoreCase)) return &member.second;
    }
    return nullptr;
}

void FieldReader::ReportUnknown() {
    if (!context_.Options().ReportUnknownMembers) return;
    for (const auto& member : object_.get_ref<const Json::object_t&>()) {
        // Members are recognised by address, so the object must not change between field matching
        // and this call.
        if (std::find(matched_.begin(), matched_.end(), &member.second) != matched_.end()) continue;
        auto scope = context_.Member(member.first);
        context_.Problem("unknown member");
    }
}

namespace detail {

bool NamesMatchIgnoringCase(std::string_view a, std::string_view b) {
    return Strings::Equals(a, b, StringComparison::OrdinalIgnoreCase);
}

bool Mismatch(ReadContext& context, const char* expected, const Json& found) {
    context.Problem(std::string("expected ") + expected + ", found " + KindName(found));
    return false;
}

bool ReadWideInteger(const Json& j, std::int64_t& value, std::uint64_t& unsignedValue, bool& isUnsigned,
                     ReadContext& context) {
    // Must come before the next test, since is_number_integer is also true for unsigned numbers,
    // and values above the signed range would be misread.
    if (j.is_number_unsigned()) {
        unsignedValue = j.get<std::uint64_t>();
        isUnsigned = true;
        return true;
    }
    if (j.is_number_integer()) {
        value = j.get<std::int64_t>();
        return true;
    }
    if (!j.is_number_float()) return Mismatch(context, "an integer", j);
    // Whole numbers written with a fraction ("3.0") are accepted; the bounds keep the conversion defined.
    const double d = j.get<double>();
    // The lower bound, -2^63, is allowed, but 2^63 is not, as it is one past the largest int64.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
        context.Problem("expected an integer, found a fraction or an out-of-range number");
        return false;
    }
    value = static_cast<std::int64_t>(d);
    return true;
}

bool ReadFloat(const Json& j, double& out, ReadContext& context) {
    if (!j.is_number()) return Mismatch(context, "a number", j);
    out = j.get<double>();
    return true;
}

bool ReadFloat(const Json& j, float& out, ReadContext& context) {
    double value = 0;
    if (!ReadFloat(j, value, context)) return false;
    // Checked while still a double: 1e39 is reported instead of being narrowed.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        context.Problem("number out of range");
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

Json WriteFloat(double value) {
    return std::isfinite(value) ? Json(value) : Json(nullptr);
}

// A float is written in its own shortest form (0.8f as 0.8, not 0.800000011920929).
Json WriteFloat(float value) {
    if (!std::isfinite(value)) return Json(nullptr);
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // Preset to the plain widening, which stays if the text step fails.
    double wide = static_cast<double>(value);
    if (ec == std::errc()) std::from_chars(text, end, wide);
    return Json(wide);
}

} // namespace detail
} // namespace platform::json
