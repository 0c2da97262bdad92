#include "liveops/config/DocumentReading.h"

#include "platform/text/Strings.h"
#include "platform/text/TimeSpan.h"

#include <limits>

namespace liveops::document {
namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view expected) {
    throw DocumentError("\"" + std::string(what) + "\" is not " + std::string(expected));
}

} // namespace

const Json* Member(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    // One pass: an exact name wins, else the first that matches ignoring case.
    const Json* folded = nullptr;
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const std::string& key = entry.key();
        if (key.size() != name.size()) continue;
        if (key == name) return entry->is_null() ? nullptr : &*entry;
        if (!folded && platform::Strings::Equals(key, name, platform::StringComparison::OrdinalIgnoreCase))
            folded = &*entry;
    }
    return folded && !folded->is_null() ? folded : nullptr;
}

void RequireObject(const Json& value, std::string_view what) {
    if (!value.is_object()) Fail(what, "an object");
}

const Json& RequireArray(const Json& value, std::string_view what) {
    if (!value.is_array()) Fail(what, "an array");
    return value;
}

std::string Text(const Json& value, std::string_view what) {
    if (!value.is_string()) Fail(what, "a text");
    return value.get<std::string>();
}

std::int32_t Int32(const Json& value, std::string_view what) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                return static_cast<std::int32_t>(number);
        } else {
            const auto number = value.get<std::int64_t>();
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max())
                return static_cast<std::int32_t>(number);
        }
    }
    Fail(what, "a 32-bit integer");
}

void Read(const Json& object, std::string_view name, std::string& out) {
    if (const Json* value = Member(object, name)) out = Text(*value, name);
}

void Read(const Json& object, std::string_view name, bool& out) {
    const Json* value = Member(object, name);
    if (!value) return;
    if (!value->is_boolean()) Fail(name, "a flag");
    out = value->get<bool>();
}

void Read(const Json& object, std::string_view name, std::int32_t& out) {
    if (const Json* value = Member(object, name)) out = Int32(*value, name);
}

void Read(const Json& object, std::string_view name, std::vector<std::string>& out) {
    const Json* value = Member(object, name);
    if (!value) return;
    out.clear();
    for (const auto& entry : RequireArray(*value, name))
        out.push_back(Text(entry, name));
}

void Read(const Json& object, std::string_view name, std::vector<std::int32_t>& out) {
    const Json* value = Member(object, name);
    if (!value) return;
    out.clear();
    for (const auto& entry : RequireArray(*value, name))
        out.push_back(Int32(entry, name));
}

void Read(const Json& object, std::string_view name, std::optional<platform::DateTime>& out) {
    const Json* value = Member(object, name);
    if (!value) return;
    platform::DateTime parsed;
    if (!platform::DateTime::TryParse(Text(*value, name), parsed, platform::DateTimeStyles::RoundtripKind))
        Fail(name, "a date-time");
    out = parsed;
}

void ReadTimeOfDay(const Json& object, std::string_view name, platform::TimeSpan& out) {
    const Json* value = Member(object, name);
    if (!value) return;
    platform::TimeSpan parsed;
    if (!platform::TimeSpan::TryParse(Text(*value, name), parsed) || parsed < platform::TimeSpan::Zero() ||
        parsed.Ticks() >= platform::TimeSpan::TicksPerDay)
        Fail(name, "a time of day");
    out = parsed;
}

std::int32_t ReadEnum(const Json& value, const std::vector<std::string_view>& names, std::string_view what) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (platform::Strings::Equals(text, names[i], platform::StringComparison::OrdinalIgnoreCase))
                return static_cast<std::int32_t>(i);
        Fail(what, "a known name");
    }
    const std::int32_t number = Int32(value, what);
    if (number < 0 || static_cast<std::size_t>(number) >= names.size()) Fail(what, "a known value");
    return number;
}

} // namespace liveops::document
