#include "liveops/config/DocumentReading.h"

#include "platform/log/Log.h"
#include "platform/text/Strings.h"
#include "platform/text/TimeSpan.h"

#include <exception>
#include <limits>

namespace liveops::document {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && platform::Strings::Equals(a, b, platform::StringComparison::OrdinalIgnoreCase);
}

} // namespace

std::string RequireType(Object& object) {
    const Json* type = object.Member("type");
    if (!type) Fail(object.Context(), "Missing type property");
    auto scope = object.Enter("type");
    return Text(*type, object.Context());
}

std::string Refusal(const platform::json::ReadReport& report) {
    if (!report.ParseError.empty()) return report.ParseError;
    return report.Problems.empty() ? std::string("unreadable document") : report.Problems.front();
}

void LogProblems(std::string_view source, const std::vector<std::string>& problems) {
    for (const auto& problem : problems)
        platform::Log::Warning("DadoriRora: " + std::string(source) + ": " + problem);
}

void Fail(const ReadContext& context, std::string_view text) {
    const std::string& path = context.Path();
    throw DocumentError((path.empty() ? std::string("(document)") : path) + ": " + std::string(text));
}

void Expected(const ReadContext& context, std::string_view expected, const Json& found) {
    Fail(context, "expected " + std::string(expected) + ", found " + platform::json::KindName(found));
}

Object::Object(const Json& value, ReadContext& context)
    : json_(value), context_(context), uncaught_(std::uncaught_exceptions()) {
    if (!value.is_object()) Expected(context, "an object", value);
}

Object::~Object() {
    // A refused object is not reported member by member: the refusal says enough.
    if (std::uncaught_exceptions() > uncaught_) return;
    if (found_ < json_.size() && askedCount_ < asked_.size()) ReportUnknown();
}

void Object::ReportUnknown() {
    try {
        for (auto entry = json_.begin(); entry != json_.end(); ++entry) {
            bool known = false;
            for (std::size_t i = 0; i < askedCount_ && !known; ++i)
                known = SameName(entry.key(), asked_[i]);
            if (known) continue;
            auto scope = context_.Member(entry.key());
            context_.Problem("unknown member, ignored");
        }
    } catch (const std::exception&) {
        // Out of memory while reporting: the read itself stands.
    }
}

const Json* Object::Member(std::string_view name) {
    bool asked = false;
    for (std::size_t i = 0; i < askedCount_ && !asked; ++i)
        asked = asked_[i] == name;
    if (!asked && askedCount_ < asked_.size()) asked_[askedCount_++] = name;
    // One pass: an exact name wins, else the first that matches ignoring case.
    const Json* folded = nullptr;
    for (auto entry = json_.begin(); entry != json_.end(); ++entry) {
        const std::string& key = entry.key();
        if (key.size() != name.size()) continue;
        if (key == name) {
            folded = &*entry;
            break;
        }
        if (!folded && SameName(key, name)) folded = &*entry;
    }
    if (!folded) return nullptr;
    if (!asked) ++found_;
    return folded->is_null() ? nullptr : folded;
}

std::string Text(const Json& value, const ReadContext& context) {
    if (!value.is_string()) Expected(context, "a text", value);
    return value.get_ref<const std::string&>();
}

std::int32_t Int32(const Json& value, const ReadContext& context) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (std::in_range<std::int32_t>(number)) return static_cast<std::int32_t>(number);
    }
    Expected(context, "a 32-bit integer", value);
}

std::int32_t Enum(const Json& value, const std::vector<std::string_view>& names, const ReadContext& context) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (platform::Strings::Equals(text, names[i], platform::StringComparison::OrdinalIgnoreCase))
                return static_cast<std::int32_t>(i);
        Fail(context, "unknown name \"" + text + "\"");
    }
    const std::int32_t number = Int32(value, context);
    if (number < 0 || static_cast<std::size_t>(number) >= names.size()) Fail(context, "unknown value");
    return number;
}

void Object::Read(std::string_view name, std::string& out) {
    if (const Json* value = Member(name)) {
        auto scope = Enter(name);
        out = Text(*value, context_);
    }
}

void Object::Read(std::string_view name, bool& out) {
    const Json* value = Member(name);
    if (!value) return;
    auto scope = Enter(name);
    if (!value->is_boolean()) Expected(context_, "a flag", *value);
    out = value->get<bool>();
}

void Object::Read(std::string_view name, std::int32_t& out) {
    if (const Json* value = Member(name)) {
        auto scope = Enter(name);
        out = Int32(*value, context_);
    }
}

void Object::Read(std::string_view name, std::vector<std::string>& out) {
    const Json* value = Member(name);
    if (!value) return;
    auto scope = Enter(name);
    out.clear();
    ForEach(*value, context_, [this, &out](const Json& entry) { out.push_back(Text(entry, context_)); });
}

void Object::Read(std::string_view name, std::vector<std::int32_t>& out) {
    const Json* value = Member(name);
    if (!value) return;
    auto scope = Enter(name);
    out.clear();
    ForEach(*value, context_, [this, &out](const Json& entry) { out.push_back(Int32(entry, context_)); });
}

void Object::Read(std::string_view name, std::optional<platform::DateTime>& out) {
    const Json* value = Member(name);
    if (!value) return;
    auto scope = Enter(name);
    platform::DateTime parsed;
    if (!platform::DateTime::TryParse(Text(*value, context_), parsed, platform::DateTimeStyles::RoundtripKind))
        Fail(context_, "expected a date-time");
    out = parsed;
}

void Object::ReadTimeOfDay(std::string_view name, platform::TimeSpan& out) {
    const Json* value = Member(name);
    if (!value) return;
    auto scope = Enter(name);
    platform::TimeSpan parsed;
    if (!platform::TimeSpan::TryParse(Text(*value, context_), parsed) || parsed < platform::TimeSpan::Zero() ||
        parsed.Ticks() >= platform::TimeSpan::TicksPerDay)
        Fail(context_, "expected a time of day");
    out = parsed;
}

void Object::ReadEnum(std::string_view name, const std::vector<std::string_view>& names, std::int32_t& out) {
    const Json* value = Member(name);
    if (!value) return;
    auto scope = Enter(name);
    out = Enum(*value, names, context_);
}

} // namespace liveops::document
